#include "platform/sdl/text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/stat.h>

#include <algorithm>

namespace platform::sdl {
namespace {}  // namespace

const FontFiles& DefaultFontFiles() {
    static const FontFiles files = {{
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"},
        {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
         "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
         "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"},
    }};
    return files;
}

bool HasCjk(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // Lead bytes of U+2E80..U+9FFF and U+F900..U+FFEF (3-byte forms E2 BA.. to EF).
        if (c >= 0xE3 && c <= 0xE9) return true;
        if (c == 0xEF && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0xA4 &&
            static_cast<unsigned char>(s[i + 1]) <= 0xBF) {
            return true;
        }
    }
    return false;
}

std::string Fonts::Identity() const {
    std::string id;
    for (const auto& kind : files_) {
        for (const std::string& file : kind) {
            struct stat st {};
            if (file.empty() || stat(file.c_str(), &st) != 0) continue;
            id +=
                file + " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtime) + "\n";
        }
    }
    return id;
}

Fonts::Fonts(Log& log, const FontFiles& files) : log_(log), files_(files) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        log_.Line(std::string("Text: SDL_ttf failed to start: ") + TTF_GetError());
        return;
    }
    ok_ = true;
}

Fonts::~Fonts() {
    for (auto& [key, open] : open_) {
        if (open.owned) TTF_CloseFont(open.font);
    }
    if (ok_) TTF_Quit();
}

TTF_Font* Fonts::Get(FontKind kind, int pixels) {
    if (!ok_) return nullptr;
    pixels = std::clamp(pixels, 4, 600);
    const auto key = std::make_pair(static_cast<int>(kind), pixels);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second.font;
    const std::vector<std::string>& files = files_[static_cast<int>(kind)];
    TTF_Font* font = nullptr;
    for (const std::string& file : files) {
        font = TTF_OpenFont(file.c_str(), pixels);
        if (font) break;
    }
    if (font) {
        open_[key] = Open{font, true};
        return font;
    }
    if (kind != FontKind::Sans) {
        // Any text is better than none: the plain face, kept for the next
        // request of this kind and size too.
        font = Get(FontKind::Sans, pixels);
        open_[key] = Open{font, false};
        if (!reported_[static_cast<int>(kind)]) {
            reported_[static_cast<int>(kind)] = true;
            log_.Line(
                "Text: font missing: " + (files.empty() ? std::string("(none given)") : files[0]) +
                (font ? "; drawn in the plain face" : ""));
        }
        return font;
    }
    if (!reported_[0]) {
        reported_[0] = true;
        log_.Line(std::string("Text: no font could be opened: ") + TTF_GetError());
    }
    open_[key] = Open{nullptr, false};
    return nullptr;
}

Mask Fonts::Render(const std::string& utf8, FontKind kind, int pixels) {
    Mask m;
    if (utf8.empty()) return m;
    TTF_Font* font = Get(HasCjk(utf8) ? FontKind::Cjk : kind, pixels);
    if (!font) return m;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = utf8.find('\n') == std::string::npos
                         ? TTF_RenderUTF8_Blended(font, utf8.c_str(), white)
                         : TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, 0);
    if (!s) return m;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return m;
    m.width = argb->w;
    m.height = argb->h;
    m.alpha.resize(static_cast<size_t>(m.width) * m.height);
    SDL_LockSurface(argb);
    for (int y = 0; y < m.height; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < m.width; ++x)
            m.alpha[static_cast<size_t>(y) * m.width + x] = row[x] >> 24;
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return m;
}

std::pair<int, int> Fonts::Measure(const std::string& utf8, FontKind kind, int pixels) {
    TTF_Font* font = Get(HasCjk(utf8) ? FontKind::Cjk : kind, pixels);
    int w = 0, h = 0;
    if (font) TTF_SizeUTF8(font, utf8.c_str(), &w, &h);
    return {w, h};
}

}  // namespace platform::sdl
