#pragma once
// The OpenGL ES 2.0 side: one shader program (GLSL ES 1.00) for every draw,
// the static meshes in one vertex buffer, textures, and a command list that is
// run each drawn frame. Everything else of the renderer builds commands.
#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/parts.h"

namespace platform::sdl {

// A run of triangles in the shared vertex buffer.
struct SubMesh {
    int first = 0;
    int count = 0;
    Vec3 lo{0.0f}, hi{0.0f};  // bounds of its vertices
};

// A rectangle of pixels from the bottom-left.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool Overlaps(const PixelBox& o) const {
        return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
};

// The rounded box mesh's shape, in its object's local units, as the program
// describes it: a rounded rectangle across local x and y, extruded along local
// z. All zero: no rounded box mesh (its draws show nothing).
struct RoundedBoxShape {
    float halfWidth = 0;      // along local x
    float halfHeight = 0;     // along local y
    float halfThickness = 0;  // along local z; the face on -z, the back on +z
    float cornerRadius = 0;   // of the rounded corners, at most the smaller half size
    bool empty() const { return halfWidth <= 0 || halfHeight <= 0; }
};

// The static meshes: the rounded box (edge, back, face), the quad, the box and
// the felt grid.
struct Meshes {
    SubMesh roundedEdge, roundedBack, roundedFace;
    SubMesh quad;
    SubMesh box;
    SubMesh felt;  // a grid over clip space with a vignette in its shade
    // The quad without the middle an opaque rounded box covers: a rounded
    // box's contact shadow, which is drawn just before the box over it.
    SubMesh shadowFrame;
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
    // Viewport / scissor rectangle in pixels (x, y from the bottom-left, w, h); w = 0 ends a
    // scissor.
    int32_t rect[4] = {0, 0, 0, 0};
    // Clear
    int32_t clearColor = 0;
    float clear[4] = {0, 0, 0, 1};
    // Draw
    int32_t first = 0, count = 0;
    uint32_t texture = 0;
    int32_t blend = 0;  // BlendMode
    int32_t depthTest = 0, depthWrite = 0;
    int32_t depthOffset = 0;  // polygon offset units, breaks ties of stacked boxes
    float lit = 0;
    float uv[4] = {0, 0, 1, 1};     // offset and scale in the texture
    float color[4] = {1, 1, 1, 1};  // straight colour; the shader premultiplies
    float mvp[16] = {};
    float normal[9] = {};
};

class GlDevice {
  public:
    // False (and a reason) when the shader does not build. The rounded box
    // meshes take the given shape.
    bool Init(std::string* error, const RoundedBoxShape& roundedBox = {});
    void Shutdown();
    const Meshes& meshes() const { return meshes_; }
    const RoundedBoxShape& roundedBoxShape() const { return roundedBox_; }
    // Uploads premultiplied RGBA pixels; repeat = wrap (power-of-two sizes only).
    Texture Upload(const uint8_t* rgba, int width, int height, bool repeat);
    void Delete(Texture& t);
    GLuint white() const { return white_; }
    // Runs the commands inside each clip box (scissored); a draw whose box
    // misses a clip is skipped there. No clips: the whole frame.
    void Run(const std::vector<DrawCommand>& commands, const std::vector<PixelBox>& boxes,
             const std::vector<PixelBox>& clips);
    // Runs draws once without writing a pixel, so that a software driver,
    // which compiles code for each new state (a depth offset, say), does it
    // now and not in the frame that first needs it.
    void Prepare(const std::vector<DrawCommand>& draws);
    // Asks EGL to keep the back buffer's pixels across swaps; true when it will,
    // so that a frame may redraw only what changed. In the browser: true when
    // the page made the context with preserveDrawingBuffer.
    bool PreserveBackBuffer();
    // Shows the back buffer, telling the display that only `damage` changed
    // (EGL_KHR_swap_buffers_with_damage; a software driver then copies those
    // boxes alone to the window). False, having shown nothing, when the
    // driver cannot: the caller swaps the whole buffer.
    bool SwapWithDamage(const std::vector<PixelBox>& damage);
    // Reads the back buffer: RGB rows from the top.
    std::vector<uint8_t> ReadPixels(int width, int height);

    // The picture kept in a framebuffer object, for a screen that does not
    // keep its pixels across swaps (WebGL): frames draw into it, partial
    // redraws too, and each shown frame copies it to the screen. BindPicture
    // makes it (again at a new size; *fresh then, its pixels undefined) and
    // draws into it; false when the GL cannot make one.
    bool BindPicture(int width, int height, bool* fresh);
    void PresentPicture(int width, int height);
    // After the context was lost and restored: every name of the old one is
    // dead. Makes the program, the meshes' buffer and the white texture again;
    // the picture is made again at its next BindPicture.
    bool Rebuild(std::string* error);
    // The browser took the context away (never on the desktop).
    static bool ContextLost();

  private:
    void ReleasePicture();
    GLuint pictureFbo_ = 0, pictureTexture_ = 0, pictureDepth_ = 0;
    int pictureWidth_ = 0, pictureHeight_ = 0;
    void RunPass(const std::vector<DrawCommand>& commands, const std::vector<PixelBox>& boxes,
                 const PixelBox* clip);
    // The GL state a pass last set; -1: not set yet.
    struct PassState {
        int blend = -1, depthTest = -1, depthWrite = -1, offset = 0;
        GLuint texture = 0;
    };
    void Scissor(const int* rect, const PixelBox* clip);
    void SetDrawState(const DrawCommand& c, PassState* state);
    GLuint program_ = 0, vbo_ = 0, white_ = 0;
    GLint uMvp_ = -1, uNormal_ = -1, uLit_ = -1, uUv_ = -1, uColor_ = -1, uTex_ = -1;
    Meshes meshes_;
    RoundedBoxShape roundedBox_;
};

}  // namespace platform::sdl
