#pragma once
// Turns what the engine holds into the frame's draw commands: every camera in
// depth order (felt, rounded boxes with their soft shadows, quads, 3D text,
// particles, lines), then the UI canvases, the immediate-mode GUI record and
// the simulated ads on top. The commands are plain data; their hash tells the
// loop whether anything on screen changed.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/sdl/gl.h"
#include "platform/sdl/picture_cache.h"

namespace platform::sdl {

class Renderer {
  public:
    Renderer(GlDevice& gl, PictureCache& pictures, Engine& engine, Ads* ads);

    // Builds the commands of a frame for a drawable of width x height pixels.
    void Build(int width, int height);
    uint64_t Hash() const;
    // Draws the whole frame, or only the clip boxes.
    void Draw(const std::vector<PixelBox>& clips);
    // The boxes that differ from the last drawn frame, merged; false when the
    // whole frame must be drawn (cameras or the screen changed, or most of it moved).
    bool DirtyBoxes(std::vector<PixelBox>* clips) const;
    // Makes this frame the one the next DirtyBoxes compares with.
    void CommitDrawn();
    const std::vector<DrawCommand>& commands() const { return commands_; }
    // True when a rounded box moved since the build before: it flies without its
    // contact shadow, and the next frame must be built to give it back.
    bool BoxesInFlight() const { return boxesInFlight_; }

    // The interstitial's close control in pixels from the top-left (x, y, w, h);
    // zero size when none shows.
    Vec4 InterstitialCloseRect() const;

  private:
    struct WorldItem {
        DrawCommand cmd;
        float depth = 0;  // along the camera's view
        int layer = 0, order = 0;
        int sequence = 0;
        bool rounded = false;  // a part of a rounded box
        DrawCommand shadow;
        bool hasShadow = false;
        bool firstPart = false;  // the first part of a rounded box (its edge)
        int owner = -1;          // index in views_ for the parts of a rounded box
    };
    // A rounded box as seen by the camera, for hiding the boxes whose visible
    // quad others cover whole.
    struct BoxView {
        float depth = 0;
        Vec4 box{0.0f};       // screen box of its visible side (x0, y0, x1, y1)
        bool square = false;  // its picture's edges run along the screen's
        bool opaque = false;
        bool hidden = false;
        int offset = 0;  // depth-offset steps among boxes of its plane
    };
    static constexpr size_t kMaxClips = 12;  // boxes a partial frame draws at most
    static constexpr int kCoplanarStep = 2;  // polygon offset units a step
    static constexpr int kMaxCoplanarSteps = 3;
    void HideCoveredQuads(float slackX, float slackY);
    // The camera's opaque and transparent items as draw commands, in order;
    // `felt`, when given, goes between the opaque items and the rest.
    void EmitWorldItems(const DrawCommand* felt);
    void OffsetCoplanarBoxes();
    std::vector<BoxView> views_;
    // Boxes' world matrices of this build and the last one, to tell which fly.
    std::unordered_map<const SceneObject*, Mat4> boxWorlds_, lastBoxWorlds_;
    bool boxesInFlight_ = false;
    void BuildCamera(const SceneObject& camera);
    void CollectObject(const SceneObject& o, const Mat4& vp, const Vec3& camPos, const Vec3& camFwd,
                       const SceneObject& camera);
    void AddRoundedBox(const SceneObject& o, const MeshRenderer& r, const Mat4& world,
                       const Mat4& vp, float depth);
    // A rounded box as this build sees it.
    struct BoxPose {
        Mat4 world{1.0f}, mvp{1.0f};
        Mat3 normal{1.0f};
        bool backSeen = false;  // its back (local +z) faces the camera
        bool flying = false;    // it moved since the last build
        float depth = 0;
        int owner = -1;  // its index in views_
    };
    // Keeps the box's place for the next build; true when it moved since the last.
    bool NoteBoxWorld(const SceneObject& o, const Mat4& world);
    BoxView ViewBox(const MeshRenderer& r, const BoxPose& pose) const;
    // The box's edge and its side toward the camera, the edge with its contact shadow.
    void AddBoxParts(const MeshRenderer& r, const BoxPose& pose, const Mat4& vp);
    void AddQuad(const SceneObject& o, const MeshRenderer& r, const Mat4& world, const Mat4& vp,
                 float depth);
    void AddText3D(const SceneObject& o, const MeshRenderer& r, const Mat4& world, const Mat4& vp,
                   float depth);
    // An emitter's particles: its widening ring, or its sparks or falling flakes.
    void AddParticles(const SceneObject& o, const Mat4& world, const Mat4& vp,
                      const SceneObject& camera, float depth);
    void AddRing(const ParticleEmitter& p, const Mat4& world, const Mat4& vp, float depth);
    // A quad of an effect, over the scene's own pictures.
    void AddEffectQuad(const Mat4& model, const TexRegion& tex, const Color& color, BlendMode blend,
                       bool depthTest, const Mat4& vp, float depth);
    void AddLine(const SceneObject& o, const Mat4& world, const Mat4& vp,
                 const SceneObject& camera);
    void BuildUi();
    void BuildUiObject(const SceneObject& o, const Mat4& ortho, bool pressed);
    void BuildGui(const Mat4& ortho);
    void BuildAds(const Mat4& ortho);
    // Screen-space helpers (pixels from the bottom-left).
    void Rect2D(const Mat4& ortho, float x, float y, float w, float h, const TexRegion& t,
                const Color& c, BlendMode blend = BlendMode::Alpha);
    // Text wider than its box shrinks to fit unless `overflow`: then it runs
    // past the box like an unclipped label.
    void Text2D(const Mat4& ortho, const std::string& text, float x, float y, float w, float h,
                int pixels, const Color& c, TextAlign align, bool bold, bool overflow = false);

    DrawCommand Command(const SubMesh& mesh, const TexRegion& tex, const Mat4& mvp,
                        const Color& color, BlendMode blend) const;

    void ComputeBoxes();

    GlDevice& gl_;
    PictureCache& pictures_;
    Vec3 camPos_{0.0f};
    Mat4 vp_{1.0f};
    std::vector<PixelBox> boxes_;   // per command: its pixels
    std::vector<uint64_t> hashes_;  // per command: its bytes
    uint64_t structure_ = 0;        // the non-draw commands
    std::vector<uint64_t> drawnHashes_;
    std::vector<PixelBox> drawnBoxes_;
    uint64_t drawnStructure_ = 1;
    Engine& engine_;
    Ads* ads_;
    int width_ = 0, height_ = 0;
    std::vector<DrawCommand> commands_;
    std::vector<WorldItem> opaque_, transparent_;
    bool prepared_ = false;  // the GL states of later frames were run once
    int drawn_ = 0;          // frames drawn before that
    int sequence_ = 0;
};

// Makes the boxes disjoint, at most `most` of them: boxes that overlap or
// touch are joined where the box around them adds few pixels and cut apart
// where it would add many, then the closest pairs are joined; the union of
// what they cover never shrinks.
void MergeBoxes(std::vector<PixelBox>* boxes, size_t most);

// The packed colour of a text key.
uint32_t PackColor(const Color& c);

}  // namespace platform::sdl
