// MakeCube: the per-frame routine, the RunStep machine and the three
// card animations (flip face up, slide, turn-over).
#include "board/make_cube.h"
#include "platform/engine.h"
#include "shared/game_statics.h"

// Advances the board by one frame, mostly by counting timers down: a timer above zero means its
// animation or wait is still pending. The touch handlers only set per-card timers and targets; the
// three card animations here carry them out and snap each card to its exact end pose.
// RunStepMachine takes the game from the deal to play, and from a decided result through timed
// pauses to an end state. FinishMotion completes pending animations at once during play, leaving
// the same end poses as letting them run out.
void MakeCube::Update() {
    const float dtime = engine().deltaTime();
    // A turned window moves the piles beside the layout or below it.
    PlacePiles(engine().ScreenWidth() > engine().ScreenHeight());
    CheckFlipToUp(dtime);
    CheckMoveToNewPos(dtime);
    CheckMoveToNewPosY(dtime);
    UpdateCheckSpecObject(dtime);
    if (FinalFlag == 0) {
        UpdateCheckHint(dtime);
        // The streak window, refilled to 1.2 s by each played card. When it runs out the next
        // match counts as the first again.
        if (CardSeledRepeatTime > 0.0f) {
            CardSeledRepeatTime -= dtime;
            if (CardSeledRepeatTime <= 0.0f) CardSeledRepeatCount = 0;
        }
    }
    if (ResortBackCardTime > 0.0f) {
        ResortBackCardTime -= dtime;
        if (ResortBackCardTime <= 0.0f) ResortBackCard();
    }
    // Lowered before RunStepMachine, so a wait that ends in this frame also moves the step on in
    // this frame.
    if (RunTime > 0.0f) RunTime -= dtime;
    if (RunStep == kStepRunning) PlayTime += dtime;
    RunStepMachine(dtime);
    if (BusyTime > 0.0f) BusyTime -= dtime;
}

void MakeCube::RunStepMachine(float dtime) {
    // Read once on entry: a RunTime set by a case below is first tested in the next frame, and
    // each call makes at most one step.
    const bool timerOut = RunTime <= 0.0f;
    switch (RunStep) {
        case kStepDealt:
            RunStep = kStepDealing;
            break;
        case kStepDealing:
            if (timerOut) {
                RunTime = 0.5f;
                RunStep = kStepOpening;
            }
            break;
        case kStepOpening:
            // The wait branch only raises StartRunFlag; play starts one frame later through this
            // branch, which also turns up the cards that lie uncovered from the start.
            if (StartRunFlag) {
                ShowHintWaitTime = 0.1f;
                CheckAllIsUpFlip();
                RunTime = 0.5f;
                RunStep = kStepRunning;
            } else {
                StartRunWaitTime -= dtime;
                if (StartRunWaitTime <= 0.0f) StartRunFlag = true;
            }
            break;
        case kStepLost:
            // A loss raises FinalFlag at once, while a win raises it only after the 0.5 s pause,
            // so the hint and streak timers in Update run on during that pause.
            FinalFlag = 1;
            GameStatics::FinalFlag = 1;
            RunTime = 0.5f;
            RunStep = kStepLostPause;
            break;
        case kStepLostPause:
            if (timerOut) {
                PlaySound(AudioGameover, 1.0f);
                RunStep = kStepLostOver;
            }
            break;
        case kStepWon:
            RunTime = 0.5f;
            RunStep = kStepWonPause;
            break;
        case kStepWonPause:
            if (timerOut) {
                FinalFlag = 2;
                GameStatics::FinalFlag = 2;
                RunTime = 1.0f;
                RunStep = kStepWonClip;
            }
            break;
        case kStepWonClip:
            if (timerOut) {
                PlaySound(AudioFinal, 1.0f);
                RunTime = 0.5f;
                RunStep = kStepWonFlare;
            }
            break;
        case kStepWonFlare:
            if (timerOut) {
                RunTime = 0.5f;
                RunStep = kStepWonOver;
            }
            break;
        default:  // kStepRunning, the two end states, and 0 before the deal
            break;
    }
}

void MakeCube::CheckFlipToUp(float dtime) {
    for (int s = 0; s < MaxCardStyle; ++s) {
        if (childCubeCardFlipTime[s] <= 0.0f) continue;
        // Counted down before the object is checked, so a slot without a live card still runs out
        // and does not stay pending.
        childCubeCardFlipTime[s] -= dtime;
        platform::SceneObject* card = childCubeCardobj[s].get();
        if (!platform::Alive(card)) continue;
        if (childCubeCardFlipTime[s] <= 0.0f) {
            // Running out of time also ends in the exact pose, however the frame times fell.
            card->SetEuler(CardDefOrgRotate);
        } else if (card->Euler().x > 180.0f) {
            card->Rotate({1.0f, 0.0f, 0.0f}, 350.0f * dtime);
        } else {
            card->SetEuler(CardDefOrgRotate);
        }
    }
}

