// The window backend's text: a kind of font whose file is missing is drawn in
// the plain face, the first time and every time after.
#include <gtest/gtest.h>

#include <string>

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
