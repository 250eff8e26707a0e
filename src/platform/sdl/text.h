#pragma once
// Text through SDL_ttf: DejaVu for Latin text and the suit and chess symbols,
// WenQuanYi Micro Hei for Chinese. Texts come out as alpha masks.
#include <map>
#include <string>
#include <utility>

#include "platform/log.h"
#include "platform/sdl/image.h"

typedef struct _TTF_Font TTF_Font;

namespace platform::sdl {

enum class FontKind { Sans, SansBold, SerifBold, Cjk };

class Fonts {
public:
    explicit Fonts(Log& log);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // A text in one line or several ('\n'); Chinese text picks the CJK font.
    // An empty mask when no font could be opened.
    Mask Render(const std::string& utf8, FontKind kind, int pixels);
    // Width and height in pixels of the text as Render would draw it.
    std::pair<int, int> Measure(const std::string& utf8, FontKind kind, int pixels);
    bool ok() const { return ok_; }
    // The font files there are, with their sizes and times: what the texts
    // painted into pictures depend on.
    static std::string Identity();

  private:
    TTF_Font* Get(FontKind kind, int pixels);
    Log& log_;
    bool ok_ = false;
    std::map<std::pair<int, int>, TTF_Font*> open_;
    bool reported_[4] = {false, false, false, false};
};

// True when the text holds a CJK character.
bool HasCjk(const std::string& utf8);

}  // namespace platform::sdl
