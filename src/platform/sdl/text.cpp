#include "platform/sdl/text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/stat.h>
#ifndef __EMSCRIPTEN__
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace platform::sdl {
namespace {

// Text this many pixels high and up is drawn without the font's hinting.
constexpr int kUnhintedPixels = 40;

}  // namespace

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
#ifndef __EMSCRIPTEN__
    for (auto& [file, bytes] : bytes_) {
        if (bytes.mapped) munmap(bytes.mapped, bytes.size);
    }
#endif
}

// Each font file is opened once and every size opens the same bytes: a
// font opened from its file would hold a file descriptor for each size for
// the whole run (a dozen sizes of four faces), where a low limit of
// descriptors would lose every text. On the desktop the file is mapped, not
// read: the Chinese face is 5 MB, of which a few texts touch a small part
// (FreeType maps its fonts so too). In the browser it is read whole, which
// also spares FreeType's many small reads, each a call out to the page's
// file system.
int Fonts::ReadFile(const std::string& file, FileBytes* bytes) {
    errno = 0;
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        const int error = errno;
        last_error_ = file + ": " + std::strerror(error);
        return error;
    }
#ifndef __EMSCRIPTEN__
    struct stat st {};
    if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
        static_cast<uint64_t>(st.st_size) <= static_cast<uint64_t>(INT32_MAX)) {
        void* map =
            mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fileno(f), 0);
        if (map != MAP_FAILED) {
            std::fclose(f);  // the mapping outlives the descriptor
            bytes->mapped = map;
            bytes->size = static_cast<size_t>(st.st_size);
            return 0;
        }
    }
    // Not a plain file, or no mapping: read whole.
#endif
    std::vector<unsigned char>& copy = bytes->copy;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        if (size > 0 && size <= INT32_MAX && std::fseek(f, 0, SEEK_SET) == 0) {
            copy.resize(static_cast<size_t>(size));
            if (std::fread(copy.data(), 1, copy.size(), f) != copy.size()) copy.clear();
        }
    }
    std::fclose(f);
    if (copy.empty()) last_error_ = file + ": cannot be read";
    bytes->size = copy.size();
    return 0;
}

TTF_Font* Fonts::OpenFile(const std::string& file, int pixels) {
    auto it = bytes_.find(file);
    if (it == bytes_.end()) {
        FileBytes bytes;
        const int error = ReadFile(file, &bytes);
        if (error == EMFILE || error == ENFILE) {
            // Out of descriptors passes: the file is tried again next time.
            passing_ = true;
            return nullptr;
        }
        it = bytes_.emplace(file, std::move(bytes)).first;
    }
    const FileBytes& bytes = it->second;
    if (bytes.size == 0) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixels) : nullptr;
    if (!font) last_error_ = file + ": " + TTF_GetError();
    return font;
}

TTF_Font* Fonts::Get(FontKind kind, int pixels) {
    if (!ok_) return nullptr;
    pixels = std::clamp(pixels, 4, 600);
    const auto key = std::make_pair(static_cast<int>(kind), pixels);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second.font;
    const std::vector<std::string>& files = files_[static_cast<int>(kind)];
    TTF_Font* font = nullptr;
    passing_ = false;
    for (const std::string& file : files) {
        font = OpenFile(file, pixels);
        if (font) break;
    }
    if (font) {
        // Hinting only sharpens small text; at large sizes the outline is
        // already true to the pixel grid, and skipping the font's hinting
        // program spares the browser compiling it before the first title.
        if (pixels >= kUnhintedPixels) TTF_SetFontHinting(font, TTF_HINTING_NONE);
        open_[key] = Open{font, true};
        return font;
    }
    if (kind != FontKind::Sans) {
        // Any text is better than none: the plain face, kept for the next
        // request of this kind and size too (unless its own file may open
        // once descriptors are free again).
        const bool passing = passing_;
        font = Get(FontKind::Sans, pixels);
        if (passing) return font;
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
        log_.Line("Text: no font could be opened: " + last_error_ +
                  (passing_ ? "; trying again with the next text" : ""));
    }
    // Out of descriptors, the next text tries again.
    if (!passing_) open_[key] = Open{nullptr, false};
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
    // Blended text comes as ARGB8888 already; anything else is converted.
    SDL_Surface* argb = s;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!argb) return m;
    }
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
