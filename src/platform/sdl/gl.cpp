/*
 * Draws lists of commands with one shader program and one static vertex buffer that holds the
 * built-in meshes. Init compiles the program, lets the builders append to one vertex list, uploads
 * it and sets the attribute pointers, which later draws rely on and do not set again. Run and
 * Prepare both go through RunPass, which tracks GL state to skip repeated calls. BindPicture sends
 * drawing to an off-screen texture, and PresentPicture copies that to the screen. The GL work
 * needs a current context; after a lost one, Rebuild runs Init again with the stored shape.
 */
#include "platform/sdl/gl.h"

#include <EGL/egl.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace platform::sdl {
namespace {

// The light factor runs from 0.62 facing away to about 1.04 facing the light, and u_lit 0 turns it
// off. A zero normal, as the felt has, counts as fully lit instead of dividing by zero. Colour
// leaves here multiplied by its alpha, as the blend functions in SetDrawState expect.
const char* const kVertex = R"(
attribute vec3 a_pos;
attribute vec2 a_uv;
attribute vec3 a_normal;
attribute float a_shade;
uniform mat4 u_mvp;
uniform mat3 u_normal;
uniform float u_lit;
uniform vec4 u_uv;
uniform vec4 u_color;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    // A light from above and a little toward the viewer, plus ambient.
    vec3 n = u_normal * a_normal;
    float len = length(n);
    float d = len > 0.0 ? max(dot(n / len, vec3(0.25, 0.9, -0.35)), 0.0) : 1.0;
    float shade = a_shade * mix(1.0, 0.62 + 0.42 * d, u_lit);
    v_color = vec4(u_color.rgb * shade * u_color.a, u_color.a);
    v_uv = u_uv.xy + a_uv * u_uv.zw;
    gl_Position = u_mvp * vec4(a_pos, 1.0);
}
)";

// High precision is optional in OpenGL ES 2 fragment shaders, hence the fallback. The texel's
// colour is not multiplied by its alpha here, so blending needs textures whose colour already is.
const char* const kFragment = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_tex;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_tex, v_uv) * v_color;
}
)";

