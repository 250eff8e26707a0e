// MakeCube: the idle hint, the score pop-ups, the selection ring and
// the final flare.
#include <algorithm>
#include <string>

#include "board/make_cube.h"
#include "platform/engine.h"
#include "shared/settings.h"

// ---------------------------------------------------------------- hint

void MakeCube::UpdateCheckHint(float dtime) {
    // The timers run first, so the wake-up asked for below is worked out from what is left after
    // this frame, including a blink that has just started or flipped.
    UpdateHintTimers(dtime);
    // The window sleeps until the hint's next change: its start, its next
    // blink, or the end of the blinking (its time runs down at twice the
    // frame time).
    if (ShowHintWaitTime > 0.0f) {
        engine().ChangeDueIn(ShowHintWaitTime);
    } else if (ShowHintOnTime > 0.0f) {
        engine().ChangeDueIn(std::min(ShowHintFlashTime, 0.5f * ShowHintOnTime));
    }
}

// Runs the hint through waiting, blinking and idle. A positive wait comes before everything else,
// so setting ShowHintWaitTime during the blinking holds the blinking back until the wait is over.
// With both timers run down, each call just hides the outline again.
void MakeCube::UpdateHintTimers(float dtime) {
    if (ShowHintWaitTime > 0.0f) {
        ShowHintWaitTime -= dtime;
        if (ShowHintWaitTime > 0.0f) return;
        ShowHintTogger = true;
        ShowHintOnTime = 20.8f;
        // This first phase is shorter than the 0.2 s that follow. Over a layout card the outline
        // shows at once, goes off after 0.15 s and is back at 0.35 s.
        ShowHintFlashTime = 0.15f;
        ShowHintCube();
        return;
    }
    if (ShowHintOnTime > 0.0f) ShowHintOnTime -= dtime;
    if (ShowHintOnTime <= 0.0f) {
        ShowHintTogger = false;
        HideHintCube();
        return;
    }
    // The blinking time runs down at twice the frame time: 10.4 s in all.
    ShowHintOnTime -= dtime;
    if (ShowHintFlashTime > 0.0f) {
        ShowHintFlashTime -= dtime;
        if (ShowHintFlashTime <= 0.0f) {
            ShowHintTogger = !ShowHintTogger;
            if (platform::Alive(childCubeHint)) childCubeHint->SetActive(ShowHintTogger);
            ShowHintFlashTime = 0.2f;
        }
    }
}

void MakeCube::ShowHintCube() {
    if (!platform::Alive(childCubeHint)) return;
    if (MatchHintVal >= 0) {
        // LocTab holds the layer as a character code, 48 plus the layer. Layer 0 lies highest, so
        // the outline's height falls as the layer number rises: 101.1 for layer 0, 15.6 for layer
        // 9.
        const int d = LocTab[MatchHintLocX][MatchHintLocY] - 48;
        PlaceHintOver({CaleLocPointX1(MatchHintLocX), HintCardHeight(MatchHintLocX, MatchHintLocY),
                       CaleLocPointY1(static_cast<float>(MatchHintLocY))},
                      101.1f - 9.5f * static_cast<float>(d));
        childCubeHint->SetActive(true);
    } else {
        // Over the back pile's top card; the blinking shows it 0.35 s later.
        const float x = BackPilePlace().x +
                        childCubeCardBackShiftValue * static_cast<float>(UnderBackCount - 1);
        const float z = BackPilePlace().y;
        const int top = FindBackTopCard();
        const float y = top >= 0 && platform::Alive(childCubeCardobj[top])
                            ? childCubeCardobj[top]->Position().y
                            : 0.0f;
        // With 23 cards in the pile this gives 11.5, while the deal lays its top card at 10.5, so
        // the outline clears it by 1.
        PlaceHintOver({x, y, z}, 0.5f * static_cast<float>(UnderBackCount));
        childCubeHint->SetActive(false);
    }
}

// Gives the height the card is bound for, not where it is now, so a card still in flight gives the
// same answer. The status test matters because a slot's grid place alone does not show that its
// card is still in the layout. With no such card the result is 0.
float MakeCube::HintCardHeight(int x, int y) const {
    for (int s = 0; s < MaxCardStyle; ++s) {
        if (childCubeCardLoc[s][0] == x && childCubeCardLoc[s][1] == y &&
            childCubeCardStatus[s] == CardStatusLayout) {
            return childCubeCardNewPos[s].y;
        }
    }
    return 0.0f;
}

