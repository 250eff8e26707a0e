#include "art/art.h"

#include "art/art_digest.h"

namespace art {

std::unique_ptr<Painter> Art::Make(Fonts& fonts, const std::string& language) {
    return std::make_unique<Art>(fonts, language);
}

std::vector<std::vector<std::string>> Art::WarmUpGroups() {
    // The menu's pictures first, then those of the level-select screen.
    return {{language_.rfind("Chinese", 0) == 0 ? "ui/title_zh" : "ui/title_en", "ui/button"},
            {"ui/panel", "ui/cell_open", "ui/cell_current", "ui/cell_locked", "ui/arrow_left",
             "ui/arrow_right", "ui/home"}};
}

std::string Art::Version() const {
    return kArtDigest;
}

void RegisterPictureSizes(platform::Engine& engine) {
    for (const char* name :
         {"bonus/pb_combox3", "bonus/pb_combox4", "bonus/pb_combox5", "bonus/pb_perfect"}) {
        engine.RegisterPicture({name, 500, 200});
    }
    engine.RegisterPicture({"ui/close", 160, 160});
}

}  // namespace art
