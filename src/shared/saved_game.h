#pragma once
// The keys of the game in progress kept in the preferences store, so that a
// game survives the program being closed. Only the board writes and reads the
// whole record (make_cube_save.cpp); other screens only ask which level it is.
#include "levels/level_count.h"
#include "platform/prefs.h"

namespace saved_game {

// Level number + 1 of the saved game; 0 or absent when there is none.
inline constexpr const char* kLevelKey = "SavedGameLevel";
// The record's checksum: it tells one version of the game from another.
inline constexpr const char* kCheckKey = "SavedGameCheck";

// The level of the saved game, or -1 when there is none.
inline int SavedLevel(platform::Prefs& prefs) {
    const int v = prefs.GetInt(kLevelKey);
    return v >= 1 && v <= levels::kMaxDefLevel ? v - 1 : -1;
}

// Which version of the saved game the store holds (its checksum).
inline int StoredVersion(platform::Prefs& prefs) {
    return prefs.GetInt(kCheckKey);
}

// Drops the saved game: the level key alone decides that there is one; the
// rest is left to be overwritten by the next one. No write when there is none.
inline void Discard(platform::Prefs& prefs) {
    if (prefs.GetInt(kLevelKey) != 0) prefs.SetInt(kLevelKey, 0);
}

}  // namespace saved_game
