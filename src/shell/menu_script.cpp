#include "shell/menu_script.h"

#include <cstdio>

#include "daily/daily_game.h"
#include "platform/engine.h"
#include "shared/stored_numbers.h"
#include "shell/start_script.h"
#include "shell/stats_script.h"

void MenuScript::Start() {
    gs_Dialog_Help.background = myGUI_Dialog_Help;
    MainPage = 0;
    SelFunction = 0;
    QuitMode = false;
    Langauge = StartScript::Langauge;
    engine().log().Line("Lang = " + Langauge);
    StartScript::BannerViewReloadFlag = true;
    InitMenueDialog();
}

void MenuScript::InitMenueDialog() {
    const char* hide =
        Langauge == "Chinese" ? "MenuDialog/Canvas/TitleEn" : "MenuDialog/Canvas/TitleZh";
    if (platform::SceneObject* title = engine().Find(hide)) title->SetActive(false);
}

void MenuScript::ShowMenu(bool shown) {
    // The help covers the menu: nothing of it shows beside or below the page.
    if (platform::SceneObject* canvas = engine().Find("MenuDialog/Canvas"))
        canvas->SetActive(shown);
}

void MenuScript::OnButtonPlay() {
    if (MainPage != 0 || SelFunction != 0) return;
    SelLevel = 0;
    SelFunction = 1;
    engine().log().Line("start Play");
}

void MenuScript::OnButtonHelp() {
    if (MainPage != 0 || SelFunction != 0) return;
    KeyBusyTime = 0.75f;
    MainPage = 4;
    ShowMenu(false);
    engine().log().Line("start help");
}

void MenuScript::OnButtonStats() {
    if (MainPage != 0 || SelFunction != 0) return;
    // A stored level outside the game's reads as level 0.
    StatsScript::ShowLevel = stored_numbers::ReadInt(engine().prefs(), "SelLevel");
    StatsScript::ReturnScene = "Menu";
    SelFunction = 2;
}

void MenuScript::OnButtonDaily() {
    if (MainPage != 0 || SelFunction != 0) return;
    const int today = daily::Today(engine().device());
    daily::DailyDeal deal;
    if (!daily::DealOfDay(daily::DateOfDay(today), &deal)) {
        engine().log().Line("Deal of the day: the clock reads no date");
        return;
    }
    // Any level, reached or not: the deal of the day is the same for everyone.
    SelLevel = deal.level;
    daily::DailyStatics::PendingDay = today;
    SelFunction = 3;
    const daily::Date date = daily::DateOfDay(today);
    char text[64];
    std::snprintf(text, sizeof text, "start Daily %04d-%02d-%02d level %d", date.year, date.month,
                  date.day, deal.level + 1);
    engine().log().Line(text);
}

void MenuScript::OnButtonSettings() {
    if (MainPage != 0 || SelFunction != 0) return;
    SelFunction = 4;
}

void MenuScript::Update() {
    if (SelFunction == 3) {
        StartScript::InterstitialReloadFlag = true;
        engine().LoadScene("MainGame");
        SelFunction = 0;
    }
    if (SelFunction == 1) {
        StartScript::BannerViewReloadFlag = true;
        engine().LoadScene("LevelClassic");
        SelFunction = 0;
    } else if (SelFunction == 2) {
        engine().LoadScene("Stats");
        SelFunction = 0;
    } else if (SelFunction == 4) {
        engine().LoadScene("Settings");
        SelFunction = 0;
    }
    if (KeyBusyTime >= 0.0f) KeyBusyTime -= engine().deltaTime();
    if (MainPage == 4) {
        if (KeyBusyTime > 0.0f) return;
        const platform::Input& in = engine().input();
        // A key that plays closes the page as a touch does.
        if (in.PointerWentDown() || in.KeyWentDown(platform::Key::Enter) ||
            in.KeyWentDown(platform::Key::Space)) {
            MainPage = 0;
            ShowMenu(true);
            return;
        }
    }
    if (MainPage == 0 && KeyBusyTime <= 0.0f && engine().input().BackKeyWentDown()) {
        QuitMode = true;
        engine().Quit();
    }
}

void MenuScript::OnGUI() {
    if (MainPage != 4) return;
    const platform::Picture picture = engine().LoadPicture(myGUI_Dialog_Help);
    const float sw = engine().ScreenWidth(), sh = engine().ScreenHeight();
    const float width = 0.95f * sw;
    // Keeps the picture's proportions; a picture of unknown size is drawn square.
    const float height = picture.width > 0 ? picture.height / (picture.width / width) : width;
    engine().gui().Button({0.5f * sw - 0.5f * width, 0.5f * sh - 0.5f * height, width, height}, "",
                          gs_Dialog_Help);
}

void MenuScript::WriteRecord_AdsWorkFlag(int val) {
    engine().prefs().SetInt("AdsWorkFlag", val);
}