// Puts the outline at the given height on the straight line from the camera to the card and
// shrinks it by the same share, so in perspective it still covers the card exactly. Straight above
// the card it would look shifted and too large.
void MakeCube::PlaceHintOver(const platform::Vec3& card, float height) {
    const platform::Vec3 scale{MasterScale * 36.0f, MasterScale * 50.0f, MasterScale * 0.01f};
    const platform::SceneObject* cam = engine().Find("Main Camera");
    const platform::Vec3 c = cam ? cam->Position() : platform::Vec3(0.0f);
    // Without a camera clearly above both heights the share below could divide by zero or turn
    // negative, so the outline goes straight above the card at full size.
    if (!cam || c.y <= height + 1.0f || c.y <= card.y + 1.0f) {
        childCubeHint->SetPosition({card.x, height, card.z});
        childCubeHint->SetLocalScale(scale);
        return;
    }
    // Nearer the camera than the card by this share of the card's distance.
    const float shrink = (c.y - height) / (c.y - card.y);
    // With the camera at height 1000, the card at 0 and a wanted height of 100, the share is 0.9
    // and the outline lands at 1000 - 1000 * 0.9 = 100.
    childCubeHint->SetPosition(c + (card - c) * shrink);
    childCubeHint->SetLocalScale({scale.x * shrink, scale.y * shrink, scale.z});
}

void MakeCube::ShowHintNow() {
    // A tiny positive wait rather than zero: the next timer update sees it expire and starts the
    // blinking by the usual path.
    if (StartRunFlag) ShowHintWaitTime = 0.0001f;
}

// Finds the hinted layout card by the name CreateCard gave it, such as "FR:12:5:7" for code,
// column and row. The two formats must stay the same. The result is -1 when no layout card is
// hinted.
int MakeCube::HintSlot() const {
    if (LastOpenCardValue == 0 || MatchHintVal < 0) return -1;
    const std::string name = "FR:" + std::to_string(MatchHintVal) + ":" +
                             std::to_string(MatchHintLocX) + ":" + std::to_string(MatchHintLocY);
    for (int s = 0; s < kCardSlots; ++s) {
        if (platform::Alive(childCubeCardobj[s]) && childCubeCardobj[s]->name() == name) return s;
    }
    return -1;
}

void MakeCube::HideHintCube() {
    if (platform::Alive(childCubeHint)) childCubeHint->SetActive(false);
}

void MakeCube::CleanCheckHint() {
    ShowHintWaitTime = -1.0f;
    HideHintCube();
}

void MakeCube::RestartHintWait() {
    CleanCheckHint();
    // Set after the clean-up, which would otherwise overwrite it with -1.
    ShowHintWaitTime = 8.0f;
}

// ---------------------------------------------------------------- pop-ups

namespace {

// Returns -1 when every slot is taken; both callers then show no pop-up.
int FreeSpecSlot(const bool (&exist)[MakeCube::kSpecSlots]) {
    for (int i = 0; i < MakeCube::kSpecSlots; ++i) {
        if (!exist[i]) return i;
    }
    return -1;
}

// A pop-up rises for 2 s, fading in its last second. With reduced motion it
// stays where it appears and shows for 1.3 s (0.3 s still, then the fade),
// which touches no rule: the combo's window is the board's own timer.
float PopUpTime(bool reduced) {
    return reduced ? 1.3f : 2.0f;
}
float PopUpSpeed(bool reduced, float speed) {
    return reduced ? 0.0f : speed;
}

}  // namespace

