// Start-up, the menu and the ad step machine, in the headless harness.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/harness.h"
#include "scenes/all_scenes.h"
#include "shell/menu_script.h"
#include "shell/start_script.h"

using platform::headless::Harness;
using platform::headless::HarnessOptions;

namespace {

HarnessOptions WithYear(int year, const std::string& language = "English") {
    HarnessOptions o;
    o.year = year;
    o.language = language;
    return o;
}

// A harness on the start-up screen; stays there unless a test steps 0.75 s.
struct Game {
    explicit Game(const HarnessOptions& o = {}) : h(o) {
        scenes::RegisterAll(h.engine());
        h.engine().LoadSceneNow("StartUp");
    }
    StartScript& start() { return *h.Find("StartScript")->GetComponent<StartScript>(); }
    MenuScript& menu() { return *h.Find("MenuDialog")->GetComponent<MenuScript>(); }
    void ToMenu() {
        ASSERT_TRUE(h.StepUntil([&] { return h.engine().sceneName() == "Menu"; }, 100));
        h.Step();  // the menu starts
    }
    Harness h;
};

TEST(StartUp, LanguageYearAndTheMenuAfterThreeQuarterSeconds) {
    struct Case {
        const char* device;
        const char* stored;
    } cases[] = {{"ChineseSimplified", "Chinese"},
                 {"ChineseTraditional", "Chinese"},
                 {"English", "English"},
                 {"French", "French"}};
    for (const Case& c : cases) {
        Game g(WithYear(2026, c.device));
        EXPECT_EQ(StartScript::Langauge, c.stored);
        g.h.Step(44);  // 44/60 s < 0.75 s
        EXPECT_EQ(g.h.engine().sceneName(), "StartUp");
        g.h.Step(2);
        EXPECT_EQ(g.h.engine().sceneName(), "Menu");
        EXPECT_TRUE(g.h.log().Contains("Start  2026"));
    }
}

TEST(StartUp, ALongFirstFrameOpensTheMenuInThatFrameAndTheComponentLivesOn) {
    Game g;
    g.h.StepWith(1.0f);
    EXPECT_EQ(g.h.engine().sceneName(), "Menu");
    ASSERT_NE(g.h.Find("StartScript"), nullptr);
    g.h.StepSeconds(2.0f);
    EXPECT_EQ(g.h.engine().sceneName(), "Menu") << "the menu opens exactly once";
    EXPECT_EQ(g.h.log().IndexOf("Lang = English"), g.h.log().lines().size() - 1);
}

TEST(Menu, TitleByLanguage) {
    for (const char* lang : {"English", "ChineseSimplified"}) {
        Game g(WithYear(2026, lang));
        g.ToMenu();
        const bool chinese = std::string(lang) != "English";
        EXPECT_EQ(g.h.Find("MenuDialog/Canvas/TitleEn")->activeSelf(), !chinese) << lang;
        EXPECT_EQ(g.h.Find("MenuDialog/Canvas/TitleZh")->activeSelf(), chinese) << lang;
    }
}

TEST(Menu, PlayLeadsToLevelSelectAndIsIgnoredWhilePendingOrOnHelp) {
    Game g;
    g.ToMenu();
    MenuScript::SelLevel = 7;
    g.menu().OnButtonPlay();
    EXPECT_EQ(MenuScript::SelLevel, 0);
    EXPECT_EQ(g.menu().SelFunction, 1);
    g.menu().OnButtonHelp();  // pending Play: ignored
    EXPECT_EQ(g.menu().MainPage, 0);
    StartScript::BannerViewReloadFlag = false;
    g.h.Step();
    EXPECT_TRUE(g.h.log().Contains("start Play"));
    EXPECT_FALSE(g.h.log().Contains("start help"));
    EXPECT_EQ(g.h.engine().sceneName(), "LevelClassic");
}

TEST(Menu, HelpLocksInputForThreeQuarterSecondsAndTheBackKeyWaits) {
    Game g;
    g.ToMenu();
    g.h.TapUi(*g.h.Find("MenuDialog/Canvas/PB_Help"));
    ASSERT_EQ(g.menu().MainPage, 4);
    EXPECT_TRUE(g.h.log().Contains("start help"));
    g.menu().OnButtonPlay();
    EXPECT_EQ(g.menu().SelFunction, 0) << "Play is ignored on the help page";
    // The help picture is drawn as a centred button keeping its proportions.
    const auto& draws = g.h.engine().gui().draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].rect.width, 0.95f * 1080);
    EXPECT_FLOAT_EQ(draws[0].rect.height, 1720.0f / (1000.0f / (0.95f * 1080)));
    EXPECT_EQ(draws[0].style.background, "ui/help");
    EXPECT_FALSE(g.h.Find("MenuDialog/Canvas")->activeSelf()) << "nothing of the menu beside it";
    g.h.TapAt({500, 900});  // within 0.75 s
    EXPECT_EQ(g.menu().MainPage, 4);
    g.h.StepSeconds(0.75f);
    g.h.PressBack();
    g.h.Step();
    EXPECT_EQ(g.menu().MainPage, 4);
    EXPECT_FALSE(g.h.engine().quitRequested()) << "the back key does nothing on the help page";
    g.h.TapAt({500, 900});
    EXPECT_EQ(g.menu().MainPage, 0);
    EXPECT_TRUE(g.h.Find("MenuDialog/Canvas")->activeSelf());
    EXPECT_TRUE(g.h.engine().gui().draws().empty());
    g.h.PressBack();
    g.h.Step();
    EXPECT_TRUE(g.menu().QuitMode);
    EXPECT_TRUE(g.h.engine().quitRequested());
}

