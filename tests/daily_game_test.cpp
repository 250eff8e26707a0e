// The deal of the day through the screens: the menu's entry starts the day's
// level with the day's deck; the day's first game counts in the daily records
// and nowhere else, later games are practice; a kept daily game stays one.
// And the deals the board makes on its own: as ever by default, proven
// winnable when the player asks for it.
#include "daily/daily_game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/make_cube.h"
#include "daily/daily_deal.h"
#include "daily/daily_records.h"
#include "game_screen/play_script.h"
#include "levels/level_game.h"
#include "levels/level_layouts.h"
#include "levels/win_search.h"
#include "levels/winnable_deal.h"
#include "make_cube_probe.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "platform/headless/memory_prefs.h"
#include "scenes/all_scenes.h"
#include "shell/menu_script.h"

namespace {

using platform::headless::Harness;
using platform::headless::HarnessOptions;

const daily::Date kChristmas{2026, 12, 25};
const int kChristmasDay = daily::DayNumber(kChristmas);
constexpr int64_t kDayMs = 86400000;

// The game on the player's store, its clock at noon of `day`.
struct Screens {
    Screens(platform::Prefs& store, int day) {
        HarnessOptions o;
        o.prefs = &store;
        o.clockMillis = int64_t{day} * kDayMs + kDayMs / 2;
        h = std::make_unique<Harness>(o);
        scenes::RegisterAll(h->engine());
    }
    MakeCube& board() { return *h->Find("Scripts")->GetComponent<MakeCube>(); }
    PlayScript& play() { return *h->Find("GameScript")->GetComponent<PlayScript>(); }
    std::string Caption() { return h->Find("ScoreDialog/Lb_Level")->text()->text; }
    std::vector<int> Dealt() {
        return std::vector<int>(Probe(board()).childCubeCardValue,
                                Probe(board()).childCubeCardValue + 52);
    }
    bool Ready() {
        return h->StepUntil(
            [this] {
                return h->engine().sceneName() == "MainGame" && h->Find("Scripts") &&
                       Probe(board()).StartRunFlag;
            },
            2000);
    }
    // The menu's fourth entry, tapped; true once the board takes touches.
    bool OpenDaily() {
        h->engine().LoadSceneNow("Menu");
        h->Step(2);
        h->TapUi(*h->Find("MenuDialog/Canvas/PB_Daily"));
        return Ready();
    }
    bool OpenLevel(int level) {
        MenuScript::SelLevel = level;
        h->engine().LoadSceneNow("MainGame");
        return Ready();
    }
    // The moves of a line, each picked as a touch would, at a player's pace.
    void Play(const std::vector<int>& line, size_t from, size_t to) {
        for (size_t i = from; i < to && i < line.size(); ++i) {
            play().PickSlot(line[i] == levels::kTurnMove ? board().FindBackTopCard() : line[i]);
            h->StepSeconds(levels::kMoveSeconds);
        }
    }
    bool Kept() {
        return h->StepUntil([this] { return !Probe(board()).SavePending; }, 200);
    }
    std::unique_ptr<Harness> h;
};

// A log line begins with `start`.
bool Logged(Harness& h, const std::string& start) {
    for (const std::string& line : h.log().lines()) {
        if (line.rfind(start, 0) == 0) return true;
    }
    return false;
}

std::vector<int> DeckOf(uint64_t seed) {
    int deck[levels::kDeckCards];
    levels::ShuffledDeck(seed, deck);
    return std::vector<int>(deck, deck + levels::kDeckCards);
}

// A winning line of a day's deal, as the level tool's search finds it.
std::vector<int> WinningLine(const daily::DailyDeal& deal) {
    levels::DealLayout layout;
    EXPECT_TRUE(levels::MakeDealLayout(levels::LevelLayout(deal.level), &layout));
    int deck[levels::kDeckCards];
    levels::ShuffledDeck(deal.seed, deck);
    std::vector<int> line;
    EXPECT_EQ(levels::SearchWin(levels::LevelGame(layout, deck), 200000, &line),
              levels::Proof::kWinnable);
    return line;
}

// What a daily game must leave alone: the level's records and figures.
std::vector<int> LevelKeys(platform::Prefs& store, int level) {
    const std::string n = std::to_string(level);
    std::vector<int> v;
    for (const std::string& key : std::vector<std::string>{
             "RecordRunMax1", "RecordScore1_" + n, "RecordWins1_" + n, "StatPlayed", "StatWon",
             "StatPlayed_" + n, "StatWon_" + n, "SelLevel"})
        v.push_back(store.HasKey(key) ? store.GetInt(key) : -1);
    return v;
}

// The deal of a fixed date played twice from the menu (winnable deals on:
// the day's deck is everyone's), then across a date change and a clock set
// backwards.
TEST(DailyGame, TheDaysDealCountsOnceThenPractice) {
    platform::headless::MemoryPrefs store;
    store.SetInt(levels::kWinnableKey, 1);
    daily::DailyDeal deal;
    ASSERT_TRUE(daily::DealOfDay(kChristmas, &deal));
    const std::vector<int> line = WinningLine(deal);
    const std::vector<int> levelBefore = LevelKeys(store, deal.level);
    int firstScore = 0;
    {
        Screens s(store, kChristmasDay);
        for (int game = 0; game < 2; ++game) {
            SCOPED_TRACE("game " + std::to_string(game));
            if (game == 0) {
                ASSERT_TRUE(s.OpenDaily());
            } else {
                s.play().OnButtonAgain();
                s.h->Step(2);
                ASSERT_TRUE(s.Ready());
            }
            EXPECT_EQ(s.play().SelLevel0, deal.level) << "level 62, never reached";
            EXPECT_EQ(s.Dealt(), DeckOf(deal.seed));
            EXPECT_EQ(s.Caption(), game == 0 ? "Daily" : "Practice");
            s.Play(line, 0, line.size());
            ASSERT_TRUE(s.h->StepUntil([] { return PlayScript::FinalFlag == 2; }, 300));
            if (game == 0) firstScore = PlayScript::Scores;
            EXPECT_EQ(PlayScript::Scores, firstScore);
            EXPECT_FALSE(s.h->Find("FinalDialog/PB_Next")->activeSelf());
            const daily::DailyRecords r = daily::ReadDailyRecords(store);
            EXPECT_EQ(r.played, 1);
            EXPECT_EQ(r.won, 1);
            EXPECT_EQ(daily::TodaysBestScore(r, kChristmasDay), firstScore);
            EXPECT_EQ(daily::CurrentRun(r, kChristmasDay), 1);
            EXPECT_EQ(LevelKeys(store, deal.level), levelBefore);
        }
        EXPECT_FALSE(Logged(*s.h, "Winnable deal"));
        s.play().OnButtonExit();
        s.h->Step(3);
        EXPECT_EQ(s.h->engine().sceneName(), "Menu");
    }
    {
        SCOPED_TRACE("the next day");
        Screens s(store, kChristmasDay + 1);
        ASSERT_TRUE(s.OpenDaily());
        daily::DailyDeal next;
        ASSERT_TRUE(daily::DealOfDay(daily::DateOfDay(kChristmasDay + 1), &next));
        EXPECT_EQ(s.play().SelLevel0, next.level);
        EXPECT_EQ(s.Dealt(), DeckOf(next.seed));
        EXPECT_EQ(s.Caption(), "Daily");
        EXPECT_EQ(daily::ReadDailyRecords(store).played, 2) << "begun counts as played";
    }
    for (int back : {1, 30}) {
        SCOPED_TRACE("the clock set back " + std::to_string(back) + " days");
        Screens s(store, kChristmasDay + 1 - back);
        ASSERT_TRUE(s.OpenDaily());
        EXPECT_EQ(s.Caption(), "Practice");
        EXPECT_EQ(daily::ReadDailyRecords(store).played, 2);
    }
}

// A daily game left after a few moves, the program killed: the next start
// continues it, from the menu or from its level's cell, still for the score.
TEST(DailyGame, AKeptDailyGameKeepsItsStatus) {
    daily::DailyDeal deal;
    ASSERT_TRUE(daily::DealOfDay(kChristmas, &deal));
    const std::vector<int> line = WinningLine(deal);
    for (bool fromMenu : {true, false}) {
        SCOPED_TRACE(fromMenu ? "from the menu" : "from the level's cell");
        platform::headless::MemoryPrefs store;
        const std::vector<int> levelBefore = LevelKeys(store, deal.level);
        {
            Screens s(store, kChristmasDay);
            ASSERT_TRUE(s.OpenDaily());
            s.Play(line, 0, 3);
            ASSERT_TRUE(s.Kept());
        }
        EXPECT_EQ(store.GetInt(daily::kKeptDayKey), kChristmasDay);
        Screens s(store, kChristmasDay);
        ASSERT_TRUE(fromMenu ? s.OpenDaily() : s.OpenLevel(deal.level));
        EXPECT_TRUE(Logged(*s.h, "Saved game restored"));
        EXPECT_EQ(s.Caption(), "Daily");
        s.Play(line, 3, line.size());
        ASSERT_TRUE(s.h->StepUntil([] { return PlayScript::FinalFlag == 2; }, 300));
        const daily::DailyRecords r = daily::ReadDailyRecords(store);
        EXPECT_EQ(r.played, 1);
        EXPECT_EQ(r.won, 1);
        EXPECT_EQ(LevelKeys(store, deal.level), levelBefore);
    }
}

// The store keeps one game in progress. An ordinary one stays kept while the
// day's deal is played; a kept daily game given up for an ordinary one is
// the day's loss, not the level's.
TEST(DailyGame, OneKeptGameBetweenDailyAndOrdinary) {
    daily::DailyDeal deal;
    ASSERT_TRUE(daily::DealOfDay(kChristmas, &deal));
    const std::vector<int> line = WinningLine(deal);
    {
        platform::headless::MemoryPrefs store;
        Screens s(store, kChristmasDay);
        ASSERT_TRUE(s.OpenLevel(0));
        s.play().PickSlot(s.board().FindBackTopCard());
        ASSERT_TRUE(s.Kept());
        const int version = store.GetInt("SavedGameCheck");
        ASSERT_TRUE(s.OpenDaily());
        EXPECT_TRUE(Logged(*s.h, "Deal of the day played without keeping it"));
        s.Play(line, 0, 2);
        s.h->StepSeconds(1.0f);
        EXPECT_EQ(store.GetInt("SavedGameLevel"), 1);
        EXPECT_EQ(store.GetInt("SavedGameCheck"), version);
        EXPECT_EQ(store.GetInt(daily::kKeptDayKey), 0);
    }
    {
        platform::headless::MemoryPrefs store;
        Screens s(store, kChristmasDay);
        ASSERT_TRUE(s.OpenDaily());
        s.Play(line, 0, 2);
        ASSERT_TRUE(s.Kept());
        const std::vector<int> levelBefore = LevelKeys(store, deal.level);
        ASSERT_TRUE(s.OpenLevel(0));
        EXPECT_TRUE(Logged(*s.h, "Game given up: level " + std::to_string(deal.level + 1)));
        const daily::DailyRecords r = daily::ReadDailyRecords(store);
        EXPECT_EQ(r.played, 1);
        EXPECT_EQ(r.won, 0);
        EXPECT_EQ(r.openDay, 0) << "the day's game ended";
        EXPECT_EQ(LevelKeys(store, deal.level), levelBefore);
        EXPECT_FALSE(store.HasKey("StatPlayed_" + std::to_string(deal.level)));
        EXPECT_EQ(store.GetInt(daily::kKeptDayKey), 0);
        // Given up, the day's deal is practice from now on.
        ASSERT_TRUE(s.OpenDaily());
        EXPECT_EQ(s.Caption(), "Practice");
    }
}

// The menu's entry reads the date in the device's zone; a clock that reads no
// date a deal of the day has leaves the menu as it is, with one line.
TEST(DailyGame, TheEntryReadsTheLocalDate) {
    const int64_t christmas = int64_t{kChristmasDay} * kDayMs;
    const struct {
        int64_t clock;
        int offset;
        int day;  // -1: no date
    } kCases[] = {
        {christmas + kDayMs - 30 * 60000, 0, kChristmasDay},       // 23:30 UTC
        {christmas + kDayMs - 30 * 60000, 60, kChristmasDay + 1},  // 00:30 an hour east
        {christmas + 30 * 60000, -60, kChristmasDay - 1},          // 23:30 the day before, west
        {christmas + 12 * 3600000, 14 * 60, kChristmasDay + 1},    // Kiribati
        {0, 0, -1},                                                // a clock never set: 1970
        {int64_t{daily::kLastDay + 1} * kDayMs, 0, -1},            // past the calendar's end
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE("clock " + std::to_string(c.clock) + " offset " + std::to_string(c.offset));
        platform::headless::MemoryPrefs store;
        Screens s(store, 0);
        s.h->device().clockMillis = c.clock;
        s.h->device().offsetMinutes = c.offset;
        if (c.day < 0) {
            s.h->engine().LoadSceneNow("Menu");
            s.h->Step(2);
            s.h->TapUi(*s.h->Find("MenuDialog/Canvas/PB_Daily"));
            s.h->Step(3);
            EXPECT_EQ(s.h->engine().sceneName(), "Menu");
            EXPECT_TRUE(s.h->log().Contains("Deal of the day: the clock reads no date"));
            EXPECT_FALSE(store.HasKey("DailyPlayed"));
            continue;
        }
        ASSERT_TRUE(s.OpenDaily());
        daily::DailyDeal deal;
        ASSERT_TRUE(daily::DealOfDay(daily::DateOfDay(c.day), &deal));
        EXPECT_EQ(s.play().SelLevel0, deal.level);
        EXPECT_EQ(s.Dealt(), DeckOf(deal.seed));
        EXPECT_EQ(daily::ReadDailyRecords(store).lastDay, c.day);
    }
}

// A damaged mark on the kept game reads as an ordinary game's.
TEST(DailyGame, DamagedKeptDayReadsAsNone) {
    for (int stored : {-1, 5, daily::kFirstDay - 1, daily::kLastDay + 1, 1 << 30}) {
        platform::headless::MemoryPrefs store;
        store.SetInt(daily::kKeptDayKey, stored);
        EXPECT_EQ(daily::ReadKeptDay(store), 0) << stored;
        EXPECT_FALSE(daily::GiveUpKeptDaily(store)) << stored;
    }
    platform::headless::MemoryPrefs store;
    store.SetInt(daily::kKeptDayKey, kChristmasDay);
    EXPECT_EQ(daily::ReadKeptDay(store), kChristmasDay);
}

// The board's own deals: with the setting off (or damaged) as ever, one
// "millisecond" line; on, a deal the search proves winnable, and the line
// that says how many shuffles it took.
TEST(DailyGame, WinnableDealsOnlyWhenAsked) {
    const struct {
        int stored;
        bool winnable;
    } kCases[] = {{0, false}, {2, false}, {-1, false}, {1, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE("SetWinnable " + std::to_string(c.stored));
        platform::headless::MemoryPrefs store;
        store.SetInt(levels::kWinnableKey, c.stored);
        Screens s(store, kChristmasDay);
        ASSERT_TRUE(s.OpenLevel(4));
        EXPECT_EQ(Logged(*s.h, "millisecond "), !c.winnable);
        EXPECT_EQ(Logged(*s.h, "Winnable deal: level 5 proven after "), c.winnable);
        if (!c.winnable) continue;
        levels::DealLayout layout;
        ASSERT_TRUE(levels::MakeDealLayout(levels::LevelLayout(4), &layout));
        int deck[levels::kDeckCards];
        for (int k = 0; k < levels::kDeckCards; ++k)
            deck[k] = Probe(s.board()).childCubeCardValue[k];
        EXPECT_EQ(levels::SearchWin(levels::LevelGame(layout, deck), 20000),
                  levels::Proof::kWinnable);
    }
}

}  // namespace
