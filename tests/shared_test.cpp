// What the board and the screens share: every number read back from the
// store reads within the range a real game can reach, whatever the store
// holds, and the game plays on from it.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "level_select/level_classic_script.h"
#include "level_select/level_sc_script.h"
#include "make_cube_probe.h"
#include "platform/headless/captured_log.h"
#include "platform/headless/harness.h"
#include "platform/headless/memory_prefs.h"
#include "play_bot.h"
#include "scenes/all_scenes.h"
#include "shared/stored_numbers.h"
#include "shell/game_stats.h"
#include "shell/menu_script.h"

namespace {

using platform::headless::Harness;
using platform::headless::HarnessOptions;
using platform::headless::MemoryPrefs;
using stored_numbers::KeyRange;
using stored_numbers::Kind;

constexpr const char* kOutOfRange = "prefs: ";

// Counts only lines that begin with the prefix; the same words further along a line do not count.
int Lines(Harness& h, const std::string& prefix) {
    int n = 0;
    for (const std::string& line : h.log().lines()) n += line.rfind(prefix, 0) == 0;
    return n;
}

// Gives the first matching line, or an empty string when nothing was reported, so a test can
// compare the result directly with "".
std::string OutOfRangeLine(Harness& h) {
    for (const std::string& line : h.log().lines()) {
        if (line.find("stored number(s) out of range") != std::string::npos) return line;
    }
    return "";
}

// A store as a player leaves it: records, statistics and a game in progress
// of level 1, played with seed 4.
MemoryPrefs PlayedStore() {
    MemoryPrefs store;
    store.SetInt("RecordRunMax1", 1);
    store.SetInt("RecordWins1_0", 2);
    store.SetInt("RecordScore1_0", 900);
    store.SetFloat("RecordTime0_0", 42.5f);
    store.SetInt("RecordCount0_0", 2);
    game_stats::RecordResult(store, 0, true, 900, 75.0f);
    HarnessOptions o;
    o.prefs = &store;
    o.seed = 4;
    Harness h(o);
    scenes::RegisterAll(h.engine());
    MenuScript::SelLevel = 0;
    h.engine().LoadSceneNow("MainGame");
    h.Step();
    test_support::PlayBot bot{h};
    // Taps are meant for a board that has finished dealing, so the moves wait for StartRunFlag.
    h.StepUntil([&] { return Probe(bot.board()).StartRunFlag; }, 2000);
    // Up to five moves leave a game that has begun but not ended; a negative choice means there is
    // no move and stops earlier.
    for (int t = 0; t < 5; ++t) {
        const int s = bot.Choice();
        if (s < 0) break;
        h.TapAt(bot.VisiblePoint(Probe(bot.board()).childCubeCardobj[s].get()));
        h.StepSeconds(0.8f);
    }
    return store;
}

// Every key of the table: the first and the last of a numbered one.
std::vector<std::pair<const KeyRange*, std::string>> EveryKey() {
    int count = 0;
    const KeyRange* table = stored_numbers::Table(&count);
    std::vector<std::pair<const KeyRange*, std::string>> keys;
    for (int i = 0; i < count; ++i) {
        const KeyRange& r = table[i];
        // A count of 0 means the stem is the whole key. Otherwise numbers from 0 to numbered - 1
        // follow it: the stem "RecordScore1_" with 180 gives RecordScore1_0 and RecordScore1_179.
        if (r.numbered == 0) {
            keys.emplace_back(&r, r.stem);
        } else {
            keys.emplace_back(&r, r.stem + std::string("0"));
            keys.emplace_back(&r, r.stem + std::to_string(r.numbered - 1));
        }
    }
    return keys;
}

void ExpectFiguresSane(const game_stats::Figures& f, const std::string& what) {
    for (const int v : {f.played, f.won, f.streak, f.bestStreak}) {
        EXPECT_GE(v, 0) << what;
        // One above the limit is allowed because the caller counts another game on top of a value
        // that may already stand at the limit.
        EXPECT_LE(v, stored_numbers::kCountMax + 1) << what;
    }
    // Must hold even when only one of the two stored counts was damaged, so they cannot be judged
    // separately.
    EXPECT_LE(f.won, f.played) << what;
    EXPECT_GE(f.bestScore, 0) << what;
    EXPECT_LE(f.bestScore, stored_numbers::kScoreMax) << what;
    EXPECT_GE(f.fastestMs, 0) << what;
    EXPECT_LT(f.fastestMs, stored_numbers::kDayMs) << what;
    char text[16];
    EXPECT_STRNE(game_stats::FormatTime(f.fastestMs, text), "") << what;
}

// Every key at the ends of an int, at 0, -1, its bound and one past it: the
// start-up names it when it is out of range, every screen that reads it
// reads a sane value, and the game plays a move on from there (the
// sanitizer build stops at any overflow).
TEST(StoredNumbers, EveryKeyAtEveryExtremeReadsSane) {
    MemoryPrefs played = PlayedStore();
    // The stored level counts from 1 while SelLevel counts from 0, so level 0 played above is
    // stored as 1.
    ASSERT_EQ(played.GetInt("SavedGameLevel"), 1) << "the fixture keeps a game in progress";
    for (const auto& [range, key] : EveryKey()) {
        // Held as a double, which represents every int exactly, so that bound + 1 cannot overflow
        // even if the bound is INT_MAX.
        const double bound = range->high;
        std::vector<double> values = {INT_MIN, -1, 0, bound, bound + 1, INT_MAX};
        if (range->kind == Kind::kFloat) {
            // Only a float key can hold these two, and they need their own cases because NaN fails
            // every ordered comparison.
            values.push_back(NAN);
            values.push_back(INFINITY);
        }
        for (const double v : values) {
            // A fresh copy for each value, so that exactly one key differs from the played store
            // and nothing written by an earlier round remains.
            MemoryPrefs store = played;
            if (range->kind == Kind::kFloat) {
                store.SetFloat(key, static_cast<float>(v));
            } else {
                // Clamped before the cast, since converting a double outside the range of int is
                // undefined. A bound of INT_MAX plus one is therefore stored as INT_MAX again.
                store.SetInt(key, static_cast<int>(std::fmax(INT_MIN, std::fmin(INT_MAX, v))));
            }
            const std::string what = key + " = " + std::to_string(v);
            HarnessOptions o;
            o.prefs = &store;
            o.seed = 4;
            Harness h(o);
            scenes::RegisterAll(h.engine());

            h.engine().LoadSceneNow("StartUp");
            ASSERT_TRUE(h.StepUntil([&] { return h.engine().sceneName() == "Menu"; }, 100));
            int stored = 0;
            // The expected verdict. An int key is judged by what the store now holds and not by v,
            // because the clamping above may have changed the value.
            const bool sane = range->kind == Kind::kFloat
                                  ? stored_numbers::InRange(*range, v)
                                  : stored_numbers::ReadChecked(store, key, &stored);
            const std::string line = OutOfRangeLine(h);
            // The key must stand as a whole word, before a comma or at the end of the line;
            // otherwise StatFastest would be found inside StatFastest_0. The size test keeps the
            // unsigned subtraction from wrapping on an empty or short line.
            const bool named =
                line.find(" " + key + ",") != std::string::npos ||
                (line.size() > key.size() &&
                 line.compare(line.size() - key.size() - 1, key.size() + 1, " " + key) == 0);
            EXPECT_EQ(named, !sane) << what << ": " << line;
            EXPECT_LE(Lines(h, kOutOfRange), 1) << what << ": one line a start";

            h.engine().LoadSceneNow("LevelClassic");
            h.Step(30);
            EXPECT_GE(MenuScript::SelLevel, 0) << what;
            EXPECT_LT(MenuScript::SelLevel, levels::kMaxDefLevel) << what;
            // This has to hold also in the rounds where RecordRunMax1 itself was overwritten with
            // a negative number or 0.
            EXPECT_GE(LevelClassicScript::RecordRunMax, 1) << what << ": level 1 was won";
            EXPECT_LE(LevelClassicScript::RecordRunMax, levels::kMaxDefLevel) << what;
            for (int n = 0; n < levels::kMaxDefLevel; ++n) {
                EXPECT_GE(LevelClassicScript::RecordScore[n], 0) << what;
                EXPECT_LE(LevelClassicScript::RecordScore[n], stored_numbers::kScoreMax) << what;
                EXPECT_GE(LevelClassicScript::RecordWins[n], 0) << what;
                EXPECT_LE(LevelClassicScript::RecordWins[n], stored_numbers::kWinsMax) << what;
            }

            platform::SceneObject* times = h.engine().CreateObject("Times");
            // The records are read by calling the component directly on a bare object, without
            // loading its scene.
            times->AddComponent<LevelSC_Script>().ReadRecord(0);
            for (int n = 0; n < levels::kMaxDefLevel; ++n) {
                // Written as two comparisons that must both be true, so a NaN that got through
                // fails the check.
                EXPECT_TRUE(LevelSC_Script::RecordTime[n] >= 0.0f &&
                            LevelSC_Script::RecordTime[n] <= stored_numbers::kDaySeconds)
                    << what;
                EXPECT_GE(LevelSC_Script::RecordCount[n], 0) << what;
            }

            // The statistics as the page reads them, and one more game of
            // each kind counted on top.
            for (int round = 0; round < 2; ++round) {
                // The first round reads the figures from the damaged store, the second after a won
                // and a lost game were added to them.
                ExpectFiguresSane(game_stats::ReadLevel(store, 0), what);
                ExpectFiguresSane(game_stats::ReadLevel(store, levels::kMaxDefLevel - 1), what);
                ExpectFiguresSane(game_stats::ReadTotal(store), what);
                game_stats::RecordResult(store, 0, true, 500, 30.0f);
                game_stats::RecordResult(store, levels::kMaxDefLevel - 1, false, 0, 30.0f);
            }

            // The game screen on level 1, continued or dealt afresh, and a move.
            MenuScript::SelLevel = 0;
            h.engine().LoadSceneNow("MainGame");
            h.Step();
            test_support::PlayBot bot{h};
            ASSERT_TRUE(h.StepUntil([&] { return Probe(bot.board()).StartRunFlag; }, 2000)) << what;
            // A negative choice is accepted here, since a fresh deal or a continued game may offer
            // no move; the score is checked either way.
            const int s = bot.Choice();
            if (s >= 0) {
                h.TapAt(bot.VisiblePoint(Probe(bot.board()).childCubeCardobj[s].get()));
                h.StepSeconds(0.8f);
            }
            EXPECT_GE(PlayScript::Scores, 0) << what;
            EXPECT_LE(PlayScript::Scores, stored_numbers::kScoreMax) << what;
            // The two prefixes belong to a continued game and to a fresh deal. A sum of 1 rules
            // out both happening as well as neither.
            EXPECT_EQ(Lines(h, "Saved game restored: ") + Lines(h, "millisecond "), 1)
                << what << ": continued, or dealt afresh";
        }
    }
}

// One line a start names the keys out of range, at most eight of them; a
// sane store gives none.
TEST(StoredNumbers, TheStartNamesTheKeysOutOfRangeInOneLine) {
    // In the second case StatWon = 4 is within its range and must not be named, and the three
    // names are expected in another order than they are stored here.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, int>> stored;
        const char* line;  // "" for none
    } cases[] = {
        {"a sane store",
         {{"RecordRunMax1", 180}, {"RecordScore1_179", 25000000}, {"StatFastest", 1}},
         ""},
        {"three keys out of range",
         {{"RecordRunMax1", -3}, {"StatFastest_0", INT_MAX}, {"SelSound", 7}, {"StatWon", 4}},
         "prefs: 3 stored number(s) out of range read as the nearest sane value, or as none: "
         "SelSound, RecordRunMax1, StatFastest_0"},
        {"a key the game does not read", {{"RecordScore1_180", -1}, {"Whatever", INT_MIN}}, ""},
    };
    for (const auto& c : cases) {
        MemoryPrefs store;
        for (const auto& [key, value] : c.stored) store.SetInt(key, value);
        HarnessOptions o;
        o.prefs = &store;
        Harness h(o);
        scenes::RegisterAll(h.engine());
        h.engine().LoadSceneNow("StartUp");
        ASSERT_TRUE(h.StepUntil([&] { return h.engine().sceneName() == "Menu"; }, 100));
        // A screen that reads the records is opened as well, to show that reading them adds no
        // second report.
        h.engine().LoadSceneNow("LevelClassic");
        h.Step(30);
        EXPECT_EQ(OutOfRangeLine(h), c.line) << c.what;
        // The first character of an empty expected line is the terminating zero, so such a case
        // expects no report at all.
        EXPECT_EQ(Lines(h, "prefs: "), *c.line ? 1 : 0) << c.what;
    }