void MakeCube::CheckMoveToNewPos(float dtime) {
    for (int s = 0; s < MaxCardStyle; ++s) {
        if (childCubeCardDelayTime[s] > 0.0f) {
            childCubeCardDelayTime[s] -= dtime;
            if (childCubeCardDelayTime[s] > 0.0f) continue;
            PlaySound(AudioOpenCard, 1.0f);  // the deal's per-card sound
        }
        if (childCubeCardMoveTime[s] <= 0.0f) continue;
        childCubeCardMoveTime[s] -= dtime;
        // Only the last 0.5 s of the move time moves the card; anything above that is extra
        // waiting. At 850 units per second the slide covers up to 425 units, and the snap below
        // closes any gap left.
        if (childCubeCardMoveTime[s] > 0.5f) continue;
        platform::SceneObject* card = childCubeCardobj[s].get();
        if (!platform::Alive(card)) continue;
        if (childCubeCardRotFlag[s]) card->Rotate({0.0f, 0.0f, 1.0f}, 350.0f * dtime);
        card->MoveTowards(childCubeCardNewPos[s], 850.0f * dtime);
        if (childCubeCardMoveTime[s] <= 0.0f) {
            card->SetEuler(childCubeCardNewRot[s]);
            card->SetPosition(childCubeCardNewPos[s]);
        }
    }
}

// Shares the target position and rotation with CheckMoveToNewPos but has its own timers, and plays
// no sound.
void MakeCube::CheckMoveToNewPosY(float dtime) {
    for (int s = 0; s < MaxCardStyle; ++s) {
        if (childCubeCardDelayTimeY[s] > 0.0f) {
            childCubeCardDelayTimeY[s] -= dtime;
            if (childCubeCardDelayTimeY[s] > 0.0f) continue;
        }
        if (childCubeCardMoveTimeY[s] <= 0.0f) continue;
        childCubeCardMoveTimeY[s] -= dtime;
        platform::SceneObject* card = childCubeCardobj[s].get();
        if (!platform::Alive(card)) continue;
        const platform::Vec3 e = card->Euler();
        // The card spins until its x angle has come down to 90, then is held there while it goes
        // on sliding.
        if (e.x > 90.0f) {
            card->Rotate({0.0f, 1.0f, 0.0f}, 380.0f * dtime);
        } else {
            card->SetEuler({90.0f, e.y, e.z});
        }
        card->MoveTowards(childCubeCardNewPos[s], 400.0f * dtime);
        if (childCubeCardMoveTimeY[s] <= 0.0f) {
            card->SetEuler(childCubeCardNewRot[s]);
            card->SetPosition(childCubeCardNewPos[s]);
        }
    }
}

void MakeCube::FinishMotion() {
    if (RunStep != kStepRunning) return;
    for (int s = 0; s < MaxCardStyle; ++s) {
        platform::SceneObject* card = childCubeCardobj[s].get();
        const bool alive = platform::Alive(card);
        if (childCubeCardFlipTime[s] > 0.0f) {
            childCubeCardFlipTime[s] = 0.0f;
            if (alive) card->SetEuler(CardDefOrgRotate);
        }
        // Taken before the timers are cleared below, since they are the only sign that the card
        // has a target to jump to.
        const bool moving = childCubeCardDelayTime[s] > 0.0f || childCubeCardMoveTime[s] > 0.0f ||
                            childCubeCardDelayTimeY[s] > 0.0f || childCubeCardMoveTimeY[s] > 0.0f;
        if (!moving) continue;
        childCubeCardDelayTime[s] = childCubeCardMoveTime[s] = 0.0f;
        childCubeCardDelayTimeY[s] = childCubeCardMoveTimeY[s] = 0.0f;
        if (alive) {
            card->SetEuler(childCubeCardNewRot[s]);
            card->SetPosition(childCubeCardNewPos[s]);
        }
    }
    // Done after the cards have jumped: a card returned to the back pile has the pile's base as
    // its target, and the re-laying then lifts it to its own layer.
    if (ResortBackCardTime > 0.0f) {
        ResortBackCardTime = 0.0f;
        ResortBackCard();
    }
}

void MakeCube::RemoveCubeFrame() {
    for (int s = 0; s < MaxCardStyle; ++s) {
        // The object is destroyed while the slot still holds it; resetting first would leave
        // nothing to pass on.
        engine().Destroy(childCubeCardobj[s].get());
        childCubeCardobj[s].reset();
    }
}
