/*
 * Keeps painted images on disk between runs, one file for each name and asked size, so that a
 * later start can read a picture instead of painting it. The salt goes into file names, headers
 * and a stamp file, so a changed salt makes what was kept before unreachable and has it cleared
 * away. The first lookup, read or write prepares the folder, and each one then checks that the
 * folder path is still set. A failed preparation or write empties that path, which turns the store
 * off for the rest of the run, while a damaged file costs just that one picture.
 */
#include "platform/sdl/picture_store.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform::sdl {
namespace {

namespace fs = std::filesystem;

// Load compares all eight bytes before it looks at another field. A changed Header layout needs a
// changed value here, so that files in the older layout are turned down.
constexpr char kMagic[8] = {'L', 'S', 'P', 'I', 'C', 'T', '1', '\n'};
constexpr const char* kStampFile = "art.digest";
// With four bytes a pixel this bounds what Load allocates for an image: 8192 * 8192 * 4 is 256
// MiB. It also keeps the casts of the sides to int in range.
constexpr uint32_t kMaxSide = 8192;
constexpr uint32_t kMaxText = 1u << 20;

// Written and read as raw bytes, in the machine's own byte order. The fields add up to 48 bytes
// with no padding between them, so Checksum hashes no undefined bytes; a new field should keep it
// that way.
struct Header {
    char magic[8];
    uint64_t salt;  // Digest of the salt
    uint32_t keyWidth, keyHeight;
    uint32_t width, height;  // the image's own size
    uint32_t nameLength, extraLength;
    uint64_t checksum;  // Digest over the fields above (checksum 0), the name, the extra text, the
                        // pixels
};

// A fast 64-bit digest, eight bytes a step: it tells a damaged or foreign
// file from a good one, it is no protection against a forger.
uint64_t Digest(const void* data, size_t n, uint64_t h = 0xcbf29ce484222325ULL) {
    const auto* p = static_cast<const uint8_t*>(data);
    // Twenty bytes take two rounds here and four in the byte loop below. Passing an earlier result
    // as h chains several buffers into one digest.
    for (; n >= 8; n -= 8, p += 8) {
        uint64_t w;
        // Copied, since p need not be aligned for a uint64_t.
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0x100000001b3ULL;
        h ^= h >> 31;
    }
    for (; n > 0; --n, ++p) h = (h ^ *p) * 0x100000001b3ULL;
    return h ^ (h >> 29);
}

uint64_t Checksum(Header header, const std::string& name, const std::string& extra,
                  const Image& image) {
    // The header is a copy, so Save and Load hash the same bytes whether or not the caller's
    // checksum is already filled in.
    header.checksum = 0;
    uint64_t h = Digest(&header, sizeof header);
    h = Digest(name.data(), name.size(), h);
    h = Digest(extra.data(), extra.size(), h);
    return Digest(image.data(), static_cast<size_t>(image.width()) * image.height() * 4, h);
}

std::string Hex(uint64_t v) {
    // Sixteen digits and the terminator. Zero padding keeps the width fixed: 255 becomes
    // 00000000000000ff.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

}  // namespace

PictureStore::PictureStore(std::string folder, std::string salt, Log& log)
    : folder_(std::move(folder)), salt_(std::move(salt)), log_(log) {}

// An empty result leaves the store off.
std::string PictureStore::DefaultFolder(const std::string& appName) {
#ifdef __EMSCRIPTEN__
    (void)appName;
    return std::string();  // the page keeps no files; the browser caches the program itself
#else
    if (appName.empty()) return std::string();
#if defined(__linux__) && !defined(__ANDROID__)
    // Relative values are passed over. With /tmp/c and an app named demo the folder is
    // /tmp/c/demo/pictures.
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + appName + "/pictures";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.cache/" + appName + "/pictures";
#endif
    char* dir = SDL_GetPrefPath(appName.c_str(), appName.c_str());
    if (!dir) return std::string();
    // SDL's path already ends in a separator, so none is added.
    std::string path = std::string(dir) + "pictures";
    SDL_free(dir);
    return path;
#endif
}

// Logs once: the first call clears the folder, and later ones return at the test. The message is
// built before the clearing because it names the folder.
void PictureStore::Disable(const std::string& why) {
    if (folder_.empty()) return;
    log_.Line("Pictures: not kept in " + folder_ + " (" + why +
              "); they are painted at each start");
    folder_.clear();
}

// Runs its work once, at first use. Callers must test folder_ after it, not before, because it may
// turn the store off.
void PictureStore::Prepare() {
    if (prepared_ || folder_.empty()) return;
    prepared_ = true;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) return Disable(ec.message());
    // Pictures painted by other art are never read again: clear them out.
    const std::string want = Hex(Digest(salt_.data(), salt_.size()));
    const fs::path stamp = fs::path(folder_) / kStampFile;
    std::string have;
    if (FILE* f = std::fopen(stamp.c_str(), "rb")) {
        char buf[32] = {};
        const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
        std::fclose(f);
        have.assign(buf, n);
    }
    if (have == want) return;
    // The old stamp stays until this sweep is over, so a start interrupted here sweeps again next
    // time.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        // A file being written by another start is left; one a crash left behind goes.
        const bool stale =
            p.extension() == ".tmp" &&
            fs::last_write_time(p, ec) < fs::file_time_type::clock::now() - std::chrono::minutes(1);
        if (p.extension() == ".pic" || stale) fs::remove(p, ec);
        // The loop ends on a set ec, so one file that can't be examined or removed must not leave
        // its error behind.
        ec.clear();
    }
    const fs::path tmp = stamp.string() + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    bool ok = f && std::fwrite(want.data(), 1, want.size(), f) == want.size();
    if (f) ok = std::fclose(f) == 0 && ok;
    if (ok) {
        fs::rename(tmp, stamp, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(tmp, ec);
        Disable(std::strerror(errno));
    }
}

