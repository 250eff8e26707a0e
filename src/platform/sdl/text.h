#pragma once
// Text through SDL_ttf: DejaVu for Latin text and its symbols (chess pieces
// and the like), WenQuanYi Micro Hei for Chinese. Texts come out as alpha
// masks.
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/sdl/image.h"

typedef struct _TTF_Font TTF_Font;

namespace platform::sdl {

enum class FontKind { Sans, SansBold, SerifBold, Cjk };

// The files tried for each kind, in order.
using FontFiles = std::array<std::vector<std::string>, 4>;
const FontFiles& DefaultFontFiles();

class Fonts {
  public:
    // A kind none of whose files opens is drawn in the Sans face (logged once).
    explicit Fonts(Log& log, const FontFiles& files = DefaultFontFiles());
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
    std::string Identity() const;

  private:
    struct Open {
        TTF_Font* font = nullptr;  // null: no font at all
        bool owned = false;        // false for a fallback, owned by the Sans entry
    };
    TTF_Font* Get(FontKind kind, int pixels);
    TTF_Font* OpenFile(const std::string& file, int pixels);
    Log& log_;
    FontFiles files_;
    bool ok_ = false;
    // A font file's bytes, shared by every size opened from it: the file
    // mapped read-only where the system can (only the pages FreeType reads
    // take memory), else read whole. Empty: the file could not be had.
    struct FileBytes {
        void* mapped = nullptr;  // the mapping, unmapped when the fonts go
        size_t size = 0;
        std::vector<unsigned char> copy;  // or the file read whole
        const void* data() const { return mapped ? mapped : copy.data(); }
    };
    // 0, or the error that kept the file from being opened.
    int ReadFile(const std::string& file, FileBytes* bytes);
    std::map<std::pair<int, int>, Open> open_;  // by kind and size
    std::map<std::string, FileBytes> bytes_;    // the font files
    bool reported_[4] = {false, false, false, false};
    std::string last_error_;  // why the last font file did not open
    bool passing_ = false;    // ...and that it may open later (out of descriptors)
};

// True when the text holds a CJK character.
bool HasCjk(const std::string& utf8);

}  // namespace platform::sdl
