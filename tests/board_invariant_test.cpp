// The board under random play: a few hundred games on random levels with
// random touches (on any card, at any time, malformed names too) and random
// frame times, the board's invariants checked after every frame.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "board_fixture.h"
#include "make_cube_probe.h"

namespace board_test {
namespace {

// Returns "" when the board keeps its invariants, else what broke.
std::string CheckInvariants(const MakeCube& b) {
    // The status of each slot is the reference here. The cards counted per pile are compared below
    // with the board's own counters, which therefore have to change together with the statuses.
    int layout = 0, back = 0, open = 0;
    std::set<std::pair<int, int>> layoutCells;
    for (int s = 0; s < 52; ++s) {
        const int st = Probe(b).childCubeCardStatus[s];
        const SceneObject* card = Probe(b).childCubeCardobj[s].get();
        if (!platform::Alive(card)) return "slot " + std::to_string(s) + " has no card";
        const std::string& name = card->name();
        if (st == MakeCube::CardStatusLayout) {
            ++layout;
            layoutCells.insert({Probe(b).childCubeCardLoc[s][0], Probe(b).childCubeCardLoc[s][1]});
            if (name.rfind("FR:", 0) != 0) return "layout card named " + name;
            // This is checked in one direction: a covered card needs an x angle of 180 or more,
            // while nothing is asked of an uncovered one, which may be in the middle of its turn.
            if (!b.CheckOneIsUp(Probe(b).childCubeCardLoc[s][0], Probe(b).childCubeCardLoc[s][1]) &&
                card->Euler().x < 180.0f)
                return "covered card " + name + " not face down";
        } else if (st == MakeCube::CardStatusBack) {
            ++back;
            if (name.rfind("FB:", 0) != 0) return "back-pile card named " + name;
            if (card->Euler().x < 180.0f) return "back-pile card " + name + " not face down";
        } else if (st == MakeCube::CardStatusOpen) {
            ++open;
            if (name.rfind("FB:", 0) != 0 && name.rfind("MoveTo", 0) != 0)
                return "open-pile card named " + name;
        } else {
            return "slot " + std::to_string(s) + " in no pile";
        }
    }
    if (MakeCube::CardAmount != layout)
        return "CardAmount " + std::to_string(MakeCube::CardAmount) + " vs " +
               std::to_string(layout) + " layout cards";
    if (Probe(b).UnderBackCount != back) return "UnderBackCount vs back-pile cards";
    if (Probe(b).UnderOpenCount != open) return "UnderOpenCount vs open-pile cards";
    if (MakeCube::CardAmount + Probe(b).UnderBackCount + Probe(b).UnderOpenCount != 52)
        return "sum not 52";
    std::set<std::pair<int, int>> digitCells;
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 30; ++y) {
            // A cell holds its layer as a digit character, 48 + layer, so layer 5 is stored as 53.
            // 0 marks an empty cell.
            const int v = Probe(b).LocTab[x][y];
            if (v >= 48 && v <= 57)
                digitCells.insert({x, y});
            else if (v != 0)
                return "LocTab holds " + std::to_string(v);
        }
    // Comparing the sets catches both errors: a digit left behind by a played card and a layout
    // card whose cell was cleared.
    if (digitCells != layoutCells) return "LocTab cells differ from the layout cards' cells";
    if (PlayScript::Scores < 0) return "negative score";
    // FinalFlag is 2 for a win and 1 for a loss. Either must agree with whether layout cards
    // remain.
    if (Probe(b).FinalFlag == 2 && MakeCube::CardAmount != 0) return "won with cards left";
    if (Probe(b).FinalFlag == 1 && MakeCube::CardAmount == 0) return "lost with the layout cleared";
    if (Probe(b).FinalFlag != PlayScript::FinalFlag) return "FinalFlag not mirrored";
    return "";
}

// Cut-off names, a non-numeric field, an unknown prefix, an empty string and a well-formed name
// with numbers out of range. None of them may disturb the invariants.
const char* const kMalformed[] = {"F",  "FR:",         "FR:4x:",     "FR:44:5:", "",
                                  "FB", "FR:99:99:99", "MoveTo5 11", "Scripts",  "FX:1:0:0"};

TEST(BoardInvariants, RandomGamesKeepEveryCardInExactlyOnePlace) {
    // One generator with a fixed seed serves all the games, so adding or removing a single draw
    // changes everything that follows it.
    std::mt19937 rng(20261222);
    auto uniform = [&rng](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    auto chance = [&](float p) { return uniform(0.0f, 1.0f) < p; };
    int wins = 0, losses = 0, unfinished = 0, plays = 0;
    const int kGames = 300;
    for (int game = 0; game < kGames; ++game) {
        HarnessOptions o;
        o.seed = static_cast<uint64_t>(game) + 1;
        o.clockMillis = 1798000000000 + static_cast<int64_t>(rng() % 1000);
        o.width = chance(0.5f) ? 1080 : 1536;
        o.height = o.width == 1080 ? 1920 : 2048;
        Harness h(o);
        // These statics are set after the harness is built, because a fresh harness resets them.
        PlayScript::SelSound = chance(0.5f);
        MenuScript::SelLevel = static_cast<int>(rng() % 180);
        RegisterBoardTestScene(h.engine());
        h.engine().LoadSceneNow("BoardTest");
        SceneObject* scripts = h.Find("Scripts");
        MakeCube& b = *scripts->GetComponent<MakeCube>();
        h.engine().SendMessage(scripts, "MakeStart1");
        auto touch = [&](const std::string& name) {
            h.engine().SendMessage(scripts, "SeledObject", platform::MessageArg{name});
        };
        // A greedy player half the time, a random one otherwise.
        const float aim = uniform(0.2f, 0.9f);
        // -1 while the game runs. At the end it becomes 90 and counts down to 0, so frames and
        // touches go on for a while on a finished board.
        int endFrames = -1;
        std::string broke;
        for (int frame = 0; frame < 6000 && endFrames != 0 && broke.empty(); ++frame) {
            const float r = uniform(0.0f, 1.0f);
            // 1% of the frames last a full second, 4% half a millisecond and the rest 5 to 60 ms,
            // so timers are both overshot and barely moved.
            const float dt = r < 0.01f ? 1.0f : r < 0.05f ? 0.0005f : uniform(0.005f, 0.06f);
            h.StepWith(dt);
            broke = CheckInvariants(b);
            if (!broke.empty()) break;
            if (Probe(b).FinalFlag != 0 && endFrames < 0) endFrames = 90;
            if (endFrames > 0) --endFrames;
            const int touches = chance(0.35f) ? 1 + static_cast<int>(rng() % 3) : 0;
            for (int t = 0; t < touches; ++t) {
                // With aim 0.5, 50% of the touches go to the hinted card, 20% to the top of the
                // back pile, 27% to a random card and 3% to a malformed name. Without a hint the
                // first share falls to the back pile, and from aim 0.8 up the last two kinds do
                // not occur.
                const float kind = uniform(0.0f, 1.0f);
                if (kind < aim && Probe(b).MatchHintVal >= 0) {
                    const std::string name = "FR:" + std::to_string(Probe(b).MatchHintVal) + ":" +
                                             std::to_string(Probe(b).MatchHintLocX) + ":" +
                                             std::to_string(Probe(b).MatchHintLocY);
                    const int before = MakeCube::CardAmount;
                    touch(name);
                    // A play is counted when the layout shrinks. Random touches that happen to
                    // play a card are not included.
                    plays += MakeCube::CardAmount < before;
                } else if (kind < aim + 0.2f) {
                    const int top = b.FindBackTopCard();
                    if (top >= 0) touch(Probe(b).childCubeCardobj[top]->name());
                } else if (kind < 0.97f) {
                    touch(Probe(b).childCubeCardobj[rng() % 52]->name());
                } else {
                    touch(kMalformed[rng() % (sizeof kMalformed / sizeof kMalformed[0])]);
                }
                broke = CheckInvariants(b);
                // This leaves only the touch loop; the frame loop then stops on its own condition
                // because `broke` is set.
                if (!broke.empty()) break;
            }
        }
        ASSERT_EQ(broke, "") << "game " << game << " level " << MenuScript::SelLevel;
        if (Probe(b).FinalFlag == 2)
            ++wins;
        else if (Probe(b).FinalFlag == 1)
            ++losses;
        else
            ++unfinished;
    }
    std::printf("random games: %d won, %d lost, %d unfinished, %d plays\n", wins, losses,
                unfinished, plays);
    // These floors show that the games really were played: invariants that hold on an idle board
    // would prove little. For 300 games more than 1500 hinted plays are required.
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
    EXPECT_GT(plays, kGames * 5);
}

}  // namespace
}  // namespace board_test
