#pragma once
// LS_ASSERT(condition, message): a rule the code relies on and no input can
// break, only a programming mistake. On in test and sanitizer builds
// (LS_ASSERTIONS=1, set by CMake), where a broken rule stops the program with
// the file, the line and the message; compiled out of the player's build,
// where the condition is not even evaluated.
//
// Misuse a program can survive (a scene load inside a frame, a reparent onto a
// destroyed object) is refused with a log line instead, in every build.

namespace platform {

[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file,
                               int line);

}  // namespace platform

#if defined(LS_ASSERTIONS) && LS_ASSERTIONS
#define LS_ASSERT(condition, message)   \
    ((condition) ? static_cast<void>(0) \
                 : ::platform::AssertFailed(#condition, message, __FILE__, __LINE__))
#else
#define LS_ASSERT(condition, message) static_cast<void>(sizeof((condition) ? 1 : 0))
#endif