    MemoryPrefs many;
    // The values run from -1 to -10, so all ten keys are out of range.
    for (int n = 0; n < 10; ++n) many.SetInt("RecordWins1_" + std::to_string(n), -n - 1);
    platform::headless::CapturedLog log;
    stored_numbers::ReportOutOfRange(many, log);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("prefs: 10 stored number(s)", 0), 0u) << log.lines()[0];
    // All ten are counted, but the names stop after the eighth, which is number 7, and dots stand
    // for the rest.
    EXPECT_NE(log.lines()[0].find("RecordWins1_7, ..."), std::string::npos) << log.lines()[0];
}

// Every key the game reads, in a whole run through every screen, has its
// range in the table; none is read for a level the game does not have.
TEST(StoredNumbers, EveryKeyTheGameReadsHasARange) {
    // A store that notes each key asked for and then answers as usual. A key is noted even if it
    // is absent, and repeated reads leave one entry.
    struct Reads : MemoryPrefs {
        int GetInt(const std::string& key) override {
            keys.insert(key);
            return MemoryPrefs::GetInt(key);
        }
        float GetFloat(const std::string& key) override {
            keys.insert(key);
            return MemoryPrefs::GetFloat(key);
        }
        bool HasKey(const std::string& key) override {
            keys.insert(key);
            return MemoryPrefs::HasKey(key);
        }
        std::set<std::string> keys;
    };
    MemoryPrefs played = PlayedStore();
    Reads store;
    for (const char* key : {"SavedGameLevel", "RecordRunMax1", "RecordWins1_0"})
        store.SetInt(key, played.GetInt(key));
    // The game in progress, copied whole through the board that wrote it.
    {
        HarnessOptions o;
        o.prefs = &played;
        Harness h(o);
        scenes::RegisterAll(h.engine());
        MenuScript::SelLevel = 0;
        h.engine().LoadSceneNow("MainGame");
        h.Step();
        test_support::PlayBot bot{h};
        // The board must have resumed the stored game; a fresh deal would hand the recording store
        // a different one.
        ASSERT_TRUE(h.log().Contains("Saved game restored: level 1 score " +
                                     std::to_string(PlayScript::Scores)));
        // The board writes its state to whichever store it is given, so the saved game is copied
        // without listing its keys here.
        bot.board().WriteSavedGame(store);
    }
    // Reads made while the store was being filled are dropped, so that from here on the set holds
    // only what the run below asks for.
    store.keys.clear();
    HarnessOptions o;
    o.prefs = &store;
    Harness h(o);
    scenes::RegisterAll(h.engine());
    h.engine().LoadSceneNow("StartUp");
    ASSERT_TRUE(h.StepUntil([&] { return h.engine().sceneName() == "Menu"; }, 100));
    for (const char* scene : {"LevelClassic", "Stats", "Settings", "LevelSC", "LevelPreview"}) {
        h.engine().LoadSceneNow(scene);
        h.Step(30);
    }
    MenuScript::SelLevel = 0;
    h.engine().LoadSceneNow("MainGame");
    h.Step();
    // Without a resumed game the keys of the saved cards might never be read, and the loop at the
    // end would not cover them.
    ASSERT_EQ(Lines(h, "Saved game restored: "), 1);
    test_support::PlayBot bot{h};
    // Played to its end so that the keys read when a result is recorded are noted too; the level
    // screen is then opened once more on the new records.
    ASSERT_TRUE(bot.PlayOut());
    h.StepSeconds(3.0f);
    h.engine().LoadSceneNow("LevelClassic");
    h.Step(30);
    for (const std::string& key : store.keys)
        EXPECT_NE(stored_numbers::Find(key), nullptr) << key << " is read without a range";
    // Guards against a loop that passed because little was read: the last level's score and the
    // last of the 52 cards must be among the keys.
    EXPECT_TRUE(store.keys.count("RecordScore1_179"));
    EXPECT_TRUE(store.keys.count("SavedGameCard51"));
}

}  // namespace
