// The deal of the day: its dates and deals, its records across days, and the
// same deal played twice on the board.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "daily/daily_deal.h"
#include "daily/daily_records.h"
#include "deal_replay.h"
#include "levels/win_search.h"
#include "make_cube_probe.h"
#include "platform/headless/memory_prefs.h"

namespace {

using daily::DailyEntry;
using daily::Date;

const Date kChristmas{2026, 12, 25};
constexpr int kChristmasLevel = 61;
constexpr uint64_t kChristmasSeed = 11378415781919783394ull;

TEST(DailyDeal, DayNumbersFollowTheCalendar) {
    const struct {
        Date date;
        int day;
    } kDays[] = {
        {{2000, 1, 1}, 10957},   {{2000, 2, 29}, 11016}, {{2000, 3, 1}, 11017},
        {{2026, 12, 25}, 20812}, {{2100, 3, 1}, 47541},  {{9999, 12, 31}, 2932896},
        {{2026, 2, 29}, -1},     {{2100, 2, 29}, -1},    {{2026, 4, 31}, -1},
        {{2026, 13, 1}, -1},     {{2026, 0, 10}, -1},    {{2026, 5, 0}, -1},
        {{1999, 12, 31}, -1},    {{10000, 1, 1}, -1},    {{-2026, 1, 1}, -1},
    };
    for (const auto& c : kDays) {
        EXPECT_EQ(daily::DayNumber(c.date), c.day)
            << c.date.year << "-" << c.date.month << "-" << c.date.day;
        daily::DailyDeal deal{-7, 7};
        EXPECT_EQ(daily::DealOfDay(c.date, &deal), c.day >= 0);
        if (c.day < 0) {
            EXPECT_EQ(deal.level, -7);  // left as it was
        }
    }
    for (int day = daily::kFirstDay; day < daily::kFirstDay + 40000; ++day) {
        const Date d = daily::DateOfDay(day);
        ASSERT_EQ(daily::DayNumber(d), day) << d.year << "-" << d.month << "-" << d.day;
    }
    const struct {
        int64_t millis;
        int offsetMinutes;
        int day;
    } kClocks[] = {
        {1798156800000, 0, 20812},     // 2026-12-25 00:00 UTC
        {1798156799999, 0, 20811},     // a millisecond before
        {1798156799999, 60, 20812},    // already Christmas an hour east
        {1798156800000, -300, 20811},  // still Christmas Eve five hours west
        {0, 0, -1},                    // 1970: before any deal of the day
        {-86400000, 0, -1},            // before the epoch
        {INT64_MAX / 2, 0, -1},        // far beyond 9999
    };
    for (const auto& c : kClocks) {
        EXPECT_EQ(daily::DayOfClock(c.millis, c.offsetMinutes), c.day) << c.millis;
    }
    EXPECT_EQ(daily::DateOfDay(daily::kFirstDay - 1).year, 0);
    EXPECT_EQ(daily::DateOfDay(daily::kLastDay + 1).year, 0);
}

TEST(DailyDeal, EachDateItsOwnDealForEveryone) {
    // Every player and every version of the game gets this deal on this date.
    daily::DailyDeal deal;
    ASSERT_TRUE(daily::DealOfDay(kChristmas, &deal));
    EXPECT_EQ(deal.level, kChristmasLevel);
    EXPECT_EQ(deal.seed, kChristmasSeed);

    std::set<int> levelsSeen;
    std::set<uint64_t> seeds;
    const int first = daily::DayNumber({2026, 1, 1});
    for (int day = first; day < first + 730; ++day) {
        ASSERT_TRUE(daily::DealOfDay(daily::DateOfDay(day), &deal));
        ASSERT_GE(deal.level, 0);
        ASSERT_LT(deal.level, 180);
        levelsSeen.insert(deal.level);
        seeds.insert(deal.seed);
    }
    EXPECT_EQ(seeds.size(), 730u);
    EXPECT_GE(levelsSeen.size(), 150u);  // locked levels too, spread over all of them
}

// One step of a player's days: the game begun on `day` (an offset from
// Christmas), ended won or lost or left unfinished, and the records after it.
struct Step {
    int day;
    enum { kWon, kLost, kLeft } end;
    int score;
    DailyEntry entry;
    int played, won, run, bestRun, todaysBest;
    const char* what;
};

TEST(DailyRecords, FollowThePlayersDays) {
    const Step kSteps[] = {
        {0, Step::kWon, 500, DailyEntry::kForScore, 1, 1, 1, 1, 500, "first day won"},
        {0, Step::kWon, 900, DailyEntry::kPractice, 1, 1, 1, 1, 500, "again: practice"},
        {1, Step::kWon, 300, DailyEntry::kForScore, 2, 2, 2, 2, 300, "next day won"},
        {-3, Step::kWon, 800, DailyEntry::kPractice, 2, 2, 2, 2, 0, "clock set back"},
        {1, Step::kWon, 800, DailyEntry::kPractice, 2, 2, 2, 2, 300, "clock back to today"},
        {2, Step::kLost, 0, DailyEntry::kForScore, 3, 2, 0, 2, 0, "a day lost"},
        {4, Step::kWon, 100, DailyEntry::kForScore, 4, 3, 1, 2, 100, "after a day missed"},
        {5, Step::kWon, 200, DailyEntry::kForScore, 5, 4, 2, 2, 200, ""},
        {6, Step::kLeft, 0, DailyEntry::kForScore, 6, 4, 2, 2, 0, "left unfinished"},
        {7, Step::kWon, 400, DailyEntry::kForScore, 7, 5, 1, 2, 400, "after one unfinished"},
        {8, Step::kWon, 50, DailyEntry::kForScore, 8, 6, 2, 2, 50, ""},
        {9, Step::kWon, 70, DailyEntry::kForScore, 9, 7, 3, 3, 70, "a longer run"},
    };
    platform::headless::MemoryPrefs prefs;
    const int christmas = daily::DayNumber(kChristmas);
    for (const Step& s : kSteps) {
        SCOPED_TRACE("day " + std::to_string(s.day) + ": " + s.what);
        const int day = christmas + s.day;
        EXPECT_EQ(daily::EntryOn(prefs, day), s.entry);
        const DailyEntry entry = daily::BeginDailyGame(prefs, day);
        EXPECT_EQ(entry, s.entry);
        if (s.end != Step::kLeft) {
            EXPECT_EQ(daily::EndDailyGame(prefs, day, s.end == Step::kWon, s.score),
                      entry == DailyEntry::kForScore);
        }
        const daily::DailyRecords r = daily::ReadDailyRecords(prefs);
        EXPECT_EQ(r.played, s.played);
        EXPECT_EQ(r.won, s.won);
        EXPECT_EQ(daily::CurrentRun(r, day), s.run);
        EXPECT_EQ(r.bestRun, s.bestRun);
        EXPECT_EQ(daily::TodaysBestScore(r, day), s.todaysBest);
    }
    const daily::DailyRecords r = daily::ReadDailyRecords(prefs);
    EXPECT_EQ(daily::CurrentRun(r, christmas + 10), 3);  // today not yet played
    EXPECT_EQ(daily::CurrentRun(r, christmas + 11), 0);  // yesterday missed
    // A game ends once, on the day it began, even after midnight.
    EXPECT_FALSE(daily::EndDailyGame(prefs, christmas + 9, true, 99999));
    ASSERT_EQ(daily::BeginDailyGame(prefs, christmas + 10), DailyEntry::kForScore);
    EXPECT_FALSE(daily::EndDailyGame(prefs, christmas + 11, true, 99999));
    EXPECT_TRUE(daily::EndDailyGame(prefs, christmas + 10, true, 600));
    EXPECT_EQ(daily::ReadDailyRecords(prefs).run, 4);
    EXPECT_FALSE(daily::EndDailyGame(prefs, christmas + 10, true, 99999));
    EXPECT_EQ(daily::ReadDailyRecords(prefs).bestScore, 600);
}

TEST(DailyRecords, DamagedValuesReadAsNone) {
    const int christmas = daily::DayNumber(kChristmas);
    const struct {
        const char* key;
        int stored;
    } kCases[] = {
        {"DailyLastDay", -1},      {"DailyLastDay", 5},      {"DailyLastDay", 2932897},
        {"DailyOpenDay", 1 << 30}, {"DailyBestScore", -7},   {"DailyBestScore", 1000000000},
        {"DailyPlayed", -1},       {"DailyPlayed", 1000000}, {"DailyWon", -3},
        {"DailyRun", 1 << 30},     {"DailyBestRun", -1},     {"DailyLastWon", 9},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        platform::headless::MemoryPrefs prefs;
        prefs.SetInt(c.key, c.stored);
        const daily::DailyRecords r = daily::ReadDailyRecords(prefs);
        EXPECT_EQ(
            r.lastDay + r.openDay + r.bestScore + r.played + r.won + r.run + r.bestRun + r.lastWon,
            0);
        // Play goes on from the defaults.
        EXPECT_EQ(daily::BeginDailyGame(prefs, christmas), DailyEntry::kForScore);
        EXPECT_TRUE(daily::EndDailyGame(prefs, christmas, true, 123));
        const daily::DailyRecords after = daily::ReadDailyRecords(prefs);
        EXPECT_EQ(after.played, 1);
        EXPECT_EQ(after.won, 1);
        EXPECT_EQ(after.bestRun, 1);
        EXPECT_EQ(daily::TodaysBestScore(after, christmas), 123);
    }
    platform::headless::MemoryPrefs prefs;
    for (int bad : {-1, 0, daily::kLastDay + 1}) {
        EXPECT_EQ(daily::EntryOn(prefs, bad), DailyEntry::kNoDay) << bad;
        EXPECT_EQ(daily::BeginDailyGame(prefs, bad), DailyEntry::kNoDay) << bad;
        EXPECT_FALSE(daily::EndDailyGame(prefs, bad, true, 5)) << bad;
    }
    EXPECT_FALSE(prefs.HasKey("DailyPlayed"));
}

class DailyOnTheBoard : public deal_test::DealReplay {};

// The deal of a fixed date dealt and won twice: the same deck both times,
// the same score, and only the first game counts for the day.
TEST_F(DailyOnTheBoard, TheDaysDealPlayedTwice) {
    platform::headless::MemoryPrefs store;  // the player's store, across both runs
    const int day = daily::DayNumber(kChristmas);
    std::vector<int> firstDeck, line;
    int firstScore = -1;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        daily::DailyDeal deal;
        ASSERT_TRUE(daily::DealOfDay(kChristmas, &deal));
        int deck[levels::kDeckCards];
        levels::ShuffledDeck(deal.seed, deck);
        DealDeck(deal.level, deck);
        std::vector<int> onBoard(Probe(board).childCubeCardValue,
                                 Probe(board).childCubeCardValue + 52);
        if (run == 0) {
            firstDeck = onBoard;
            ASSERT_EQ(levels::SearchWin(levels::LevelGame(layout, deck), 200000, &line),
                      levels::Proof::kWinnable);
        } else {
            EXPECT_EQ(onBoard, firstDeck);
        }
        const DailyEntry entry = daily::BeginDailyGame(store, day);
        EXPECT_EQ(entry, run == 0 ? DailyEntry::kForScore : DailyEntry::kPractice);
        Replay(line);
        ASSERT_EQ(PlayScript::FinalFlag, 2);
        if (run == 0) firstScore = PlayScript::Scores;
        EXPECT_EQ(PlayScript::Scores, firstScore);
        EXPECT_EQ(daily::EndDailyGame(store, day, true, PlayScript::Scores), run == 0);
        const daily::DailyRecords r = daily::ReadDailyRecords(store);
        EXPECT_EQ(r.played, 1);
        EXPECT_EQ(r.won, 1);
        EXPECT_EQ(daily::TodaysBestScore(r, day), firstScore);
    }
    // The next day's deal is another, and counts again.
    daily::DailyDeal next;
    ASSERT_TRUE(daily::DealOfDay(daily::DateOfDay(day + 1), &next));
    EXPECT_NE(next.seed, kChristmasSeed);
    EXPECT_EQ(daily::EntryOn(store, day + 1), DailyEntry::kForScore);
}

}  // namespace
