#pragma once
// The paged level-select screen with stored times: the first 32 levels, four
// a page, each cell a flat miniature of the level's layout made of "Level/Card01"
// clones (no faces, no locks, no records shown). Page left wraps, page right
// stops at the last page. It opens on MenuScript::SelPage as the last screen
// left it, loads the time records twice (at start and in state 1000) and
// leaves for "MainGame" (a cell) or "Menu" (home, back key).
//
// RunStep: 1000 start, 1001 waiting 0.1 s before the first drawing, 1002 idle;
// 4000 / 5000 a page button (left / right), redrawn the next frame, then
// 4001 / 5001; 9900 home, then 9999 leaving.
#include "level_select/time_records.h"
#include "platform/component.h"

class CameraRig;

class LevelSC_Script : public platform::Component {
  public:
    static int RunStep;
    static int MaxLevel[3];  // element 0: the levels offered (32)
    static float RecordTime[level_select::kTimeRecordSize];
    static int RecordCount[level_select::kTimeRecordSize];

    void Awake() override;
    void Start() override;
    void Update() override;

    // Bound to the scene's controls.
    void OnRunGame(int rel);
    void OnButtonLeft();
    void OnButtonRight();
    void OnButtonHome();

    void InitMenuDialogObject();
    void CreateAllCube(int page);
    void CopyLevelBuffer0(int ret, int rel);
    void CreateCard(int rep);
    void ReadRecord(int ret);
    // Nothing in the game calls it yet.
    void WriteRecord(int ret, int rel, float val);

    static constexpr int kCells = 4;
    static constexpr int kCardSlots = 52;
    int LCamPosMax = 4;   // cells per page
    int SelPage = 0;      // the page shown
    float StepCount = 0;  // seconds, the start-up wait
    platform::SceneObject* MenuDialogObject = nullptr;
    platform::SceneObject* LCellsObj[kCells] = {};
    // Per cell: first the scene's placeholders, then the miniature's cards.
    platform::SceneObject* LCardsObj[kCells][kCardSlots] = {};
    int LCardsCount[kCells] = {};  // children at start, then cards of the miniature
    int LocTab[30][20] = {};       // [column][row] of the level being drawn
    int DefMaxX = 15;
    int DefMaxY = 8;
    float MasterStepX0 = 8.5f;   // x spacing of the miniature, per two columns
    float MasterStepY0 = 12.5f;  // y spacing of the miniature, per two rows

    CameraRig* rig = nullptr;  // the background camera rig, set by the scene

  private:
    void TakePlaceholder(int cell, platform::SceneObject* child);
};
