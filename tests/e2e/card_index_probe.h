#pragma once
// Reads a drawn frame back against the board it was drawn from: where a
// face-up card's corner index must show. The window tests (expect_faces,
// expect_card_index) and the backend's unit tests judge the cards with it, so
// a blank or mis-layered frame fails.
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/sdl/gl.h"
#include "platform/sdl/renderer_probe.h"

namespace e2e {

struct CardIndexProbe {
    const platform::SceneObject* card = nullptr;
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
std::vector<CardIndexProbe> ProbeVisibleCardIndices(const platform::Engine& engine,
                                                    const platform::SceneObject& camera,
                                                    const platform::sdl::Shot& shot,
                                                    const platform::sdl::RoundedBoxShape& card);

}  // namespace e2e
