#pragma once
// Scenes of the window tests, built into the test builds of the program only:
//   "E2EPreview"  cards cloned from "Poker/pk_base" with face materials, the
//                 hint outline, a combo pop-up, 3D score text and a ring;
//   "E2EBoard"    the real board (MakeCube) dealt on a table camera, with a
//                 stand-in score panel and the game screen's touch picking;
//   "E2EAutoPlay" goes on to "MainGame", level MenuScript::SelLevel, and
//                 plays it by the rules until the board reports a result;
//   "E2EWon", "E2ELost" go on to "MainGame" and end the game won or lost as
//                 soon as the deal is done (the result dialogs).
#include "platform/engine.h"

namespace e2e {

void RegisterTestScenes(platform::Engine& engine);

}  // namespace e2e
