#pragma once
// The main menu: the title in the player's language, Play, Help with its
// full-screen picture, and the back key that quits. Its statics (SelLevel,
// SelPage, ...) are the selection the screens share (shared/game_statics.h).
#include <string>

#include "platform/component.h"
#include "platform/gui.h"
#include "shared/game_statics.h"

class MenuScript : public platform::Component, public SelectionStatics {
  public:
    void Start() override;
    void Update() override;
    void OnGUI() override;

    // Bound to the scene's controls.
    void OnButtonPlay();
    void OnButtonHelp();
    void OnButtonStats();  // the statistics page
    void OnButtonDaily();  // the deal of the day: today's level and deck
    // The settings page (pending action 4).
    void OnButtonSettings();
    void InitMenueDialog();
    void ShowMenu(bool shown);  // the menu's canvas, hidden under the help
    // Nothing in the game calls it; kept for the stored key "AdsWorkFlag".
    void WriteRecord_AdsWorkFlag(int val);

    std::string myGUI_Dialog_Help;      // the help picture, set by the scene
    platform::GuiStyle gs_Dialog_Help;  // style the help picture is drawn with
    std::string Langauge;
    int MainPage = 0;  // 0 main page, 4 help page
    // Pending action: 1 the level-select screen, 2 statistics, 3 the deal of the day.
    int SelFunction = 0;
    float KeyBusyTime = 0;  // seconds of input lock after the help page opens
    bool QuitMode = false;
};
