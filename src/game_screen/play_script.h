#pragma once
// The game screen's controller. For now only the statics it shares with the
// board; the controller itself is completed with the game screen.
#include "platform/component.h"

class PlayScript : public platform::Component {
public:
    static int Scores;     // score of the current game, reset and changed by the board
    static int FinalFlag;  // the board's result: 0 none, 1 lost, 2 won
    static bool SelSound;  // sound on
};
