#include "shared/stored_numbers.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace stored_numbers {
namespace {

constexpr int kLevels = levels::kMaxDefLevel;
constexpr double kIntMin = INT_MIN;
constexpr double kIntMax = INT_MAX;
constexpr int kDeck = 52;
// The deal of the day's records (daily/daily_records.h).
constexpr int kLastDay = 2932896;
constexpr int kDailyCountMax = 999999;

using K = Kind;
using O = Outside;

constexpr int kGameMax = kScoreMax + 1;
// One level's slot of the last games (see the table).
#define LS_LAST_GAME(slot) \
    { "StatGame" #slot "_", kLevels, K::kInt, -kGameMax, kGameMax, O::kAbsent }
static_assert(kLastGames == 30, "the table names slots 0 to 29");

// Ranges of the game in progress follow its board: 52 card slots, a grid of
// 40 x 30 cells, card codes below 64.
const KeyRange kTable[] = {
    // Settings.
    {"SelSound", 0, K::kInt, 0, 1, O::kAbsent},  // 1 sound off, 0 on
    {"SelLevel", 0, K::kInt, 0, kLevels - 1, O::kAbsent},
    // The first game's coach lines were shown to the end (1) or not yet (0).
    {"CoachDone", 0, K::kInt, 0, 1, O::kClamp},
    // The settings page: winnable deals only, four-colour suits, reduced
    // motion (each 1 on, 0 off) and the language (0 the device's, 1 English,
    // 2 Chinese).
    {"SetWinnable", 0, K::kInt, 0, 1, O::kAbsent},
    {"SetFourColour", 0, K::kInt, 0, 1, O::kAbsent},
    {"SetReducedMotion", 0, K::kInt, 0, 1, O::kAbsent},
    {"SetLanguage", 0, K::kInt, 0, 2, O::kAbsent},
    // Level records.
    {"RecordRunMax1", 0, K::kInt, 0, kLevels, O::kClamp},
    {"RecordScore1_", kLevels, K::kInt, 0, kScoreMax, O::kClamp},
    {"RecordWins1_", kLevels, K::kInt, 0, kWinsMax, O::kClamp},
    // The best stars a level's wins earned, 0 to 3; anything else is no star.
    {"RecordStars1_", kLevels, K::kInt, 0, 3, O::kAbsent},
    // Best times of the alternative level-select screens (mode 0 is the only
    // one read); below 5 s means no record.
    {"RecordTime0_", kLevels, K::kFloat, 0, kDaySeconds, O::kAbsent},
    {"RecordCount0_", kLevels, K::kInt, 0, kWinsMax, O::kClamp},
    // Statistics: of one level ("_" + level) and of all levels together.
    {"StatNoSeed", 0, K::kInt, 0, 1, O::kAbsent},
    {"StatPlayed", 0, K::kInt, 0, kCountMax, O::kClamp},
    {"StatWon", 0, K::kInt, 0, kCountMax, O::kClamp},
    {"StatStreak", 0, K::kInt, 0, kCountMax, O::kClamp},
    {"StatBestStreak", 0, K::kInt, 0, kCountMax, O::kClamp},
    {"StatBestScore", 0, K::kInt, 0, kScoreMax, O::kClamp},
    {"StatFastest", 0, K::kInt, 0, kDayMs - 1, O::kAbsent},
    {"StatPlayed_", kLevels, K::kInt, 0, kCountMax, O::kClamp},
    {"StatWon_", kLevels, K::kInt, 0, kCountMax, O::kClamp},
    {"StatStreak_", kLevels, K::kInt, 0, kCountMax, O::kClamp},
    {"StatBestStreak_", kLevels, K::kInt, 0, kCountMax, O::kClamp},
    {"StatBestScore_", kLevels, K::kInt, 0, kScoreMax, O::kClamp},
    {"StatFastest_", kLevels, K::kInt, 0, kDayMs - 1, O::kAbsent},
    // The last games, newest in slot 0: "StatGame" + slot of all levels,
    // "StatGame" + slot + "_" + level of one. A game is its score + 1, negated
    // when it was lost; 0 is no game, and so is anything out of range.
    {"StatGame", kLastGames, K::kInt, -kGameMax, kGameMax, O::kAbsent},
    LS_LAST_GAME(0),
    LS_LAST_GAME(1),
    LS_LAST_GAME(2),
    LS_LAST_GAME(3),
    LS_LAST_GAME(4),
    LS_LAST_GAME(5),
    LS_LAST_GAME(6),
    LS_LAST_GAME(7),
    LS_LAST_GAME(8),
    LS_LAST_GAME(9),
    LS_LAST_GAME(10),
    LS_LAST_GAME(11),
    LS_LAST_GAME(12),
    LS_LAST_GAME(13),
    LS_LAST_GAME(14),
    LS_LAST_GAME(15),
    LS_LAST_GAME(16),
    LS_LAST_GAME(17),
    LS_LAST_GAME(18),
    LS_LAST_GAME(19),
    LS_LAST_GAME(20),
    LS_LAST_GAME(21),
    LS_LAST_GAME(22),
    LS_LAST_GAME(23),
    LS_LAST_GAME(24),
    LS_LAST_GAME(25),
    LS_LAST_GAME(26),
    LS_LAST_GAME(27),
    LS_LAST_GAME(28),
    LS_LAST_GAME(29),
    // The deal of the day's records: days are day numbers since 1970-01-01,
    // 2000-01-01 (10957) to 9999-12-31, 0 for none; their reader takes a day
    // before 2000 for none too.
    {"DailyLastDay", 0, K::kInt, 0, kLastDay, O::kAbsent},
    {"DailyOpenDay", 0, K::kInt, 0, kLastDay, O::kAbsent},
    {"DailyLastWon", 0, K::kInt, 0, kLastDay, O::kAbsent},
    {"DailyKeptDay", 0, K::kInt, 0, kLastDay, O::kAbsent},
    {"DailyBestScore", 0, K::kInt, 0, 999999999, O::kAbsent},
    {"DailyPlayed", 0, K::kInt, 0, kDailyCountMax, O::kAbsent},
    {"DailyWon", 0, K::kInt, 0, kDailyCountMax, O::kAbsent},
    {"DailyRun", 0, K::kInt, 0, kDailyCountMax, O::kAbsent},
    {"DailyBestRun", 0, K::kInt, 0, kDailyCountMax, O::kAbsent},
    // The game in progress: level number + 1 (0 none), then the record.
    {"SavedGameLevel", 0, K::kInt, 0, kLevels, O::kAbsent},
    {"SavedGameFormat", 0, K::kInt, 0, kIntMax, O::kRecord},
    {"SavedGameCheck", 0, K::kInt, 0, kIntMax, O::kRecord},
    {"SavedGameCard", kDeck, K::kInt, 0, (1 << 30) - 1, O::kRecord},  // a packed card
    {"SavedGameScore", 0, K::kInt, 0, kScoreMax, O::kRecord},
    {"SavedGameCardAmount", 0, K::kInt, 1, kDeck, O::kRecord},
    {"SavedGameCardAmountOrg", 0, K::kInt, 1, kDeck, O::kRecord},
    {"SavedGameUnderBack", 0, K::kInt, 0, kDeck, O::kRecord},
    {"SavedGameUnderOpen", 0, K::kInt, 0, kDeck, O::kRecord},
    {"SavedGameMatchHintVal", 0, K::kInt, -1, 63, O::kRecord},
    {"SavedGameMatchHintLocX", 0, K::kInt, 0, 39, O::kRecord},
    {"SavedGameMatchHintLocY", 0, K::kInt, 0, 29, O::kRecord},
    {"SavedGameLastOpenValue", 0, K::kInt, 0, 63, O::kRecord},
    {"SavedGameLastOpenFlag", 0, K::kInt, 0, 1, O::kRecord},
    {"SavedGameLastOpenIndex", 0, K::kInt, -1, kDeck - 1, O::kRecord},
    // Counts down by one for every card turned back, at most one turn in 0.31 s:
    // a year of turning without a pause stays above.
    {"SavedGameReturnToBack", 0, K::kInt, -100000000, -1, O::kRecord},
    {"SavedGameNotPairCount", 0, K::kInt, 0, 1000, O::kRecord},
    {"SavedGameNotPairMax", 0, K::kInt, 0, kDeck, O::kRecord},
    {"SavedGameRepeatCount", 0, K::kInt, 0, kDeck, O::kRecord},
    // Timers, in seconds; -1 is a stopped one. A game left open on the screen
    // for days still comes back: its play time may pass a day.
    {"SavedGameRepeatTime", 0, K::kFloatBits, -1, 1.0e6, O::kRecord},
    {"SavedGameBusyTime", 0, K::kFloatBits, -1, 1.0e6, O::kRecord},
    {"SavedGameHintWait", 0, K::kFloatBits, -1, 1.0e6, O::kRecord},
    {"SavedGamePlayTime", 0, K::kFloatBits, -1, 1.0e6, O::kRecord},
};
#undef LS_LAST_GAME
constexpr int kTableSize = sizeof kTable / sizeof kTable[0];

// The number after a stem: decimal digits without a leading zero; -1 when the
// rest is no such number.
int NumberAfter(const std::string& key, size_t at) {
    if (at >= key.size() || key.size() - at > 9) return -1;
    if (key[at] == '0' && key.size() - at > 1) return -1;
    int n = 0;
    for (size_t i = at; i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') return -1;
        n = n * 10 + (key[i] - '0');
    }
    return n;
}

float FromBits(int v) {
    float f;
    std::memcpy(&f, &v, sizeof f);
    return f;
}

// An int key's value, or the float a float-bits key holds; exact either way
// (a float would round a large int).
double IntValue(const KeyRange& r, int v) {
    return r.kind == Kind::kFloatBits ? static_cast<double>(FromBits(v)) : static_cast<double>(v);
}

// A key as one short piece of a log line.
std::string ForLog(const std::string& key) {
    return key.size() > 40 ? key.substr(0, 40) + "..." : key;
}

}  // namespace

const KeyRange* Table(int* count) {
    *count = kTableSize;
    return kTable;
}

const KeyRange* Find(const std::string& key) {
    for (const KeyRange& r : kTable) {
        const size_t stem = std::strlen(r.stem);
        if (key.compare(0, stem, r.stem) != 0) continue;
        if (r.numbered == 0) {
            if (key.size() == stem) return &r;
            continue;
        }
        const int n = NumberAfter(key, stem);
        if (n >= 0 && n < r.numbered) return &r;
    }
    return nullptr;
}

bool InRange(const KeyRange& range, double value) {
    return value >= range.low && value <= range.high;  // false for a NaN
}

int Mend(const KeyRange& range, int value) {
    if (range.kind != Kind::kInt || InRange(range, value)) return value;
    if (range.outside != Outside::kClamp) return 0;
    return value < range.low ? static_cast<int>(range.low) : static_cast<int>(range.high);
}

float Mend(const KeyRange& range, float value) {
    if (range.kind != Kind::kFloat || InRange(range, value)) return value;
    if (range.outside != Outside::kClamp || std::isnan(value)) return 0.0f;
    return static_cast<float>(value < range.low ? range.low : range.high);
}

int ReadInt(platform::Prefs& prefs, const std::string& key) {
    const int v = prefs.GetInt(key);
    const KeyRange* range = Find(key);
    return range ? Mend(*range, v) : v;
}

float ReadFloat(platform::Prefs& prefs, const std::string& key) {
    const float v = prefs.GetFloat(key);
    const KeyRange* range = Find(key);
    return range ? Mend(*range, v) : v;
}

bool ReadChecked(platform::Prefs& prefs, const std::string& key, int* value) {
    *value = prefs.GetInt(key);
    const KeyRange* range = Find(key);
    if (!range) return true;
    return InRange(*range, IntValue(*range, *value));
}

void ReportOutOfRange(platform::Prefs& prefs, platform::Log& log) {
    int found = 0;
    std::string keys;
    auto look = [&](const KeyRange& r, const std::string& key) {
        if (!prefs.HasKey(key)) return;
        bool sane = true;
        if (r.kind == Kind::kFloat) {
            sane = InRange(r, prefs.GetFloat(key));
        } else {
            const int v = prefs.GetInt(key);
            sane = InRange(r, IntValue(r, v));
        }
        if (sane) return;
        if (++found <= 8) keys += (keys.empty() ? "" : ", ") + ForLog(key);
    };
    // The record of a game in progress is read only while there is one.
    const bool saved = ReadInt(prefs, "SavedGameLevel") != 0;
    for (const KeyRange& r : kTable) {
        if (r.outside == Outside::kRecord && !saved) continue;
        if (r.numbered == 0) {
            look(r, r.stem);
        } else {
            for (int n = 0; n < r.numbered; ++n) look(r, r.stem + std::to_string(n));
        }
    }
    if (found == 0) return;
    if (found > 8) keys += ", ...";
    log.Line("prefs: " + std::to_string(found) +
             " stored number(s) out of range read as the nearest sane value, or as none: " + keys);
}

}  // namespace stored_numbers