// Gives a shader the caller has to delete, or 0 with the compiler's log, cut to 1023 characters,
// in `error`.
GLuint Compile(GLenum type, const char* src, std::string* error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        *error = std::string("shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Nine floats, 36 bytes, uploaded as they lie: the attribute offsets in Init (0, 12, 20, 32) have
// to follow any change here.
struct Vertex {
    float x, y, z, u, v, nx, ny, nz, shade;
};

void Tri(std::vector<Vertex>& out, const Vertex& a, const Vertex& b, const Vertex& c) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// The rounded box: a rounded rectangle of the program's shape, extruded along z (the
// object's z scale may make it thin). Face on -z: picture top along -y, right
// along -x. No shape, no triangles.
void BuildRoundedBox(std::vector<Vertex>& v, Meshes& m, const RoundedBoxShape& shape) {
    // Set before the early return, so an empty shape still has its ranges start within the list.
    // The counts are not touched then and have to be zero on entry, for which Rebuild clears
    // meshes_.
    m.roundedEdge.first = m.roundedBack.first = m.roundedFace.first = static_cast<int>(v.size());
    if (shape.empty()) return;
    const float hw = shape.halfWidth, hh = shape.halfHeight, hz = shape.halfThickness;
    // A radius over the smaller half side would push the corner centres past each other: half
    // sides 30 and 40 with radius 50 use 30.
    const float r = std::clamp(shape.cornerRadius, 0.0f, std::min(hw, hh));
    constexpr int kSeg = 6;
    std::vector<Vec2> ring;
    const Vec2 centres[4] = {
        {hw - r, hh - r}, {-(hw - r), hh - r}, {-(hw - r), -(hh - r)}, {hw - r, -(hh - r)}};
    // Each corner spans 90 degrees in steps of 15, both ends included: 28 points in all,
    // counter-clockwise from +x. The straight sides need no points of their own; they are the
    // steps from one corner's last point to the next one's first.
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= kSeg; ++i) {
            const float a = (c * 90.0f + 90.0f * i / kSeg) * 3.14159265f / 180.0f;
            ring.push_back(centres[c] + Vec2(std::cos(a), std::sin(a)) * r);
        }
    }
    const int n = static_cast<int>(ring.size());
    // Both put u = 0 at +x but differ in which end of y is the picture's top: the corner (-hw,
    // -hh) gets (1, 0) on the face and (1, 1) on the back.
    auto faceUv = [&](Vec2 p) { return Vec2((hw - p.x) / (2 * hw), (p.y + hh) / (2 * hh)); };
    auto backUv = [&](Vec2 p) { return Vec2((hw - p.x) / (2 * hw), (hh - p.y) / (2 * hh)); };
    // A fan from the middle covers the outline because it is convex; the index modulo n closes it.
    // That makes 28 triangles, 84 vertices a side.
    auto fan = [&](float z, float nz, auto uvOf) {
        const Vec2 cu = uvOf(Vec2(0.0f));
        const Vertex centre{0, 0, z, cu.x, cu.y, 0, 0, nz, 1};
        for (int i = 0; i < n; ++i) {
            const Vec2 a = ring[i], b = ring[(i + 1) % n];
            const Vec2 ua = uvOf(a), ub = uvOf(b);
            Tri(v, centre, {a.x, a.y, z, ua.x, ua.y, 0, 0, nz, 1},
                {b.x, b.y, z, ub.x, ub.y, 0, 0, nz, 1});
        }
    };
    m.roundedEdge.first = static_cast<int>(v.size());
    for (int i = 0; i < n; ++i) {
        const Vec2 a = ring[i], b = ring[(i + 1) % n];
        // The normal points away from the centre of the point's corner arc. With radius 0 that
        // difference is zero, and the small share of the point itself keeps normalize from
        // dividing by zero.
        const Vec2 na = glm::normalize(
            a - Vec2(glm::sign(a.x) * (hw - r), glm::sign(a.y) * (hh - r)) + a * 1e-4f);
        const Vec2 nb = glm::normalize(
            b - Vec2(glm::sign(b.x) * (hw - r), glm::sign(b.y) * (hh - r)) + b * 1e-4f);
        const Vertex a0{a.x, a.y, -hz, 0.5f, 0.5f, na.x, na.y, 0, 1},
            a1{a.x, a.y, hz, 0.5f, 0.5f, na.x, na.y, 0, 1};
        const Vertex b0{b.x, b.y, -hz, 0.5f, 0.5f, nb.x, nb.y, 0, 1},
            b1{b.x, b.y, hz, 0.5f, 0.5f, nb.x, nb.y, 0, 1};
        Tri(v, a0, b0, b1);
        Tri(v, a0, b1, a1);
    }
    m.roundedEdge.count = static_cast<int>(v.size()) - m.roundedEdge.first;
    m.roundedBack.first = static_cast<int>(v.size());
    fan(hz, 1.0f, backUv);
    m.roundedBack.count = static_cast<int>(v.size()) - m.roundedBack.first;
    m.roundedFace.first = static_cast<int>(v.size());
    fan(-hz, -1.0f, faceUv);
    m.roundedFace.count = static_cast<int>(v.size()) - m.roundedFace.first;
}

// v is 0 at the top, +y, which suits pictures uploaded top row first. PresentPicture has to turn
// this over, as a texture GL drew into has its bottom row first.
void BuildQuad(std::vector<Vertex>& v, Meshes& m) {
    m.quad.first = static_cast<int>(v.size());
    const Vertex a{-0.5f, -0.5f, 0, 0, 1, 0, 0, -1, 1}, b{0.5f, -0.5f, 0, 1, 1, 0, 0, -1, 1};
    const Vertex c{0.5f, 0.5f, 0, 1, 0, 0, 0, -1, 1}, d{-0.5f, 0.5f, 0, 0, 0, 0, 0, -1, 1};
    Tri(v, a, b, c);
    Tri(v, a, c, d);
    m.quad.count = 6;
}

