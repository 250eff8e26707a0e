// The button operations. Each only records what is wanted; the per-frame
// routine carries it out.
#include "board/make_cube.h"
#include "daily/daily_game.h"
#include "game_screen/play_script.h"
#include "platform/engine.h"
#include "shell/menu_script.h"

void PlayScript::OnButtonNext() {
    // The deal of the day leads to no other level (its button is hidden).
    if (DailyDay != 0) return;
    MenuScript::SelLevel += 1;
    if (MenuScript::SelLevel >= MenuScript::MaxDefLevel[0]) MenuScript::SelLevel = 0;
    WriteCurrent(MenuScript::SelLevel);
    SelMenuFunction = kMenuReload;
}

void PlayScript::OnButtonAgain() {
    // The same deal of the day again: practice from now on.
    if (DailyDay != 0) daily::DailyStatics::PendingDay = DailyDay;
    SelMenuFunction = kMenuReload;
}

void PlayScript::OnButtonExit() {
    SelMenuFunction = kMenuLeave;
}

void PlayScript::OnButtonHint() {
    // The board shows it in its next frame, as for the H key.
    if (Board() != nullptr && FinalFlag == 0) Board()->ShowHintNow();
}

void PlayScript::OnButtonSoundTrigger(bool rea) {
    LogLine(std::string("OnButtonSoundTrigger  = ") + (rea ? "True" : "False"));
    SelSound = !rea;
    SelSetting = true;
    SetPbSounStatus();
}
