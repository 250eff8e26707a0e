#pragma once
// The classic level-select screen ("LevelClassic"): twenty level cells a page,
// cleared / current / locked, page buttons, home and the back key. Starting a
// level while a game of another level is kept asks first whether to give that
// game up. It also holds the level records every screen shares.
#include "levels/level_count.h"
#include "platform/component.h"
#include "platform/parts.h"

class CameraRig;

class LevelClassicScript : public platform::Component {
  public:
    // --- shared for the whole run
    static int RunStep;                            // screen state: 1000 start ... 9999 leaving
    static int RecordScore[levels::kMaxDefLevel];  // best score per level number
    static int RecordWins[levels::kMaxDefLevel];   // wins per level number
    static int RecordRunMax;  // highest level reached (level number + 1 of the best win)

    void Awake() override;
    void Start() override;
    void Update() override;

    // Bound to the scene's controls.
    void OnRunGame(int rel);
    void OnButtonLeft();
    void OnButtonRight();
    void OnButtonHome();
    // The statistics page of the cleared level in cell rel of the page.
    void OnButtonStats(int rel);
    // The question before a kept game of another level is given up.
    void OnButtonGiveUp();  // gives it up and starts the level asked for
    void OnButtonKeep();    // closes the question; the kept game stays

    // Saved records: "SelLevel", "RecordRunMax1", "RecordScore1_" n, "RecordWins1_" n.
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
    int LCamPosMax = 20;  // level cells per page
    int SelPage = 0;      // the page shown
    float StepCount = 0;  // seconds, the start-up wait
    platform::SceneObject* MenuDialogObject = nullptr;
    platform::SceneObject* LCellsObj[kCells] = {};
    int LCardsCount[kCells] = {};
    platform::SceneObject* LCellsObjItems0[kCells][5] = {};
    platform::TextLabel* LCellsObjItemsText0[kCells] = {};
    platform::TextLabel* LCellsObjItemsText1[kCells] = {};
    platform::TextLabel* LCellsObjItemsText2[kCells] = {};
    platform::TextLabel* LCellsObjItemsLockText[kCells] = {};
    platform::SceneObject* LCellsContinue[kCells] = {};  // "ImageContinue": a saved game
    platform::SceneObject* LCellsStats[kCells] = {};     // "PB_Stats": on cleared levels
    int SavedLevel = -1;  // the level of the saved game, read at start; -1 none
    // The level waiting for the answer to the give-up question; -1 no question.
    int AskedLevel = -1;
    platform::SceneObject* GiveUpDialogObject = nullptr;  // "GiveUpDialog", found at start

    CameraRig* rig = nullptr;  // the background camera rig, set by the scene

  private:
    // Stores the level and goes to the game screen.
    void StartLevel(int n);
    void ShowQuestion(int kept, int n);
    void HideQuestion();
    static void SetText(platform::TextLabel* label, const std::string& text);
    static void Show(platform::SceneObject* object, bool shown);
};