void BuildBox(std::vector<Vertex>& v, Meshes& m) {
    m.box.first = static_cast<int>(v.size());
    for (int axis = 0; axis < 3; ++axis) {
        for (int sgn = -1; sgn <= 1; sgn += 2) {
            Vec3 n(0.0f);
            n[axis] = static_cast<float>(sgn);
            // Two axes across the face: x for the faces along y, y for the others, and the cross
            // product with the normal. Taking y throughout would give a zero product on the faces
            // along y.
            const Vec3 u(n.y != 0 ? 1 : 0, n.y != 0 ? 0 : 1, 0), w = glm::cross(n, u);
            Vec3 p[4];
            for (int k = 0; k < 4; ++k) {
                const float su = (k == 1 || k == 2) ? 0.5f : -0.5f, sw = k >= 2 ? 0.5f : -0.5f;
                p[k] = n * 0.5f + u * su + w * sw;
            }
            auto vert = [&](int k, float uu, float vv) {
                return Vertex{p[k].x, p[k].y, p[k].z, uu, vv, n.x, n.y, n.z, 1};
            };
            Tri(v, vert(0, 0, 1), vert(1, 1, 1), vert(2, 1, 0));
            Tri(v, vert(0, 0, 1), vert(2, 1, 0), vert(3, 0, 0));
        }
    }
    m.box.count = static_cast<int>(v.size()) - m.box.first;
}

// The unit quad less a middle of +-hx by +-hy, with the quad's own uv.
void BuildShadowFrame(std::vector<Vertex>& v, Meshes& m, const RoundedBoxShape& shape) {
    // The shadow is 2.4 box half-sizes wide and sits 1.6 x 2.6 units off the
    // box's centre; the hole leaves out the box less its corner radius and
    // that offset, so it is always covered by the box. Without a box shape
    // the frame has no hole.
    constexpr double kSpread = 2.4;
    constexpr float kOffset = 3.1f;
    // Gives the hole's half size in units of the shadow quad. For half size 30 and radius 5 the
    // shadow is 72 wide, and (30 - 5 - 3.1) / 72 is about 0.30 of the quad's 0.5. A box too small
    // for the offset gives a negative value, raised to 0.
    auto hole = [&](float half) {
        const float r = std::clamp(shape.cornerRadius, 0.0f, half);
        const float width = static_cast<float>(half * kSpread);
        return std::max(0.0f, (half - r - kOffset) / width);
    };
    const float hx = shape.empty() ? 0.0f : hole(shape.halfWidth);
    const float hy = shape.empty() ? 0.0f : hole(shape.halfHeight);
    m.shadowFrame.first = static_cast<int>(v.size());
    auto vert = [](float x, float y) { return Vertex{x, y, 0, x + 0.5f, 0.5f - y, 0, 0, -1, 1}; };
    const Vec2 outer[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    const Vec2 inner[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    // Each step makes one side of the frame from two triangles. With a zero hole the inner corners
    // fall together in the middle: the first triangles then cover the whole quad, and the second
    // have no area.
    for (int k = 0; k < 4; ++k) {
        const int n = (k + 1) % 4;
        Tri(v, vert(outer[k].x, outer[k].y), vert(outer[n].x, outer[n].y),
            vert(inner[n].x, inner[n].y));
        Tri(v, vert(outer[k].x, outer[k].y), vert(inner[n].x, inner[n].y),
            vert(inner[k].x, inner[k].y));
    }
    m.shadowFrame.count = static_cast<int>(v.size()) - m.shadowFrame.first;
}

// A 12 x 20 grid over clip space; its shade darkens toward the edges.
void BuildFelt(std::vector<Vertex>& v, Meshes& m) {
    constexpr int kX = 12, kY = 20;
    m.felt.first = static_cast<int>(v.size());
    auto vert = [](int i, int j) {
        const float x = -1.0f + 2.0f * i / kX, y = -1.0f + 2.0f * j / kY;
        // The shade is 1.08 in the middle; at a corner d squared is 1.4 / 1.5625 = 0.896, which
        // gives about 0.76.
        const float d = std::min(1.0f, std::sqrt(x * x * 0.8f + y * y * 0.6f) / 1.25f);
        const float shade = 1.08f - 0.36f * d * d;
        return Vertex{x, y, 0.0f, 0.0f, 0.0f, 0, 0, 0, shade};
    };
    // Each cell shows the whole seamless tile.
    auto uv = [](Vertex p, float u, float w) {
        p.u = u;
        p.v = w;
        return p;
    };
    for (int j = 0; j < kY; ++j) {
        for (int i = 0; i < kX; ++i) {
            const Vertex a = uv(vert(i, j), 0, 1), b = uv(vert(i + 1, j), 1, 1);
            const Vertex c = uv(vert(i + 1, j + 1), 1, 0), d = uv(vert(i, j + 1), 0, 0);
            Tri(v, a, b, c);
            Tri(v, a, c, d);
        }
    }
    m.felt.count = static_cast<int>(v.size()) - m.felt.first;
}

}  // namespace

bool GlDevice::Init(std::string* error, const RoundedBoxShape& roundedBox) {
    roundedBox_ = roundedBox;
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragment, error);
    if (!fs) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Bound before linking, as a later binding has no effect until the next link. The numbers are
    // those of the attribute pointers below.
    glBindAttribLocation(program_, 0, "a_pos");
    glBindAttribLocation(program_, 1, "a_uv");
    glBindAttribLocation(program_, 2, "a_normal");
    glBindAttribLocation(program_, 3, "a_shade");
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        *error = std::string("program: ") + log;
        return false;
    }
    glUseProgram(program_);
    uMvp_ = glGetUniformLocation(program_, "u_mvp");
    uNormal_ = glGetUniformLocation(program_, "u_normal");
    uLit_ = glGetUniformLocation(program_, "u_lit");
    uUv_ = glGetUniformLocation(program_, "u_uv");
    uColor_ = glGetUniformLocation(program_, "u_color");
    uTex_ = glGetUniformLocation(program_, "u_tex");
    // The sampler value stays with the program, so textures have to be bound to unit 0, as RunPass
    // and PresentPicture do.
    glUniform1i(uTex_, 0);

    std::vector<Vertex> v;
    BuildRoundedBox(v, meshes_, roundedBox_);
    BuildQuad(v, meshes_);
    BuildBox(v, meshes_);
    BuildFelt(v, meshes_);
    BuildShadowFrame(v, meshes_, roundedBox_);
    for (SubMesh* m : {&meshes_.roundedEdge, &meshes_.roundedBack, &meshes_.roundedFace,
                       &meshes_.quad, &meshes_.box, &meshes_.felt, &meshes_.shadowFrame}) {
        // The extremes start inside out so that the first vertex replaces them; an empty mesh gets
        // a box of zero size instead of keeping lo above hi.
        m->lo = Vec3(m->count > 0 ? 1e9f : 0.0f);
        m->hi = Vec3(m->count > 0 ? -1e9f : 0.0f);
        for (int i = m->first; i < m->first + m->count; ++i) {
            m->lo = glm::min(m->lo, Vec3(v[i].x, v[i].y, v[i].z));
            m->hi = glm::max(m->hi, Vec3(v[i].x, v[i].y, v[i].z));
        }
    }
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(20));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(32));

    const uint8_t white[4] = {255, 255, 255, 255};
    // Bound for draws without a texture: white times the draw colour leaves the colour, so one
    // shader does for both.
    white_ = Upload(white, 1, 1, false).id;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    return true;
}

