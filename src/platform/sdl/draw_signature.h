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
// `scene`, when given, gets the same but for the objects shown or hidden
// since, whose part the walk sees: two frames of one scene value draw the
// same picture, however often objects were shown and hidden between them
// (a blink back to a picture drawn a moment ago).
uint64_t DrawSignature(Engine& engine, const Ads* ads, int width, int height, uint64_t extra,
                       uint64_t* scene = nullptr);

}  // namespace platform::sdl
