/*
 * Runs a text script against the live program: it taps, presses keys, takes pictures and checks
 * what is shown. Load splits the file into lines, and Step, called again and again, hands the
 * current one to Run, which finds its handler. A handler returns true when its line is done and
 * false to be called again on the next Step, so waiting commands keep their progress in members,
 * where -1 means not started. Failures do not stop the script; they are remembered in failed_ and
 * become the exit code. Pictures taken by CmdShot stay in lastShot_ for the checks that follow.
 */
#include "platform/sdl/test_script.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_UNUSED
#include <stb_image_write.h>

namespace platform::sdl {
namespace {

// Word i as a number. The fallback stands in only for a missing word; a word that is no number
// gives 0, as atof does.
double Num(const std::vector<std::string>& w, size_t i, double fallback) {
    return i < w.size() ? std::atof(w[i].c_str()) : fallback;
}

const SceneObject* FindCamera(Engine& e, const std::string& path) {
    if (!path.empty()) {
        const SceneObject* o = e.Find(path);
        // A camera asked for by path is taken even when it is disabled or its object inactive; the
        // search below skips both.
        return o && o->camera() ? o : nullptr;
    }
    const SceneObject* best = nullptr;
    std::vector<const SceneObject*> stack(e.roots().begin(), e.roots().end());
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        // Leaves out the whole subtree, since children are pushed only further down.
        if (!o->ActiveInHierarchy()) continue;
        // The lowest depth wins: of cameras at depth 0 and 5 the first is taken. On a tie the one
        // visited first stays.
        if (o->camera() && o->camera()->enabled &&
            (!best || o->camera()->depth < best->camera()->depth))
            best = o;
        for (const SceneObject* c : o->children()) stack.push_back(c);
    }
    return best;
}

}  // namespace

// User plus system time of all the threads in the process. Only differences between two calls
// measure a stretch of work.
double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec * 1e-6 + u.ru_stime.tv_sec +
           u.ru_stime.tv_usec * 1e-6;
}

// Adds the file's commands to lines_. Blank lines and lines with only a comment are dropped but
// still counted, so that line numbers in messages match the file.
bool TestScript::Load(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read script " + path;
        return false;
    }
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        const size_t hash = text.find('#');
        // Cuts the comment off before the split, so a # cannot be part of an argument, even inside
        // a word.
        if (hash != std::string::npos) text.resize(hash);
        std::istringstream words(text);
        Line line;
        line.number = number;
        for (std::string w; words >> w;) line.words.push_back(w);
        // Every stored line thus has a words[0], which Fail, Run and Step read without checking.
        if (line.words.empty()) continue;
        const size_t at = text.find(line.words[0]) + line.words[0].size();
        // The text after the first word and one separator, with its inner spaces kept: "echo a  b"
        // gives "a  b". Blanks before a # stay as well. The min covers a command without
        // arguments, where at + 1 lies past the end and substr would throw.
        line.rest = text.substr(std::min(at + 1, text.size()));
        lines_.push_back(line);
    }
    return true;
}

// Only records and prints the failure. The handler must still return true and reset its own wait
// state, or the same line would run again.
void TestScript::Fail(const Line& line, const std::string& why) {
    failed_ = true;
    std::fprintf(stderr, "SCRIPT FAIL line %d (%s): %s\n", line.number, line.words[0].c_str(),
                 why.c_str());
}

// Queues a left press and release at a point in window coordinates, from the top-left. The events
// take effect only when the queue is read, so the next command of the same Step can run before the
// tap has done anything.
void TestScript::PushTap(SdlApp& app, float wx, float wy) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(std::lround(wx));
        e.button.y = static_cast<int>(std::lround(wy));
        e.button.which = 0;
        SDL_PushEvent(&e);
    }
    (void)app;
}

