// The window backend's parts that run without a window: the store of painted
// pictures in the cache folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/captured_log.h"
#include "platform/sdl/picture_store.h"

using platform::headless::CapturedLog;
using platform::sdl::Image;
using platform::sdl::PictureStore;
namespace fs = std::filesystem;

namespace {

class Folder {
  public:
    Folder() {
        std::string pattern = (fs::path(testing::TempDir()) / "pictures_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::vector<fs::path> Pictures() const {
        std::vector<fs::path> v;
        for (const auto& e : fs::directory_iterator(path_)) {
            if (e.path().extension() == ".pic") v.push_back(e.path());
        }
        return v;
    }

  private:
    std::string path_;
};

Image Painted(int w, int h, int seed) {
    Image img(w, h);
    for (int i = 0; i < w * h * 4; ++i) img.data()[i] = static_cast<uint8_t>(i * 7 + seed);
    return img;
}

bool SamePixels(const Image& a, const Image& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.data(), a.data() + a.width() * a.height() * 4, b.data());
}

bool Logged(const CapturedLog& log, const std::string& part) {
    for (const std::string& l : log.lines()) {
        if (l.find(part) != std::string::npos) return true;
    }
    return false;
}

TEST(PictureStore, APictureKeptIsReadBackAtTheNextStartOnlyForTheSameArtNameAndSize) {
    Folder dir;
    CapturedLog log;
    const Image atlas = Painted(40, 24, 1);
    {
        PictureStore first(dir.path(), "art A", log);
        Image none;
        EXPECT_FALSE(first.Load("atlas/cards", 144, 200, &none)) << "nothing kept yet";
        first.Save("atlas/cards", 144, 200, atlas, "card/pk_s1 0 0 10 12\n");
        first.Save("ui/button", 512, 160, Painted(8, 4, 2));
    }
    PictureStore second(dir.path(), "art A", log);
    Image got;
    std::string extra;
    ASSERT_TRUE(second.Load("atlas/cards", 144, 200, &got, &extra));
    EXPECT_TRUE(SamePixels(got, atlas));
    EXPECT_EQ(extra, "card/pk_s1 0 0 10 12\n");
    EXPECT_FALSE(second.Load("atlas/cards", 144, 201, &got)) << "another size is painted again";
    EXPECT_FALSE(second.Load("ui/buttons", 512, 160, &got)) << "another name is painted again";
    EXPECT_TRUE(log.lines().empty());

    // Other art (a new build, another language, other fonts): the old pictures go.
    PictureStore other(dir.path(), "art B", log);
    EXPECT_FALSE(other.Load("atlas/cards", 144, 200, &got));
    EXPECT_TRUE(dir.Pictures().empty());
    other.Save("ui/button", 512, 160, Painted(8, 4, 3));
    EXPECT_EQ(dir.Pictures().size(), 1u);
    EXPECT_TRUE(log.lines().empty()) << "stale pictures are not damage";
}

TEST(PictureStore, ADamagedPictureIsReportedRemovedAndPaintedAgain) {
    struct Case {
        const char* what;
        void (*damage)(const fs::path&);
    } cases[] = {
        {"cut short", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 1); }},
        {"only its header", [](const fs::path& p) { fs::resize_file(p, 48); }},
        {"empty", [](const fs::path& p) { fs::resize_file(p, 0); }},
        {"a byte longer",
         [](const fs::path& p) { std::ofstream(p, std::ios::app | std::ios::binary) << 'x'; }},
        {"a pixel changed",
         [](const fs::path& p) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(-5, std::ios::end);
             f.put('\x5a');
         }},
        {"its width changed",
         [](const fs::path& p) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(24);
             f.put('\x7f');
         }},
        {"its name length huge",
         [](const fs::path& p) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(32);
             f.write("\xff\xff\xff\x7f", 4);
         }},
        {"another file",
         [](const fs::path& p) { std::ofstream(p, std::ios::binary) << "not a picture at all"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder dir;
        CapturedLog log;
        const Image panel = Painted(16, 16, 4);
        PictureStore(dir.path(), "art", log).Save("ui/panel", 512, 512, panel);
        ASSERT_EQ(dir.Pictures().size(), 1u);
        c.damage(dir.Pictures()[0]);

        PictureStore store(dir.path(), "art", log);
        Image got;
        EXPECT_FALSE(store.Load("ui/panel", 512, 512, &got));
        EXPECT_TRUE(
            Logged(log, "Pictures: a kept picture was damaged and is painted again: ui/panel"));
        EXPECT_TRUE(dir.Pictures().empty());
        store.Save("ui/panel", 512, 512, panel);  // painted again
        ASSERT_TRUE(PictureStore(dir.path(), "art", log).Load("ui/panel", 512, 512, &got));
        EXPECT_TRUE(SamePixels(got, panel));
    }
}

TEST(PictureStore, AFolderThatCannotBeMadeIsReportedOnceAndThePicturesArePaintedEachStart) {
    Folder dir;
    const std::string blocker = dir.path() + "/a_file";
    std::ofstream(blocker) << "in the way";
    CapturedLog log;
    PictureStore store(blocker + "/pictures", "art", log);
    Image got;
    EXPECT_FALSE(store.Load("ui/panel", 512, 512, &got));
    store.Save("ui/panel", 512, 512, Painted(4, 4, 5));
    EXPECT_FALSE(store.Load("ui/panel", 512, 512, &got));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Pictures: not kept in "), std::string::npos) << log.lines()[0];
    EXPECT_FALSE(store.enabled());
}

}  // namespace
