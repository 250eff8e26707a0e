#pragma once
// Test hooks: a small script that drives the real program through synthesized
// SDL input, takes screenshots and checks them. Only the test and benchmark
// builds of the program read a script (--script FILE); the player's build has
// no such option.
//
// One command a line, '#' starts a comment. Positions are fractions of the
// window from its top-left; times are seconds of game time.
//   wait S                      let S seconds pass
//   until_scene NAME [S]        wait for the scene (fails after S, default 10)
//   until_active PATH [S]       wait until the object exists and is shown
//   tap X Y                     press and release the left button there
//   tap_object PATH [CAMERA]    tap a UI object's centre, or a world object
//                               through CAMERA (default: the first camera)
//   tap_under PATH [CAMERA]     tap the object straight below PATH
//   tap_under_until PATH PREFIX N   tap_under again (once PATH shows) until
//                               the tapped object's name starts with PREFIX
//   key back|f2|f3|f11|left|right|up|down|enter|space|b|h   press a key
//   shot FILE                   save a PNG of the next frame (relative to the
//                               folder of --shots, default the working folder)
//   expect_drawn X0 Y0 X1 Y1 [SHARE]  at least SHARE (default 0.05) of the
//                               last shot's region is not bare felt
//   remember_text PATH          keep the object's text (and its pixels)
//   expect_text_changed PATH    its text and its pixels differ from then
//   expect_log TEXT             a log line so far contained TEXT
//   until_still [S]             wait until no frame was drawn for a second of wall
//                               time (fails after S seconds of game time, default 30)
//   window hide|show            hide the window or show it again, done once the
//                               program has seen it (some drivers tell it a pass later)
//   wall_wait S                 let S seconds of the wall clock pass (also hidden)
//   frames_mark                 remember the game time and the frames run and drawn
//   expect_no_frames            since the mark no frame ran or was drawn, no game time passed
//   expect_frames               since the mark frames were drawn again
//   cpu_mark NAME               print process CPU seconds and frames
//   frame_cpu on|off [NAME]     time each pass's CPU; off prints their mean and p99
//                               (and NAME, the phase they belong to)
//   mem                         print the peak resident memory so far
//   echo TEXT                   print TEXT
//   quit                        end the program (exit code 1 if a check failed)
//   kill                        end it at once, without a clean exit
// and the checks of the last shot a test build adds (AddShotCheck).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/sdl/renderer_probe.h"
#include "platform/sdl/sdl_app.h"

namespace platform::sdl {

class TestScript {
  public:
    // False (and a reason) when the file can't be read.
    bool Load(const std::string& path, std::string* error);
    void SetShotFolder(const std::string& folder) { shotFolder_ = folder; }
    // Runs as the app's hook, before each engine frame.
    void Step(SdlApp& app);
    bool failed() const { return failed_; }
    // A command NAME that checks the last shot, seen through `camera` (the
    // first camera); each text it adds to `failures` fails its line. A
    // line before any shot, or with no camera, fails without it.
    using ShotCheck = std::function<void(const Engine& engine, const SceneObject& camera,
                                         const Shot& shot, const std::vector<std::string>& words,
                                         std::vector<std::string>* failures)>;
    void AddShotCheck(const std::string& name, ShotCheck check);

  private:
    struct Line {
        int number = 0;
        std::vector<std::string> words;
        std::string rest;  // everything after the command word
    };
    bool Run(SdlApp& app, const Line& line);  // true when the line is done

    // One command of the script: true when its line is done, false to run it
    // again in the next pass.
    using Command = bool (TestScript::*)(SdlApp& app, const Line& line);
    struct CommandEntry {
        const char* name;
        Command run;
    };
    static const CommandEntry kCommands[];
    bool CmdWait(SdlApp& app, const Line& line);
    bool CmdUntil(SdlApp& app, const Line& line);
    bool CmdTap(SdlApp& app, const Line& line);
    bool CmdTapObject(SdlApp& app, const Line& line);
    bool CmdTapUnderUntil(SdlApp& app, const Line& line);
    bool CmdTapUnder(SdlApp& app, const Line& line);
    bool CmdKey(SdlApp& app, const Line& line);
    bool CmdShot(SdlApp& app, const Line& line);
    bool CmdExpectDrawn(SdlApp& app, const Line& line);
    bool RunShotCheck(SdlApp& app, const Line& line, const ShotCheck& check);
    bool CmdTextCheck(SdlApp& app, const Line& line);
    bool CmdExpectLog(SdlApp& app, const Line& line);
    bool CmdExpectShownAsDrawn(SdlApp& app, const Line& line);
    bool CmdUntilStill(SdlApp& app, const Line& line);
    bool CmdWindow(SdlApp& app, const Line& line);
    bool CmdWallWait(SdlApp& app, const Line& line);
    bool CmdFramesMark(SdlApp& app, const Line& line);
    bool CmdExpectNoFrames(SdlApp& app, const Line& line);
    bool CmdExpectFrames(SdlApp& app, const Line& line);
    bool CmdCpuMark(SdlApp& app, const Line& line);
    bool CmdFrameCpu(SdlApp& app, const Line& line);
    bool CmdMem(SdlApp& app, const Line& line);
    bool CmdEcho(SdlApp& app, const Line& line);
    bool CmdQuit(SdlApp& app, const Line& line);
    bool CmdKill(SdlApp& app, const Line& line);
    void Fail(const Line& line, const std::string& why);
    void PushTap(SdlApp& app, float windowX, float windowY);
    bool ObjectScreenPoint(SdlApp& app, const std::string& path, const std::string& camera,
                           Vec2* topLeft);
    bool RegionOf(SdlApp& app, const std::string& path, int r[4]);

    std::vector<Line> lines_;
    size_t next_ = 0;
    bool failed_ = false;
    double waitUntil_ = -1.0;  // game time a wait ends
    double deadline_ = -1.0;   // game time an until_ gives up
    double wallUntil_ = -1.0;  // wall time a wall_wait ends, or a window change gives up
    int64_t stillDrawn_ = -1;  // frames drawn when until_still last saw a change
    double stillSince_ = 0.0;  // wall time of that change
    double markTime_ = 0.0;    // game time at frames_mark
    int64_t markRun_ = 0, markDrawn_ = 0;
    bool shotPending_ = false;
    std::string shotFolder_;
    std::vector<uint8_t> lastShot_;
    int shotW_ = 0, shotH_ = 0;
    int repeats_ = 0;
    std::string lastTapped_;
    std::string rememberedText_;
    std::vector<uint8_t> rememberedPixels_;
    bool frameCpu_ = false;
    double lastCpu_ = 0.0;
    std::vector<double> frameCpus_;
    std::vector<std::string> log_;
    std::map<std::string, ShotCheck> shotChecks_;
};

// CPU seconds of the whole process (every thread) so far.
double ProcessCpuSeconds();

}  // namespace platform::sdl