// Zeroing the names makes a second call delete nothing. Textures given out by Upload belong to the
// caller and stay.
void GlDevice::Shutdown() {
    ReleasePicture();
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (white_) glDeleteTextures(1, &white_);
    if (program_) glDeleteProgram(program_);
    vbo_ = white_ = program_ = 0;
}

// The caller frees the result with Delete. `rgba` holds width x height x 4 bytes without row
// padding, its first row at v = 0. OpenGL ES 2 lets only textures with power-of-two sides repeat,
// unless an extension allows more.
Texture GlDevice::Upload(const uint8_t* rgba, int width, int height, bool repeat) {
    Texture t;
    t.width = width;
    t.height = height;
    t.repeat = repeat;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // No mipmaps are made, and GL's default filter for shrinking would need them and leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return t;
}

// Clearing the handle makes a second Delete of it do nothing; copies of the handle still carry the
// dead name.
void GlDevice::Delete(Texture& t) {
    if (t.id) glDeleteTextures(1, &t.id);
    t = Texture{};
}

bool GlDevice::PreserveBackBuffer() {
#ifdef __EMSCRIPTEN__
    // WebGL keeps the drawing buffer only when the context was made so.
    return EM_ASM_INT({
               // A lost context has no attributes.
               var a = GLctx && GLctx.getContextAttributes();
               return a && a.preserveDrawingBuffer ? 1 : 0;
           }) != 0;
#else
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return false;
    EGLint behaviour = 0;
    // Asks first, then sets the behaviour and reads it back: EGL refuses it for a config without
    // the preserved bit, and the final answer comes from the surface, not from the request.
    if (eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) &&
        behaviour == EGL_BUFFER_PRESERVED) {
        return true;
    }
    if (!eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED)) return false;
    return eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) &&
           behaviour == EGL_BUFFER_PRESERVED;
