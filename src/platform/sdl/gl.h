#pragma once
// The OpenGL ES 2.0 side: one shader program (GLSL ES 1.00) for every draw,
// the static meshes in one vertex buffer, textures, and a command list that is
// run each drawn frame. Everything else of the renderer builds commands.
#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/parts.h"

namespace platform::sdl {

// A run of triangles in the shared vertex buffer.
struct SubMesh {
    int first = 0;
    int count = 0;
};

// The static meshes: the card (edge, back, face), the quad, the box and the
// felt grid.
struct Meshes {
    SubMesh cardEdge, cardBack, cardFace;
    SubMesh quad;
    SubMesh box;
    SubMesh felt;  // a grid over clip space with a vignette in its shade
};

struct Texture {
    GLuint id = 0;
    int width = 0, height = 0;
    bool repeat = false;
};

// One thing to do on the GPU. Plain data, so a frame's list can be compared
// with the last one byte for byte.
struct DrawCommand {
    enum Kind : int32_t { Viewport, Clear, Draw, Scissor };
    int32_t kind = Draw;
    // Viewport / scissor rectangle in pixels (x, y from the bottom-left, w, h); w = 0 ends a scissor.
    int32_t rect[4] = {0, 0, 0, 0};
    // Clear
    int32_t clearColor = 0;
    float clear[4] = {0, 0, 0, 1};
    // Draw
    int32_t first = 0, count = 0;
    uint32_t texture = 0;
    int32_t blend = 0;  // BlendMode
    int32_t depthTest = 0, depthWrite = 0;
    int32_t depthOffset = 0;  // polygon offset units, breaks ties of stacked cards
    float lit = 0;
    float uv[4] = {0, 0, 1, 1};  // offset and scale in the texture
    float color[4] = {1, 1, 1, 1};  // straight colour; the shader premultiplies
    float mvp[16] = {};
    float normal[9] = {};
};

class GlDevice {
public:
    // False (and a reason) when the shader does not build.
    bool Init(std::string* error);
    void Shutdown();
    const Meshes& meshes() const { return meshes_; }
    // Uploads premultiplied RGBA pixels; repeat = wrap (power-of-two sizes only).
    Texture Upload(const uint8_t* rgba, int width, int height, bool repeat);
    void Delete(Texture& t);
    GLuint white() const { return white_; }
    void Run(const std::vector<DrawCommand>& commands);
    // Reads the back buffer: RGB rows from the top.
    std::vector<uint8_t> ReadPixels(int width, int height);

private:
    GLuint program_ = 0, vbo_ = 0, white_ = 0;
    GLint uMvp_ = -1, uNormal_ = -1, uLit_ = -1, uUv_ = -1, uColor_ = -1, uTex_ = -1;
    Meshes meshes_;
};

}  // namespace platform::sdl
