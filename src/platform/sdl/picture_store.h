#pragma once
// Painted pictures kept in the user's cache folder, so that a later start
// reads them back instead of painting them again. Every picture is keyed by
// what paints it: a digest of the art's sources (made by the build), the
// fonts' files, the language, and the picture's name and size. A picture is
// painted again when its file is missing, damaged (a checksum over every
// pixel and the header) or was painted by other art; when the art changes, the
// folder's old pictures are removed at the first start.
//
// The store never holds the game up: a folder that cannot be made or written
// (read-only, full disk) is reported once in the log and the pictures are then
// painted at each start, as without a store.
#include <cstdint>
#include <string>

#include "platform/log.h"
#include "platform/sdl/image.h"

namespace platform::sdl {

class PictureStore {
  public:
    // folder: where the pictures go ("" = keep none); salt: everything the
    // painting depends on beyond a picture's own name and size.
    PictureStore(std::string folder, std::string salt, Log& log);

    // The image painted earlier for this name and size, and the extra text kept
    // with it; false when there is none that can be trusted.
    bool Load(const std::string& name, int width, int height, Image* image,
              std::string* extra = nullptr);
    // Whether a picture is kept (not checked: Load may still refuse it).
    bool Has(const std::string& name, int width, int height);
    // Keeps a painted image (and an extra text) for later starts.
    void Save(const std::string& name, int width, int height, const Image& image,
              const std::string& extra = "");

    bool enabled() const { return !folder_.empty(); }
    int loaded() const { return loaded_; }
    int saved() const { return saved_; }

    // The user's cache folder for the pictures of the program named `appName`
    // ("" when there is none, or no name).
    static std::string DefaultFolder(const std::string& appName);

  private:
    std::string FileOf(const std::string& name, int width, int height) const;
    void Disable(const std::string& why);
    void Prepare();

    std::string folder_;
    std::string salt_;
    Log& log_;
    bool prepared_ = false;
    int loaded_ = 0, saved_ = 0;
};

}  // namespace platform::sdl
