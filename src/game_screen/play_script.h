#pragma once
// The game screen's controller ("MainGame"): it surrounds the board, turns a
// touch into a pick that it hands to the board by the touched object's name,
// writes the board's result the moment it is decided (records, statistics),
// shows the matching dialog a moment later. Leaving keeps the game in progress. Four public
// operations are bound to the screen's buttons: next level, play again, exit and sound on/off.
//
// It meets the board (MakeCube on the object "Scripts") only through the named
// messages "MakeStart1", "RestoreGame" and "SeledObject", the statics of
// GameStatics (shared/game_statics.h): Scores, DecidedFlag, FinalFlag and
// SelSound, and the board's public face (make_cube.h): the cards the keyboard
// may play and where they lie, the hint on request, the game in progress kept
// and restored. It never reads or writes the board's fields.
//
// The source is split by concern:
//   play_script_start.cpp    screen start
//   play_script_frame.cpp    the per-frame routine and its RunStep steps
//   play_script_input.cpp    the GUI pass: pick by ray, back key, score text
//   play_script_buttons.cpp  the four button operations
//   play_script_dialogs.cpp  the score panel, the two result dialogs, the celebration
//   play_script_records.cpp  the sound setting, the level records, the stored level
//   play_script_saved.cpp    the result, and the game in progress: kept, restored, dropped
//   play_script_keys.cpp     keyboard play: the focus among the cards, its picks
//   play_script_daily.cpp    the deal of the day: its deck, its status, its records
//
// Times are seconds, counted down by the frame time.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "shared/game_statics.h"

class MakeCube;

namespace platform {
class Prefs;
}  // namespace platform

class PlayScript : public platform::Component, public GameStatics {
  public:
    // RunStep states.
    static constexpr int kStepStart = 1000;
    static constexpr int kStepPlaying = 1008;
    static constexpr int kStepLost = 10000;
    static constexpr int kStepWon = 11000;

    // SelMenuFunction values.
    static constexpr int kMenuNone = 0;
    static constexpr int kMenuReload = 1;  // load "MainGame" again
    static constexpr int kMenuLeave = 3;   // back to "LevelClassic"

    // --- life cycle
    void Start() override;
    void Update() override;
    void OnGUI() override;

    // --- bound to the screen's buttons; each only records what is wanted
    void OnButtonNext();
    void OnButtonAgain();
    void OnButtonExit();
    void OnButtonSoundTrigger(bool rea);  // rea: the sound was on when pressed
    void OnButtonHint();                  // what the H key does: show the hint now

    // --- picks
    void Checkray();
    bool Checkray1();
    // Hands a touched object's name to the board, as every pick does.
    bool PickName(const std::string& name);

    // --- keyboard play
    void CheckKeys();
    void RefreshKeyFocus(const std::vector<int>& cards);
    void DrawKeyFocus();
    void PickSlot(int slot);                         // the card of a board slot, as a touch would
    std::vector<int> KeyFocusCards() const;          // uncovered layout cards, then the back pile
    platform::Vec2 CardScreenPoint(int slot) const;  // pixels, origin bottom-left
    int KeyFocusSlot = -1;                           // the focused card's slot; -1 none yet
    bool KeyFocusShown = false;                      // drawn until a mouse or a touch is used
    platform::Vec2 KeyFocusPoint{0.0f};              // where the focused card lay

    // --- score panel and result dialogs
    void InitScoreDialog();
    void InitGuiGameFinal();
    void InitGuiGameOver();
    void SetPbSounStatus();
    void ShowLevelBestWins();
    void ShowScore();
    void ShowGuiGameFinal();
    void ShowGuiGameOver();
    void CreateExpFinal();

    // --- saved records and settings
    void ReadSetting();
    void WriteSetting();
    void ReadRecord(int rel);
    // A win's records: StoreRecord, then ShowRecord.
    void WriteRecord(int rel, int score);
    // The store's part of a win, read and written in one batch from what the
    // store holds; false (nothing written) for a negative score.
    bool StoreRecord(int rel, int score);
    // The level tables, the screen's copies and the panel follow the records
    // StoreRecord wrote; nothing when none are waiting.
    void ShowRecord();
    void WriteCurrent(int rel);

