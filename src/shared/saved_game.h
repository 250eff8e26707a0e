#pragma once
// The keys of the game in progress kept in the preferences store, so that a
// game survives the program being closed. Only the board writes and reads the
// whole record (make_cube_save.cpp); other screens only ask which level it is.
#include "levels/level_count.h"
#include "platform/prefs.h"

namespace saved_game {

// Level number + 1 of the saved game; 0 or absent when there is none.
inline constexpr const char* kLevelKey = "SavedGameLevel";

// The level of the saved game, or -1 when there is none.
inline int SavedLevel(platform::Prefs& prefs) {
    const int v = prefs.GetInt(kLevelKey);
    return v >= 1 && v <= levels::kMaxDefLevel ? v - 1 : -1;
}

}  // namespace saved_game