#endif
}

// False leaves the swap to the caller: no extension, no current surface, only empty boxes, or a
// swap that failed.
bool GlDevice::SwapWithDamage(const std::vector<PixelBox>& damage) {
#ifdef __EMSCRIPTEN__
    (void)damage;
    return false;
#else
    using SwapFn = EGLBoolean (*)(EGLDisplay, EGLSurface, const EGLint*, EGLint);
    // Looked up once, at the first call, and the result is kept even when nothing was found, so
    // that call needs the display current. The KHR and EXT functions take the same arguments.
    static SwapFn swap = [] {
        EGLDisplay display = eglGetCurrentDisplay();
        const char* ext =
            display == EGL_NO_DISPLAY ? nullptr : eglQueryString(display, EGL_EXTENSIONS);
        const auto has = [ext](const char* name) {
            return ext && std::strstr(ext, name) != nullptr;
        };
        if (has("EGL_KHR_swap_buffers_with_damage"))
            return reinterpret_cast<SwapFn>(eglGetProcAddress("eglSwapBuffersWithDamageKHR"));
        if (has("EGL_EXT_swap_buffers_with_damage"))
            return reinterpret_cast<SwapFn>(eglGetProcAddress("eglSwapBuffersWithDamageEXT"));
        return static_cast<SwapFn>(nullptr);
    }();
    if (!swap || damage.empty()) return false;
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return false;
    // Boxes from the bottom-left, as EGL counts them.
    std::vector<EGLint> rects;
    // EGL wants x, y, width, height: the box from (10, 20) to (110, 70) goes in as 10, 20, 100,
    // 50.
    for (const PixelBox& b : damage) {
        if (b.empty()) continue;
        rects.insert(rects.end(), {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
    }
    if (rects.empty()) return false;
    return swap(display, surface, rects.data(), static_cast<EGLint>(rects.size() / 4)) == EGL_TRUE;
#endif
}

// Replays the whole list once per clip, or once unclipped when there are none. boxes[i] bounds
// command i, so the two lists have to stay in step; the boxes only serve to skip draws outside a
// clip.
void GlDevice::Run(const std::vector<DrawCommand>& commands, const std::vector<PixelBox>& boxes,
                   const std::vector<PixelBox>& clips) {
    if (clips.empty()) {
        RunPass(commands, boxes, nullptr);
        return;
    }
    for (const PixelBox& clip : clips) RunPass(commands, boxes, &clip);
}

// Sends the draws through RunPass with colour and depth writing off. `draws` has to hold Draw
// commands only: a Clear turns depth writing back on there and would clear the pixel's depth.
void GlDevice::Prepare(const std::vector<DrawCommand>& draws) {
    // One pixel, nothing written: the states are what counts.
    std::vector<DrawCommand> pass;
    DrawCommand viewport;
    viewport.kind = DrawCommand::Viewport;
    viewport.rect[2] = viewport.rect[3] = 1;
    pass.push_back(viewport);
    for (DrawCommand c : draws) {
        c.depthWrite = 0;
        pass.push_back(c);
    }
    const PixelBox pixel{0, 0, 1, 1};
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // With no boxes given, no draw is skipped as outside the pixel. RunPass leaves the colour mask
    // alone, so it has to be restored afterwards.
    RunPass(pass, {}, &pixel);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Draws into whichever framebuffer is bound. The record of GL state lives for one pass only, so
// changes made in between, by Upload or PresentPicture for instance, never enter it.
void GlDevice::RunPass(const std::vector<DrawCommand>& commands, const std::vector<PixelBox>& boxes,
                       const PixelBox* clip) {
    glUseProgram(program_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glPolygonOffset(0.0f, 0.0f);
    glDisable(GL_POLYGON_OFFSET_FILL);
    PassState state;
    // Set before the first command, as glClear heeds the scissor but not the viewport: a Clear
    // ahead of any Scissor command would otherwise reach beyond the clip.
    Scissor(nullptr, clip);
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        // Only draws are skipped; the other commands set state or clear what later draws need. A
        // draw with no box at its index is run.
        if (clip && c.kind == DrawCommand::Draw && i < boxes.size() && !boxes[i].Overlaps(*clip))
            continue;
        switch (c.kind) {
            case DrawCommand::Viewport:
                glViewport(c.rect[0], c.rect[1], c.rect[2], c.rect[3]);
                break;
            case DrawCommand::Scissor:
                Scissor(c.rect[2] > 0 ? c.rect : nullptr, clip);
                break;
            case DrawCommand::Clear: {
                GLbitfield bits = GL_DEPTH_BUFFER_BIT;
                if (c.clearColor) {
                    glClearColor(c.clear[0], c.clear[1], c.clear[2], c.clear[3]);
                    bits |= GL_COLOR_BUFFER_BIT;
                }
                // glClear leaves depth alone while depth writing is off, as an earlier draw may
                // have left it. The record is brought in line so that the next draw without depth
                // writes turns it off again.
                glDepthMask(GL_TRUE);
                state.depthWrite = 1;
                glClear(bits);
                break;
            }
            case DrawCommand::Draw:
                SetDrawState(c, &state);
                glUniformMatrix4fv(uMvp_, 1, GL_FALSE, c.mvp);
                glUniformMatrix3fv(uNormal_, 1, GL_FALSE, c.normal);
                glUniform1f(uLit_, c.lit);
                glUniform4fv(uUv_, 1, c.uv);
                glUniform4fv(uColor_, 1, c.color);
                glDrawArrays(GL_TRIANGLES, c.first, c.count);
                break;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

void GlDevice::Scissor(const int* rect, const PixelBox* clip) {
    // The commands' own rectangle (a camera's) within the clip.
    if (!rect && !clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Without a rectangle, a box reaching 2^20 pixels each way stands for no limit. The rectangle
    // 100, 0, 200 x 300 with a clip from (250, 50) to (400, 400) leaves 250, 50, 50 x 250.
    PixelBox b = rect ? PixelBox{rect[0], rect[1], rect[0] + rect[2], rect[1] + rect[3]}
                      : PixelBox{-(1 << 20), -(1 << 20), 1 << 20, 1 << 20};
    if (clip)
        b = {std::max(b.x0, clip->x0), std::max(b.y0, clip->y0), std::min(b.x1, clip->x1),
             std::min(b.y1, clip->y1)};
    glEnable(GL_SCISSOR_TEST);
    // Boxes that do not meet give a negative size, which GL rejects while keeping the old scissor;
    // size 0 lets nothing through.
    glScissor(b.x0, b.y0, std::max(0, b.x1 - b.x0), std::max(0, b.y1 - b.y0));
}

void GlDevice::SetDrawState(const DrawCommand& c, PassState* state) {
    // Only what differs from the draw before reaches GL.
    if (c.blend != state->blend) {
        state->blend = c.blend;
        if (c.blend == static_cast<int>(BlendMode::Opaque)) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            // Premultiplied colours from the shader.
            if (c.blend == static_cast<int>(BlendMode::Additive)) {
                glBlendFunc(GL_ONE, GL_ONE);
            } else {
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
        }
    }
    if (c.depthTest != state->depthTest) {
        state->depthTest = c.depthTest;
        if (c.depthTest) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
        } else {
            // This stops depth writes too, whatever the depth mask says.
            glDisable(GL_DEPTH_TEST);
        }
    }
    if (c.depthWrite != state->depthWrite) {
        state->depthWrite = c.depthWrite;
        glDepthMask(c.depthWrite ? GL_TRUE : GL_FALSE);
    }
    if (c.depthOffset != state->offset) {
        state->offset = c.depthOffset;
        if (c.depthOffset) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            // The sign makes a larger depthOffset nearer: 3 gives -3 units, three of the smallest
            // depth steps toward the viewer.
            glPolygonOffset(0.0f, static_cast<float>(-c.depthOffset));
        } else {
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
    }
    const GLuint tex = c.texture ? c.texture : white_;
    if (tex != state->texture) {
        state->texture = tex;
        glBindTexture(GL_TEXTURE_2D, tex);
    }
}

// Makes the off-screen picture the draw target, building it again when the size changed. `fresh`
// tells that its pixels are new and have to be drawn in full. On false no picture is held and the
// screen's framebuffer is bound.
bool GlDevice::BindPicture(int width, int height, bool* fresh) {
    *fresh = false;
    if (pictureFbo_ && pictureWidth_ == width && pictureHeight_ == height) {
        glBindFramebuffer(GL_FRAMEBUFFER, pictureFbo_);
        return true;
    }
    ReleasePicture();
    *fresh = true;
    glGenTextures(1, &pictureTexture_);
    glBindTexture(GL_TEXTURE_2D, pictureTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Copied to the screen pixel for pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &pictureDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, pictureDepth_);
    glGenFramebuffers(1, &pictureFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, pictureFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pictureTexture_, 0);
#ifdef __EMSCRIPTEN__
    // WebGL's depth-and-stencil buffer has 24 bits of depth, which keep the
    // thin stacked boxes apart; its plain depth buffer has 16.
    constexpr GLenum kDepthStencil = 0x84F9, kDepthStencilAttachment = 0x821A;
    glRenderbufferStorage(GL_RENDERBUFFER, kDepthStencil, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, kDepthStencilAttachment, GL_RENDERBUFFER,
                              pictureDepth_);
#else
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, pictureDepth_);
#endif
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        ReleasePicture();
        return false;
    }
    pictureWidth_ = width;
    pictureHeight_ = height;
    return true;
}

// Needs a picture from BindPicture, and leaves the screen's framebuffer bound, which the next
// frame's BindPicture has to change back.
void GlDevice::PresentPicture(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glUseProgram(program_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, pictureTexture_);
    // The unit quad over the whole of clip space, its texture rows from the bottom.
    const float mvp[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float normal[9] = {};
    // Turns v into 1 - v: the quad's top has v 0 and now reads the texture's last row, the top of
    // what was drawn. With u_lit 0 and a white colour the texels arrive unchanged.
    const float uv[4] = {0, 1, 1, -1};
    const float color[4] = {1, 1, 1, 1};
    glUniformMatrix4fv(uMvp_, 1, GL_FALSE, mvp);
    glUniformMatrix3fv(uNormal_, 1, GL_FALSE, normal);
    glUniform1f(uLit_, 0.0f);
    glUniform4fv(uUv_, 1, uv);
    glUniform4fv(uColor_, 1, color);
    glDrawArrays(GL_TRIANGLES, meshes_.quad.first, meshes_.quad.count);
}

// With the names and size zeroed, the next BindPicture builds a new picture.
void GlDevice::ReleasePicture() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (pictureFbo_) glDeleteFramebuffers(1, &pictureFbo_);
    if (pictureDepth_) glDeleteRenderbuffers(1, &pictureDepth_);
    if (pictureTexture_) glDeleteTextures(1, &pictureTexture_);
    pictureFbo_ = pictureDepth_ = pictureTexture_ = 0;
    pictureWidth_ = pictureHeight_ = 0;
}

// A native build never reports a loss; in the browser, having no current context counts as not
// lost.
bool GlDevice::ContextLost() {
#ifdef __EMSCRIPTEN__
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
    return context && emscripten_is_webgl_context_lost(context);
#else
    return false;
#endif
}

// To be called once a context is current again. It restores the device's own program, buffer and
// white texture; textures from Upload have to be uploaded again, and BindPicture makes the
// off-screen picture anew.
bool GlDevice::Rebuild(std::string* error) {
    // Deleting the old names frees them on our side; the GL has forgotten them.
    Shutdown();
    meshes_ = Meshes{};
    return Init(error, roundedBox_);
}

// Reads the framebuffer bound now, so it has to come before a swap that does not preserve the back
// buffer. It asks for RGBA because OpenGL ES 2 guarantees that format, then drops the alpha.
std::vector<uint8_t> GlDevice::ReadPixels(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        // GL's first row is the bottom one: with height 4, row 0 of the result comes from row 3.
        const uint8_t* src = &rgba[static_cast<size_t>(height - 1 - y) * width * 4];
        uint8_t* dst = &rgb[static_cast<size_t>(y) * width * 3];
        for (int x = 0; x < width; ++x) {
            dst[x * 3] = src[x * 4];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    return rgb;
}

}  // namespace platform::sdl