// ---------------------------------------------------------------- ads

std::vector<std::string> AdCalls(Harness& h) {
    return h.ads().calls;
}

TEST(Ads, TheMenuReplacesTheBanner) {
    Game g(WithYear(2020));
    g.ToMenu();
    EXPECT_EQ(StartScript::BannerViewReloadFlag, false) << "taken in the menu's first frame";
    g.h.StepSeconds(0.2f);
    EXPECT_THAT(AdCalls(g.h),
                ::testing::ElementsAre("initialize ca-app-pub-0000000000000000~0000000000",
                                       "banner create " + StartScript::AD_BANNER_ID, "banner load",
                                       "banner show"));
    g.h.ads().FinishLoads(true);
    EXPECT_TRUE(g.h.log().Contains("HandleAdLoaded event received"));
}

TEST(Ads, AStartedLevelReplacesTheInterstitialFirstThenTheBannerGoes) {
    Game g(WithYear(2020));
    g.ToMenu();
    g.h.StepSeconds(0.2f);
    g.h.ads().calls.clear();
    // What the level-select screen and then the game screen ask for.
    StartScript::InterstitialReloadFlag = true;
    StartScript::BannerViewCloseFlag = true;
    g.h.Step();
    EXPECT_EQ(g.start().StepCount, 2101);
    EXPECT_TRUE(g.h.log().Contains("Reload  Interstitial "));
    g.h.StepSeconds(0.1f);
    g.h.Step();
    EXPECT_TRUE(g.h.log().Contains("RequestInterstitial"));
    g.h.Step();
    EXPECT_THAT(AdCalls(g.h),
                ::testing::ElementsAre("interstitial create " + StartScript::AD_INTER_ID,
                                       "interstitial load", "banner destroy"));
    EXPECT_FALSE(g.start().BannerViewExistFlag);
    g.h.Step(3);  // the destroyed banner is told to hide every frame, harmlessly
    EXPECT_EQ(std::count(g.h.ads().calls.begin(), g.h.ads().calls.end(), "banner hide"), 3);
}

TEST(Ads, LeavingTheGameShowsTheInterstitialOnlyWhenLoaded) {
    Game g(WithYear(2020));
    g.ToMenu();
    g.h.StepSeconds(0.3f);                     // the menu's banner request is served first
    StartScript::InterstitialShowFlag = true;  // no interstitial requested yet
    g.h.Step();
    const auto& lines = g.h.log().lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Interstitial is not ready yet"), 2);
    StartScript::InterstitialReloadFlag = true;
    g.h.StepSeconds(0.3f);
    g.h.ads().FinishLoads(true);
    EXPECT_TRUE(g.h.log().Contains("HandleInterstitialLoaded event received"));
    StartScript::InterstitialShowFlag = true;
    g.h.Step();
    EXPECT_TRUE(g.h.log().Contains("Interstitial is show"));
    EXPECT_TRUE(g.h.log().Contains("HandleInterstitialOpened event received"));
}

TEST(Ads, FromTheCutOffYearNothingIsCreatedButTheMachineStillRuns) {
    for (int year : {2021, 2026}) {
        Game g(WithYear(year));
        g.ToMenu();
        StartScript::InterstitialReloadFlag = true;
        g.h.StepSeconds(0.5f);
        StartScript::InterstitialShowFlag = true;
        g.h.StepSeconds(0.5f);
        EXPECT_THAT(AdCalls(g.h),
                    ::testing::ElementsAre("initialize ca-app-pub-0000000000000000~0000000000"))
            << year;
        EXPECT_TRUE(g.h.log().Contains("Reload  Interstitial ")) << year;
        EXPECT_FALSE(g.h.log().Contains("Interstitial is not ready yet")) << year;
        EXPECT_EQ(g.start().StepCount, 0);
    }
}

TEST(Ads, AFlagSetWhileBusyWaitsAndSettingItTwiceIsOneRequest) {
    Game g(WithYear(2020));
    g.ToMenu();
    g.h.StepSeconds(0.3f);
    g.h.ads().calls.clear();
    StartScript::BannerViewReloadFlag = true;
    g.h.Step();
    ASSERT_EQ(g.start().StepCount, 3101);
    StartScript::BannerViewReloadFlag = true;
    StartScript::BannerViewReloadFlag = true;
    g.h.StepSeconds(0.5f);
    EXPECT_EQ(std::count(g.h.ads().calls.begin(), g.h.ads().calls.end(),
                         "banner create " + StartScript::AD_BANNER_ID),
              2);
}

}  // namespace
