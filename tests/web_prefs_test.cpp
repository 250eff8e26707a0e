// The browser's store over a stand-in for the page's localStorage, shared by
// two stores as by two tabs of the page.
#include "platform/web/web_prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/web/browser_storage.h"

namespace platform::web {

namespace {

std::map<std::string, std::string> storage;
bool refused = false;

}  // namespace

std::optional<std::string> StorageGet(const std::string& key, StorageStatus* status) {
    *status = refused ? StorageStatus::Refused : StorageStatus::Ok;
    const auto it = storage.find(key);
    if (refused || it == storage.end()) return std::nullopt;
    return it->second;
}

StorageStatus StorageSet(const std::string& key, const std::string& value) {
    if (refused) return StorageStatus::Refused;
    storage[key] = value;
    return StorageStatus::Ok;
}

StorageStatus StorageSetAll(const std::vector<std::pair<std::string, std::string>>& entries) {
    if (refused) return StorageStatus::Refused;
    for (const auto& [key, value] : entries) storage[key] = value;
    return StorageStatus::Ok;
}

namespace {

using ::testing::IsEmpty;

class CapturedLog : public Log {
  public:
    void Line(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

class WebPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        storage.clear();
        refused = false;
    }
};

void RecordWin(Prefs& prefs, int score) {
    PrefsBatch batch(prefs);
    prefs.SetInt("RecordScore1_0", std::max(prefs.GetInt("RecordScore1_0"), score));
    prefs.SetInt("RecordWins1_0", prefs.GetInt("RecordWins1_0") + 1);
    prefs.SetInt("StatPlayed", prefs.GetInt("StatPlayed") + 1);
}

// Two tabs, both showing their records before either wins: neither win is
// lost and the best score never goes down, whichever wins first.
TEST_F(WebPrefsTest, TwoTabsLoseNoResult) {
    for (const bool a_first : {true, false}) {
        SCOPED_TRACE(a_first ? "A wins first" : "B wins first");
        storage = {{"LayerSolitaire/RecordScore1_0", "i:500"},
                   {"LayerSolitaire/RecordWins1_0", "i:2"},
                   {"LayerSolitaire/StatPlayed", "i:2"}};
        CapturedLog log;
        WebPrefs a("LayerSolitaire", log), b("LayerSolitaire", log);
        ASSERT_EQ(a.GetInt("RecordWins1_0"), 2);
        ASSERT_EQ(b.GetInt("RecordWins1_0"), 2);
        ASSERT_EQ(a.GetInt("StatPlayed") + b.GetInt("StatPlayed"), 4);
        RecordWin(a_first ? a : b, a_first ? 8730 : 310);
        RecordWin(a_first ? b : a, a_first ? 310 : 8730);
        WebPrefs& first = a_first ? a : b;
        first.Refresh();
        EXPECT_EQ(first.GetInt("RecordWins1_0"), 4);
        EXPECT_EQ(storage["LayerSolitaire/RecordScore1_0"], "i:8730");
        EXPECT_EQ(storage["LayerSolitaire/RecordWins1_0"], "i:4");
        EXPECT_EQ(storage["LayerSolitaire/StatPlayed"], "i:4");
        EXPECT_THAT(log.lines, IsEmpty());
    }
}

// Reading again never costs a value: a storage that refuses to be read keeps
// what was read before, a change not yet saved keeps its value, and a bad
// entry is told once however often it is read again.
TEST_F(WebPrefsTest, ReadingAgainKeepsWhatTheStorageCannotGive) {
    storage = {{"LayerSolitaire/RecordWins1_0", "i:5"}, {"LayerSolitaire/SelLevel", "i:twelve"}};
    CapturedLog log;
    WebPrefs prefs("LayerSolitaire", log);
    EXPECT_EQ(prefs.GetInt("RecordWins1_0"), 5);
    EXPECT_EQ(prefs.GetInt("SelLevel"), 0);
    refused = true;
    prefs.SetInt("SelSound", 1);
    prefs.Refresh();
    EXPECT_EQ(prefs.GetInt("RecordWins1_0"), 5);
    EXPECT_EQ(prefs.GetInt("SelSound"), 1);
    refused = false;
    storage["LayerSolitaire/SelSound"] = "i:0";
    prefs.Refresh();
    EXPECT_EQ(prefs.GetInt("SelSound"), 1);
    EXPECT_EQ(prefs.GetInt("SelLevel"), 0);
    EXPECT_EQ(log.lines.size(), 2u);  // the refused write and the bad entry
    prefs.SetInt("RecordRunMax1", 2);
    EXPECT_EQ(storage["LayerSolitaire/SelSound"], "i:1");
}

}  // namespace
}  // namespace platform::web
