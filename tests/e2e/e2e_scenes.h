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
// The checks of the cards' pictures a window test script may ask for:
//   expect_faces [N]            every face-up card that nothing covers shows
//                               its corner index in one ink, and
//                               there are at least N (default 1)
//   expect_card_index           a face-up card's corner shows ink on white
#include "platform/engine.h"
#include "platform/sdl/test_script.h"

namespace e2e {

void RegisterTestScenes(platform::Engine& engine);
void AddScriptChecks(platform::sdl::TestScript& script);

}  // namespace e2e
