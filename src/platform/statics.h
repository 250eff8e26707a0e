#pragma once
// The game's statics that pass state between screens by design live for the
// whole run. Each file that defines some registers a reset function here; a
// new Engine runs them all, so every engine starts like a fresh run.
namespace platform {

using StaticsResetFn = void (*)();

struct StaticsReset {
    explicit StaticsReset(StaticsResetFn fn);
    static void RunAll();
};

}  // namespace platform

#define LS_CONCAT_INNER(a, b) a##b
#define LS_CONCAT(a, b) LS_CONCAT_INNER(a, b)
// LS_RESET_STATICS(fn): runs fn whenever an Engine is created.
#define LS_RESET_STATICS(fn) \
    static const ::platform::StaticsReset LS_CONCAT(ls_statics_reset_, __LINE__)(fn)
