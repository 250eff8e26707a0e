#pragma once
// Textures of the pictures by name, painted on first use (the atlas when
// asked for, or when a picture of it is first drawn), and of texts, kept while
// they are drawn. An unknown picture gets a neutral stand-in and one log line.
#include <list>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "platform/engine.h"
#include "platform/sdl/gl.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/picture_store.h"

namespace platform::sdl {

// Where a picture is: texture, rectangle in it (offset, scale in 0..1), size in pixels.
struct TexRegion {
    GLuint texture = 0;
    float uv[4] = {0, 0, 1, 1};
    int width = 0, height = 0;
    float reach = 1.0f;  // drawn this much larger than its quad (PictureAtlas::reach)
};

struct TextKey {
    std::string text;
    int font = 0, pixels = 0;
    uint32_t color = 0;
    int style = 0;  // 0 plain with shadow, 1 outlined (3D text)
    bool operator<(const TextKey& o) const {
        return std::tie(text, font, pixels, color, style) <
               std::tie(o.text, o.font, o.pixels, o.color, o.style);
    }
};

class PictureCache {
  public:
    // `names`: the atlas's prefix and key, as the program's art paints it.
    PictureCache(GlDevice& gl, Painter& art, Engine& engine, PictureNames names);
    ~PictureCache();

    // An empty region (drawn as nothing) for a picture not painted yet while
    // painting is deferred: the first frame is not held up by the art.
    TexRegion Get(const std::string& name);
    void DeferPainting(bool defer) { defer_ = defer; }
    // Pictures painted at an earlier start are read from there, and new ones kept.
    void SetStore(PictureStore* store) { store_ = store; }
    // Paints the pictures asked for while painting was deferred.
    void PaintDeferred();
    bool AtlasReady() const { return atlas_.id != 0; }
    void BuildAtlas();
    TexRegion Felt();
    TexRegion Text(const TextKey& key);
    // Paints a picture now, so that its first frame is not slowed. Where the
    // store keeps it, it is left there to be read when it is first drawn (it
    // takes no texture until then), as is one kept at an earlier start.
    void Warm(const std::string& name);
    void WarmAtlas();
    // Texts not drawn since the last call go.
    void EndFrame();
    // After the GL context was lost and restored: every texture is dead, so
    // all are forgotten and painted again when next drawn (the atlas,
    // the pictures, the felt and the texts).
    void Rebuild();
    // Grows whenever a picture is painted: a frame built before may differ.
    uint64_t generation() const { return generation_; }
    const PictureNames& names() const { return names_; }

  private:
    TexRegion FromImage(const Image& img, const std::string& name);
    void DeleteAll();
    PictureAtlas PaintAtlas();
    void UseAtlas(const PictureAtlas& atlas);
    bool Keeping() const;
    void PaintSize(const std::string& name, int* width, int* height);
    GlDevice& gl_;
    Painter& art_;
    Engine& engine_;
    PictureNames names_;
    Texture atlas_;
    Texture felt_;
    std::map<std::string, TexRegion> atlasRegions_;
    std::map<std::string, Texture> pictures_;
    std::map<std::string, TexRegion> regions_;
    struct TextEntry {
        Texture texture;
        bool used = true;
    };
    std::map<TextKey, TextEntry> texts_;
    std::set<std::string> reported_;
    bool defer_ = false;
    PictureStore* store_ = nullptr;
    uint64_t generation_ = 0;
    std::set<std::string> deferred_;
};

}  // namespace platform::sdl
