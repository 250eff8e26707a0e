#pragma once
// The optional parts a scene object can carry. They are plain data: the game
// sets them, the window backend draws them, the headless backend ignores how
// they look.
#include <functional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace platform {

using Color = Vec4;  // r, g, b, a in 0..1

enum class BlendMode { Opaque, Alpha, Additive };

// A material is copied into each renderer that uses it, so changing the colour
// of one object's material changes that object only.
struct Material {
    std::string path;     // resource path it was loaded from, "" for a made-up one
    std::string picture;  // name of the picture drawn with it, "" for a plain colour
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    BlendMode blend = BlendMode::Opaque;
};

enum class MeshKind {
    RoundedBox,  // thin box with rounded corners, of the shape the program gives the
                 // window: materials 0 edge, 1 back (local +z), 2 face (local -z)
    Quad,        // unit quad in the local x-y plane, picture on the local -z side
    Box,         // unit box
    Text3D,      // drawn from the object's TextLabel
};

struct MeshRenderer {
    MeshKind mesh = MeshKind::Quad;
    std::vector<Material> materials;
    int sortingLayer = 0;  // larger draws later
    int sortingOrder = 0;  // inside a layer, larger draws later
    bool enabled = true;
};

enum class TextAlign { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter, MiddleRight, LowerCenter };

// A text: a UI label when the object has a UiRect, a 3D text otherwise.
struct TextLabel {
    std::string text;
    int fontSize = 48;           // UI: reference pixels; 3D: see characterSize
    float characterSize = 1.0f;  // 3D text: world units per font-size unit / 10
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAlign align = TextAlign::MiddleCenter;
    bool bold = false;
};

struct BoxCollider {
    Vec3 center{0.0f};
    Vec3 size{1.0f};  // local units, before the object's scale
    bool enabled = true;
};

// Normalised screen rectangle, origin bottom-left.
struct ViewRect {
    float x = 0, y = 0, w = 1, h = 1;
};

// A camera looks along its own +z axis with its own +y up and +x to the right
// of the picture.
struct Camera {
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view height in world units
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    ViewRect rect;
    int depth = 0;           // cameras draw in increasing depth
    bool clearColor = true;  // false: keep the colour, clear depth only
    Color background{0.0f, 0.0f, 0.0f, 1.0f};
    bool enabled = true;
};

struct ParticleEmitter {
    std::string effect;  // which look the backend draws: "ring", "flare", "flowers", ...
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float duration = 1.0f;  // seconds the emitter emits
    float lifetime = 1.0f;  // seconds a particle lives
    float size = 10.0f;     // world units
    int count = 20;         // particles per emission
    bool loop = false;
    bool playing = true;
    float elapsed = 0.0f;  // seconds since it started playing, advanced by the engine
    int sortingLayer = 0;  // like MeshRenderer: larger draws later
    int sortingOrder = 0;  // inside a layer, larger draws later
};

struct LineRenderer {
    std::vector<Vec3> points;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool worldSpace = true;
    bool enabled = true;
};

// Placement on the UI canvas, in the canvas's reference pixels (1080 x 1920),
// relative to the parent's rectangle. Works like anchors: the anchors pick two
// points of the parent's rectangle (0..1), size adds to their distance, the
// pivot (0..1 of the own rectangle) sits at the anchors' pivot point plus
// position.
struct UiRect {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0.0f, 0.0f};
    Vec2 size{100.0f, 100.0f};
};

struct UiImage {
    std::string picture;  // "" = plain colour
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

struct UiButton {
    std::function<void()> onClick;
    bool interactable = true;
    bool pressed = false;  // held down inside since the pointer went down on it
};

// Marks the root of a UI canvas: its rectangle is the whole screen.
struct UiCanvas {
    Vec2 referenceSize{1080.0f, 1920.0f};
    int sortingOrder = 0;
};

}  // namespace platform
