#include "app/command_line.h"

#include <cstring>

#ifndef LS_VERSION
#define LS_VERSION "unknown"
#endif

namespace app {
namespace {

enum class Id {
    Fullscreen,
    Headless,
    Help,
    Version,
    Script,
    Shots,
    Size,
    Scene,
    Seed,
    FixedStep,
    Report
};

struct Option {
    Id id;
    const char* name;
    const char* value;  // nullptr: a flag
    const char* help;
    bool test;  // a test build's option, listed under its own heading
};

constexpr Option kOptions[] = {
#ifdef LS_WINDOW
    {Id::Fullscreen, "--fullscreen", nullptr, "start in full screen (F11 toggles it)", false},
#endif
    {Id::Headless, "--headless", nullptr,
     "run the first scene for 3 seconds without a window and print its log", false},
    {Id::Help, "--help", nullptr, "show this help and exit", false},
    {Id::Version, "--version", nullptr, "show the program's name and version and exit", false},
#if defined(LS_WINDOW) && defined(LS_TEST_HOOKS)
    {Id::Script, "--script", "FILE", "drive the program by a test script", true},
    {Id::Shots, "--shots", "DIR", "where the script's screenshots go", true},
    {Id::Size, "--size", "WxH", "the window's size in pixels, not fitted to the display", true},
    {Id::Scene, "--scene", "NAME", "start on this scene instead of the first one", true},
    {Id::Seed, "--seed", "N", "the random seed (1 or more), with a fixed clock and frame step",
     true},
    {Id::FixedStep, "--fixed-step", nullptr, "a fixed clock and frame step (seed 1 unless given)",
     true},
    {Id::Report, "--report", nullptr, "print the time the first frame was on screen", true},
#endif
};

const char* ProgramName(const char* argv0) {
    if (!argv0 || !*argv0) return "layer_solitaire";
    const char* slash = std::strrchr(argv0, '/');
    return slash ? slash + 1 : argv0;
}

void PrintUsage(std::FILE* to, const char* program) {
    std::fprintf(to, "usage: %s", program);
    bool testOptions = false;
    for (const Option& o : kOptions) {
        if (o.test) {
            testOptions = true;
        } else {
            std::fprintf(to, " [%s]", o.name);
        }
    }
    if (testOptions) std::fprintf(to, " [TEST OPTION]...");
    std::fprintf(to, "\n");
}

void PrintOptions(std::FILE* to, bool test) {
    for (const Option& o : kOptions) {
        if (o.test != test) continue;
        std::string left = o.name;
        if (o.value) left = left + " " + o.value;
        std::fprintf(to, "  %-18s %s\n", left.c_str(), o.help);
    }
}

void PrintHelp(std::FILE* to, const char* program) {
    PrintUsage(to, program);
    std::fprintf(to, "Layer Solitaire, a 3D card solitaire.\n\nOptions:\n");
    PrintOptions(to, false);
    for (const Option& o : kOptions) {
        if (!o.test) continue;
        std::fprintf(to, "\nTest build options:\n");
        PrintOptions(to, true);
        break;
    }
}

const Option* Find(const char* name) {
    for (const Option& o : kOptions) {
        if (std::strcmp(o.name, name) == 0) return &o;
    }
    return nullptr;
}

#if defined(LS_WINDOW) && defined(LS_TEST_HOOKS)
// "WxH", each side in [1, kMaxWindowSide].
bool ParseSize(const std::string& text, int* width, int* height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    uint64_t w = 0, h = 0;
    if (!ParseNumber(text.substr(0, x), 1, kMaxWindowSide, &w) ||
        !ParseNumber(text.substr(x + 1), 1, kMaxWindowSide, &h))
        return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}
#endif

// Applies one option and its value; false with the reason when the value
// cannot be used.
bool Apply(const Option& o, [[maybe_unused]] const std::string& value, Args* args,
           std::string* why) {
    switch (o.id) {
        case Id::Headless:
            args->headless = true;
            return true;
        case Id::Help:
            args->help = true;
            return true;
        case Id::Version:
            args->version = true;
            return true;
#ifdef LS_WINDOW
        case Id::Fullscreen:
            args->window.fullscreen = true;
            return true;
#endif
#if defined(LS_WINDOW) && defined(LS_TEST_HOOKS)
        case Id::Script:
            args->script = value;
            return true;
        case Id::Shots:
            args->shots = value;
            return true;
        case Id::Scene:
            args->scene = value;
            return true;
        case Id::Seed:
            if (!ParseNumber(value, 1, UINT64_MAX, &args->window.seed)) {
                *why = "a whole number from 1 to " + std::to_string(UINT64_MAX);
                return false;
            }
            args->window.fixedStep = true;
            return true;
        case Id::FixedStep:
            args->window.fixedStep = true;
            return true;
        case Id::Report:
            args->report = true;
            return true;
        case Id::Size:
            if (!ParseSize(value, &args->window.width, &args->window.height)) {
                *why = "WIDTHxHEIGHT, each from 1 to " + std::to_string(kMaxWindowSide);
                return false;
            }
            args->window.fitToDisplay = false;
            return true;
#endif
        default:
            break;
    }
    *why = "not in this build";
    return false;
}

}  // namespace

bool ParseNumber(const std::string& text, uint64_t min, uint64_t max, uint64_t* value) {
    if (text.empty()) return false;
    uint64_t n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        if (n > (UINT64_MAX - digit) / 10) return false;
        n = n * 10 + digit;
    }
    if (n < min || n > max) return false;
    *value = n;
    return true;
}

int ParseCommandLine(int argc, const char* const* argv, Args* args, std::FILE* out,
                     std::FILE* err) {
    const char* program = ProgramName(argc > 0 ? argv[0] : nullptr);
    for (int i = 1; i < argc; ++i) {
        const Option* o = Find(argv[i]);
        if (!o) {
            std::fprintf(err, "%s: unknown option '%s'\n", program, argv[i]);
            PrintUsage(err, program);
            return 2;
        }
        std::string value;
        if (o->value) {
            // The next word is the value, unless it is missing, empty or
            // another option.
            if (i + 1 >= argc || !*argv[i + 1] || std::strncmp(argv[i + 1], "--", 2) == 0) {
                std::fprintf(err, "%s: %s needs a value (%s %s)\n", program, o->name, o->name,
                             o->value);
                PrintUsage(err, program);
                return 2;
            }
            value = argv[++i];
        }
        std::string why;
        if (!Apply(*o, value, args, &why)) {
            std::fprintf(err, "%s: %s '%s': %s\n", program, o->name, value.c_str(), why.c_str());
            PrintUsage(err, program);
            return 2;
        }
    }
#ifdef LS_WINDOW
    if (args->window.fixedStep && !args->window.seed) args->window.seed = 1;
#endif
    if (args->help) {
        PrintHelp(out, program);
        return 0;
    }
    if (args->version) {
        std::fprintf(out, "Layer Solitaire %s\n", LS_VERSION);
        return 0;
    }
    return -1;
}

}  // namespace app
