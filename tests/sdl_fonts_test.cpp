// The window backend's text: a kind of font whose file is missing is drawn in
// the plain face, the first time and every time after; a low limit of file
// descriptors costs no text; a face's file takes no heap.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless/captured_log.h"
#include "platform/sdl/text.h"

using namespace platform::sdl;

TEST(Fonts, AMissingFontFallsBackToThePlainFaceOnEveryRequest) {
    FontFiles files = DefaultFontFiles();
    files[static_cast<int>(FontKind::SansBold)] = {"/no/such/font.ttf"};
    platform::headless::CapturedLog log;
    Fonts fonts(log, files);
    ASSERT_TRUE(fonts.ok());
    const Mask plain = fonts.Render("Q7", FontKind::Sans, 40);
    ASSERT_GT(plain.width, 0) << "the plain face is installed";
    for (int request = 1; request <= 3; ++request) {
        const Mask m = fonts.Render("Q7", FontKind::SansBold, 40);
        EXPECT_EQ(m.width, plain.width) << "request " << request;
        EXPECT_EQ(m.height, plain.height) << "request " << request;
        EXPECT_EQ(fonts.Measure("Q7", FontKind::SansBold, 40),
                  std::make_pair(plain.width, plain.height))
            << "request " << request;
    }
    int reports = 0;
    for (const std::string& line : log.lines())
        reports += line.find("Text: font missing: /no/such/font.ttf") == 0;
    EXPECT_EQ(reports, 1);
}

// Only `free` more file descriptors can be had while it lives.
class DescriptorLimit {
  public:
    explicit DescriptorLimit(int free) {
        getrlimit(RLIMIT_NOFILE, &saved_);
        const int lowest_free = dup(0);
        close(lowest_free);
        rlimit limit = saved_;
        limit.rlim_cur = static_cast<rlim_t>(lowest_free + free);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &saved_); }
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;

  private:
    rlimit saved_{};
};

TEST(Fonts, EveryFaceAndSizeNeedsNoDescriptorOnceRead) {
    platform::headless::CapturedLog log;
    Fonts fonts(log);
    ASSERT_TRUE(fonts.ok());
    {
        // A program started under a low limit ("ulimit -n 16") may have no more to
        // spare while it draws.
        DescriptorLimit limit(1);
        for (const FontKind kind : {FontKind::Sans, FontKind::SansBold, FontKind::SerifBold}) {
            for (const int pixels : {12, 18, 24, 32, 40, 56, 80, 120}) {
                EXPECT_GT(fonts.Render("Q7", kind, pixels).width, 0)
                    << "kind " << static_cast<int>(kind) << " at " << pixels << " px";
            }
        }
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST(Fonts, TextComesBackOnceDescriptorsAreFree) {
    platform::headless::CapturedLog log;
    // A first call through the log's type, while descriptors are free: the
    // sanitizer's check of it needs some, once.
    static_cast<platform::Log&>(log).Line("");
    log.Clear();
    Fonts fonts(log);
    ASSERT_TRUE(fonts.ok());
    {
        DescriptorLimit none(0);
        EXPECT_EQ(fonts.Render("Q7", FontKind::Sans, 40).width, 0);
        EXPECT_EQ(fonts.Render("Q7", FontKind::SansBold, 40).width, 0);
    }
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Too many open files"), std::string::npos) << log.lines()[0];
    EXPECT_GT(fonts.Render("Q7", FontKind::Sans, 40).width, 0);
    const Mask bold = fonts.Render("Q7", FontKind::SansBold, 40);
    EXPECT_GT(bold.width, 0);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(Fonts, AFaceTakesNoHeapForTheWholeOfItsFile) {
    // The Chinese face is megabytes; a few texts read a small part of it.
    const std::vector<std::string>& cjk = DefaultFontFiles()[static_cast<int>(FontKind::Cjk)];
    struct stat st {};
    auto file = std::find_if(cjk.begin(), cjk.end(),
                             [&](const std::string& f) { return stat(f.c_str(), &st) == 0; });
    if (file == cjk.end()) GTEST_SKIP() << "no Chinese font installed";
    platform::headless::CapturedLog log;
    Fonts fonts(log);
    ASSERT_TRUE(fonts.ok());
    const size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
    EXPECT_GT(fonts.Render("\xE4\xB8\xAD\xE6\x96\x87", FontKind::Sans, 40).width, 0);
    const size_t after = mallinfo2().uordblks + mallinfo2().hblkhd;
    EXPECT_LT(after - std::min(after, before), static_cast<size_t>(st.st_size) / 4)
        << *file << " of " << st.st_size << " bytes";
}
