// The board: the three card animations and the RunStep timelines of
// the end of a game.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "make_cube_probe.h"

namespace board_test {
namespace {

int PlayFrame(Harness& h, const std::string& clip, int nth = 0) {
    int seen = 0;
    for (const auto& p : h.audio().plays) {
        if (p.clip != clip) continue;
        if (seen++ == nth) return static_cast<int>(p.frame);
    }
    return -1;
}

TEST_F(BoardFixture, DealCardLandsExactlyOnItsTargetEvenAfterAOneSecondStall) {
    Deal();
    const Vec3 spot6 = Probe(board).childCubeCardobj[6]->Position();
    h->StepWith(1.0f);
    for (int s : {0, 5}) {
        EXPECT_EQ(Probe(board).childCubeCardobj[s]->Position(), Probe(board).childCubeCardNewPos[s])
            << s;
        ExpectAnglesNear(Probe(board).childCubeCardobj[s]->Euler(), {270, 180, 0});
        EXPECT_LT(Probe(board).childCubeCardMoveTime[s], 0.0f);
    }
    // Slot 6 still waits (0.1 s of its delay left).
    ExpectVecNear(Probe(board).childCubeCardobj[6]->Position(), spot6);
    // The deal sound of slot 0 played in that same frame.
    EXPECT_EQ(PlayFrame(*h, "OpenCard"), 0);
}

TEST_F(BoardFixture, DealSlideWaitsThenTravelsAndLands) {
    Deal();
    const Vec3 spot = Probe(board).childCubeCardobj[0]->Position();
    h->Step(30);  // 0.5 s: the delay is over, the 0.75 s slide waits 0.25 s
    EXPECT_EQ(Plays("OpenCard"), 1);
    h->Step(14);
    ExpectVecNear(Probe(board).childCubeCardobj[0]->Position(), spot);
    h->Step(2);
    EXPECT_GT(glm::length(Probe(board).childCubeCardobj[0]->Position() - spot), 1.0f);
    h->Step(31);  // 1.28 s in all
    EXPECT_EQ(Probe(board).childCubeCardobj[0]->Position(), Probe(board).childCubeCardNewPos[0]);
    // Back-pile cards spin about their own z while they slide and land face down.
    h->StepSeconds(6.0f);
    for (int s = 31; s < 52; ++s) {
        EXPECT_EQ(Probe(board).childCubeCardobj[s]->Position(),
                  Probe(board).childCubeCardNewPos[s]);
        ExpectAnglesNear(Probe(board).childCubeCardobj[s]->Euler(), {270, 180, 0});
    }
}

TEST_F(BoardFixture, FaceDownCardFlipsThrough360ToFaceUp) {
    OpenBoard();
    const int s = 30;  // a '3' of level 0: uncovered, face down
    ASSERT_FLOAT_EQ(Probe(board).childCubeCardFlipTime[s], 0.5f);
    ExpectAnglesNear(Probe(board).childCubeCardobj[s]->Euler(), {270, 180, 0});
    std::vector<float> xs;
    for (int f = 0; f < 40 && Probe(board).childCubeCardFlipTime[s] > 0.0f; ++f) {
        h->Step();
        xs.push_back(Probe(board).childCubeCardobj[s]->Euler().x);
    }
    size_t firstLow = 0;
    while (firstLow < xs.size() && xs[firstLow] > 180.0f) {
        EXPECT_GT(xs[firstLow], 270.0f);
        EXPECT_LT(xs[firstLow], 360.0f);
        if (firstLow > 0) {
            EXPECT_GT(xs[firstLow], xs[firstLow - 1]);
        }
        ++firstLow;
    }
    ASSERT_LT(firstLow + 1, xs.size());
    EXPECT_NEAR(firstLow / 60.0, 90.0 / 350.0, 1.5 / 60.0);  // about 0.26 s
    EXPECT_GE(xs[firstLow], 0.0f);
    EXPECT_LE(xs[firstLow], 90.0f);
    EXPECT_NEAR(xs[firstLow + 1], 90.0f, 0.05f);  // set face up in the next frame
    ExpectAnglesNear(Probe(board).childCubeCardobj[s]->Euler(), {90, 180, 0});
    // A flip of a card already face up sets it face up at once and runs down harmlessly.
    Probe(board).childCubeCardFlipTime[s] = 0.5f;
    h->Step();
    ExpectAnglesNear(Probe(board).childCubeCardobj[s]->Euler(), {90, 180, 0});
    EXPECT_GT(Probe(board).childCubeCardFlipTime[s], 0.0f);
    h->StepSeconds(0.6f);
    ExpectAnglesNear(Probe(board).childCubeCardobj[s]->Euler(), {90, 180, 0});
}

TEST_F(BoardFixture, TurnOverEndsFaceUpOnTheOpenPile) {
    OpenBoard();
    Touch(NameOf(51));
    SceneObject* card = Probe(board).childCubeCardobj[51].get();
    ExpectAnglesNear(card->Euler(), {270, 0, 0});
    bool sawSpin = false;
    for (int f = 0; f < 21; ++f) {  // 0.35 s
        h->Step();
        const float x = card->Euler().x;
        if (x > 270.0f && x < 360.0f) sawSpin = true;
    }
    EXPECT_TRUE(sawSpin);
    h->Step(2);
    EXPECT_EQ(card->Position(), (OpenPlace() + Vec3{0, -0.5f, 0}));
    ExpectAnglesNear(card->Euler(), {90, 180, 0});
    EXPECT_LE(Probe(board).childCubeCardMoveTimeY[51], 0.0f);
}

// A window turned sideways in the middle of the deal moves both piles beside
// the layout: the cards still to fly leave from the new place and every card
// comes to rest where the piles now lie; turned back, the piles go below the
// layout again with the cards on them. The rules never notice.
TEST_F(BoardFixture, TurningTheWindowMovesThePilesAndTheCardsOnTheirWay) {
    HarnessOptions o;
    o.width = 720;
    o.height = 1280;
    Make(o);
    Deal();
    const platform::Vec2 backBelow = board->BackPilePlace(), openBelow = board->OpenPilePlace();
    h->StepSeconds(2.0f);  // some cards have landed, more are flying or waiting
    h->device().width = 1280;
    h->device().height = 720;
    ASSERT_TRUE(h->StepUntil([this] { return Probe(board).RunStep == 1003; }, 2000));
    ASSERT_TRUE(board->PilesBeside);
    const platform::Vec2 back = board->BackPilePlace(), open = board->OpenPilePlace();
    EXPECT_GT(back.x, board->CaleLocPointX1(Probe(board).DefMaxX - 1)) << "right of the layout";
    EXPECT_GT(open.y, back.y) << "the open pile above the back pile";
    auto expectOn = [&](platform::Vec2 place, int s, float along) {
        const Vec3 p = Probe(board).childCubeCardobj[s]->Position();
        EXPECT_NEAR(p.x, place.x + along, 1e-3f) << "slot " << s;
        EXPECT_NEAR(p.z, place.y, 1e-3f) << "slot " << s;
    };
    // The back pile fanned in the order of its keys, the lowest first.
    auto fanIndex = [&](int slot) {
        int below = 0;
        for (int s = 0; s < 52; ++s) {
            below += Probe(board).childCubeCardStatus[s] == MakeCube::CardStatusBack &&
                     Probe(board).childCubeCardStack[s] < Probe(board).childCubeCardStack[slot];
        }
        return static_cast<float>(below);
    };
    const float shift = Probe(board).childCubeCardBackShiftValue;
    for (int s = 0; s < 52; ++s) {
        if (Probe(board).childCubeCardStatus[s] == MakeCube::CardStatusBack) {
            expectOn(back, s, shift * fanIndex(s));
        } else {
            const int col = Probe(board).childCubeCardLoc[s][0],
                      row = Probe(board).childCubeCardLoc[s][1];
            const Vec3 p = Probe(board).childCubeCardobj[s]->Position();
            EXPECT_NEAR(p.x, LayoutCellPos(col, row, 0).x, 1e-3f) << "slot " << s;
            EXPECT_NEAR(p.z, LayoutCellPos(col, row, 0).z, 1e-3f) << "slot " << s;
        }
    }
    const int top = board->FindBackTopCard();
    Touch(NameOf(top));
    h->StepSeconds(1.0f);
    EXPECT_EQ(Probe(board).childCubeCardStatus[top], MakeCube::CardStatusOpen);
    expectOn(open, top, 0.0f);

    h->device().width = 720;
    h->device().height = 1280;
    h->Step(2);
    EXPECT_FALSE(board->PilesBeside);
    EXPECT_EQ(board->BackPilePlace(), backBelow);
    expectOn(openBelow, top, 0.0f);
    const int next = board->FindBackTopCard();
    expectOn(backBelow, next, shift * fanIndex(next));
}

TEST_F(BoardFixture, PlayedCardSlidesOntoTheOpenPile) {
    OpenBoard();
    Rig({{6, 6, 5, 2}, {2, 2, 5, 9}}, {20}, 1);
    Touch("FR:2:6:6");
    SceneObject* card = Probe(board).childCubeCardobj[0].get();
    ExpectAnglesNear(card->Euler(), {90, 180, 0});  // turned face up at once
    const int open = Probe(board).UnderOpenCount;
    EXPECT_FLOAT_EQ(Probe(board).childCubeCardMoveTime[0], 0.5f);
    h->Step();
    EXPECT_GT(glm::length(card->Position() - LayoutCellPos(6, 6, 5)), 5.0f);  // travels at once
    h->Step(30);
    EXPECT_EQ(card->Position(), (OpenPlace() + Vec3{0, static_cast<float>(open - 1) - 0.5f, 0}));
}

TEST_F(BoardFixture, ReturnedCardStopsItsTurnOverAndLiesFaceDown) {
    OpenBoard();
    Touch(NameOf(51));
    h->StepSeconds(0.12f);  // BusyTime over, the turn-over of slot 51 still running
    ASSERT_GT(Probe(board).childCubeCardMoveTimeY[51], 0.0f);
    Touch(NameOf(50));
    ASSERT_EQ(Probe(board).childCubeCardStatus[51], MakeCube::CardStatusBack);
    for (int f = 0; f < 40; ++f) {
        h->Step();
        EXPECT_GT(Probe(board).childCubeCardobj[51]->Euler().x, 180.0f) << f;
    }
    EXPECT_EQ(Probe(board).childCubeCardobj[51]->Position(), (BackPlace() + Vec3{0, -0.5f, 0}));
}

TEST_F(BoardFixture, WinTimeline) {
    OpenBoard();
    Rig({{6, 6, 5, 2}}, {20, 21}, 1);
    h->audio().plays.clear();
    Touch("FR:2:6:6");
    const int64_t playFrame = h->engine().frameCount();  // the next frame stepped
    ASSERT_EQ(Probe(board).RunStep, 11000);
    int frames = 0;
    while (PlayScript::FinalFlag == 0 && frames < 200) {
        h->Step();
        ++frames;
        // The back pile stays locked until the result is out.
        if (PlayScript::FinalFlag == 0) Touch(NameOf(board->FindBackTopCard()));
    }
    EXPECT_NEAR(frames / 60.0, 0.5, 1.5 / 60.0);
    EXPECT_EQ(Probe(board).FinalFlag, 2);
    EXPECT_EQ(Probe(board).RunStep, 11002);
    EXPECT_EQ(Probe(board).UnderBackCount, 2);
    const int flagFrame = static_cast<int>(playFrame) + frames - 1;
    h->StepSeconds(2.0f);
    const int finalFrame = PlayFrame(*h, "Final");
    ASSERT_GE(finalFrame, 0);
    EXPECT_NEAR((finalFrame - flagFrame) / 60.0, 1.0, 1.5 / 60.0);
    EXPECT_FLOAT_EQ(h->audio().plays.back().volume, 1.0f);
    EXPECT_EQ(Probe(board).RunStep, 11004);
    EXPECT_EQ(PlayScript::FinalFlag, 2);
    EXPECT_EQ(Plays("Gameover"), 0);
    // The card played last still slid onto the open pile.
    EXPECT_EQ(
        Probe(board).childCubeCardobj[0]->Position(),
        (OpenPlace() + Vec3{0, static_cast<float>(Probe(board).UnderOpenCount - 1) - 0.5f, 0}));
    // While FinalFlag is set the combo window and the hint stand still.
    EXPECT_GT(Probe(board).CardSeledRepeatTime, 0.0f);
    const float window = Probe(board).CardSeledRepeatTime, wait = Probe(board).ShowHintWaitTime;
    h->Step(10);
    EXPECT_EQ(Probe(board).CardSeledRepeatTime, window);
    EXPECT_EQ(Probe(board).ShowHintWaitTime, wait);
}

TEST_F(BoardFixture, LossTimeline) {
    OpenBoard();
    Rig({{3, 6, 5, 2}, {9, 6, 5, 10}}, {}, 1);
    h->audio().plays.clear();
    Touch("FR:2:3:6");
    ASSERT_EQ(Probe(board).RunStep, 10000);
    EXPECT_EQ(PlayScript::FinalFlag, 0);
    h->Step();
    const int64_t reportFrame = h->engine().frameCount() - 1;
    EXPECT_EQ(PlayScript::FinalFlag, 1);
    EXPECT_EQ(Probe(board).FinalFlag, 1);
    EXPECT_EQ(Probe(board).RunStep, 10001);
    h->StepSeconds(1.0f);
    const int soundFrame = PlayFrame(*h, "Gameover");
    ASSERT_GE(soundFrame, 0);
    EXPECT_NEAR((soundFrame - reportFrame) / 60.0, 0.5, 1.5 / 60.0);
    EXPECT_EQ(Probe(board).RunStep, 10002);
    EXPECT_EQ(Plays("Final"), 0);
}

TEST_F(BoardFixture, NoSoundAtTheEndWhileSoundIsOff) {
    OpenBoard();
    Rig({{6, 6, 5, 2}}, {20}, 1);
    PlayScript::SelSound = false;
    h->audio().plays.clear();
    Touch("FR:2:6:6");
    h->StepSeconds(3.0f);
    EXPECT_EQ(PlayScript::FinalFlag, 2);
    EXPECT_TRUE(h->audio().plays.empty());
}

}  // namespace
}  // namespace board_test
