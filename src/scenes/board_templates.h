#pragma once
// The resource templates and materials the board (MakeCube) clones, by their
// resource paths. Only their structure is set here: which mesh, which
// materials with which picture names, colliders, texts and particle emitters.
// The window backend gives the pictures and effects their look.
//
//   "Poker/pk_base"               card: MeshKind::RoundedBox, 36 x 50 local units across
//                                 (local x by local y), 40 thick along local z;
//                                 materials 0 edge "card/pk_edge", 1 back
//                                 "card/pk_back" (local +z), 2 face (local -z, set
//                                 by the board); a box collider of the same size.
//   "Poker/Materials/pk_d1" ...   the 52 faces, picture "card/" + face name,
//   "Poker/Materials/pk_sk"       e.g. "card/pk_hq" for the queen of suit h.
//   "Poker/MaterialsFour/pk_d1"   the four-colour deck's 52 faces: clubs and
//   ...                           diamonds "card/four/" + face name (green and
//                                 blue), hearts and spades as above.
//   "Poker/pk__Outline"           unit quad, picture "card/pk__Outline", alpha blend.
//   "Bonus/pb_combox3" .. "5",    quads with pictures "bonus/pb_combox3" ..
//   "Bonus/pb_perfect"            "bonus/pb_perfect", alpha blend (they fade).
//   "Text/ScoreText1"             3D text with an alpha-blended material.
//   "Particle/MyRing1"            particle emitter "ring" (the selection ring).
//   "Particle/MyFlare03-Autumn"   particle emitter "flare".
//
// Orientation: a card at (90, 0, 180) shows its face (local -z) to a camera
// looking down -y, with the top of the face picture (local -y) toward +z; at
// (270, 0, 180) it shows its back. A quad shows its picture on its local -z
// side, top along local +y, so at (90, 0, 0) it reads upright from that camera.
#include "platform/engine.h"

namespace scenes {

// The card's size in its local units: the mesh the window draws it with and
// its collider.
constexpr float kCardWidth = 36.0f;
constexpr float kCardHeight = 50.0f;
constexpr float kCardThickness = 40.0f;  // the board scales z by 0.01 x MasterScale
constexpr float kCardCornerRadius = 3.0f;

void RegisterBoardTemplates(platform::Engine& engine);

}  // namespace scenes
