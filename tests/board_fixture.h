#pragma once
// Shared fixture of the board suites (board_*_test.cpp): a small scene with a
// camera and the object "Scripts" carrying MakeCube, the board's templates
// registered, and helpers that send the real named messages, step frames, and
// rig a chosen layout and deck onto an open board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "board/make_cube.h"
#include "game_screen/play_script.h"
#include "make_cube_probe.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "scenes/board_templates.h"
#include "shell/menu_script.h"

namespace board_test {

using platform::SceneObject;
using platform::Vec3;
using platform::headless::Harness;
using platform::headless::HarnessOptions;

inline void ExpectVecNear(const Vec3& got, const Vec3& want, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

// Angles compared on the circle.
inline void ExpectAnglesNear(const Vec3& got, const Vec3& want, float eps = 0.05f) {
    for (int i = 0; i < 3; ++i) {
        float d = std::fabs(got[i] - want[i]);
        d = std::min(d, 360.0f - d);
        EXPECT_LT(d, eps) << "axis " << i << ": got (" << got.x << ", " << got.y << ", " << got.z
                          << ") want (" << want.x << ", " << want.y << ", " << want.z << ")";
    }
}

// Registers the test scene "BoardTest": a camera looking down -y at the board
// and "Scripts" with the board, whose clips get the names below.
inline void RegisterBoardTestScene(platform::Engine& engine) {
    scenes::RegisterBoardTemplates(engine);
    engine.RegisterScene("BoardTest", [](platform::Engine& e) {
        SceneObject* cam = e.CreateObject("Main Camera");
        cam->AddCamera().farClip = 2000.0f;
        cam->SetLocalPosition({0.0f, 600.0f, 0.0f});
        cam->SetLocalEuler({90.0f, 0.0f, 0.0f});
        SceneObject* scripts = e.CreateObject("Scripts");
        MakeCube& board = scripts->AddComponent<MakeCube>();
        board.AudioOpenCard.name = "OpenCard";
        board.AudioGood.name = "Good";
        board.AudioFinal.name = "Final";
        board.AudioGameover.name = "Gameover";
        board.AudioAllCard.name = "AllCard";
    });
}

// One card of a rigged layout: its cell, layer digit and card code.
struct RigCard {
    int col, row, layer, code;
};

class BoardFixture : public ::testing::Test {
  protected:
    void SetUp() override { Make(HarnessOptions{}); }

    // A fresh harness (which resets every static), sound on, level `level`.
    void Make(const HarnessOptions& options, int level = 0) {
        board = nullptr;
        h = std::make_unique<Harness>(options);
        PlayScript::SelSound = true;
        MenuScript::SelLevel = level;
        RegisterBoardTestScene(h->engine());
        h->engine().LoadSceneNow("BoardTest");
        scripts = h->Find("Scripts");
        board = scripts->GetComponent<MakeCube>();
    }

    void Deal() { h->engine().SendMessage(scripts, "MakeStart1"); }
    void Touch(const std::string& name) {
        h->engine().SendMessage(scripts, "SeledObject", platform::MessageArg{name});
    }
    void TouchSlot(int slot) { Touch(NameOf(slot)); }

    // Deals and steps until the board accepts touches and is in state 1003.
    void OpenBoard() {
        Deal();
        ASSERT_TRUE(h->StepUntil([this] { return Probe(board).RunStep == 1003; }, 2000));
    }

    std::string NameOf(int slot) const {
        const SceneObject* o = Probe(board).childCubeCardobj[slot].get();
        return o ? o->name() : std::string();
    }
    int SlotOfCode(int code) const {
        for (int s = 0; s < 52; ++s) {
            if (Probe(board).childCubeCardValue[s] == code) return s;
        }
        return -1;
    }
    int CountStatus(int status) const {
        int n = 0;
        for (int s = 0; s < 52; ++s) n += Probe(board).childCubeCardStatus[s] == status;
        return n;
    }
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& p : h->audio().plays) n += p.clip == clip;
        return n;
    }
    int CountLog(const std::string& line) const {
        const auto& lines = h->log().lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    Vec3 LayoutCellPos(int col, int row, int layer) const {
        return {board->CaleLocPointX1(col), -1.1f * static_cast<float>(layer) - 0.1f,
                board->CaleLocPointY1(static_cast<float>(row))};
    }
    Vec3 OpenPlace() const {
        return {board->CaleLocPointX1(Probe(board).CardOpenOrgLocX), 0.0f,
                board->CaleLocPointY1(Probe(board).CardOpenOrgLocY)};
    }
    Vec3 BackPlace() const {
        return {board->CaleLocPointX1(Probe(board).CardBackOrgLocX), 0.0f,
                board->CaleLocPointY1(Probe(board).CardBackOrgLocY)};
    }

    // Rewrites the card table of an open board into a chosen position:
    // `layout` in slots 0.. (in the order given), then the open pile, then the
    // back pile (`backBottomToTop`, its last entry on top). With `openTop` not
    // 0 the open pile holds every other code of the deck under `openTop`, as if
    // `openTop` had just been played onto it; with `openTop` 0 the open pile is
    // empty and the other codes lie under the back pile.
    void Rig(const std::vector<RigCard>& layout, const std::vector<int>& backBottomToTop,
             int openTop) {
        MakeCube& b = *board;
        std::vector<int> used;
        for (const RigCard& c : layout) used.push_back(c.code);
        for (int c : backBottomToTop) used.push_back(c);
        if (openTop != 0) used.push_back(openTop);
        std::vector<int> rest;
        for (int k = 0; k < 52; ++k) {
            const int code = MakeCube::TabDefInitPk[k];
            if (std::find(used.begin(), used.end(), code) == used.end()) rest.push_back(code);
        }
        std::vector<int> open, back;
        if (openTop != 0) {
            open = rest;
            open.push_back(openTop);
            back = backBottomToTop;
        } else {
            back = rest;
            back.insert(back.end(), backBottomToTop.begin(), backBottomToTop.end());
        }
        ASSERT_EQ(layout.size() + open.size() + back.size(), 52u);

        std::memset(Probe(b).LocTab, 0, sizeof Probe(b).LocTab);
        int slot = 0;
        auto reset = [&](int s, int code, const std::string& name) {
            Probe(b).childCubeCardValue[s] = code;
            Probe(b).childCubeCardLoc[s][0] = 0;
            Probe(b).childCubeCardLoc[s][1] = 0;
            Probe(b).childCubeCardRotFlag[s] = false;
            Probe(b).childCubeCardDelayTime[s] = 0.0f;
            Probe(b).childCubeCardMoveTime[s] = 0.0f;
            Probe(b).childCubeCardDelayTimeY[s] = 0.0f;
            Probe(b).childCubeCardMoveTimeY[s] = 0.0f;
            Probe(b).childCubeCardFlipTime[s] = 0.0f;
            Probe(b).childCubeCardobj[s]->SetName(name);
        };
        for (const RigCard& c : layout) {
            const int s = slot++;
            reset(s, c.code,
                  "FR:" + std::to_string(c.code) + ":" + std::to_string(c.col) + ":" +
                      std::to_string(c.row));
            Probe(b).LocTab[c.col][c.row] = 48 + c.layer;
            Probe(b).childCubeCardLoc[s][0] = c.col;
            Probe(b).childCubeCardLoc[s][1] = c.row;
            Probe(b).childCubeCardStatus[s] = MakeCube::CardStatusLayout;
            Probe(b).childCubeCardStack[s] = c.layer;
            Probe(b).childCubeCardNewPos[s] = LayoutCellPos(c.col, c.row, c.layer);
            Probe(b).childCubeCardNewRot[s] = Probe(b).CardDefBackRotate;
            Probe(b).childCubeCardobj[s]->SetPosition(Probe(b).childCubeCardNewPos[s]);
        }
        for (size_t m = 0; m < open.size(); ++m) {
            const int s = slot++;
            reset(s, open[m], "FB:" + std::to_string(open[m]) + ":0:0");
            Probe(b).childCubeCardStatus[s] = MakeCube::CardStatusOpen;
            Probe(b).childCubeCardStack[s] = static_cast<int>(open.size() - 1 - m);  // top: key 0
            Probe(b).childCubeCardNewRot[s] = Probe(b).CardDefOrgRotate;
            Probe(b).childCubeCardobj[s]->SetEuler(Probe(b).CardDefOrgRotate);
            if (open[m] == openTop) Probe(b).LastOpenCardIndex = s;
        }
        for (size_t m = 0; m < back.size(); ++m) {
            const int s = slot++;
            reset(s, back[m], "FB:" + std::to_string(back[m]) + ":0:0");
            Probe(b).childCubeCardStatus[s] = MakeCube::CardStatusBack;
            Probe(b).childCubeCardStack[s] = static_cast<int>(m) + 1;
            Probe(b).childCubeCardNewRot[s] = Probe(b).CardDefBackRotate;
            Probe(b).childCubeCardobj[s]->SetEuler(Probe(b).CardDefBackRotate);
        }
        b.ResortUnderOpenCard();
        b.ResortBackCard();
        for (int s = 0; s < static_cast<int>(layout.size()); ++s) {
            const bool up = b.CheckOneIsUp(layout[s].col, layout[s].row);
            Probe(b).childCubeCardobj[s]->SetEuler(up ? Probe(b).CardDefOrgRotate
                                                      : Probe(b).CardDefBackRotate);
        }
        MakeCube::CardAmount = static_cast<int>(layout.size());
        Probe(b).UnderBackCount = static_cast<int>(back.size());
        Probe(b).UnderOpenCount = static_cast<int>(open.size());
        Probe(b).LastOpenCardValue = openTop;
        Probe(b).LastOpenCardFlag = false;
        Probe(b).CardSeledRepeatCount = 0;
        Probe(b).CardSeledRepeatTime = 0.0f;
        Probe(b).BusyTime = 0.0f;
        Probe(b).ResortBackCardTime = 0.0f;
        Probe(b).CheckNotPairOpenCount = 0;
        Probe(b).CheckNotPairOpenMax = 0;
        b.CheckAllIsMatch();
    }

    // The slot of the first back-pile card other than the top one, to show
    // that any back-pile card turns the top.
    int SomeBackSlot() const {
        for (int s = 0; s < 52; ++s) {
            if (Probe(board).childCubeCardStatus[s] == MakeCube::CardStatusBack) return s;
        }
        return -1;
    }

    std::unique_ptr<Harness> h;
    SceneObject* scripts = nullptr;
    MakeCube* board = nullptr;
};

}  // namespace board_test
