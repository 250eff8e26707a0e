#pragma once
// What the game hands the window backend, the same in the window and in the
// browser: its name (which names the folders and browser entries its records
// and pictures are kept under, so it never changes), its art and sounds, the
// card's shape and the names of the pictures the window draws of its own accord.
#include "art/art.h"
#include "platform/sdl/sdl_app.h"
#include "scenes/board_templates.h"

namespace app {

inline void HandGameToWindow(platform::sdl::AppOptions* options) {
    options->appName = "LayerSolitaire";
    options->windowTitle = "Layer Solitaire";
    options->painter = art::Art::Make;
    options->sounds = art::MakeSound;
    options->pictures = art::Art::WindowPictures();
    options->roundedBox = {scenes::kCardWidth / 2, scenes::kCardHeight / 2,
                           scenes::kCardThickness / 2, scenes::kCardCornerRadius};
}

}  // namespace app
