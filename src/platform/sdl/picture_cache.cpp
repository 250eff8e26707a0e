#include "platform/sdl/picture_cache.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace platform::sdl {

PictureCache::PictureCache(GlDevice& gl, Painter& art, Engine& engine, PictureNames names)
    : gl_(gl), art_(art), engine_(engine), names_(std::move(names)) {}

PictureCache::~PictureCache() {
    DeleteAll();
}

void PictureCache::DeleteAll() {
    gl_.Delete(atlas_);
    gl_.Delete(felt_);
    for (auto& [name, t] : pictures_) gl_.Delete(t);
    for (auto& [key, e] : texts_) gl_.Delete(e.texture);
}

void PictureCache::Rebuild() {
    DeleteAll();
    atlasRegions_.clear();
    pictures_.clear();
    regions_.clear();
    texts_.clear();
    ++generation_;
}

namespace {

// The atlas's regions as kept with it: one "name x y w h reach" a line. False
// for a text that is not whole (one kept before the reach was), which makes
// the atlas be painted and kept again.
bool ReadRegions(const std::string& text, PictureAtlas* atlas) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string name;
        PixelRect r;
        float reach = 1.0f;
        if (!(in >> name >> r.x >> r.y >> r.w >> r.h >> reach)) return false;
        atlas->regions[name] = r;
        if (reach != 1.0f) atlas->reach[name] = reach;
    }
    return !atlas->regions.empty();
}

std::string WriteRegions(const PictureAtlas& atlas) {
    std::ostringstream out;
    out.precision(9);
    for (const auto& [name, r] : atlas.regions) {
        const auto reach = atlas.reach.find(name);
        out << name << ' ' << r.x << ' ' << r.y << ' ' << r.w << ' ' << r.h << ' '
            << (reach != atlas.reach.end() ? reach->second : 1.0f) << '\n';
    }
    return out.str();
}

}  // namespace

PictureAtlas PictureCache::PaintAtlas() {
    // Kept with its regions and how far each reaches beyond its quad.
    PictureAtlas atlas;
    std::string regions;
    PictureStore* store = names_.atlasKey.empty() ? nullptr : store_;
    if (store && store->Load(names_.atlasKey, 0, 0, &atlas.image, &regions) &&
        ReadRegions(regions, &atlas)) {
        return atlas;
    }
    atlas = art_.MakeAtlas();
    if (store) store->Save(names_.atlasKey, 0, 0, atlas.image, WriteRegions(atlas));
    return atlas;
}

void PictureCache::BuildAtlas() {
    if (atlas_.id) return;
    UseAtlas(PaintAtlas());
}

void PictureCache::UseAtlas(const PictureAtlas& atlas) {
    ++generation_;
    atlas_ = gl_.Upload(atlas.image.data(), atlas.image.width(), atlas.image.height(), false);
    const float W = static_cast<float>(atlas.image.width()),
                H = static_cast<float>(atlas.image.height());
    for (const auto& [name, r] : atlas.regions) {
        TexRegion t;
        t.texture = atlas_.id;
        // Half a texel in from each side, so neighbours never bleed in.
        t.uv[0] = (r.x + 0.5f) / W;
        t.uv[1] = (r.y + 0.5f) / H;
        t.uv[2] = (r.w - 1.0f) / W;
        t.uv[3] = (r.h - 1.0f) / H;
        t.width = r.w;
        t.height = r.h;
        const auto reach = atlas.reach.find(name);
        if (reach != atlas.reach.end()) t.reach = reach->second;
        atlasRegions_[name] = t;
    }
    // The edge is one plain colour: sample only its middle.
    auto edge = atlasRegions_.find(names_.edge);
    if (edge != atlasRegions_.end()) {
        TexRegion& e = edge->second;
        e.uv[0] += e.uv[2] * 0.5f;
        e.uv[1] += e.uv[3] * 0.5f;
        e.uv[2] = e.uv[3] = 0.0f;
    }
}

TexRegion PictureCache::FromImage(const Image& img, const std::string& name) {
    Texture t = gl_.Upload(img.data(), img.width(), img.height(), false);
    ++generation_;
    pictures_[name] = t;
    TexRegion r;
    r.texture = t.id;
    r.width = t.width;
    r.height = t.height;
    regions_[name] = r;
    return r;
}

void PictureCache::PaintSize(const std::string& name, int* w, int* h) {
    const Picture p = engine_.LoadPicture(name);
    // Very large pictures are painted at most 1400 pixels on their long side.
    *w = p.width;
    *h = p.height;
    const int longest = std::max(*w, *h);
    if (longest > 1400) {
        *w = *w * 1400 / longest;
        *h = *h * 1400 / longest;
    }
}