// For "felt" at 256 by 256 the key is "felt|256x256", hashed on from the salt's digest.
std::string PictureStore::FileOf(const std::string& name, int width, int height) const {
    const std::string key = name + "|" + std::to_string(width) + "x" + std::to_string(height);
    return (fs::path(folder_) /
            (Hex(Digest(key.data(), key.size(), Digest(salt_.data(), salt_.size()))) + ".pic"))
        .string();
}

// Tells that a file exists, not that it is whole; Load finds that out.
bool PictureStore::Has(const std::string& name, int width, int height) {
    Prepare();
    if (folder_.empty()) return false;
    std::error_code ec;
    return fs::exists(FileOf(name, width, height), ec);
}

// The outputs are written on success alone, so after false the caller's image and extra text are
// as they were.
bool PictureStore::Load(const std::string& name, int width, int height, Image* image,
                        std::string* extra) {
    Prepare();
    if (folder_.empty()) return false;
    const std::string path = FileOf(name, width, height);
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;  // not painted yet
    Header h{};
    std::string storedName, storedExtra;
    Image img;
    bool ok = std::fread(&h, sizeof h, 1, f) == 1 &&
              std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 &&
              h.salt == Digest(salt_.data(), salt_.size()) &&
              h.keyWidth == static_cast<uint32_t>(width) &&
              h.keyHeight == static_cast<uint32_t>(height) && h.width > 0 && h.height > 0 &&
              h.width <= kMaxSide && h.height <= kMaxSide && h.nameLength == name.size() &&
              h.extraLength <= kMaxText;
    if (ok) {
        // The size first: a damaged header must not make us allocate what it says.
        const long at = std::ftell(f);
        ok = at >= 0 && std::fseek(f, 0, SEEK_END) == 0;
        const long end = ok ? std::ftell(f) : -1;
        // For "felt" at 256 by 256 without extra text the file must hold 48 + 4 + 0 + 262144 =
        // 262196 bytes. A failed ftell gives -1, which as an unsigned number matches no such sum.
        ok = ok && std::fseek(f, at, SEEK_SET) == 0 &&
             static_cast<uint64_t>(end) == sizeof h + uint64_t{h.nameLength} + h.extraLength +
                                               uint64_t{h.width} * h.height * 4;
    }
    if (ok) {
        storedName.resize(h.nameLength);
        storedExtra.resize(h.extraLength);
        img = Image(static_cast<int>(h.width), static_cast<int>(h.height));
        const size_t pixels = static_cast<size_t>(h.width) * h.height * 4;
        // The name is compared as well, since two keys could share a digest and so a file.
        ok = std::fread(storedName.data(), 1, storedName.size(), f) == storedName.size() &&
             std::fread(storedExtra.data(), 1, storedExtra.size(), f) == storedExtra.size() &&
             std::fread(img.data(), 1, pixels, f) == pixels && std::fgetc(f) == EOF &&
             storedName == name && Checksum(h, storedName, storedExtra, img) == h.checksum;
    }
    std::fclose(f);
    if (!ok) {
        log_.Line("Pictures: a kept picture was damaged and is painted again: " + name);
        std::error_code ec;
        // Removed, so that Has no longer reports it and the next Save starts afresh.
        fs::remove(path, ec);
        return false;
    }
    *image = std::move(img);
    if (extra) *extra = std::move(storedExtra);
    ++loaded_;
    return true;
}

void PictureStore::Save(const std::string& name, int width, int height, const Image& image,
                        const std::string& extra) {
    Prepare();
    if (folder_.empty() || image.empty()) return;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.salt = Digest(salt_.data(), salt_.size());
    h.keyWidth = static_cast<uint32_t>(width);
    h.keyHeight = static_cast<uint32_t>(height);
    h.width = static_cast<uint32_t>(image.width());
    h.height = static_cast<uint32_t>(image.height());
    h.nameLength = static_cast<uint32_t>(name.size());
    h.extraLength = static_cast<uint32_t>(extra.size());
    // Comes after every other field is set, as it covers them all.
    h.checksum = Checksum(h, name, extra, image);
    // Written aside and renamed into place: a reader never sees half a picture.
    const std::string path = FileOf(name, width, height);
    // The process id keeps two running copies from writing into the same temporary file.
    const std::string tmp = path + "." + std::to_string(getpid()) + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    const size_t pixels = static_cast<size_t>(image.width()) * image.height() * 4;
    bool ok = f && std::fwrite(&h, sizeof h, 1, f) == 1 &&
              std::fwrite(name.data(), 1, name.size(), f) == name.size() &&
              std::fwrite(extra.data(), 1, extra.size(), f) == extra.size() &&
              std::fwrite(image.data(), 1, pixels, f) == pixels;
    // Taken now, before closing and removing the file can overwrite errno.
    const int err = errno;
    // Buffered bytes may reach the disk just at fclose, so a full disk can first show here. The
    // call stands before ok so that the file is closed after a failed write too.
    if (f) ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) {
        fs::rename(tmp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(tmp, ec);
        Disable(std::strerror(ec ? ec.value() : err));
        return;
    }
    ++saved_;
}

}  // namespace platform::sdl
