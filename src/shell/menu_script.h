#pragma once
// The main menu: the title in the player's language, Play, Help with its
// full-screen picture, and the back key that quits. It also declares the
// selection statics the screens share.
#include <string>

#include "platform/component.h"
#include "platform/gui.h"

class MenuScript : public platform::Component {
public:
    static int SelLevel;        // the level to play, 0-based
    static int SelPage;         // the level-select page
    static int SelPageMax;      // the level-select page count
    static int MaxDefLevel[1];  // the number of built-in levels: 180

    void Start() override;
    void Update() override;
    void OnGUI() override;

    // Bound to the scene's controls.
    void OnButtonPlay();
    void OnButtonHelp();
    void InitMenueDialog();
    // Nothing in the game calls it; kept for the stored key "AdsWorkFlag".
    void WriteRecord_AdsWorkFlag(int val);

    std::string myGUI_Dialog_Help;       // the help picture, set by the scene
    platform::GuiStyle gs_Dialog_Help;   // style the help picture is drawn with
    std::string Langauge;
    int MainPage = 0;      // 0 main page, 4 help page
    int SelFunction = 0;   // pending action: 1 = go to the level-select screen
    float KeyBusyTime = 0; // seconds of input lock after the help page opens
    bool QuitMode = false;
};
