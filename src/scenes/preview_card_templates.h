#pragma once
// The templates of the two alternative level-select screens:
//   "Poker/pk_c1" .. "Poker/pk_sk"   the preview builder's small cards, one per
//                                    face (the board's card shape, no collider),
//                                    face picture "card/" + name as on the board
//   "Poker/pk_frame"                 the same card with a blank face
//   "Level/Card01"                   a flat card back for the paged miniatures: a
//                                    holder with a child quad 255 x 362 (the
//                                    screen scales the holder by 0.03)
//   "Buttons/pblv_left", "_right",   the camera-preview screen's 3D buttons: a
//   "_random", "_menu"               picture quad 170 x 170 facing -z, with a box
//                                    collider; clones are named "pblv_left(Clone)" ...
#include "platform/engine.h"

namespace scenes {

void RegisterPreviewCardTemplates(platform::Engine& engine);

}  // namespace scenes
