// Screen start: the panel and dialogs, the sound setting, the level's records,
// then the deal.
#include <cstdio>

#include "daily/daily_game.h"
#include "game_screen/play_script.h"
#include "level_select/level_classic_script.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "shell/menu_script.h"
#include "shell/start_script.h"

void PlayScript::LogLine(const std::string& text) {
    engine().log().Line(text);
}

void PlayScript::Start() {
    platform::Engine& e = engine();
    StartScript::BannerViewCloseFlag = true;

    const float width = e.ScreenWidth();
    const float height = e.ScreenHeight();
    RateWH = width / height;
    DevScale = width / 1080.0f;
    DevVScale = height / 1920.0f;
    LogLine("DevVScale  " + platform::LogFloat(RateWH) + " " + platform::LogFloat(DevScale) + " " +
            platform::LogFloat(DevVScale));

    SelLevel0 = MenuScript::SelLevel;
    SelLevel1 = SelLevel0 + 1;
    CubeManager = e.Find("Scripts");

    InitScoreDialog();
    InitGuiGameFinal();
    InitGuiGameOver();

    // The level tables are filled by the classic level-select screen. Entered
    // any other way (a second start-up path, a test), a win would count from
    // zeros and overwrite the stored best and wins, so load them here first.
    if (!LevelClassicScript::RecordsLoaded) LevelClassicScript::ReadRecordFrom(e);
    ReadSetting();
    ReadRecord(SelLevel0);
    SetPbSounStatus();

    GameOverType = 0;
    FinalFlag = 0;
    DecidedFlag = 0;
    // The deal of the day, when the menu (or play again) chose it.
    DailyDay = daily::DailyStatics::PendingDay;
    DailyFromMenu = DailyDay != 0;
    daily::DailyStatics::PendingDay = 0;
    StartBoard();
    RunStep = kStepStart;
}
