#pragma once
// The marks on a level cell: the stars won on the level ("ui/cell_star" won,
// "ui/cell_star_empty" still to win), the band of a cleared level's records
// that opens its statistics ("ui/cell_records") and the ribbon of a level
// with a game waiting ("ui/cell_resume"; its word is a label over it).
#include <string>

#include "platform/sdl/image.h"

namespace art {

// The picture by name at w x h; empty for any other name.
platform::sdl::Image CellMarkPicture(const std::string& name, int w, int h);

}  // namespace art
