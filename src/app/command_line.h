#pragma once
// The program's command line: every option it knows, with its value and the
// line --help shows for it, in one table (command_line.cpp), so that what is
// parsed and what is listed cannot drift apart. A value is read whole and
// range checked; anything the program cannot use is refused with the usage
// line and exit status 2.
#include <cstdint>
#include <cstdio>
#include <string>

#ifdef LS_WINDOW
#include "platform/sdl/sdl_app.h"
#endif

namespace app {

// What the command line asks for.
struct Args {
    bool headless = false;
    bool help = false, version = false;
#ifdef LS_WINDOW
    platform::sdl::AppOptions window;
#endif
    std::string script, shots, scene;  // test builds only
    bool report = false;
};

// The largest --size side, in pixels.
constexpr int kMaxWindowSide = 16384;

// Reads the command line into *args. Returns -1 when the program should run,
// else the status to exit with: 0 once --help or --version is answered (on
// out), 2 after a refusal (the reason and the usage line on err).
int ParseCommandLine(int argc, const char* const* argv, Args* args, std::FILE* out, std::FILE* err);

// A whole decimal number in [min, max]: no sign, blank or other trailing text.
bool ParseNumber(const std::string& text, uint64_t min, uint64_t max, uint64_t* value);

}  // namespace app