// Finds the centre of a UI object, or the projected position of any other, in drawable pixels from
// the top-left. False means that the object is missing or inactive, or that no camera was found.
// The camera path plays no part for UI objects.
bool TestScript::ObjectScreenPoint(SdlApp& app, const std::string& path, const std::string& camera,
                                   Vec2* topLeft) {
    Engine& e = app.engine();
    const SceneObject* o = e.Find(path);
    if (!o || !o->ActiveInHierarchy()) return false;
    Vec2 p;
    if (o->uiRect()) {
        const Vec4 r = e.UiScreenRect(*o);
        // Engine rectangles have their origin at the bottom-left: x 100, y 200, width 40, height
        // 60 give the centre (120, 230), which in a picture 1280 high becomes (120, 1050) from the
        // top.
        p = {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
    } else {
        const SceneObject* cam = FindCamera(e, camera);
        if (!cam) return false;
        const Vec3 s = e.WorldToScreenPoint(*cam, o->Position());
        p = {s.x, s.y};
    }
    *topLeft = {p.x, app.drawableHeight() - p.y};
    return true;
}

// Gives a UI object's rectangle as left, top, width, height in picture pixels. It may reach past
// the picture, so callers must clip it. Unlike ObjectScreenPoint it does not ask whether the
// object is active.
bool TestScript::RegionOf(SdlApp& app, const std::string& path, int r[4]) {
    const SceneObject* o = app.engine().Find(path);
    if (!o || !o->uiRect()) return false;
    const Vec4 s = app.engine().UiScreenRect(*o);
    r[0] = static_cast<int>(s.x);
    // The top edge is the height less the bottom and the rectangle's own height: 1280 - 200 - 60 =
    // 1020.
    r[1] = static_cast<int>(app.drawableHeight() - s.y - s.w);
    r[2] = static_cast<int>(s.z);
    r[3] = static_cast<int>(s.w);
    return true;
}

namespace {

// Window pixels per drawable pixel, for taps at a drawn point.
Vec2 WindowScale(SdlApp& app) {
    // A 720 wide window with a 1440 wide drawable gives 0.5. The max keeps a drawable of size 0
    // from dividing by zero.
    return {static_cast<float>(app.windowWidth()) / std::max(1, app.drawableWidth()),
            static_cast<float>(app.windowHeight()) / std::max(1, app.drawableHeight())};
}

}  // namespace

// Names are compared whole, so the order of entries does not matter. Where two names share a
// handler, it looks at words[0] to tell them apart.
const TestScript::CommandEntry TestScript::kCommands[] = {
    {"wait", &TestScript::CmdWait},
    {"until_scene", &TestScript::CmdUntil},
    {"until_active", &TestScript::CmdUntil},
    {"tap", &TestScript::CmdTap},
    {"tap_object", &TestScript::CmdTapObject},
    {"tap_under_until", &TestScript::CmdTapUnderUntil},
    {"tap_under", &TestScript::CmdTapUnder},
    {"key", &TestScript::CmdKey},
    {"shot", &TestScript::CmdShot},
    {"expect_drawn", &TestScript::CmdExpectDrawn},
    {"remember_text", &TestScript::CmdTextCheck},
    {"expect_text_changed", &TestScript::CmdTextCheck},
    {"expect_log", &TestScript::CmdExpectLog},
    {"expect_shown_as_drawn", &TestScript::CmdExpectShownAsDrawn},
    {"until_still", &TestScript::CmdUntilStill},
    {"window", &TestScript::CmdWindow},
    {"wall_wait", &TestScript::CmdWallWait},
    {"frames_mark", &TestScript::CmdFramesMark},
    {"expect_no_frames", &TestScript::CmdExpectNoFrames},
    {"expect_frames", &TestScript::CmdExpectFrames},
    {"cpu_mark", &TestScript::CmdCpuMark},
    {"frame_cpu", &TestScript::CmdFrameCpu},
    {"mem", &TestScript::CmdMem},
    {"echo", &TestScript::CmdEcho},
    {"quit", &TestScript::CmdQuit},
    {"kill", &TestScript::CmdKill},
};

bool TestScript::Run(SdlApp& app, const Line& line) {
    for (const CommandEntry& c : kCommands) {
        if (line.words[0] == c.name) return (this->*c.run)(app, line);
    }
    // Registered checks come after the built-in table, so one that bears a built-in name is not
    // reached.
    const auto check = shotChecks_.find(line.words[0]);
    if (check != shotChecks_.end()) return RunShotCheck(app, line, check->second);
    Fail(line, "unknown command");
    // True moves the script past the line; false would fail on it again at each Step.
    return true;
}

bool TestScript::CmdWait(SdlApp& app, const Line& line) {
    const auto& w = line.words;
    const double now = app.engine().time();
    // Set on the first call only: "wait 2" begun at time 10 ends at 12, however many Steps lie
    // between.
    if (waitUntil_ < 0) waitUntil_ = now + Num(w, 1, 1.0);
    if (now < waitUntil_) {
        app.WakeBy(waitUntil_);  // a loop that sleeps until a known change wakes on time
        return false;
    }
    // wait and tap_under_until share this member, so each must leave it at -1 or the next would
    // take over an old end time.
    waitUntil_ = -1;
    return true;
}

// Polls for a scene name or an active object, for 10 s of engine time unless the line gives
// another limit. Without a name the condition cannot hold and the line times out.
bool TestScript::CmdUntil(SdlApp& app, const Line& line) {
    const auto& w = line.words;
    const std::string& cmd = line.words[0];
    Engine& e = app.engine();
    const double now = app.engine().time();
    if (deadline_ < 0) deadline_ = now + Num(w, 2, 10.0);
    bool ok = false;
    if (cmd == "until_scene") {
        ok = w.size() > 1 && e.sceneName() == w[1];
    } else if (w.size() > 1) {
        const SceneObject* o = e.Find(w[1]);
        ok = o && o->ActiveInHierarchy();
    }
    // Looked at before the deadline, so a condition that is met on a late Step still counts.
    if (ok) {
        deadline_ = -1;
        return true;
    }
    if (now > deadline_) {
        deadline_ = -1;
        Fail(line, "timed out");
        return true;
    }
    return false;
}

// Takes the point as shares of the window, so a script fits any size: 0.5 0.25 in a 720 by 1280
// window taps (360, 320). A missing share means the middle.
bool TestScript::CmdTap(SdlApp& app, const Line& line) {
    const auto& w = line.words;
    PushTap(app, static_cast<float>(Num(w, 1, 0.5) * app.windowWidth()),
            static_cast<float>(Num(w, 2, 0.5) * app.windowHeight()));
    return true;
}

bool TestScript::CmdTapObject(SdlApp& app, const Line& line) {
    const auto& w = line.words;
    const Vec2 scale = WindowScale(app);
    const float sx = scale.x, sy = scale.y;
    Vec2 p;
    if (w.size() < 2 || !ObjectScreenPoint(app, w[1], w.size() > 2 ? w[2] : "", &p)) {
        Fail(line, "no such shown object");
        return true;
    }
    // The point is in drawable pixels but mouse events are in window ones, hence the scale.
    PushTap(app, p.x * sx, p.y * sy);
    return true;
}

// Each round taps once, waits for the tap to settle and then judges the name of the object that
// was tapped. The state is in deadline_, repeats_, waitUntil_ and lastTapped_ between calls.
bool TestScript::CmdTapUnderUntil(SdlApp& app, const Line& line) {
    const auto& w = line.words;
    Engine& e = app.engine();
    const double now = app.engine().time();
    const Vec2 scale = WindowScale(app);
    const float sx = scale.x, sy = scale.y;
    // tap_under PATH again and again (each after PATH shows once more)
    // until the tapped object's name starts with PREFIX, at most N taps.
    if (w.size() < 4) {
        Fail(line, "usage: tap_under_until PATH PREFIX N");
        return true;
    }
    if (deadline_ < 0) {
        // The 60 s cover the whole command, including the time spent waiting for PATH to show.
        deadline_ = now + 60.0;
        repeats_ = 0;
        waitUntil_ = -1;
    }
    if (waitUntil_ >= 0 && now < waitUntil_) return false;  // the last tap settles
    // A failed run leaves lastTapped_ filled, so the name counts only once this run has tapped.
    // The test comes before the limit below: with N = 3, a match on the third tap still succeeds.
    if (lastTapped_.rfind(w[2], 0) == 0 && repeats_ > 0) {
        deadline_ = -1;
        waitUntil_ = -1;
        lastTapped_.clear();
        return true;
    }
    if (repeats_ >= std::atoi(w[3].c_str()) || now > deadline_) {
        Fail(line, "never tapped " + w[2]);
        deadline_ = -1;
        waitUntil_ = -1;
        return true;
    }
    const SceneObject* o = e.Find(w[1]);
    const SceneObject* cam = FindCamera(e, "");
    platform::RaycastHit hit;
    // Looks straight down from PATH, at most 5000 units.
    if (!o || !o->ActiveInHierarchy() || !cam ||
        !e.Raycast({o->Position(), Vec3(0, -1, 0)}, 5000.0f, &hit)) {
        return false;  // wait for it to show
    }
    // Aims at the position of the object that was hit, not at the point where the ray met it.
    const Vec3 sp = e.WorldToScreenPoint(*cam, hit.object->Position());
    lastTapped_ = hit.object->name();
    std::fprintf(stderr, "SCRIPT tap_under_until %s: %s\n", w[1].c_str(), lastTapped_.c_str());
    PushTap(app, sp.x * sx, (app.drawableHeight() - sp.y) * sy);
    ++repeats_;
    waitUntil_ = now + 1.2;
    return false;
}

// Taps once and fails at once when PATH is not shown, no camera is found or nothing lies below; it
// does not wait as tap_under_until does.
bool TestScript::CmdTapUnder(SdlApp& app, const Line& line) {
    const auto& w = line.words;
    Engine& e = app.engine();
    const Vec2 scale = WindowScale(app);
    const float sx = scale.x, sy = scale.y;
    // The object straight below PATH (a marker over it), tapped through the camera.
    const SceneObject* o = w.size() > 1 ? e.Find(w[1]) : nullptr;
    platform::RaycastHit hit;
    const SceneObject* cam = FindCamera(e, w.size() > 2 ? w[2] : "");
    if (!o || !o->ActiveInHierarchy() || !cam ||
        !e.Raycast({o->Position(), Vec3(0, -1, 0)}, 5000.0f, &hit)) {
        Fail(line, "nothing under the object");
        return true;
    }
    const Vec3 s = e.WorldToScreenPoint(*cam, hit.object->Position());
    std::fprintf(stderr, "SCRIPT tap_under %s: %s\n", w[1].c_str(), hit.object->name().c_str());
    PushTap(app, s.x * sx, (app.drawableHeight() - s.y) * sy);
    return true;
}

bool TestScript::CmdKey(SdlApp& /*app*/, const Line& line) {
    const auto& w = line.words;
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.state = SDL_PRESSED;
    const std::string which = w.size() > 1 ? w[1] : "back";
    const struct {
        const char* name;
        SDL_Keycode sym;
    } keys[] = {{"f11", SDLK_F11},     {"f2", SDLK_F2}, {"f3", SDLK_F3},     {"left", SDLK_LEFT},
                {"right", SDLK_RIGHT}, {"up", SDLK_UP}, {"down", SDLK_DOWN}, {"enter", SDLK_RETURN},
                {"space", SDLK_SPACE}, {"b", SDLK_b},   {"h", SDLK_h}};
    // Escape stands for every name not in the table, including the default "back". A misspelt key
    // therefore sends Escape without a failure.
    ev.key.keysym.sym = SDLK_ESCAPE;
    for (const auto& k : keys) {
        if (which == k.name) ev.key.keysym.sym = k.sym;
    }
    SDL_PushEvent(&ev);
    ev.type = SDL_KEYUP;
    ev.key.state = SDL_RELEASED;
    SDL_PushEvent(&ev);
    return true;
}

// Takes at least two calls: the first asks for a picture and the later ones wait until the app has
// it. There is no time limit on that wait.
bool TestScript::CmdShot(SdlApp& app, const Line& line) {
    const auto& w = line.words;
    if (!shotPending_) {
        app.RequestShot();
        shotPending_ = true;
        return false;
    }
    if (!app.HasShot()) return false;
    shotPending_ = false;
    // Copied together with its size, so later checks read this picture even after the drawable
    // changes.
    lastShot_ = app.shot();
    shotW_ = app.drawableWidth();
    shotH_ = app.drawableHeight();
    app.TakeShot();
    const std::string file = (shotFolder_.empty() ? std::string() : shotFolder_ + "/") +
                             (w.size() > 1 ? w[1] : "shot.png");
    // Three bytes a pixel with no padding, so a row of 720 pixels is 2160 bytes.
    if (!stbi_write_png(file.c_str(), shotW_, shotH_, 3, lastShot_.data(), shotW_ * 3)) {
        Fail(line, "cannot write " + file);
    } else {
        std::fprintf(stderr, "SCRIPT shot %s (%dx%d)\n", file.c_str(), shotW_, shotH_);
    }
    return true;
}

bool TestScript::CmdExpectDrawn(SdlApp& app, const Line& line) {
    // At least SHARE of the region is something other than bare felt.
    const auto& w = line.words;
    const SceneObject* cam = FindCamera(app.engine(), "");
    // The camera's background counts as felt; without a camera, black does.
    const Color felt = cam ? cam->camera()->background : Color{0, 0, 0, 1};
    const Shot shot{&lastShot_, shotW_, shotH_};
    // The line reads: four region values (0 0 1 1 when left out), then SHARE, 0.05 when left out.
    const double share =
        NonFeltShare(shot, felt, Num(w, 1, 0), Num(w, 2, 0), Num(w, 3, 1), Num(w, 4, 1));
    std::fprintf(stderr, "SCRIPT %.3f of the region is not felt\n", share);
    // Without an earlier shot there is nothing to judge, which counts as a failure too.
    if (lastShot_.empty() || share < Num(w, 5, 0.05)) Fail(line, "region is bare felt");
    return true;
}

// Makes NAME a script command. A second check under the same name replaces the first.
void TestScript::AddShotCheck(const std::string& name, ShotCheck check) {
    shotChecks_[name] = std::move(check);
}

bool TestScript::RunShotCheck(SdlApp& app, const Line& line, const ShotCheck& check) {
    const SceneObject* cam = FindCamera(app.engine(), "");
    if (!cam || lastShot_.empty()) {
        Fail(line, "no camera or no shot");
        return true;
    }
    std::vector<std::string> failures;
    // The check gets all the words, so its arguments start at index 1. Each reason it adds becomes
    // a failure of its own, and none means that it passed.
    check(app.engine(), *cam, Shot{&lastShot_, shotW_, shotH_}, line.words, &failures);
    for (const std::string& why : failures) Fail(line, why);
    return true;
}

// remember_text stores an object's text and its pixels; expect_text_changed then wants both to
// differ. The text is the current one but the pixels come from the last shot, so a new shot must
// come between the two commands for the picture to count.
bool TestScript::CmdTextCheck(SdlApp& app, const Line& line) {
    const auto& w = line.words;
    const std::string& cmd = line.words[0];
    Engine& e = app.engine();
    const SceneObject* o = w.size() > 1 ? e.Find(w[1]) : nullptr;
    if (!o || !o->text()) {
        Fail(line, "no text object");
        return true;
    }
    int r[4] = {0, 0, 0, 0};
    std::vector<uint8_t> pixels;
    if (RegionOf(app, w[1], r) && !lastShot_.empty()) {
        // Clipped to the picture on all four sides, so an object partly or wholly outside cannot
        // lead to a read past the buffer.
        for (int y = std::max(0, r[1]); y < std::min(shotH_, r[1] + r[3]); ++y) {
            for (int x = std::max(0, r[0]); x < std::min(shotW_, r[0] + r[2]); ++x) {
                // With a width of 720, the pixel at x 5, y 2 starts at byte (2 * 720 + 5) * 3 =
                // 4335.
                const uint8_t* p = &lastShot_[(static_cast<size_t>(y) * shotW_ + x) * 3];
                pixels.insert(pixels.end(), p, p + 3);
            }
        }
    }
    if (cmd == "remember_text") {
        rememberedText_ = o->text()->text;
        rememberedPixels_ = pixels;
    } else {
        std::fprintf(stderr, "SCRIPT text was \"%s\", now \"%s\"\n", rememberedText_.c_str(),
                     o->text()->text.c_str());
        // No pixels, for want of a shot or a visible region, leave only the text to compare. A
        // region that changed size gives a different pixel count and so passes as changed.
        if (o->text()->text == rememberedText_)
            Fail(line, "text unchanged: " + rememberedText_);
        else if (!pixels.empty() && pixels == rememberedPixels_)
            Fail(line, "pixels unchanged");
    }
    return true;
}

// Searches only the lines the log still keeps, so an old one may be gone. Without an argument any
// kept line will do. Fail and echo print straight to stderr and do not add to that log.
bool TestScript::CmdExpectLog(SdlApp& app, const Line& line) {
    bool found = false;
    for (const std::string& l : app.log().recent())
        found = found || l.find(line.rest) != std::string::npos;
    if (!found) Fail(line, "no log line with: " + line.rest);
    return true;
}

bool TestScript::CmdExpectShownAsDrawn(SdlApp& app, const Line& line) {
    // The window, as the window system holds it, against the back buffer:
    // a frame shown by its boxes alone leaves no stale or misplaced pixel.
    // "kept": the last frame must have been put from kept boxes, and the
    // window then holds what the GL draws for it.
    if (line.words.size() > 1 && line.words[1] == "kept" && !app.lastFramePut()) {
        Fail(line, "the last frame was drawn, not put from kept boxes (" +
                       std::to_string(app.framesPut()) + " put so far)");
        return true;
    }
    const std::vector<uint8_t> shown = app.ShownPixels();
    if (shown.empty()) {
        Fail(line, "the window's pixels cannot be read here");
        return true;
    }
    const std::vector<uint8_t> drawn = app.DrawnPixels();
    const int w = app.drawableWidth();
    size_t wrong = 0, first = 0;
    // Compares only the length both have; a difference in size is caught below. Writing i + 2 on
    // the left keeps the unsigned sizes from wrapping when a buffer is empty.
    for (size_t i = 0; i + 2 < std::min(shown.size(), drawn.size()); i += 3) {
        if (shown[i] != drawn[i] || shown[i + 1] != drawn[i + 1] || shown[i + 2] != drawn[i + 2]) {
            if (wrong++ == 0) first = i / 3;
        }
    }
    // The first difference is turned from a pixel index into a place: 1445 in a picture 720 wide
    // is (5, 2).
    if (shown.size() != drawn.size() || wrong > 0) {
        Fail(line, std::to_string(wrong) +
                       " pixels of the window differ from the picture, the first at (" +
                       std::to_string(first % std::max(1, w)) + ", " +
                       std::to_string(first / std::max(1, w)) + ") from the top-left");
    }
    return true;
}

// Done once no frame has been drawn for a whole second of wall time. The limit, 30 by default,
// runs on engine time instead.
bool TestScript::CmdUntilStill(SdlApp& app, const Line& line) {
    const double now = app.engine().time();
    if (deadline_ < 0) deadline_ = now + Num(line.words, 1, 30.0);
    const double wall = app.secondsSinceStart();
    // Each new frame starts the quiet second over. The first call does so too, as stillDrawn_ is
    // then -1.
    if (app.framesDrawn() != stillDrawn_) {
        stillDrawn_ = app.framesDrawn();
        stillSince_ = wall;
    }
    const bool still = wall - stillSince_ >= 1.0;
    if (!still && now <= deadline_) return false;
    if (!still) Fail(line, "frames were still drawn");
    deadline_ = -1;
    // Without this a later until_still could find the old count unchanged and pass on quiet time
    // from before it began.
    stillDrawn_ = -1;
    return true;
}

bool TestScript::CmdWindow(SdlApp& app, const Line& line) {
    const auto& w = line.words;
    const bool hide = w.size() > 1 && w[1] == "hide";
    if (!hide && !(w.size() > 1 && w[1] == "show")) {
        Fail(line, "window hide or window show");
        return true;
    }
    const double wall = app.secondsSinceStart();
    // Also the way out when the window already is as asked: no SDL call is made then.
    if (app.hidden() == hide) {
        wallUntil_ = -1;
        return true;
    }
    // Asks SDL once, on the first call; later calls only watch hidden() for up to 5 s of wall
    // time.
    if (wallUntil_ < 0) {
        wallUntil_ = wall + 5.0;
        if (hide) {
            SDL_HideWindow(app.window());
        } else {
            SDL_ShowWindow(app.window());
        }
    } else if (wall > wallUntil_) {
        wallUntil_ = -1;
        Fail(line, "the window did not change");
        return true;
    }
    return false;
}

// Unlike wait, goes by real time, so it ends even if the engine's clock stands still.
bool TestScript::CmdWallWait(SdlApp& app, const Line& line) {
    const double wall = app.secondsSinceStart();
    if (wallUntil_ < 0) wallUntil_ = wall + Num(line.words, 1, 1.0);
    if (wall < wallUntil_) return false;
    wallUntil_ = -1;
    return true;
}

// Stores the engine time and both frame counts, against which expect_no_frames and expect_frames
// compare. A new mark replaces the old one.
bool TestScript::CmdFramesMark(SdlApp& app, const Line&) {
    markTime_ = app.engine().time();
    markRun_ = app.framesRun();
    markDrawn_ = app.framesDrawn();
    return true;
}

bool TestScript::CmdExpectNoFrames(SdlApp& app, const Line& line) {
    const double now = app.engine().time();
    // An exact comparison is right for the time here: a clock that has not moved gives back the
    // very same value.
    if (now != markTime_ || app.framesRun() != markRun_ || app.framesDrawn() != markDrawn_) {
        Fail(line, "since the mark " + std::to_string(app.framesRun() - markRun_) +
                       " frames ran, " + std::to_string(app.framesDrawn() - markDrawn_) +
                       " were drawn and " + std::to_string(now - markTime_) +
                       " s of game time passed");
    }
    return true;
}

// Asks only for a drawn frame; one that ran without being drawn is not enough.
bool TestScript::CmdExpectFrames(SdlApp& app, const Line& line) {
    if (app.framesDrawn() == markDrawn_) Fail(line, "no frame drawn since the mark");
    return true;
}

// Prints running totals since the start and stores nothing, so the reader takes the difference of
// two such lines. It does not touch the marks of frames_mark.
bool TestScript::CmdCpuMark(SdlApp& app, const Line& line) {
    const auto& w = line.words;
    std::printf("LS_CPU %s cpu=%.4f wall=%.4f drawn=%lld run=%lld passes=%lld put=%lld\n",
                w.size() > 1 ? w[1].c_str() : "-", ProcessCpuSeconds(), app.secondsSinceStart(),
                static_cast<long long>(app.framesDrawn()), static_cast<long long>(app.framesRun()),
                static_cast<long long>(app.passesRun()), static_cast<long long>(app.framesPut()));
    // Output into a pipe is buffered, so the flush lets a reader see the line at once.
    std::fflush(stdout);
    return true;
}

// "on" starts a fresh series, to which Step adds one sample per call. Any other word ends it and
// prints the mean and the 99th percentile; with no samples nothing is printed.
bool TestScript::CmdFrameCpu(SdlApp& /*app*/, const Line& line) {
    const auto& w = line.words;
    frameCpu_ = w.size() > 1 && w[1] == "on";
    if (frameCpu_) {
        frameCpus_.clear();
        lastCpu_ = ProcessCpuSeconds();
    } else if (!frameCpus_.empty()) {
        std::vector<double> v = frameCpus_;
        std::sort(v.begin(), v.end());
        double sum = 0;
        for (double x : v) sum += x;
        // Rounds down into the sorted list: 250 samples take index 247. The min keeps the index
        // inside the list.
        const double p99 = v[std::min(v.size() - 1, static_cast<size_t>(v.size() * 0.99))];
        std::printf("LS_FRAMES %sn=%zu mean_ms=%.3f p99_ms=%.3f\n",
                    w.size() > 2 ? ("name=" + w[2] + " ").c_str() : "", v.size(),
                    sum / v.size() * 1000.0, p99 * 1000.0);
        std::fflush(stdout);
    }
    return true;
}

bool TestScript::CmdMem(SdlApp& /*app*/, const Line& /*line*/) {
    // Peak resident memory so far, from /proc.
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, f)) {
            // Skips the 6 characters of the label; the rest of the line brings its own unit and
            // line break.
            if (std::strncmp(buf, "VmHWM:", 6) == 0) std::printf("LS_MEM %s", buf + 6);
        }
        std::fclose(f);
        std::fflush(stdout);
    }
    return true;
}

