// The board: the idle hint and its blinking, the combo and
// score-loss pop-ups, the selection ring and the final flare.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "make_cube_probe.h"
#include "platform/frame_clock.h"

namespace board_test {
namespace {

// Steps `frames` frames and returns the outline's visibility after each.
std::vector<bool> Visibility(Harness& h, const SceneObject* hint, int frames) {
    // v[f] holds the state after frame f + 1, so a caller turns an index into a number of frames
    // by adding 1.
    std::vector<bool> v;
    for (int f = 0; f < frames; ++f) {
        h.Step();
        v.push_back(hint->activeSelf());
    }
    return v;
}

// Lengths of the runs of equal values, starting with the first value.
std::vector<int> Runs(const std::vector<bool>& v, size_t from, size_t to) {
    // A new run opens at `from` whatever comes before it, which also keeps v[i - 1] in range when
    // `from` is 0. The window can cut its last run short: {0,0,1,1,1,0} from 2 to 6 gives {3, 1}.
    std::vector<int> runs;
    for (size_t i = from; i < to; ++i) {
        if (i == from || v[i] != v[i - 1]) runs.push_back(0);
        ++runs.back();
    }
    return runs;
}

// The outline lies at `height` and, on screen, exactly over a card lying at
// `card`: the same centre and the same size, wherever the camera stands.
void ExpectHintOver(Harness& h, const SceneObject* hint, Vec3 card, float height) {
    EXPECT_NEAR(hint->Position().y, height, 1e-3f);
    const platform::Vec2 at = h.ScreenPointOf(hint->Position(), "Main Camera");
    const platform::Vec2 want = h.ScreenPointOf(card, "Main Camera");
    EXPECT_NEAR(at.x, want.x, 0.05f);
    EXPECT_NEAR(at.y, want.y, 0.05f);
    // The outline hangs above the card, nearer the camera, so it must be smaller in the world to
    // look as large. With the camera at height 600, an outline at 53.6 over a card at -5.6 needs
    // 546.4 / 605.6 of the card's width of 41.4, about 37.4. The size is compared along x only.
    const float halfX = 0.5f * hint->localScale().x;
    const float cardHalfX = 0.5f * 36.0f * 1.15f;
    const float seen =
        h.ScreenPointOf(hint->Position() + Vec3{halfX, 0.0f, 0.0f}, "Main Camera").x - at.x;
    const float cardSeen =
        h.ScreenPointOf(card + Vec3{cardHalfX, 0.0f, 0.0f}, "Main Camera").x - want.x;
    EXPECT_NEAR(seen, cardSeen, 0.05f);
}

TEST_F(BoardFixture, HintOverAPlayableCardAfterEightIdleSeconds) {
    OpenBoard();
    Rig({{7, 4, 5, 4}, {3, 9, 5, 3}}, {20}, 5);
    // Playing the 4 on the open 5 leaves the 3 as the one layout card, and it fits the new top, so
    // the hint must name its cell.
    Touch("FR:4:7:4");
    ASSERT_EQ(Probe(board).MatchHintVal, 3);
    EXPECT_EQ(Probe(board).MatchHintLocX, 3);
    EXPECT_EQ(Probe(board).MatchHintLocY, 9);
    EXPECT_FLOAT_EQ(Probe(board).ShowHintWaitTime, 8.0f);
    const SceneObject* hint = Probe(board).childCubeHint.get();
    EXPECT_FALSE(hint->activeSelf());
    // 480 frames of waiting and 700 more, about 11.7 s, leave room for the whole blinking and a
    // hidden tail after it.
    const std::vector<bool> v = Visibility(*h, hint, 480 + 700);
    size_t first = 0;
    while (first < v.size() && !v[first]) ++first;
    EXPECT_NEAR(static_cast<double>(first + 1), 480.0, 1.0);  // 8 s after the play
    int slot = -1;
    for (int i = 0; i < 52; ++i) {
        if (Probe(board).childCubeCardLoc[i][0] == 3 && Probe(board).childCubeCardLoc[i][1] == 9)
            slot = i;
    }
    ASSERT_GE(slot, 0);
    ExpectHintOver(*h, hint, Probe(board).childCubeCardobj[slot]->Position(), 53.6f);
    // Shown 0.15 s, then hidden 0.2 s and shown 0.2 s by turns ...
    const std::vector<int> runs = Runs(v, first, first + 200);
    ASSERT_GE(runs.size(), 4u);
    EXPECT_NEAR(runs[0], 9, 1);
    // The last run is left out because the 200-frame window may end in the middle of it.
    for (size_t r = 1; r + 1 < runs.size(); ++r) EXPECT_NEAR(runs[r], 12, 1) << r;
    // ... for 10.4 s, then it stays hidden.
    size_t last = v.size();
    while (last > 0 && !v[last - 1]) --last;
    const double blinking = (last - first) / 60.0;
    EXPECT_LE(blinking, 10.4 + 1.5 / 60.0);
    // Shown runs end at 0.15 + 0.4k s, which is 10.15 s for k = 25, and the next would start at
    // 10.35 s, just before the end. Frame rounding can swallow that last sliver, so the span may
    // come out 0.25 s short.
    EXPECT_GE(blinking, 10.4 - 0.25);
    EXPECT_LT(last, v.size() - 20);
}

TEST_F(BoardFixture, HintOverTheBackPileWhenNothingIsPlayable) {
    OpenBoard();
    Rig({{6, 6, 5, 7}}, {17, 18, 19, 33, 34, 35, 49, 50, 51, 20}, 10);
    ASSERT_EQ(Probe(board).MatchHintVal, -1);
    ASSERT_EQ(Probe(board).UnderBackCount, 10);
    Probe(board).ShowHintWaitTime = 8.0f;  // as after a move
    const SceneObject* hint = Probe(board).childCubeHint.get();
    int frames = 0;
    // The loop watches ShowHintOnTime and not the outline, because over the back pile the blinking
    // starts with the outline hidden. The cap of 600 frames ends the loop if the hint does not
    // come.
    while (Probe(board).ShowHintOnTime <= 0.0f && frames < 600) {
        h->Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 480, 1);
    ExpectHintOver(*h, hint, Probe(board).childCubeCardobj[board->FindBackTopCard()]->Position(),
                   5.0f);
    // The top card lies 36 along x from the pile's own place, so an outline put at BackPlace()
    // would miss it.
    EXPECT_NEAR(Probe(board).childCubeCardobj[board->FindBackTopCard()]->Position().x,
                BackPlace().x + 36.0f, 1e-3f);
    EXPECT_FALSE(hint->activeSelf());
    // Hidden 0.35 s, then shown 0.2 s.
    const std::vector<bool> v = Visibility(*h, hint, 60);
    const std::vector<int> runs = Runs(v, 0, v.size());
    ASSERT_GE(runs.size(), 3u);
    // The frame that ended the wait was hidden too but is not in v, hence the + 1 on the first
    // run: 0.35 s is 21 frames.
    EXPECT_FALSE(v[0]);
    EXPECT_NEAR(runs[0] + 1, 21, 2);  // 0.15 + 0.2 s, each countdown give or take a frame
    EXPECT_NEAR(runs[1], 12, 1);
}

TEST_F(BoardFixture, FirstHintBlinksOverTheBackPile01SecondsAfterTheOpening) {
    OpenBoard();
    EXPECT_FLOAT_EQ(Probe(board).ShowHintWaitTime, 0.1f);
    // 0.1 s is 6 frames, so 5 are too few and 7 are enough.
    h->Step(5);
    EXPECT_LE(Probe(board).ShowHintOnTime, 0.0f);
    h->Step(2);
    EXPECT_GT(Probe(board).ShowHintOnTime, 0.0f);
    ExpectHintOver(*h, Probe(board).childCubeHint.get(),
                   Probe(board).childCubeCardobj[board->FindBackTopCard()]->Position(), 10.5f);
    EXPECT_FALSE(Probe(board).childCubeHint->activeSelf());
    // A hidden start of 21 frames from frame 6 or 7 puts the first showing near frame 27 or 28.
    // Frame 26 is tested before it and frame 30 after it, well inside the 12 shown frames.
    h->Step(19);
    EXPECT_FALSE(Probe(board).childCubeHint->activeSelf());
    h->Step(4);
    EXPECT_TRUE(Probe(board).childCubeHint->activeSelf());
}

TEST_F(BoardFixture, AMoveEndsTheBlinkingAndAWrongTouchOnlyHidesIt) {
    OpenBoard();
    Rig({{2, 4, 5, 9}, {6, 4, 5, 8}, {10, 4, 5, 3}}, {20}, 10);
    // 0.05 s is 3 frames. After 4, the outline is within its first 9 shown frames, since a hint
    // over a layout card starts shown.
    Probe(board).ShowHintWaitTime = 0.05f;
    h->Step(4);
    ASSERT_TRUE(Probe(board).childCubeHint->activeSelf());
    Touch("FR:3:10:4");  // wrong rank: hidden, the blinking goes on
    EXPECT_FALSE(Probe(board).childCubeHint->activeSelf());
    EXPECT_GT(Probe(board).ShowHintOnTime, 0.0f);
    h->StepSeconds(0.5f);
    // One blink cycle is 0.4 s, or 24 frames, so 30 frames must contain a shown one if the
    // blinking went on.
    std::vector<bool> v = Visibility(*h, Probe(board).childCubeHint.get(), 30);
    EXPECT_NE(std::find(v.begin(), v.end(), true), v.end());
    Touch("FR:9:2:4");  // a play: hidden, the 8 s wait starts again
    // The 8 now fits on the 9, so a new hint will come, but 470 frames stay short of the 480 of
    // its wait.
    v = Visibility(*h, Probe(board).childCubeHint.get(), 470);
    EXPECT_EQ(std::find(v.begin(), v.end(), true), v.end());
}

TEST_F(BoardFixture, TheHintTellsWhenItNextChanges) {
    // A window that sleeps until the announced change sees every blink a
    // frame-by-frame loop sees, and the end of the blinking: on the same
    // frame when it then runs the frames the wait stood for (a fixed step),
    // within a frame when it takes one step of the wait's length.
    struct Change {
        double at;
        bool shown;
    };
    enum Loop { kEachFrame, kWaitThenFrames, kWaitThenOneStep };
    int passes = 0;
    auto blinks = [this, &passes](Loop loop) {
        // Each loop starts from a fresh harness and deal with the same options, so that the lists
        // of changes can be compared entry by entry.
        Make(HarnessOptions{});
        OpenBoard();
        const platform::FrameClock clock;
        std::vector<Change> changes;
        passes = 0;
        bool shown = Probe(board).childCubeHint->activeSelf();
        // The blinking starts 0.1 s after the opening and ends near 10.5 s, which leaves about 0.3
        // s to see that nothing follows.
        const double end = h->engine().time() + 10.8;  // the blinking's 10.4 s and a little
        while (h->engine().time() < end) {
            const float due = h->engine().nextChangeIn();
            // A negative time means that no change is announced. The loop then goes on frame by
            // frame, so it still reaches `end`.
            const int frames = loop == kEachFrame || due < 0.0f ? 1 : clock.StepsUntil(due);
            if (loop == kWaitThenOneStep) {
                h->StepWith(frames * clock.nominalStep);
            } else {
                h->StepWith(clock.nominalStep, frames);
            }
            ++passes;
            // The state is read once per pass. A flip in the middle of a wait is stamped late and
            // two flips in one wait cancel out, so a wrong announcement shows up in the times or
            // in the number of changes.
            if (Probe(board).childCubeHint->activeSelf() != shown) {
                shown = !shown;
                changes.push_back({h->engine().time(), shown});
            }
        }
        return changes;
    };
    const std::vector<Change> each = blinks(kEachFrame);
    // Copied now because the next call of blinks() resets `passes`. That call also replaces the
    // harness, so nextChangeIn() has to be read before the loop below.
    const int eachPasses = passes;
    // 0.35 s hidden and then a flip every 0.2 s up to 10.4 s make about 50 changes. The floor of
    // 40 keeps the comparison below from passing on nearly empty lists.
    ASSERT_GT(each.size(), 40u);
    EXPECT_FALSE(each.back().shown);
    EXPECT_LT(h->engine().nextChangeIn(), 0.0f);  // once over, nothing more is due
    for (Loop loop : {kWaitThenFrames, kWaitThenOneStep}) {
        SCOPED_TRACE(loop);
        const std::vector<Change> slept = blinks(loop);
        // The frame loop takes about 650 passes. A sleeping loop needs some 50 waits and about 18
        // single frames after the end, well under a fifth of that.
        EXPECT_LT(passes, eachPasses / 5);  // the blinking is told, not polled
        ASSERT_EQ(slept.size(), each.size());
        const double within = loop == kWaitThenFrames ? 0.5 / 60.0 : 1.5 / 60.0;
        for (size_t i = 0; i < each.size(); ++i) {
            EXPECT_EQ(slept[i].shown, each[i].shown) << i;
            EXPECT_NEAR(slept[i].at, each[i].at, within) << i;
        }
    }
}

// ---------------------------------------------------------------- pop-ups

TEST_F(BoardFixture, ComboPopUpsByLength) {
    OpenBoard();
    struct Case {
        int n;
        const char* name;
        int column;
    } cases[] = {{3, "pb_combox3", 4}, {4, "pb_combox4", 7}, {5, "pb_combox5", 4},
                 {6, "pb_perfect", 7}, {7, "pb_perfect", 4}, {8, "pb_perfect", 7},
                 {11, "pb_perfect", 4}};
    int slot = 0;
    for (const Case& c : cases) {
        // The 99s must not influence the place: the column comes from the table, 4 for its odd
        // lengths and 7 for its even ones, and the row is 10. No frame runs between the calls, so
        // earlier pop-ups keep their slots and case i takes slot i.
        board->CreateIncObject(c.n, 99, 99);
        ASSERT_TRUE(Probe(board).SpecObjectExist[slot]) << c.n;
        const SceneObject* p = Probe(board).SpecObjectObj[slot].get();
        EXPECT_EQ(p->name(), std::string(c.name) + "(Clone)");
        const Vec3 start{board->CaleLocPointX1(c.column), 150.0f, board->CaleLocPointY1(10)};
        ExpectVecNear(p->Position(), start);
        ExpectAnglesNear(p->Euler(), {90, 0, 0});
        ExpectVecNear(Probe(board).SpecObjectNewPos[slot], start + Vec3{0, 0, 200});
        EXPECT_FLOAT_EQ(Probe(board).SpecObjectTime[slot], 2.0f);
        EXPECT_FLOAT_EQ(Probe(board).SpecObjectSpeed[slot], 75.0f);
        ++slot;
    }
    // Lengths below 3 make no pop-up, so the next slot, 7 after the seven cases, stays empty.
    board->CreateIncObject(2);
    board->CreateIncObject(1);
    EXPECT_FALSE(Probe(board).SpecObjectExist[slot]);
}

TEST_F(BoardFixture, PopUpRestsDriftsFadesAndGoes) {
    OpenBoard();
    board->CreateIncObject(3);
    SceneObject* p = Probe(board).SpecObjectObj[0].get();
    const Vec3 start = p->Position();
    h->Step(18);  // 0.3 s
    ExpectVecNear(p->Position(), start);
    // After a rest of 0.3 s, 0.7 s at speed 75 gives 52.5, just past the 50 asked for. The fade
    // has not begun yet.
    h->Step(42);  // 1.0 s
    EXPECT_GT(p->Position().z, start.z + 50.0f);
    EXPECT_FLOAT_EQ(p->renderer()->materials[0].color.a, 1.0f);
    h->Step(30);
    EXPECT_LT(p->renderer()->materials[0].color.a, 0.8f);
    h->Step(29);  // 1.983 s: still there
    EXPECT_TRUE(Probe(board).SpecObjectExist[0]);
    // 127.5 is 75 * (2.0 - 0.3). One frame's drift is 1.25, so the tolerance allows one frame more
    // or less. The pop-up dies before it reaches its target 200 away.
    EXPECT_NEAR(p->Position().z - start.z, 127.5f, 1.3f);
    h->Step(2);
    EXPECT_FALSE(Probe(board).SpecObjectExist[0]);
    EXPECT_FALSE(platform::Alive(p));
    EXPECT_FALSE(Probe(board).SpecObjectObj[0]);
}

TEST_F(BoardFixture, The51stPopUpIsDropped) {
    OpenBoard();
    // 3 + i % 6 gives lengths 3 to 8, which all make a pop-up. With no frame in between, none
    // expires before the 51st call finds the 50 slots taken.
    for (int i = 0; i < 51; ++i) board->CreateIncObject(3 + i % 6);
    int popups = 0;
    for (const SceneObject* r : h->engine().roots()) popups += r->name().rfind("pb_", 0) == 0;
    EXPECT_EQ(popups, 50);
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(Probe(board).SpecObjectExist[i]);
    // Score-loss pop-ups share these slots, so this one is dropped too.
    board->CreateDecObject(50, 5, 6);
    popups = 0;
    for (const SceneObject* r : h->engine().roots()) popups += r->name() == "ScoreText1(Clone)";
    EXPECT_EQ(popups, 0);
    // 2.1 s outlasts the 2 s life of a pop-up, so the slots are free again and the next one starts
    // over at slot 0.
    h->StepSeconds(2.1f);
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(Probe(board).SpecObjectExist[i]);
    board->CreateIncObject(4);
    EXPECT_TRUE(Probe(board).SpecObjectExist[0]);
}

TEST_F(BoardFixture, ScoreLossPopUp) {
    OpenBoard();
    board->CreateDecObject(50, 5, 6);
    EXPECT_TRUE(h->log().Contains("CreateDeccObjectScoreText1"));
    ASSERT_TRUE(Probe(board).SpecObjectExist[0]);
    const SceneObject* p = Probe(board).SpecObjectObj[0].get();
    EXPECT_EQ(p->name(), "ScoreText1(Clone)");
    ASSERT_NE(p->text(), nullptr);
    EXPECT_EQ(p->text()->text, "-50");
    ExpectVecNear(p->localScale(), Vec3{6.9f});
    const Vec3 start{board->CaleLocPointX1(5), 150.0f, board->CaleLocPointY1(6)};
    ExpectVecNear(p->Position(), start);
    ExpectVecNear(Probe(board).SpecObjectNewPos[0], start + Vec3{0, 0, 50});
    EXPECT_FLOAT_EQ(Probe(board).SpecObjectSpeed[0], 15.0f);
    h->Step(119);
    // The timing is that of the combo pop-ups: 15 * (2.0 - 0.3) = 25.5, and one frame's drift is
    // 0.25.
    EXPECT_NEAR(p->Position().z - start.z, 25.5f, 0.3f);
}

// ---------------------------------------------------------------- ring and flare

TEST_F(BoardFixture, ASecondLegalTouchReplacesTheRing) {
    OpenBoard();
    Rig({{2, 4, 5, 9}, {6, 4, 5, 8}}, {20}, 10);
    Touch("FR:9:2:4");
    // The raw pointer keeps track of the first ring once SelParticleObject refers to the second.
    SceneObject* first = Probe(board).SelParticleObject.get();
    ASSERT_TRUE(platform::Alive(first));
    EXPECT_EQ(first->name(), "MyRing1(Clone)");
    ExpectVecNear(first->Position(), LayoutCellPos(2, 4, 5) + Vec3{0, 20, 0});
    ExpectAnglesNear(first->Euler(), {90, 0, 0});
    h->Step();
    EXPECT_TRUE(platform::Alive(first));
    Touch("FR:8:6:4");
    SceneObject* second = Probe(board).SelParticleObject.get();
    EXPECT_NE(second, first);
    // The old ring is tested a frame after the touch, so it need not vanish within the touch
    // itself.
    h->Step();
    EXPECT_FALSE(platform::Alive(first));
    EXPECT_TRUE(platform::Alive(second));
    ExpectVecNear(second->Position(), LayoutCellPos(6, 4, 5) + Vec3{0, 20, 0});
    h->StepSeconds(5.0f);
    EXPECT_TRUE(platform::Alive(second));  // only the next ring removes it
}

TEST_F(BoardFixture, FinalFlareAtTheOrigin) {
    OpenBoard();
    // The effect and the place expected below do not depend on the string passed here.
    board->CreateExpFinal("unused");
    ASSERT_TRUE(platform::Alive(Probe(board).ExpFinalParticle));
    EXPECT_EQ(Probe(board).ExpFinalParticle->particles()->effect, "flare");
    ExpectVecNear(Probe(board).ExpFinalParticle->Position(), Vec3{0.0f});
}

}  // namespace
}  // namespace board_test
