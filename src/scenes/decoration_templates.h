#pragma once
// The game screen's decorations and the templates they clone:
//   "Text/text_gameover"         the falling game-over text (FinalProc)
//   "Text/text_newrecord"        the new-record banner (TextProc)
//   "Text/text_gameover_banner"  the game-over banner (TextProc)
//   "Particle/MyExplosion"       the win's explosion (SpecialEffectsScript)
// Each text template is a holder whose picture lies on a child turned to face
// the board camera (looking down -y), so the holder itself may stay unrotated.
#include "platform/engine.h"

namespace scenes {

void RegisterDecorationTemplates(platform::Engine& engine);

// Adds to the scene being built: the object "Decorations" (TextProc,
// FinalProc, DrawLineProc, SpecialEffectsScript and the GameEventDecorations
// that joins them to the game's results), the line objects "DrawLine0" ..
// "DrawLine3", and a CameraProc on "Main Camera" when the scene has one.
void AddGameDecorations(platform::Engine& engine);

}  // namespace scenes
