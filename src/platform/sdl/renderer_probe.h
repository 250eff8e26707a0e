#pragma once
// Reads a drawn frame back against the scene it was drawn from: where a
// face-up card's corner index must show, and how much of a region is
// something other than bare felt. The window tests and the backend's unit
// tests judge pictures with these, so a blank or mis-layered frame fails.
#include <cstdint>
#include <string>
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

struct CardIndexProbe {
    const SceneObject* card = nullptr;
    std::string face;           // the face's picture
    int box[4] = {0, 0, 0, 0};  // x0, y0, x1, y1 in pixels from the top-left
    int pixels = 0, white = 0, red = 0, dark = 0;
    // The index reads: mostly white, with ink of one colour.
    bool Shows() const;
    std::string Describe() const;
};

// Every face-up card whose whole corner index the camera sees uncovered
// (each corner of the index box picks that card first), probed in the shot;
// the cards have the given shape.
std::vector<CardIndexProbe> ProbeVisibleCardIndices(const Engine& engine, const SceneObject& camera,
                                                    const Shot& shot, const CardShape& card);

// The share of the region's pixels (fractions of the shot from the top-left)
// that are not felt of the camera's background colour.
double NonFeltShare(const Shot& shot, const Color& felt, float x0, float y0, float x1, float y1);

}  // namespace platform::sdl
