#pragma once
// Small builders for the screens' UI objects: a canvas, pictures, labels and
// buttons placed in the canvas's 1080 x 1920 reference pixels. Positions are
// offsets of the object's centre from its anchor point (0..1 of the parent).
#include <functional>
#include <string>

#include "platform/engine.h"

namespace scenes::ui {

using platform::Color;
using platform::SceneObject;
using platform::Vec2;

// A root canvas covering the screen; larger sortingOrder draws on top.
SceneObject* Canvas(platform::Engine& e, const std::string& name, SceneObject* parent = nullptr,
                    int sortingOrder = 0);

// A plain child that only holds a rectangle (for grouping), no picture.
SceneObject* Group(platform::Engine& e, SceneObject* parent, const std::string& name, Vec2 anchor,
                   Vec2 position, Vec2 size);

SceneObject* Image(platform::Engine& e, SceneObject* parent, const std::string& name,
                   const std::string& picture, Vec2 anchor, Vec2 position, Vec2 size,
                   Color color = {1, 1, 1, 1});

SceneObject* Label(platform::Engine& e, SceneObject* parent, const std::string& name,
                   const std::string& text, int fontSize, Vec2 anchor, Vec2 position, Vec2 size,
                   Color color = {1, 1, 1, 1},
                   platform::TextAlign align = platform::TextAlign::MiddleCenter);

// A button with a picture and an optional caption (a child label "Text").
SceneObject* Button(platform::Engine& e, SceneObject* parent, const std::string& name,
                    const std::string& picture, const std::string& caption, Vec2 anchor,
                    Vec2 position, Vec2 size, std::function<void()> onClick);

// A camera looking straight down at the table from `height`, with the felt colour.
SceneObject* TableCamera(platform::Engine& e, const std::string& name, float height,
                         float fieldOfView);

// A rectangle centred on its parent's middle, `position` from it: where a
// WindowFit placement puts an object in the other shape.
platform::UiRect Centred(Vec2 position, Vec2 size);

// Our own words on the screens (captions, buttons, titles), in the player's
// language: Chinese for either Chinese variant, English otherwise. The game's
// own quoted texts never go through here.
bool Chinese(platform::Engine& e);
std::string Say(platform::Engine& e, const char* english, const char* chinese);

// Colours the screens share.
constexpr Color kFelt{0.06f, 0.36f, 0.20f, 1.0f};
constexpr Color kGold{1.0f, 0.84f, 0.35f, 1.0f};
constexpr Color kCream{1.0f, 0.97f, 0.88f, 1.0f};
constexpr Color kPanel{0.03f, 0.16f, 0.10f, 0.82f};
// A result dialog: opaque enough that no card shows through.
constexpr Color kDialog{0.03f, 0.15f, 0.09f, 1.0f};
// Dims the board behind a result dialog.
constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.45f};

}  // namespace scenes::ui
