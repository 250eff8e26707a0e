#include "e2e_scenes.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../make_cube_probe.h"
#include "board/make_cube.h"
#include "card_index_probe.h"
#include "daily/daily_deal.h"
#include "daily/daily_records.h"
#include "game_screen/banner_fit.h"
#include "game_screen/play_script.h"
#include "levels/level_stars.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "scenes/board_templates.h"
#include "scenes/pictures.h"
#include "scenes/ui_kit.h"
#include "shell/game_stats.h"
#include "shell/menu_script.h"
#include "shell/stats_script.h"

namespace e2e {
namespace {

using platform::Engine;
using platform::SceneObject;
using platform::Vec3;

// What the game screen will do, reduced: deal once, pick cards by a ray from
// the camera, and show the score in the panel.
class BoardDriver : public platform::Component {
  public:
    void Start() override { engine().SendMessage(engine().Find("Scripts"), "MakeStart1"); }
    void Update() override {
        if (SceneObject* score = engine().Find("Panel/Canvas/Score")) {
            const std::string text = std::to_string(PlayScript::Scores);
            if (score->text()->text != text) score->text()->text = text;
        }
        platform::Input& in = engine().input();
        if (!in.PointerWentDown()) return;
        const SceneObject* cam = engine().Find("Main Camera");
        if (!cam) return;
        platform::RaycastHit hit;
        if (engine().Raycast(engine().ScreenPointToRay(*cam, in.PointerPosition()), 2000.0f,
                             &hit) &&
            hit.object->name().rfind('F', 0) == 0) {
            engine().SendMessage(engine().Find("Scripts"), "SeledObject",
                                 platform::MessageArg{hit.object->name()});
        }
    }
};

SceneObject* Card(Engine& e, const std::string& face, Vec3 pos, Vec3 euler) {
    SceneObject* card = e.Instantiate("Poker/pk_base", pos, euler);
    if (!card) return nullptr;
    card->SetLocalScale({1.15f, 1.15f, 0.0115f});
    if (const platform::Material* m = e.LoadMaterial("Poker/Materials/" + face)) {
        card->renderer()->materials[2] = *m;
    }
    return card;
}

void BuildPreview(Engine& e) {
    scenes::ui::TableCamera(e, "Main Camera", 520.0f, 60.0f);
    const char* suits = "dchs";
    const char* ranks[13] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "j", "q", "k"};
    // Four rows of face-up cards, slightly overlapping like a spread hand.
    for (int s = 0; s < 4; ++s) {
        for (int r = 0; r < 13; r += 2) {
            const float x = -120.0f + r * 20.0f, z = 170.0f - s * 75.0f;
            Card(e, std::string("pk_") + suits[s] + ranks[r], {x, 0.6f * r, z}, {90, 0, 180});
        }
    }
    // Layers: a covered card under two uncovered ones, face down.
    Card(e, "pk_s1", {-60, -2.3f, -160}, {270, 0, 180});
    Card(e, "pk_hk", {-80, -1.1f, -131}, {270, 0, 180});
    Card(e, "pk_dq", {-40, -0.1f, -131}, {90, 0, 180});
    // The back pile fanned and the open pile.
    for (int i = 0; i < 6; ++i)
        Card(e, "pk_c5", {-110.0f + 4.0f * i, 0.5f * i - 0.5f, -230}, {270, 0, 180});
    Card(e, "pk_hj", {100, 0.5f, -230}, {90, 0, 180});
    Card(e, "pk_s10", {104, 1.5f, -226}, {90, 0, 172});
    if (SceneObject* hint =
            e.Instantiate("Poker/pk__Outline", {-40, 1.0f, -131}, Vec3{90, 180, 0})) {
        hint->SetLocalScale({1.15f * 36.0f, 1.15f * 50.0f, 0.0115f});
    }
    e.Instantiate("Bonus/pb_combox4", {40, 150, -60}, Vec3{90, 0, 0});
    if (SceneObject* t = e.Instantiate("Text/ScoreText1", {60, 150, -140}, Vec3{90, 0, 0})) {
        t->SetLocalScale(Vec3{6.9f});
        t->text()->text = "-5";
    }
    if (SceneObject* ring = e.Instantiate("Particle/MyRing1", {100, 20, -230}, Vec3{90, 0, 0})) {
        ring->particles()->loop = true;
    }
}

// A player on the real game screen: once the deal is done, whenever no card
// moves (and 0.3 s after its last touch) it picks the first playable layout
// card, else the back pile's top card, and hands it to the board as the
// screen's own touch does, until a result.
class AutoPlayer : public platform::Component {
  public:
    void Update() override {
        Engine& e = engine();
        if (e.sceneName() != "MainGame" || PlayScript::FinalFlag != 0) return;
        SceneObject* scripts = e.Find("Scripts");
        MakeCube* board = scripts ? scripts->GetComponent<MakeCube>() : nullptr;
        if (!board || !Probe(board).StartRunFlag) return;
        wait_ -= e.deltaTime();
        if (wait_ > 0.0f || !Settled(*board)) return;
        wait_ = 0.3f;
        int target = -1;
        for (int s = 0; s < MakeCube::kCardSlots && target < 0; ++s) {
            if (Playable(*board, s)) target = s;
        }
        if (target < 0) target = board->FindBackTopCard();
        if (target < 0 || !platform::Alive(Probe(board).childCubeCardobj[target])) return;
        const std::string name = Probe(board).childCubeCardobj[target]->name();
        e.SendMessage(scripts, "SeledObject", platform::MessageArg{name});
    }

