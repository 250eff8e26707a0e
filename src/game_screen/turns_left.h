#pragma once
// The back pile's rule told where it bites. A turned card nothing is played
// onto goes back under the pile, so the pile does not shrink while the player
// turns without playing; turns in a row without a playable card, as many as
// the pile holds and three more, end the game. While no card can be played
// and two such turns or fewer remain, the panel's note
// ("ScoreDialog/Tt_TurnsLeft") says how many; otherwise it is empty.
#include <string>

#include "platform/component.h"

class MakeCube;

class TurnsLeft : public platform::Component {
  public:
    void Update() override;

    static constexpr int kWarnFrom = 2;  // the note shows from this many turns left down
    // The note for `turns` turns left (MakeCube::TurnsBeforeLoss); empty above kWarnFrom or
    // below 1.
    static std::string Note(int turns, bool chinese);
    // Why a lost game ended: the pile spent, or turns without a play.
    static std::string LossReason(const MakeCube& board, bool chinese);

  private:
    std::string shown_;
};
