#pragma once
// Reads a drawn frame back: how much of a region is something other than bare
// felt. The window tests and the backend's unit tests judge pictures with it,
// so a blank frame fails.
#include <cstdint>
#include <vector>

#include "platform/engine.h"
#include "platform/sdl/gl.h"

namespace platform::sdl {

// A frame read back: RGB rows from the top.
struct Shot {
    const std::vector<uint8_t>* rgb = nullptr;
    int width = 0, height = 0;
    const uint8_t* At(int x, int y) const {
        return &(*rgb)[(static_cast<size_t>(y) * width + x) * 3];
    }
};

// The share of the region's pixels (fractions of the shot from the top-left)
// that are not felt of the camera's background colour.
double NonFeltShare(const Shot& shot, const Color& felt, float x0, float y0, float x1, float y1);

}  // namespace platform::sdl