  private:
    // No card moving or turning: a touch then means the same on a slow machine.
    static bool Settled(const MakeCube& b) {
        for (int s = 0; s < MakeCube::kCardSlots; ++s) {
            if (Probe(b).childCubeCardDelayTime[s] > 0.0f ||
                Probe(b).childCubeCardMoveTime[s] > 0.0f ||
                Probe(b).childCubeCardDelayTimeY[s] > 0.0f ||
                Probe(b).childCubeCardMoveTimeY[s] > 0.0f ||
                Probe(b).childCubeCardFlipTime[s] > 0.0f) {
                return false;
            }
        }
        return true;
    }
    static bool Playable(const MakeCube& b, int s) {
        if (Probe(b).childCubeCardStatus[s] != MakeCube::CardStatusLayout) return false;
        const int x = Probe(b).childCubeCardLoc[s][0], y = Probe(b).childCubeCardLoc[s][1];
        const int cell = Probe(b).LocTab[x][y];
        return cell >= 48 && cell <= 57 && b.CheckOneIsUp(x, y) &&
               b.CheckIsMatch(Probe(b).LastOpenCardValue & 15, Probe(b).childCubeCardValue[s] & 15);
    }
    float wait_ = 0.6f;
};

// Ends the game on "MainGame" as soon as the deal is done, by the board's own
// end of a won (11000) or lost (10000) game: the result dialog without a
// whole game played first.
class GameEnder : public platform::Component {
  public:
    int endStep = 11000;
    int score = -1;  // the game's score at its end, when not -1
    void Update() override {
        Engine& e = engine();
        if (done_ || e.sceneName() != "MainGame") return;
        SceneObject* scripts = e.Find("Scripts");
        MakeCube* board = scripts ? scripts->GetComponent<MakeCube>() : nullptr;
        if (!board || Probe(board).RunStep != 1003) return;
        Probe(board).RunStep = endStep;
        if (score >= 0) PlayScript::Scores = score;
        done_ = true;
    }

  private:
    bool done_ = false;
};

// Watches the game screen's banners and result dialogs while the script runs:
// every frame each one shows, its drawn box (a banner's backing projected
// through the board camera, a dialog's panel) must lie wholly inside the
// window. A banner that has been seen, never outside, logs
// "E2E inside: NAME" once it is gone or has shown for 3 s; the first frame
// one is outside logs "E2E outside: NAME x0 y0 x1 y1" and it never logs
// inside, so the script's expect_log of the inside line fails.
class BoxWatch : public platform::Component {
  public:
    void Update() override {
        Engine& e = engine();
        const SceneObject* cam = e.Find("Main Camera");
        for (Watched& w : watched_) {
            SceneObject* o = e.Find(w.name);
            const bool shown = o && o->ActiveInHierarchy() && cam && e.sceneName() == "MainGame";
            if (!shown) {
                if (w.seen > 0.0f) Done(w);
                continue;
            }
            BannerFit::Box b;
            if (o->uiRect()) {
                const platform::Vec4 r = e.UiScreenRect(*o);
                b = {r.x, r.y, r.x + r.z, r.y + r.w};
            } else {
                b = BannerFit::DrawnBox(e, *cam, *o);
            }
            // Half a pixel for rounding; a banner with nothing to draw fails too.
            const float slack = 0.5f;
            if (!w.failed && (b.x0 > b.x1 || b.x0 < -slack || b.y0 < -slack ||
                              b.x1 > e.ScreenWidth() + slack || b.y1 > e.ScreenHeight() + slack)) {
                w.failed = true;
                e.log().Line("E2E outside: " + w.name + " " + std::to_string(b.x0) + " " +
                             std::to_string(b.y0) + " " + std::to_string(b.x1) + " " +
                             std::to_string(b.y1));
            }
            w.seen += e.deltaTime();
            if (w.seen >= 3.0f) Done(w);
        }
    }

