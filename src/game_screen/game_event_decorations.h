#pragma once
// Joins the game screen's results to its decorations without the controller
// knowing: it watches the board's result (PlayScript::FinalFlag) and the level
// records each frame.
//   - a lost game (FinalFlag becomes 1) drops the falling game-over text;
//   - a won game (FinalFlag becomes 2) fires the explosion;
//   - when, after that win, the level's best score in the records rises, the
//     new-record banner floats in.
// A result left over from the previous game is not taken for a new one: only a
// change of FinalFlag after this component started counts.
#include "platform/component.h"

class TextProc;
class FinalProc;

class GameEventDecorations : public platform::Component {
  public:
    void Start() override;
    void Update() override;

    TextProc* textProc = nullptr;    // set by the scene
    FinalProc* finalProc = nullptr;  // set by the scene

  private:
    int lastFinalFlag_ = 0;
    bool watchingBest_ = false;  // a win is waiting for its records
    int wonLevel_ = 0;
    int bestBeforeWin_ = 0;
};
