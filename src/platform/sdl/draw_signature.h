#pragma once
// A cheap test of "did anything on screen change": the engine's revision
// (objects made, destroyed, moved, shown or hidden) mixed with the plain data
// of every drawn part, the GUI record, the ads' state and the drawable size.
// The loop builds the frame's draw list only when this differs from the last
// frame's, so a still screen costs an engine tick and this walk, no more.
#include <cstdint>

#include "platform/ads.h"
#include "platform/engine.h"

namespace platform::sdl {

// `extra` folds in what the backend itself changes (pictures painted later).
uint64_t DrawSignature(Engine& engine, const Ads* ads, int width, int height, uint64_t extra);

}  // namespace platform::sdl