    // --- controller state
    platform::ObjectRef CubeManager;  // "Scripts", where the board sits
    platform::ObjectRef _camPlayer;   // camera touches are cast through; set by the scene
    float _fDistance = 2000.0f;       // pick ray length, world units
    float CheckRayTime = 0.0f;        // seconds before the next pick may happen
    int RunStep = 0;                  // 1000 after start
    float StepCount = 0.0f;           // seconds, the wait of the result states; -1 stopped
    int GameOverType = 0;             // 0 while the game runs, then the result (1 or 2)
    bool StartRunFlag = false;        // result detection is armed
    int SelMenuFunction = kMenuNone;  // pending button action
    bool SelSetting = false;          // the sound setting was changed on this screen
    int SelLevel0 = 0;                // the level being played, 0-based
    int SelLevel1 = 0;                // SelLevel0 + 1, the number the player sees
    float RateWH = 0.0f;              // screen width / height (logged only)
    float DevScale = 1.0f;            // screen width / 1080 (logged only)
    float DevVScale = 1.0f;           // screen height / 1920 (logged only)

    // --- the level's records, copied from the level tables at start
    int RecordScore = 0;
    int RecordWins = 0;
    // What StoreRecord wrote, until ShowRecord shows it; StoredLevel -1: nothing waits.
    int StoredLevel = -1;
    int StoredRunMax = 0;
    int StoredWins = 0;
    int StoredBest = 0;

    // --- the score panel and dialogs, found by path at start
    // (a Text_ field is the object whose label shows the number)
    platform::ObjectRef PbSoundOnObject;          // "ScoreDialog/PB_SoundOn"
    platform::ObjectRef PbSoundOffObject;         // "ScoreDialog/PB_SoundOff"
    platform::ObjectRef Text_Level;               // "ScoreDialog/Tt_Level"
    platform::ObjectRef Text_Score;               // "ScoreDialog/Tt_Score"
    platform::ObjectRef Text_Best;                // "ScoreDialog/Tt_Best"
    platform::ObjectRef Text_Wins;                // "ScoreDialog/Tt_Wins"
    platform::ObjectRef FinalGuiDialogObject;     // "FinalDialog"
    platform::ObjectRef FinalGuiObjCompleteText;  // its child "TextComplete"
    platform::ObjectRef GameOverGuiDialogObject;  // "GameOverDialog"

    // --- the game in progress kept in the store
    // The board on "Scripts" while it is there; none under a stand-in board.
    MakeCube* Board() const;
    // Sends the deal, or the restore when the store holds a game of this level.
    void StartBoard();
    // Writes the game once its cards have come to rest after a touch.
    void KeepGameInProgress();
    // The player leaves: the game is kept with its last touch, its cards put
    // where they were going.
    void KeepGameOnLeaving();
    // The game has its result: the next visit deals afresh.
    void DiscardGameInProgress();
    // Writes the board's result as soon as it is decided; once a game.
    void TakeUpResult();
    // The result's records, statistics and the end of the saved game, together.
    void WriteResult(bool won);
    bool ResultWritten = false;   // this game's result is in the store
    int KeptVersion = 0;          // the stored game's version this screen wrote or restored; 0 none
    bool KeepingStopped = false;  // another copy of the game moved the stored game on

    // --- the deal of the day
    // Its day number while this game is the deal of the day; 0 an ordinary game.
    int DailyDay = 0;
    bool DailyForScore = false;  // the day's scored game; false: practice
    bool DailyFromMenu = false;  // leaving goes back to the menu
    // The deal of the day's board: the kept one continued, or its deck dealt.
    void StartDailyBoard();
    // A kept game of the deal of the day continued from the level select.
    void TakeUpKeptDaily(int keptDay);
    // The result in the daily records (the scored game only); the level's
    // records and figures are left to ordinary games.
    void WriteDailyResult(bool won);
    // The panel and dialogs say which game this is.
    void ShowDailyStatus();
    // The scene a leaving player goes to.
    const char* LeaveScene() const { return DailyFromMenu ? "Menu" : "LevelClassic"; }

  private:
    // The store holds this screen's own last version of the game, or no game
    // when this screen has kept none yet.
    bool StoreHoldsOwnGame(platform::Prefs& prefs) const;
    void RunStepMachine();
    // Carries out a pending button action.
    void RunMenuFunction();
    void LeaveToLevelSelect();
    void LogLine(const std::string& text);
};