// Counts below 3 show nothing, and 6 or more share the "perfect" picture.
void MakeCube::CreateIncObject(int rec, int /*rex: not read*/, int /*rey: not read*/) {
    const int i = FreeSpecSlot(SpecObjectExist);
    if (i < 0 || rec < 3) return;
    const char* path = rec == 3   ? "Bonus/pb_combox3"
                       : rec == 4 ? "Bonus/pb_combox4"
                       : rec == 5 ? "Bonus/pb_combox5"
                                  : "Bonus/pb_perfect";
    // Odd counts appear at column 4 and even ones at column 7, so successive combos stand side by
    // side. TableArea reserves room for these columns, row 10 and the start height, so change them
    // together.
    const int c = rec % 2 == 1 ? 4 : 7;
    const platform::Vec3 start{CaleLocPointX1(c), 150.0f, CaleLocPointY1(10.0f)};
    platform::SceneObject* popup = engine().Instantiate(path, start, platform::Vec3{90, 0, 0});
    if (popup == nullptr) return;
    SpecObjectObj[i] = popup;
    // The target mainly sets the direction: at 75 a second for about 1.7 s the pop-up covers some
    // 128 of the 200 before its time is up.
    SpecObjectNewPos[i] = start + platform::Vec3{0.0f, 0.0f, 200.0f};
    const bool reduced = settings::ReducedMotion(engine().prefs());
    SpecObjectTime[i] = PopUpTime(reduced);
    SpecObjectSpeed[i] = PopUpSpeed(reduced, 75.0f);
    // The slot counts as taken only once the object exists, so a failed creation leaves it free.
    SpecObjectExist[i] = true;
}

void MakeCube::CreateDecObject(int rec, int rex, int rey) {
    const int i = FreeSpecSlot(SpecObjectExist);
    if (i < 0) return;
    const platform::Vec3 start{CaleLocPointX1(rex), 150.0f,
                               CaleLocPointY1(static_cast<float>(rey))};
    // The engine has no text form of a template beyond its name.
    LogLine("CreateDeccObject" + std::string("ScoreText1"));
    platform::SceneObject* popup =
        engine().Instantiate("Text/ScoreText1", start, platform::Vec3{90, 0, 0});
    if (popup == nullptr) return;
    popup->SetLocalScale(platform::Vec3{6.0f * MasterScale});
    SpecObjectObj[i] = popup;
    SpecObjectNewPos[i] = start + platform::Vec3{0.0f, 0.0f, 50.0f};
    popup->AddText().text = "-" + std::to_string(rec);
    const bool reduced = settings::ReducedMotion(engine().prefs());
    SpecObjectTime[i] = PopUpTime(reduced);
    SpecObjectSpeed[i] = PopUpSpeed(reduced, 15.0f);
    SpecObjectExist[i] = true;
}

void MakeCube::UpdateCheckSpecObject(float dtime) {
    for (int i = 0; i < kSpecSlots; ++i) {
        if (!SpecObjectExist[i] || SpecObjectTime[i] <= 0.0f) continue;
        SpecObjectTime[i] -= dtime;
        // A 2 s pop-up stands still for its first 0.3 s. The reduced-motion time of 1.3 s starts
        // below this limit, and there a speed of 0 keeps it in place.
        if (SpecObjectTime[i] > 1.7f) continue;
        platform::SceneObject* popup = SpecObjectObj[i].get();
        if (platform::Alive(popup)) {
            popup->MoveTowards(SpecObjectNewPos[i], SpecObjectSpeed[i] * dtime);
            if (SpecObjectTime[i] < 1.0f) {
                if (platform::MeshRenderer* r = popup->renderer()) {
                    // The step is per call, not per second: 50 calls take an opaque material to
                    // clear.
                    for (platform::Material& m : r->materials) m.color.a -= 0.02f;
                    engine().MarkChanged();
                }
            }
        }
        // Outside the Alive test, so a slot is freed on time even if its object has already gone.
        if (SpecObjectTime[i] <= 0.0f) {
            engine().Destroy(popup);
            SpecObjectObj[i].reset();
            SpecObjectExist[i] = false;
        }
    }
}

// ---------------------------------------------------------------- effects

void MakeCube::CreateSelParticle(const platform::Vec3& pos) {
    // Only one ring is kept: the earlier one goes before its handle is overwritten.
    engine().Destroy(SelParticleObject.get());
    SelParticleObject = engine().Instantiate("Particle/MyRing1", {pos.x, pos.y + 20.0f, pos.z},
                                             platform::Vec3{90.0f, 0.0f, 0.0f});
}

void MakeCube::CreateExpFinal(const std::string& str) {
    (void)str;
    ExpFinalParticle = engine().Instantiate("Particle/MyFlare03-Autumn", platform::Vec3{0.0f},
                                            platform::Vec3{0.0f});
}