// Where a store keeps them, pictures warmed ahead are painted and kept, not
// uploaded: the screen that draws one reads it back then, as a later start
// does, and until then it takes no texture memory. Without a store (or once
// it could not keep one) what was painted is uploaded, never painted twice.
bool PictureCache::Keeping() const {
    return store_ && store_->enabled();
}

void PictureCache::Warm(const std::string& name) {
    int w = 0, h = 0;
    PaintSize(name, &w, &h);
    if (regions_.count(name) || (store_ && store_->Has(name, w, h))) return;
    if (Keeping()) {
        Image img = art_.MakePicture(name, w, h);
        if (!img.empty()) {
            store_->Save(name, w, h, img);
            if (!Keeping()) FromImage(img, name);
            return;
        }
    }
    Get(name);
}

void PictureCache::WarmAtlas() {
    if (names_.atlasPrefix.empty() || atlas_.id) return;
    if (names_.atlasKey.empty() || !store_) return BuildAtlas();
    if (store_->Has(names_.atlasKey, 0, 0)) return;
    if (!Keeping()) return BuildAtlas();
    PictureAtlas atlas = art_.MakeAtlas();
    store_->Save(names_.atlasKey, 0, 0, atlas.image, WriteRegions(atlas));
    if (!Keeping()) UseAtlas(atlas);
}

TexRegion PictureCache::Get(const std::string& name) {
    if (name.empty()) return TexRegion{};  // white
    const bool inAtlas = names_.InAtlas(name);
    if (defer_ && !(inAtlas ? atlas_.id != 0 : regions_.count(name) != 0)) {
        deferred_.insert(name);
        TexRegion pending;
        pending.width = -1;
        return pending;
    }
    if (inAtlas) {
        BuildAtlas();
        auto it = atlasRegions_.find(name);
        if (it != atlasRegions_.end()) return it->second;
    }
    auto it = regions_.find(name);
    if (it != regions_.end()) return it->second;
    int w = 0, h = 0;
    PaintSize(name, &w, &h);
    Image img;
    if (store_ && store_->Load(name, w, h, &img)) return FromImage(img, name);
    img = art_.MakePicture(name, w, h);
    if (store_ && !img.empty()) store_->Save(name, w, h, img);
    if (img.empty()) {
        if (reported_.insert(name).second) engine_.log().Line("Art: unknown picture " + name);
        img = art_.MakeFallback(w > 0 ? w : 128, h > 0 ? h : 128);
    }
    return FromImage(img, name);
}

void PictureCache::PaintDeferred() {
    defer_ = false;
    std::set<std::string> names;
    names.swap(deferred_);
    for (const std::string& n : names) Get(n);
}

TexRegion PictureCache::Felt() {
    if (!felt_.id) {
        Image img;
        if (!store_ || !store_->Load("felt", 256, 256, &img)) {
            img = art_.MakeFelt(256);
            if (store_) store_->Save("felt", 256, 256, img);
        }
        // Clamped, not repeated: each cell of the felt grid shows the whole
        // seamless tile, and the felt shares the UI's shader variant.
        felt_ = gl_.Upload(img.data(), img.width(), img.height(), false);
        ++generation_;
    }
    TexRegion r;
    r.texture = felt_.id;
    r.width = r.height = 256;
    return r;
}

TexRegion PictureCache::Text(const TextKey& key) {
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        const Rgba c{((key.color >> 24) & 255) / 255.0f, ((key.color >> 16) & 255) / 255.0f,
                     ((key.color >> 8) & 255) / 255.0f, (key.color & 255) / 255.0f};
        const Image img = key.style == 1
                              ? art_.MakeText(key.text, static_cast<FontKind>(key.font), key.pixels,
                                              c, std::max(1.5f, key.pixels * 0.07f), true)
                              : art_.MakeText(key.text, static_cast<FontKind>(key.font), key.pixels,
                                              c, 0.0f, true);
        TextEntry e;
        if (!img.empty()) e.texture = gl_.Upload(img.data(), img.width(), img.height(), false);
        it = texts_.emplace(key, e).first;
    }
    it->second.used = true;
    TexRegion r;
    r.texture = it->second.texture.id;
    r.width = it->second.texture.width;
    r.height = it->second.texture.height;
    return r;
}

void PictureCache::EndFrame() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (!it->second.used) {
            gl_.Delete(it->second.texture);
            it = texts_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace platform::sdl