  private:
    struct Watched {
        std::string name;
        float seen = 0.0f;
        bool failed = false, reported = false;
    };
    void Done(Watched& w) {
        if (!w.failed && !w.reported) engine().log().Line("E2E inside: " + w.name);
        w.reported = true;
    }
    Watched watched_[4] = {{"text_newrecord(Clone)"},
                           {"text_gameover(Clone)"},
                           {"FinalDialog/Panel"},
                           {"GameOverDialog/Panel"}};
};

void BuildEnded(Engine& e, int endStep, int score = -1) {
    SceneObject* o = e.CreateObject("E2EGameEnder");
    GameEnder& ender = o->AddComponent<GameEnder>();
    ender.endStep = endStep;
    ender.score = score;
    o->AddComponent<BoxWatch>();
    e.DontDestroyOnLoad(o);
    e.LoadScene("MainGame");
}

// Kept across the load, the player then plays "MainGame" itself.
void BuildAutoPlay(Engine& e) {
    SceneObject* o = e.CreateObject("E2EAutoPlayer");
    o->AddComponent<AutoPlayer>();
    o->AddComponent<BoxWatch>();
    e.DontDestroyOnLoad(o);
    e.LoadScene("MainGame");
}

void BuildBoard(Engine& e) {
    PlayScript::SelSound = true;
    scenes::ui::TableCamera(e, "Main Camera", 560.0f, 60.0f);
    SceneObject* scripts = e.CreateObject("Scripts");
    MakeCube& board = scripts->AddComponent<MakeCube>();
    board.AudioOpenCard.name = "OpenCard";
    board.AudioGood.name = "Good";
    board.AudioFinal.name = "Final";
    board.AudioGameover.name = "Gameover";
    board.AudioAllCard.name = "AllCard";
    SceneObject* panel = e.CreateObject("Panel");
    SceneObject* canvas = scenes::ui::Canvas(e, "Canvas", panel);
    scenes::ui::Image(e, canvas, "Back", scenes::pictures::kPanel, {0.5f, 1.0f}, {0, -110},
                      {1040, 180}, scenes::ui::kPanel);
    scenes::ui::Label(e, canvas, "Level", "Level " + std::to_string(MenuScript::SelLevel + 1), 56,
                      {0.5f, 1.0f}, {-300, -110}, {400, 100}, scenes::ui::kCream);
    scenes::ui::Label(e, canvas, "Score", "0", 72, {0.5f, 1.0f}, {250, -110}, {400, 110},
                      scenes::ui::kGold);
    panel->AddComponent<BoardDriver>();
}

// A player's records for the statistics page's charts: games won and lost on
// the first levels and a few later ones, stars, and a deal of the day won
// today after a run of days.
void BuildStatsRecords(Engine& e) {
    platform::Prefs& p = e.prefs();
    {
        platform::PrefsBatch batch(p);
        for (int i = 0; i < 48; ++i) {
            const int level = i < 36 ? 0 : (i % 4) * 45 + 21;
            const bool won = i % 5 != 2 && i % 7 != 3;
            game_stats::RecordResult(p, level, won, won ? 1500 + (i * 937) % 4100 : 300 + i * 20,
                                     90.0f + i);
        }
        for (int level = 0; level < 12; ++level) levels::RecordBestStars(p, level, level % 3 + 1);
        const int today = daily::DayOfClock(e.device().NowMillis(), 0);
        p.SetInt(daily::kLastDayKey, today);
        p.SetInt(daily::kLastWonKey, today);
        p.SetInt(daily::kBestScoreKey, 4210);
        p.SetInt(daily::kPlayedKey, 14);
        p.SetInt(daily::kWonKey, 11);
        p.SetInt(daily::kRunKey, 4);
        p.SetInt(daily::kBestRunKey, 6);
    }
    StatsScript::ShowLevel = 0;
    StatsScript::ReturnScene = "Menu";
    e.LoadScene("Stats");
}

// The level select over records of six won levels: three, two, one and no
// stars, a damaged value and one out of range (both read as no stars); a game
// of level 2 waits to be continued.
void BuildLevelCells(Engine& e) {
    platform::Prefs& prefs = e.prefs();
    const int stars[6] = {3, 2, 1, 0, 7, -1};
    for (int n = 0; n < 6; ++n) {
        prefs.SetInt("RecordScore1_" + std::to_string(n), 1200 + 1111 * n);
        prefs.SetInt("RecordWins1_" + std::to_string(n), n + 1);
        if (stars[n] != 0) prefs.SetInt("RecordStars1_" + std::to_string(n), stars[n]);
    }
    prefs.SetInt("RecordRunMax1", 6);
    prefs.SetInt("SavedGameLevel", 2);
    e.LoadScene("LevelClassic");
}

}  // namespace

