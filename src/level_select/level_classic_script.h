#pragma once
// The classic level-select screen ("LevelClassic"): twenty level cells a page,
// cleared / current / locked, page buttons, home and the back key. Starting a
// level while a game of another level is kept asks first whether to give that
// game up. It also holds the level records every screen shares.
//
// Its steps are LevelSelectScreen's; both page buttons wrap (4000).
#include <string>

#include "level_select/level_select_screen.h"
#include "levels/level_count.h"
#include "platform/object_ref.h"

class LevelClassicScript : public LevelSelectScreen {
  public:
    LevelClassicScript() : LevelSelectScreen(RunStep, kCells, true) {}

    // --- shared for the whole run
    static int RunStep;                            // screen state: 1000 start ... 9999 leaving
    static int RecordScore[levels::kMaxDefLevel];  // best score per level number
    static int RecordWins[levels::kMaxDefLevel];   // wins per level number
    static int RecordRunMax;  // highest level reached (level number + 1 of the best win)
    static int RecordStars[levels::kMaxDefLevel];  // best stars per level number, 0 to 3

    void Start() override;

    // Bound to the scene's controls; none does anything while the question shows.
    void OnRunGame(int rel);
    void OnButtonLeft() override;
    void OnButtonRight() override;
    void OnButtonHome() override;
    // The statistics page of the cleared level in cell rel of the page.
    void OnButtonStats(int rel);
    // The question before a kept game of another level is given up.
    void OnButtonGiveUp();  // gives it up and starts the level asked for
    void OnButtonKeep();    // closes the question; the kept game stays

    // Saved records: "SelLevel", "RecordRunMax1", "RecordScore1_" n, "RecordWins1_" n,
    // "RecordStars1_" n.
    int ReadCurrent();
    void WriteCurrent(int rel);
    void ReadRecord();
    // Loads the level records with this engine's prefs; the game screen uses it
    // when it is entered without this screen having loaded them in this run.
    static void ReadRecordFrom(platform::Engine& engine);
    static bool RecordsLoaded;  // ReadRecord ran in this run

    void InitMenuDialogObject();
    void CreateAllCube(int page);

    static constexpr int kCells = 20;
    platform::ObjectRef LCellsObj[kCells];
    int LCardsCount[kCells] = {};
    platform::ObjectRef LCellsObjItems0[kCells][5];
    // The cell's labels, by their objects.
    platform::ObjectRef LCellsObjItemsText0[kCells];
    platform::ObjectRef LCellsObjItemsText1[kCells];
    platform::ObjectRef LCellsObjItemsText2[kCells];
    platform::ObjectRef LCellsObjItemsLockText[kCells];
    platform::ObjectRef LCellsContinue[kCells];  // "ImageContinue": a saved game
    platform::ObjectRef LCellsStats[kCells];     // "PB_Stats": on cleared levels
    // "Stars/Star0" .. "Star2", each "Won" or "Empty": a cleared level's best stars.
    platform::ObjectRef LCellsStars[kCells];
    platform::ObjectRef LCellsStar[kCells][3][2];  // [star][0 won, 1 still to win]
    int SavedLevel = -1;  // the level of the saved game, read at start; -1 none
    // The level waiting for the answer to the give-up question; -1 no question.
    int AskedLevel = -1;
    platform::ObjectRef GiveUpDialogObject;  // "GiveUpDialog", found at start

  private:
    void DrawPage(int page) override { CreateAllCube(page); }
    void OnBackKey() override;
    bool TakeChild(int cell, platform::SceneObject* child) override;
    // Stores the level and goes to the game screen.
    void StartLevel(int n);
    void ShowQuestion(int kept, int n);
    void ShowStars(int cell, int stars);
    void PlaceResume(int cell, bool cleared);
    // Heights of the waiting game's mark in its cell, reference pixels.
    static constexpr float kResumeOverStars = 24.0f, kResumeOverNumber = 95.0f;
    void HideQuestion();
    static void SetText(const platform::ObjectRef& label, const std::string& text);
    static void Show(const platform::ObjectRef& object, bool shown);
};
