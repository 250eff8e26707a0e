#pragma once
// The game screen "MainGame": the board seen from above, the score panel along
// the top and the two result dialogs, with the celebration template
// "MyParticles/MyParticlesOneTimeFlowerD2".
//
// Objects the game screen finds by path:
//   "Main Camera"                   the camera touches are cast through
//   "Scripts"                       the board (MakeCube)
//   "ScoreDialog"                   canvas: PB_SoundOn, PB_SoundOff, PB_Exit,
//                                   Tt_Level, Tt_Score, Tt_Best, Tt_Wins
//   "FinalDialog"                   canvas: TextComplete, PB_Next, PB_Again, PB_Exit
//   "GameOverDialog"                canvas: TextScore, TextCardsLeft, PB_Again, PB_Exit
//   "WindowFit"                     fits panel, dialogs and camera to the window's shape
#include "platform/engine.h"

class PlayScript;

namespace scenes {

void RegisterMainGameScene(platform::Engine& engine);

// The screen around the board: "Main Camera", an empty "Scripts", the
// controller with its panel and dialogs. "MainGame" then puts the board on
// "Scripts"; a test may put a stand-in there instead.
PlayScript* BuildGameScreen(platform::Engine& engine);

// Where the board camera sits: height above the table and the table point it
// looks at. Chosen so that every layout, both piles and the pop-ups stay in
// view below the score panel from 9:16 to 3:4.
constexpr float kBoardCameraHeight = 1000.0f;
constexpr float kBoardCameraFieldOfView = 40.0f;
constexpr float kBoardCameraZ = 20.0f;

// The table area (x, z) that every layout and both piles take, the cards'
// edges included (z -193 to 239), reaching further up for the combo pop-ups,
// which start high above the cards and so look larger and further out: what
// a landscape window fits to its height.
constexpr platform::Vec2 kBoardAreaMin{-121.0f, -193.0f};
constexpr platform::Vec2 kBoardAreaMax{121.0f, 262.0f};

}  // namespace scenes
