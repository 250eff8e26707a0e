#pragma once
// The paged level-select screen with stored times: the first 32 levels, four
// a page, each cell a flat miniature of the level's layout made of "Level/Card01"
// clones (no faces, no locks, no records shown). Page left wraps, page right
// stops at the last page. It opens on MenuScript::SelPage as the last screen
// left it, loads the time records twice (at start and in state 1000) and
// leaves for "MainGame" (a cell) or "Menu" (home, back key).
//
// Its steps are LevelSelectScreen's, with a page right button (5000) that
// stops at the last page.
#include "level_select/timed_screen.h"
#include "platform/object_ref.h"

class LevelSC_Script : public TimedScreen<LevelSC_Script> {
  public:
    void Start() override;

    // Bound to a cell of the scene.
    void OnRunGame(int rel);

    void InitMenuDialogObject();
    void CreateAllCube(int page);
    void CopyLevelBuffer0(int ret, int rel);
    void CreateCard(int rep);

    static constexpr int kCells = 4;
    static constexpr int kCardSlots = 52;
    platform::ObjectRef LCellsObj[kCells];
    // Per cell: first the scene's placeholders, then the miniature's cards.
    platform::ObjectRef LCardsObj[kCells][kCardSlots];
    int LCardsCount[kCells] = {};  // children at start, then cards of the miniature
    int LocTab[30][20] = {};       // [column][row] of the level being drawn
    int DefMaxX = 15;
    int DefMaxY = 8;
    float MasterStepX0 = 8.5f;   // x spacing of the miniature, per two columns
    float MasterStepY0 = 12.5f;  // y spacing of the miniature, per two rows

  private:
    void DrawPage(int page) override { CreateAllCube(page); }
    bool TakeChild(int cell, platform::SceneObject* child) override;
    void TakePlaceholder(int cell, platform::SceneObject* child);
};