void RegisterTestScenes(Engine& engine) {
    if (!engine.HasTemplate("Poker/pk_base")) scenes::RegisterBoardTemplates(engine);
    engine.RegisterScene("E2EPreview", BuildPreview);
    engine.RegisterScene("E2EBoard", BuildBoard);
    engine.RegisterScene("E2ELevelCells", BuildLevelCells);
    engine.RegisterScene("E2EAutoPlay", BuildAutoPlay);
    engine.RegisterScene("E2EWon", [](Engine& e) { BuildEnded(e, 11000); });
    engine.RegisterScene("E2ELost", [](Engine& e) { BuildEnded(e, 10000); });
    // A win at once with a score: a first win of the level, so a new best.
    engine.RegisterScene("E2EWonScored", [](Engine& e) { BuildEnded(e, 11000, 1234); });
    engine.RegisterScene("E2EStatsRecords", BuildStatsRecords);
}

void AddScriptChecks(platform::sdl::TestScript& script) {
    using platform::sdl::Shot;
    using Words = std::vector<std::string>;
    const platform::sdl::RoundedBoxShape card{scenes::kCardWidth / 2, scenes::kCardHeight / 2,
                                              scenes::kCardThickness / 2,
                                              scenes::kCardCornerRadius};
    script.AddShotCheck(
        "expect_faces", [card](const Engine& engine, const SceneObject& cam, const Shot& shot,
                               const Words& words, std::vector<std::string>* failures) {
            // Every face-up card nothing covers shows its corner index, and there are at least N.
            int shown = 0;
            for (const CardIndexProbe& p : ProbeVisibleCardIndices(engine, cam, shot, card)) {
                if (p.Shows()) {
                    ++shown;
                } else {
                    failures->push_back("index hidden: " + p.Describe());
                }
            }
            std::fprintf(stderr, "SCRIPT %d face-up cards show their index\n", shown);
            const int least = words.size() > 1 ? static_cast<int>(std::atof(words[1].c_str())) : 1;
            if (shown < least)
                failures->push_back("too few face-up cards: " + std::to_string(shown));
        });
    script.AddShotCheck("expect_card_index", [card](const Engine& engine, const SceneObject& cam,
                                                    const Shot& shot, const Words&,
                                                    std::vector<std::string>* failures) {
        // The nearest face-up card whose index nothing covers shows it.
        const CardIndexProbe* nearest = nullptr;
        float nearestDist = 1e30f;
        const std::vector<CardIndexProbe> probes = ProbeVisibleCardIndices(engine, cam, shot, card);
        for (const CardIndexProbe& p : probes) {
            const float d = glm::length(cam.Position() - p.card->Position());
            if (d < nearestDist) {
                nearestDist = d;
                nearest = &p;
            }
        }
        if (!nearest) {
            failures->push_back("no face-up card");
            return;
        }
        std::fprintf(stderr, "SCRIPT %s\n", nearest->Describe().c_str());
        if (!nearest->Shows()) failures->push_back(nearest->Describe());
    });
}

}  // namespace e2e
