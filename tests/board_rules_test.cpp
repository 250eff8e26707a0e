// The board: reading names, the match and covering rules, turns,
// penalties, the combo scoring played through real touches, and the end of
// the game.
#include <gtest/gtest.h>

#include <climits>

#include "board_fixture.h"
#include "make_cube_probe.h"

namespace board_test {
namespace {

// ---------------------------------------------------------------- names

TEST_F(BoardFixture, ReadsCardNames) {
    // A name holds a prefix, the card's code, its column and its row, each number one or two
    // digits long. Reading is all or nothing: "FR:44:5:" lacks only the row, yet its code and
    // column must come back as 0 too.
    struct Case {
        const char* name;
        int code, col, row;
    } cases[] = {
        {"FR:44:5:11", 44, 5, 11},
        {"FR:9:10:2", 9, 10, 2},
        {"FR:61:11:9", 61, 11, 9},
        {"FR:44:5:1", 44, 5, 1},
        {"FB:9:0:0", 9, 0, 0},
        // Malformed: nothing is read past the end, column and row read 0.
        {"F", 0, 0, 0},
        {"FR:", 0, 0, 0},
        {"FR:4x:", 0, 0, 0},
        {"FR:44:5:", 0, 0, 0},
        {"", 0, 0, 0},
        {"FR:x4:5:11", 0, 0, 0},
        {"FR:44::11", 0, 0, 0},
    };
    // GetTouchedIndexXY returns the code and leaves column and row behind in TouchLocXR and
    // TouchLocYR, so those two have to be checked before the next name is read.
    for (const Case& c : cases) {
        EXPECT_EQ(board->GetTouchedIndexXY(c.name), c.code) << c.name;
        EXPECT_EQ(Probe(board).TouchLocXR, c.col) << c.name;
        EXPECT_EQ(Probe(board).TouchLocYR, c.row) << c.name;
    }
    // GetTouchedIndexValue reads the code alone; a name that ends before any digit gives 0.
    EXPECT_EQ(board->GetTouchedIndexValue("FB:9:0:0"), 9);
    EXPECT_EQ(board->GetTouchedIndexValue("FB:49:0:0"), 49);
    EXPECT_EQ(board->GetTouchedIndexValue("FB:"), 0);
    EXPECT_EQ(board->GetTouchedIndexValue("F"), 0);
}

TEST_F(BoardFixture, MalformedAndUnknownNamesAreIgnored) {
    OpenBoard();
    Touch(NameOf(51));  // first turn, so a layout touch could play
    h->StepSeconds(0.6f);
    const int score = PlayScript::Scores;
    const int open = Probe(board).UnderOpenCount, back = Probe(board).UnderBackCount;
    const int amount = MakeCube::CardAmount, last = Probe(board).LastOpenCardValue;
    // The log and the sounds are counted as well, because an ignored name must leave no trace
    // there either, not just leave the score and the piles alone.
    const size_t lines = h->log().lines().size();
    const size_t plays = h->audio().plays.size();
    const std::string layoutName = NameOf(30);
    // Besides broken names the list holds near misses: "FR:99:99:99" has the right form but
    // belongs to no card, and the name of slot 30 with one character more or less must not be
    // taken for slot 30.
    for (const std::string& name :
         {std::string("F"), std::string("FR:"), std::string("FR:4x:"), std::string("FR:44:5:"),
          std::string(""), std::string("FX:1:0:0"), std::string("FR:99:99:99"),
          std::string("MoveTo5 11"), layoutName + "x", layoutName.substr(0, layoutName.size() - 1),
          std::string("FB:"), std::string("FB")}) {
        Touch(name);
    }
    // The message itself can also carry the wrong kind of argument, or none; both must be ignored
    // like an unknown name.
    h->engine().SendMessage(scripts, "SeledObject", platform::MessageArg{5});  // not a string
    h->engine().SendMessage(scripts, "SeledObject");
    EXPECT_EQ(PlayScript::Scores, score);
    EXPECT_EQ(Probe(board).UnderOpenCount, open);
    EXPECT_EQ(Probe(board).UnderBackCount, back);
    EXPECT_EQ(MakeCube::CardAmount, amount);
    EXPECT_EQ(Probe(board).LastOpenCardValue, last);
    EXPECT_EQ(h->log().lines().size(), lines);
    EXPECT_EQ(h->audio().plays.size(), plays);
}

// ---------------------------------------------------------------- match and covering

TEST_F(BoardFixture, MatchRule) {
    // Ranks match when they are one apart, and the king and the ace are neighbours in both
    // directions (13 with 1, 1 with 13). Equal ranks never match. Rank 0 stands for no card, so 0
    // with 1 fails although the two differ by one.
    struct Case {
        int open, candidate;
        bool match;
    } cases[] = {
        {13, 12, true}, {13, 1, true}, {13, 13, false}, {13, 2, false}, {1, 2, true},
        {1, 13, true},  {1, 1, false}, {5, 4, true},    {5, 6, true},   {5, 7, false},
        {7, 5, false},  {0, 1, false}, {0, 13, false},  {2, 0, false},  {12, 11, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board->CheckIsMatch(c.open, c.candidate), c.match)
            << c.open << " on " << c.candidate;
    }
}

// A card is covered when a card with a lower digit lies within one column and one row of it.
// Against the '5' at (5, 8), a '4' at (6, 9) covers, a '5' or '6' there does not, and a '3' at (7,
// 8) is two columns off and so does not touch it.
TEST_F(BoardFixture, CoveringByTouchingCardsOnHigherLayers) {
    Deal();
    struct Case {
        int x, y;
        char digit;
        bool up;
    } cases[] = {
        {6, 9, '4', false}, {4, 7, '4', false}, {6, 9, '5', true},  {6, 9, '6', true},
        {7, 8, '3', true},  {4, 8, '4', false}, {6, 8, '4', false}, {6, 7, '4', false},
        {5, 9, '4', false}, {5, 7, '4', false}, {4, 9, '0', false}, {5, 10, '3', true},
    };
    for (const Case& c : cases) {
        // The table is emptied for each case so that just two cards lie in it. An empty cell is
        // the byte 0, which is not the character '0': that one is a layer, and it covers in the
        // case at (4, 9).
        std::memset(Probe(board).LocTab, 0, sizeof Probe(board).LocTab);
        Probe(board).LocTab[5][8] = '5';
        Probe(board).LocTab[c.x][c.y] = c.digit;
        EXPECT_EQ(board->CheckOneIsUp(5, 8), c.up) << c.digit << " at " << c.x << "," << c.y;
    }
}

// ---------------------------------------------------------------- turns

TEST_F(BoardFixture, LayoutTouchBeforeTheFirstTurnDoesNothing) {
    // Slot 30 is uncovered, so covering cannot be what stops it; there is simply no open card yet
    // for it to match.
    OpenBoard();
    const int amount = MakeCube::CardAmount;
    Touch(NameOf(30));  // a '3': uncovered
    EXPECT_EQ(MakeCube::CardAmount, amount);
    EXPECT_EQ(Probe(board).UnderOpenCount, 0);
    EXPECT_EQ(PlayScript::Scores, 0);
    EXPECT_EQ(Probe(board).childCubeCardStatus[30], MakeCube::CardStatusLayout);
}

TEST_F(BoardFixture, FirstTurnTurnsTheTopCardWhicheverBackCardIsTouched) {
    OpenBoard();
    // The code is read before the touch, to be compared with the open card afterwards.
    const int topCode = Probe(board).childCubeCardValue[51];
    Touch(NameOf(31));  // the bottom card of the back pile
    EXPECT_EQ(Probe(board).UnderBackCount, 20);
    EXPECT_EQ(Probe(board).UnderOpenCount, 1);
    EXPECT_EQ(Probe(board).CheckNotPairOpenCount, 1);
    EXPECT_EQ(Probe(board).CheckNotPairOpenMax, 20);
    EXPECT_EQ(PlayScript::Scores, 0);  // MatchHintVal was -1: no penalty
    EXPECT_EQ(Probe(board).LastOpenCardValue, topCode);
    EXPECT_TRUE(Probe(board).LastOpenCardFlag);
    EXPECT_EQ(Probe(board).LastOpenCardIndex, 51);
    EXPECT_EQ(Probe(board).childCubeCardStatus[51], MakeCube::CardStatusOpen);
    EXPECT_EQ(Probe(board).childCubeCardStack[51], -1);  // -UnderOpenCount after the count rose
    EXPECT_FLOAT_EQ(Probe(board).BusyTime, 0.1f);
    EXPECT_FLOAT_EQ(Probe(board).ResortBackCardTime, 0.01f);
    ASSERT_FALSE(h->audio().plays.empty());
    EXPECT_EQ(h->audio().plays.back().clip, "OpenCard");
    EXPECT_FLOAT_EQ(h->audio().plays.back().volume, 1.0f);
    EXPECT_TRUE(platform::Alive(Probe(board).SelParticleObject));
    EXPECT_TRUE(
        h->log().Contains("UnderBackCount  20 " + std::to_string(Probe(board).MatchHintVal)));
    // UnderBackCount is a running count kept beside the statuses; counting the statuses shows that
    // the two still agree.
    EXPECT_EQ(CountStatus(MakeCube::CardStatusBack), 20);
    const int pairs = board->CaleBackEnPairCount();
    EXPECT_EQ(CountLog("CaleBackEnPairCount " + std::to_string(pairs)), 2);
}

TEST_F(BoardFixture, TurningTwiceWithoutAPlaySendsTheFirstCardBack) {
    OpenBoard();
    Touch(NameOf(51));
    Touch(NameOf(50));  // BusyTime 0.1: ignored
    EXPECT_EQ(Probe(board).UnderOpenCount, 1);
    h->StepSeconds(0.5f);
    Touch(NameOf(50));
    // The count stays at 20 because this turn takes slot 50 off the pile and puts slot 51 back on
    // it.
    EXPECT_EQ(Probe(board).UnderBackCount, 20);
    EXPECT_EQ(Probe(board).UnderOpenCount, 1);
    EXPECT_EQ(Probe(board).childCubeCardStatus[51], MakeCube::CardStatusBack);
    // Re-laying orders the back pile by key, lowest at the bottom. The key -1 lies below the keys
    // from 0 up that a laid pile has, so the returned card goes underneath and is turned again
    // last.
    EXPECT_EQ(Probe(board).childCubeCardStack[51], -1);
    EXPECT_EQ(Probe(board).ReturnToBackIndex, -2);
    EXPECT_EQ(Probe(board).childCubeCardStatus[50], MakeCube::CardStatusOpen);
    EXPECT_EQ(Probe(board).LastOpenCardIndex, 50);
    EXPECT_EQ(Probe(board).LastOpenCardValue, Probe(board).childCubeCardValue[50]);
    // The lock of 0.31 s runs just past the 0.3 s wait for the re-laying, so the next turn cannot
    // come while the returned card still has its temporary key.
    EXPECT_FLOAT_EQ(Probe(board).BusyTime, 0.31f);
    EXPECT_FLOAT_EQ(Probe(board).ResortBackCardTime, 0.3f);
    h->StepSeconds(0.6f);
    // Re-laid: the returned card is the bottom card at the pile's place.
    EXPECT_EQ(Probe(board).childCubeCardStack[51], 0);
    ExpectVecNear(Probe(board).childCubeCardobj[51]->Position(), BackPlace() + Vec3{0, -0.5f, 0});
    ExpectAnglesNear(Probe(board).childCubeCardobj[51]->Euler(), {270, 180, 0});
    // Slot 50 is open and slot 51 lies at the bottom, which leaves slot 49 on top.
    EXPECT_EQ(board->FindBackTopCard(), 49);
    EXPECT_EQ(CountStatus(MakeCube::CardStatusBack), 20);
}

TEST_F(BoardFixture, BackTouchOnAFaceUpCardIsIgnored) {
    OpenBoard();
    Touch(NameOf(51));
    h->StepSeconds(0.5f);  // the turn-over is over: slot 51 lies face up, still "FB:"
    // The prefix does not change when a card is turned, so the name alone cannot tell a face-up
    // card from one in the back pile; its status has to.
    ASSERT_EQ(NameOf(51).substr(0, 3), "FB:");
    const size_t plays = h->audio().plays.size();
    Touch(NameOf(51));
    EXPECT_EQ(Probe(board).UnderOpenCount, 1);
    EXPECT_EQ(Probe(board).childCubeCardStatus[51], MakeCube::CardStatusOpen);
    EXPECT_EQ(h->audio().plays.size(), plays);
}

// The score before a turn, whether a layout card could have been played instead, and the score
// after it.
struct PenaltyCase {
    int before;
    bool playable;
    int after;
};

class BoardPenalty : public BoardFixture, public ::testing::WithParamInterface<PenaltyCase> {};

TEST_P(BoardPenalty, TurningWhileACardIsPlayableCosts50NotBelow0) {
    const PenaltyCase c = GetParam();
    OpenBoard();
    // Open 10; the layout card is a 9 (playable) or a 7 (not).
    Rig({{6, 6, 5, c.playable ? 9 : 7}}, {20, 21, 22}, 10);
    EXPECT_EQ(Probe(board).MatchHintVal >= 0, c.playable);
    PlayScript::Scores = c.before;
    Touch(NameOf(51));
    EXPECT_EQ(PlayScript::Scores, c.after);
    // Turning away from a playable card is not a barren turn: the count that leads to a loss stays
    // at 0 and the price is paid in points. With nothing playable the turn is free but counts.
    EXPECT_EQ(Probe(board).CheckNotPairOpenCount, c.playable ? 0 : 1);
}

// 50 is the highest score that the penalty takes to exactly 0, and 51 the lowest that leaves
// something; 40 would go negative without the floor.
INSTANTIATE_TEST_SUITE_P(Scores, BoardPenalty,
                         ::testing::Values(PenaltyCase{40, true, 0}, PenaltyCase{50, true, 0},
                                           PenaltyCase{51, true, 1}, PenaltyCase{500, true, 450},
                                           PenaltyCase{40, false, 40}, PenaltyCase{0, true, 0}));

// ---------------------------------------------------------------- plays

TEST_F(BoardFixture, WrongOrCoveredCardsCostNothing) {
    OpenBoard();
    // Open 10: the 9 at (5, 8) is covered by the 4-layer 11 at (6, 9); the 7 does not match.
    Rig({{5, 8, 5, 9}, {6, 9, 4, 11}, {2, 4, 5, 7}}, {20}, 10);
    // A running combo is set up by hand so that the two refusals can be told apart: a covered card
    // leaves the count at 3, a wrong rank sets it to 0.
    Probe(board).CardSeledRepeatCount = 3;
    Probe(board).CardSeledRepeatTime = 1.0f;
    Touch("FR:9:5:8");  // covered: ignored altogether
    EXPECT_EQ(Probe(board).CardSeledRepeatCount, 3);
    Touch("FR:7:2:4");  // wrong rank: the combo ends, nothing else
    EXPECT_EQ(Probe(board).CardSeledRepeatCount, 0);
    EXPECT_FLOAT_EQ(Probe(board).CardSeledRepeatTime, 0.0f);
    EXPECT_EQ(PlayScript::Scores, 0);
    EXPECT_EQ(MakeCube::CardAmount, 3);
    EXPECT_TRUE(h->audio().plays.empty() || h->audio().plays.back().clip == "OpenCard");
    EXPECT_FALSE(platform::Alive(Probe(board).SelParticleObject));
    // The 11 on top is playable on 10 and uncovers the 9.
    Touch("FR:11:6:9");
    EXPECT_EQ(MakeCube::CardAmount, 2);
    // Covering is read from LocTab, so the played card's cell has to be cleared before the 9
    // beneath can count as uncovered.
    EXPECT_EQ(Probe(board).LocTab[6][9], 0);
    EXPECT_FLOAT_EQ(Probe(board).childCubeCardFlipTime[0], 0.5f);  // the 9 starts to flip
    EXPECT_EQ(NameOf(1), "MoveTo6 9");
    Touch("FR:11:6:9");  // the played card's old name is no card any more
    EXPECT_EQ(MakeCube::CardAmount, 2);
}

// The combo example of the rules, played through real touches: a turn, then eight
// plays with chosen gaps, scoring 10, 200, 150, 160, 150, 480, 700, 2400.
TEST_F(BoardFixture, ComboScoringThroughRealTouches) {
    OpenBoard();
    // The layout climbs from 2 to 9, so each play makes the next one possible once the ace is
    // open. The jack is left over to keep the eighth play from winning the game.
    Rig({{1, 4, 5, 2},
         {3, 4, 5, 3},
         {5, 4, 5, 4},
         {7, 4, 5, 5},
         {9, 4, 5, 6},
         {11, 4, 5, 7},
         {1, 8, 5, 8},
         {3, 8, 5, 9},
         {5, 8, 5, 11}},
        {20, 1}, 13);
    // Neither the 2 nor any other card fits the open king, so the turn costs nothing and the
    // scoring starts from 0.
    ASSERT_EQ(Probe(board).MatchHintVal, -1);
    Touch("FB:20:0:0");  // any back-pile card turns the top one, the ace
    ASSERT_EQ(Probe(board).LastOpenCardValue, 1);
    h->audio().plays.clear();

    // The "ret" value is the base of a play, before the combo length counts. Up to play 5 the
    // points are base times length, as in 50 x 3 = 150; from play 6 on they are higher, 40 at
    // length 6 giving 480. The longest gap, 39 frames or 0.65 s, stays within the 1.2 s window, so
    // the combo never breaks.
    struct Play {
        int framesBefore;  // frames of 1/60 s since the previous touch
        int code, col, row;
        int points;
        const char* retLine;
    } plays[] = {
        {0, 2, 1, 4, 10, "ret   10"},   {15, 3, 3, 4, 200, "ret   100"},
        {21, 4, 5, 4, 150, "ret   50"}, {30, 5, 7, 4, 160, "ret   40"},
        {39, 6, 9, 4, 150, "ret   30"}, {39, 7, 11, 4, 480, "ret   40"},
        {39, 8, 1, 8, 700, "ret   50"}, {39, 9, 3, 8, 2400, "ret   60"},
    };
    // Pop-ups start with the third play, so play n uses entry n - 3 here and in the columns below.
    const char* popups[] = {"pb_combox3", "pb_combox4", "pb_combox5",
                            "pb_perfect", "pb_perfect", "pb_perfect"};
    const int popupColumn[] = {4, 7, 4, 7, 4, 7};
    int n = 0;
    for (const Play& p : plays) {
        h->Step(p.framesBefore);
        // The touch changes score, open card and window, so all three are read before it; the log
        // line checked below shows the open card and window as they were then.
        const int before = PlayScript::Scores;
        const int openBefore = Probe(board).LastOpenCardValue;
        const float windowBefore = Probe(board).CardSeledRepeatTime;
        // Without this the line of an earlier play could pass for this one: plays 4 and 6 both log
        // "ret   40".
        h->log().Clear();
        Touch("FR:" + std::to_string(p.code) + ":" + std::to_string(p.col) + ":" +
              std::to_string(p.row));
        ++n;
        EXPECT_EQ(Probe(board).CardSeledRepeatCount, n);
        EXPECT_EQ(PlayScript::Scores - before, p.points) << "play " << n;
        EXPECT_TRUE(h->log().Contains(p.retLine)) << "play " << n;
        EXPECT_TRUE(h->log().Contains("LastOpenCardValue  " + std::to_string(openBefore) + " " +
                                      platform::LogFloat(windowBefore)));
        if (n == 1) {
            EXPECT_TRUE(h->log().Contains("LastOpenCardValue  1 0"));
        }
        EXPECT_EQ(Probe(board).LastOpenCardValue, p.code);
        EXPECT_FLOAT_EQ(Probe(board).CardSeledRepeatTime, 1.2f);
        if (n >= 3) {
            // The combo pop-up of this length, just made.
            int slot = -1;
            // No frame has been stepped since the touch, so the new pop-up still has its full 2.0
            // s, while older ones have begun to run down. That makes the exact comparison work.
            for (int i = 0; i < 50; ++i)
                if (Probe(board).SpecObjectExist[i] && Probe(board).SpecObjectTime[i] == 2.0f)
                    slot = i;
            ASSERT_GE(slot, 0);
            EXPECT_EQ(Probe(board).SpecObjectObj[slot]->name(),
                      std::string(popups[n - 3]) + "(Clone)");
            ExpectVecNear(
                Probe(board).SpecObjectObj[slot]->Position(),
                {board->CaleLocPointX1(popupColumn[n - 3]), 150.0f, board->CaleLocPointY1(10)});
        }
    }
    EXPECT_EQ(PlayScript::Scores, 10 + 200 + 150 + 160 + 150 + 480 + 700 + 2400);
    EXPECT_EQ(Plays("Good"), 6);  // plays 3 to 8
    for (const auto& p : h->audio().plays) {
        if (p.clip == "Good") {
            EXPECT_FLOAT_EQ(p.volume, 0.3f);
        }
    }
    EXPECT_EQ(MakeCube::CardAmount, 1);
    EXPECT_EQ(Probe(board).RunStep, 1003);  // the jack cannot follow the 9, but the back pile can
}

TEST_F(BoardFixture, APlayAfterThe12SecondComboWindowStartsANewCombo) {
    OpenBoard();
    Rig({{2, 4, 5, 9}, {6, 4, 5, 8}, {10, 4, 5, 7}}, {20}, 10);
    Touch("FR:9:2:4");
    EXPECT_EQ(PlayScript::Scores, 10);
    // 15 frames are 0.25 s, the same gap that earns 200 for a second play in the test above.
    h->Step(15);
    Touch("FR:8:6:4");
    EXPECT_EQ(PlayScript::Scores, 10 + 200);
    h->Step(78);  // 1.3 s: the window closed at 1.2 s and the combo ended
    EXPECT_EQ(Probe(board).CardSeledRepeatCount, 0);
    Touch("FR:7:10:4");
    EXPECT_EQ(Probe(board).CardSeledRepeatCount, 1);
    EXPECT_EQ(PlayScript::Scores, 10 + 200 + 10);
}

// A score already at the most a game can reach (25,000,000) stays there
// instead of running past the int.
TEST_F(BoardFixture, TheScoreStopsAtTheMostAGameCanReach) {
    // The first play of a combo is worth 10, so 24,999,995 would become 25,000,005 and is cut to
    // the limit. INT_MAX - 5 plus 10 does not fit an int, so the limit has to be applied without
    // forming that sum.
    const struct {
        int before, after;
    } cases[] = {{0, 10}, {24999995, 25000000}, {25000000, 25000000}, {INT_MAX - 5, 25000000}};
    for (const auto& c : cases) {
        OpenBoard();
        // The 8 stays in the layout so that playing the 9 does not also win the game.
        Rig({{2, 4, 5, 9}, {6, 4, 5, 8}}, {20}, 10);
        PlayScript::Scores = c.before;
        Touch("FR:9:2:4");
        EXPECT_EQ(PlayScript::Scores, c.after) << c.before;
    }
}

// ---------------------------------------------------------------- end of the game

TEST_F(BoardFixture, LastLayoutCardWinsEvenWithTheBackPileEmpty) {
    OpenBoard();
    // After this play there is no card to match and none to turn, which would also fit a loss; the
    // empty layout has to be looked at first.
    Rig({{6, 6, 5, 2}}, {}, 1);
    EXPECT_EQ(Probe(board).UnderBackCount, 0);
    Touch("FR:2:6:6");
    EXPECT_EQ(MakeCube::CardAmount, 0);
    EXPECT_EQ(Probe(board).RunStep, 11000);
    EXPECT_FALSE(h->log().Contains("1111111111111 "));
    // The win is reported 0.5 s after the play, and the lock outlasts that by a hair.
    EXPECT_FLOAT_EQ(Probe(board).BusyTime, 0.51f);
}

TEST_F(BoardFixture, NoTouchChangesAWonGameBeforeItIsReported) {
    OpenBoard();
    Rig({{6, 6, 5, 2}}, {20}, 1);
    Touch("FR:2:6:6");
    ASSERT_EQ(Probe(board).RunStep, 11000);
    // The back-pile lock has run out (as after a long frame): turning the last
    // back card with nothing to play would read as a loss.
    Probe(board).BusyTime = 0.0f;
    Touch("FB:20:0:0");
    EXPECT_EQ(Probe(board).RunStep, 11000);
    EXPECT_EQ(Probe(board).UnderBackCount, 1);
    // The refused touch must not disturb the timeline either: the win is still reported.
    h->StepSeconds(1.0f);
    EXPECT_EQ(PlayScript::FinalFlag, 2);
}

TEST_F(BoardFixture, APlayThatLeavesNoMoveLoses) {
    OpenBoard();
    Rig({{3, 6, 5, 2}, {9, 6, 5, 10}}, {}, 1);
    Touch("FR:2:6:3");  // column 6, row 3: no card there
    EXPECT_EQ(MakeCube::CardAmount, 2);
    // The 2 goes onto the ace. The 10 left over does not fit a 2 and the back pile is empty, so
    // the same touch that plays the card also ends the game.
    Touch("FR:2:3:6");
    EXPECT_EQ(MakeCube::CardAmount, 1);
    EXPECT_EQ(Probe(board).MatchHintVal, -1);
    EXPECT_EQ(Probe(board).RunStep, 10000);
    EXPECT_TRUE(h->log().Contains("1111111111111 "));
    // The game is over for the rules: no touch changes it any more.
    Touch("FR:10:9:6");
    EXPECT_EQ(MakeCube::CardAmount, 1);
}

TEST_F(BoardFixture, TurningTheLastBackCardWithoutAMatchLoses) {
    OpenBoard();
    // The turned 3 replaces the open 10; the 7 fits neither, and no back card is left.
    Rig({{6, 6, 5, 7}}, {3}, 10);
    Touch("FB:3:0:0");
    EXPECT_EQ(Probe(board).UnderBackCount, 0);
    EXPECT_EQ(Probe(board).RunStep, 10000);
    EXPECT_TRUE(h->log().Contains("UnderBackCount  0 -1"));
    // A loss by a turn logs this line, a loss by a play the row of ones checked in the test
    // before.
    EXPECT_TRUE(h->log().Contains("00000000000000000 "));
}

TEST_F(BoardFixture, TheKPlus3rdBarrenTurnInARowLoses) {
    OpenBoard();
    // Back pile of 3 after a play (open 10), nothing playable, no turned card matches the 7.
    Rig({{6, 6, 5, 7}}, {1, 2, 3}, 10);
    // K is the back pile left after the first turn, here 2, so the fifth barren turn is the losing
    // one. Later turns send the previous open card back, which keeps the pile at 2.
    for (int turn = 1; turn <= 5; ++turn) {
        Touch(NameOf(board->FindBackTopCard()));
        EXPECT_EQ(Probe(board).CheckNotPairOpenCount, turn);
        EXPECT_EQ(Probe(board).UnderBackCount, 2) << turn;  // shrinks only on the first turn
        EXPECT_EQ(Probe(board).CheckNotPairOpenMax, 2);
        EXPECT_EQ(Probe(board).RunStep, turn < 5 ? 1003 : 10000) << turn;
        // What the panel tells: the turns still to make, the last of them losing.
        EXPECT_EQ(board->TurnsBeforeLoss(), turn < 5 ? 5 - turn : -1) << turn;
        // 0.4 s outlasts the 0.31 s lock of a turn, so the next touch counts. After the fifth turn
        // the same wait lets the loss be reported, which the last check needs.
        h->StepSeconds(0.4f);
    }
    EXPECT_EQ(PlayScript::FinalFlag, 1);
}

// ---------------------------------------------------------------- re-laying

TEST_F(BoardFixture, ReLayingTheBackPile) {
    OpenBoard();
    // All cards leave their piles first, so that only the three set up below are laid out.
    for (int s = 0; s < 52; ++s) Probe(board).childCubeCardStatus[s] = 0;
    const int slots[3] = {4, 9, 20};
    // The keys have gaps, one is negative, and they do not follow the slot order; re-laying sorts
    // by them and then replaces them with 0, 1, 2.
    const int keys[3] = {5, -1, 3};
    for (int i = 0; i < 3; ++i) {
        Probe(board).childCubeCardStatus[slots[i]] = MakeCube::CardStatusBack;
        Probe(board).childCubeCardStack[slots[i]] = keys[i];
    }
    board->ResortBackCard();
    // -1 at b = 0, 3 at b = 1, 5 at b = 2.
    const int b[3] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        const SceneObject* card = Probe(board).childCubeCardobj[slots[i]].get();
        EXPECT_EQ(Probe(board).childCubeCardStack[slots[i]], b[i]);
        // Each place up the pile moves a card 4 to the side and 0.5 up, starting 0.5 below the
        // pile's place: the card at b = 2 lies 8 across and 0.5 above it.
        ExpectVecNear(card->Position(), BackPlace() + Vec3{4.0f * b[i], 0.5f * b[i] - 0.5f, 0});
        ExpectAnglesNear(card->Euler(), {270, 180, 0});
    }
}

TEST_F(BoardFixture, ReLayingTheOpenPile) {
    OpenBoard();
    for (int s = 0; s < 52; ++s) Probe(board).childCubeCardStatus[s] = 0;
    const int slots[3] = {7, 3, 40};
    // The open pile runs the other way from the back pile: a turned card gets minus the pile's
    // count as its key, so a newer card has a lower key, and the lowest key lies on top.
    const int keys[3] = {-4, 0, 1};
    for (int i = 0; i < 3; ++i) {
        Probe(board).childCubeCardStatus[slots[i]] = MakeCube::CardStatusOpen;
        Probe(board).childCubeCardStack[slots[i]] = keys[i];
    }
    board->ResortUnderOpenCard();
    // The top card lies 1 below the pile's place and each one under it 0.5 lower; there is no
    // sideways fan, so height alone keeps the cards apart.
    const float heights[3] = {-1.0f, -1.5f, -2.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Probe(board).childCubeCardStack[slots[i]], i);
        ExpectVecNear(Probe(board).childCubeCardobj[slots[i]]->Position(),
                      OpenPlace() + Vec3{0, heights[i], 0});
    }
}

}  // namespace
}  // namespace board_test