bool TestScript::CmdEcho(SdlApp& /*app*/, const Line& line) {
    std::fprintf(stderr, "SCRIPT %s\n", line.rest.c_str());
    return true;
}

bool TestScript::CmdQuit(SdlApp& app, const Line& /*line*/) {
    // Failures anywhere earlier in the script give exit code 1.
    app.Quit(failed_ ? 1 : 0);
    return true;
}

bool TestScript::CmdKill(SdlApp& /*app*/, const Line& /*line*/) {
    // The program ends as a phone ends it: no clean exit, nothing saved on the way out.
    std::fflush(stdout);
    // _Exit runs no destructors or exit handlers and need not write out buffered output, which is
    // why stdout is flushed first.
    std::_Exit(failed_ ? 1 : 0);
}

void TestScript::Step(SdlApp& app) {
    // Taken before any command runs, so a sample spans from one Step to the next, with the
    // commands of the earlier Step included.
    if (frameCpu_) {
        const double cpu = ProcessCpuSeconds();
        frameCpus_.push_back(cpu - lastCpu_);
        lastCpu_ = cpu;
    }
    // Several instant commands may run in one pass; a waiting one stops it.
    for (int guard = 0; guard < 32 && next_ < lines_.size(); ++guard) {
        // A waiting command keeps next_ where it is and is called again on the next Step.
        if (!Run(app, lines_[next_])) return;
        ++next_;
    }
    // Also looks at the last line's name, so that a script ending in quit does not ask twice. An
    // empty script leaves the program running.
    if (next_ >= lines_.size() && !lines_.empty() && lines_.back().words[0] != "quit") {
        // A script without quit ends the program when it runs out.
        app.Quit(failed_ ? 1 : 0);
    }
}

}  // namespace platform::sdl
