#pragma once
// A player for whole-game tests: taps the first playable layout card, else
// the back pile, at a point of the card that a touch through the game
// camera hits first, as a player taps what is visible of a card.
#include <functional>

#include "board/make_cube.h"
#include "game_screen/play_script.h"
#include "make_cube_probe.h"
#include "platform/headless/harness.h"

namespace test_support {

struct PlayBot {
    platform::headless::Harness& h;
    const char* camera = "Main Camera";

    MakeCube& board() { return *h.Find("Scripts")->GetComponent<MakeCube>(); }

    bool Playable(int s) {
        const MakeCube& b = board();
        if (Probe(b).childCubeCardStatus[s] != MakeCube::CardStatusLayout) return false;
        const int x = Probe(b).childCubeCardLoc[s][0], y = Probe(b).childCubeCardLoc[s][1];
        const int cell = Probe(b).LocTab[x][y];
        return cell >= 48 && cell <= 57 && b.CheckOneIsUp(x, y) &&
               b.CheckIsMatch(Probe(b).LastOpenCardValue & 15, Probe(b).childCubeCardValue[s] & 15);
    }

    // The bot's choice: the first playable layout card, else the back pile's
    // top card; -1 when there is neither.
    int Choice() {
        for (int s = 0; s < 52; ++s) {
            if (Playable(s)) return s;
        }
        return board().FindBackTopCard();
    }

    // (-1, -1) when no part of the card can be touched.
    platform::Vec2 VisiblePoint(const platform::SceneObject* card) {
        const platform::Vec2 offsets[] = {{0, 0},   {0, 20},   {0, -20},  {14, 0},   {-14, 0},
                                          {14, 20}, {-14, 20}, {14, -20}, {-14, -20}};
        const platform::SceneObject& cam = *h.Find(camera);
        for (const platform::Vec2& d : offsets) {
            const platform::Vec2 p =
                h.ScreenPointOf(card->Position() + platform::Vec3(d.x, 0.0f, d.y), camera);
            platform::RaycastHit hit;
            if (h.engine().Raycast(h.engine().ScreenPointToRay(cam, p), 2000.0f, &hit) &&
                hit.object == card) {
                return p;
            }
        }
        return {-1.0f, -1.0f};
    }

    // Plays until the board reports a result; afterEachTouch runs after every
    // touch has settled. False when the bot is stuck.
    bool PlayOut(const std::function<void()>& afterEachTouch = {}) {
        if (!h.StepUntil([this] { return Probe(board()).StartRunFlag; }, 2000)) return false;
        for (int touches = 0; touches < 500 && PlayScript::FinalFlag == 0; ++touches) {
            const int target = Choice();
            if (target < 0) return false;
            const platform::Vec2 p = VisiblePoint(Probe(board()).childCubeCardobj[target].get());
            if (p.x < 0.0f) return false;
            h.TapAt(p);
            h.StepSeconds(0.6f);
            if (afterEachTouch) afterEachTouch();
        }
        return PlayScript::FinalFlag != 0;
    }
};

}  // namespace test_support
