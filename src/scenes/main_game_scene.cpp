#include "scenes/main_game_scene.h"

#include <string>

#include "board/make_cube.h"
#include "board/tap_feedback.h"
#include "game_screen/coach.h"
#include "game_screen/game_over_summary.h"
#include "game_screen/play_script.h"
#include "game_screen/turns_left.h"
#include "game_screen/window_fit.h"
#include "scenes/decoration_templates.h"
#include "scenes/feedback_templates.h"
#include "scenes/one_shot_emitter.h"
#include "scenes/pictures.h"
#include "scenes/stats_scene.h"
#include "scenes/ui_kit.h"
#include "shell/ui_key_focus.h"

namespace scenes {
namespace {

using platform::Engine;
using platform::SceneObject;
using platform::Vec2;

constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kMid{0.5f, 0.5f};
// A panel button's side in reference pixels: 44 pixels at the smallest window,
// 360 pixels wide (a third of the reference), and more on a phone.
constexpr float kButtonSide = 132.0f;

platform::UiRect At(Vec2 anchor, Vec2 position, Vec2 size) {
    platform::UiRect r;
    r.anchorMin = r.anchorMax = anchor;
    r.position = position;
    r.size = size;
    return r;
}

// In a landscape window (1920 x 1080 reference): the panel is a column along
// the left edge, sound at its top, the four numbers, exit at its foot.
constexpr Vec2 kLeft{0.0f, 0.5f};
constexpr float kColumnX = 160.0f;

void FitScoreDialog(Engine& e, WindowFit& fit) {
    SceneObject* panel = e.Find("ScoreDialog");
    fit.AddCanvas(panel);
    fit.AddPlacement(e.Find("ScoreDialog/Panel"), At(kLeft, {kColumnX, 0}, {300, 1040}));
    fit.AddPlacement(e.Find("ScoreDialog/PB_SoundOn"), At(kLeft, {kColumnX, 440}, {130, 130}));
    fit.AddPlacement(e.Find("ScoreDialog/PB_SoundOff"), At(kLeft, {kColumnX, 440}, {130, 130}));
    fit.AddPlacement(e.Find("ScoreDialog/Tt_TurnsLeft"), At(kLeft, {kColumnX, -350}, {280, 44}));
    // Exit and hint side by side at the column's foot.
    fit.AddPlacement(e.Find("ScoreDialog/PB_Exit"),
                     At(kLeft, {kColumnX - 70, -440}, {kButtonSide, kButtonSide}));
    fit.AddPlacement(e.Find("ScoreDialog/PB_Hint"),
                     At(kLeft, {kColumnX + 70, -440}, {kButtonSide, kButtonSide}));
    const char* rows[][2] = {{"Lb_Level", "Tt_Level"},
                             {"Lb_Score", "Tt_Score"},
                             {"Lb_Best", "Tt_Best"},
                             {"Lb_Wins", "Tt_Wins"}};
    for (int i = 0; i < 4; ++i) {
        const float y = 295.0f - 170.0f * i;
        fit.AddPlacement(e.Find(std::string("ScoreDialog/") + rows[i][0]),
                         At(kLeft, {kColumnX, y}, {280, 56}));
        fit.AddPlacement(e.Find(std::string("ScoreDialog/") + rows[i][1]),
                         At(kLeft, {kColumnX, y - 70.0f}, {280, 80}));
    }
}

// A result dialog in landscape: moved up by `raise` and centred over the
// board, right of the panel column; its shade covers what the column leaves
// below the dialog's top. A `trim` height other than 0 trims its panel to
// that height around the point `trimCentre` of the portrait layout.
void FitDialog(Engine& e, WindowFit& fit, const char* name, float raise, float trim = 0.0f,
               float trimCentre = 0.0f) {
    SceneObject* dialog = e.Find(name);
    if (!dialog) return;
    fit.AddCanvas(dialog);
    const float column = fit.landscapeColumn;
    float top = 0.0f;
    if (const SceneObject* panel = dialog->FindChild("Panel")) {
        const platform::UiRect& r = *panel->uiRect();
        top = (trim > 0.0f ? trimCentre + trim * 0.5f : r.position.y + r.size.y * 0.5f) + raise;
    }
    for (SceneObject* child : dialog->children()) {
        const platform::UiRect* r = child->uiRect();
        if (!r) continue;
        platform::UiRect l = *r;
        if (child->name() == "Shade") {
            l.pivot = {1.0f, 0.0f};
            l.size = {-column, top};
        } else {
            l.position += Vec2(column * 0.5f, raise);
            if (child->name() == "Panel" && trim > 0.0f) {
                l.size.y = trim;
                l.position.y = trimCentre + raise;
            }
        }
        fit.AddPlacement(child, l);
    }
}

// The panel along the top: the exit control at the left, four numbers under
// their captions, the hint and the sound pair at the right.
void BuildScoreDialog(Engine& e, PlayScript* play) {
    SceneObject* panel = ui::Canvas(e, "ScoreDialog", nullptr, 1);
    ui::Image(e, panel, "Panel", pictures::kPanel, kTop, {0, -100}, {1060, 180}, ui::kPanel);
    struct Field {
        const char* english;
        const char* chinese;
        const char* label;
        const char* number;
        float x, width;
    } fields[] = {
        {"Level", "\u5173\u5361", "Lb_Level", "Tt_Level", -328, 124},
        // Apart enough that two five-digit scores, shrunk to their boxes, never touch.
        {"Score", "\u5f97\u5206", "Lb_Score", "Tt_Score", -160, 200},
        {"Best", "\u6700\u4f73", "Lb_Best", "Tt_Best", 40, 190},
        {"Wins", "\u80dc\u5c40", "Lb_Wins", "Tt_Wins", 200, 120},
    };
    for (const Field& f : fields) {
        ui::Label(e, panel, f.label, ui::Say(e, f.english, f.chinese), 38, kTop, {f.x, -55},
                  {f.width, 56}, ui::kCream);
        ui::Label(e, panel, f.number, "", 62, kTop, {f.x, -125}, {f.width, 80}, ui::kGold);
    }
    // The back pile's warning, just under the panel: empty until a loss is near.
    ui::Label(e, panel, "Tt_TurnsLeft", "", 46, kTop, {0, -228}, {800, 64}, ui::kCream);
    // The first game's coach line, placed over the card it points at.
    SceneObject* coach =
        ui::Image(e, panel, "Coach", pictures::kPanel, {0, 0}, {0, 0}, {820, 96}, ui::kDialog);
    ui::Label(e, coach, "Text", "", 44, {0.5f, 0.5f}, {0, 0}, {790, 80}, ui::kCream);
    coach->SetActive(false);
    const Vec2 side{kButtonSide, kButtonSide};
    ui::Button(e, panel, "PB_Exit", pictures::kExit, "", kTop, {-462, -100}, side,
               [play] { play->OnButtonExit(); });
    ui::Button(e, panel, "PB_Hint", pictures::kHint, "", kTop, {322, -100}, side,
               [play] { play->OnButtonHint(); });
    ui::Button(e, panel, "PB_SoundOn", pictures::kSoundOn, "", kTop, {462, -100}, side,
               [play] { play->OnButtonSoundTrigger(true); });
    ui::Button(e, panel, "PB_SoundOff", pictures::kSoundOff, "", kTop, {462, -100}, side,
               [play] { play->OnButtonSoundTrigger(false); });
}

// Dims the board around a result dialog, from the window's foot up to the
// dialog's top (`top`, reference pixels above the middle): the room above it
// stays clear for the dialog's banner, and the panel's buttons stay in reach.
void Shade(Engine& e, SceneObject* dialog, float top) {
    SceneObject* shade =
        ui::Image(e, dialog, "Shade", "", {0.5f, 0.5f}, {0, 0}, {0, 0}, ui::kShade);
    platform::UiRect* r = shade->uiRect();
    r->anchorMin = {0.0f, 0.0f};
    r->anchorMax = {1.0f, 0.5f};
    r->pivot = {0.5f, 0.0f};
    r->size = {0.0f, top};
}

// Shown when the level is cleared; the celebration plays above it.
void BuildFinalDialog(Engine& e, PlayScript* play) {
    SceneObject* dialog = ui::Canvas(e, "FinalDialog", nullptr, 2);
    Shade(e, dialog, -305.0f + 350.0f);
    ui::Image(e, dialog, "Panel", pictures::kPanel, kMid, {0, -305}, {860, 700}, ui::kDialog);
    ui::Label(e, dialog, "Title", ui::Say(e, "Level Complete!", "\u8fc7\u5173\uff01"), 84, kMid,
              {0, -20}, {820, 110}, ui::kGold);
    // The stars the score earns (PlayScript lights them), under the title.
    SceneObject* stars = ui::Group(e, dialog, "Stars", kMid, {0, -125}, {420, 110});
    for (int i = 0; i < 3; ++i) {
        ui::Image(e, stars, "Star" + std::to_string(i + 1), pictures::kStar, kMid,
                  {(i - 1) * 130.0f, i == 1 ? 6.0f : 0.0f}, {104, 104});
    }
    ui::Label(e, dialog, "ScoreCaption", ui::Say(e, "Score", "\u5f97\u5206"), 44, kMid, {0, -210},
              {600, 60}, ui::kCream);
    ui::Label(e, dialog, "TextComplete", "", 90, kMid, {0, -280}, {700, 100}, ui::kGold);
    ui::Button(e, dialog, "PB_Next", pictures::kButton,
               ui::Say(e, "Next Level", "\u4e0b\u4e00\u5173"), kMid, {0, -405}, {560, 140},
               [play] { play->OnButtonNext(); });
    ui::Button(e, dialog, "PB_Again", pictures::kButton,
               ui::Say(e, "Play Again", "\u518d\u73a9\u4e00\u6b21"), kMid, {-150, -555}, {400, 136},
               [play] { play->OnButtonAgain(); });
    ui::Button(e, dialog, "PB_Exit", pictures::kButton, ui::Say(e, "Exit", "\u9000\u51fa"), kMid,
               {210, -555}, {260, 136}, [play] { play->OnButtonExit(); });
}

// Shown when no move is left, below the board's middle, where the falling
// GAME OVER comes to rest above its title. No next level here: a lost level
// is not skipped.
void BuildGameOverDialog(Engine& e, PlayScript* play) {
    SceneObject* dialog = ui::Canvas(e, "GameOverDialog", nullptr, 2);
    Shade(e, dialog, -440.0f + 300.0f);
    ui::Image(e, dialog, "Panel", pictures::kPanel, kMid, {0, -440}, {860, 600}, ui::kDialog);
    ui::Label(e, dialog, "Title", ui::Say(e, "No More Moves", "\u65e0\u724c\u53ef\u51fa"), 80, kMid,
              {0, -200}, {820, 96}, ui::kGold);
    // Why: the pile spent, or turns in a row without a play.
    ui::Label(e, dialog, "TextReason", "", 44, kMid, {0, -270}, {820, 56}, ui::kCream);
    struct Summary {
        const char* english;
        const char* chinese;
        const char* caption;
        const char* number;
        float x;
    } summary[] = {
        {"Score", "\u5f97\u5206", "ScoreCaption", "TextScore", -200},
        {"Cards left", "\u5269\u4f59\u724c\u6570", "CardsCaption", "TextCardsLeft", 200},
    };
    for (const Summary& f : summary) {
        ui::Label(e, dialog, f.caption, ui::Say(e, f.english, f.chinese), 44, kMid, {f.x, -330},
                  {380, 60}, ui::kCream);
        ui::Label(e, dialog, f.number, "", 84, kMid, {f.x, -405}, {380, 96}, ui::kGold);
    }
    ui::Button(e, dialog, "PB_Again", pictures::kButton,
               ui::Say(e, "Play Again", "\u518d\u73a9\u4e00\u6b21"), kMid, {-150, -560}, {400, 140},
               [play] { play->OnButtonAgain(); });
    ui::Button(e, dialog, "PB_Exit", pictures::kButton, ui::Say(e, "Exit", "\u9000\u51fa"), kMid,
               {210, -560}, {260, 140}, [play] { play->OnButtonExit(); });
    e.CreateObject("GameOverSummary")->AddComponent<GameOverSummary>();
}

void BuildMainGame(Engine& e) {
    BuildGameScreen(e);
    MakeCube& board = e.Find("Scripts")->AddComponent<MakeCube>();
    board.AudioOpenCard.name = "open_card";
    board.AudioGood.name = "good";
    board.AudioFinal.name = "final";
    board.AudioGameover.name = "gameover";
    // After the board, so that it hears each touch once the board has taken it.
    e.Find("Scripts")->AddComponent<TapFeedback>();
    e.Find("GameScript")->AddComponent<TurnsLeft>();
    e.Find("GameScript")->AddComponent<Coach>();
    AddGameDecorations(e);
}

SceneObject* MakeFlowers(Engine& e) {
    return OneShotEmitter(e, "MyParticlesOneTimeFlowerD2", "flowers", 1.5f, 3.0f, 14.0f, 80);
}

}  // namespace

PlayScript* BuildGameScreen(Engine& e) {
    SceneObject* cam =
        ui::TableCamera(e, "Main Camera", kBoardCameraHeight, kBoardCameraFieldOfView);
    cam->SetLocalPosition({0.0f, kBoardCameraHeight, kBoardCameraZ});
    e.CreateObject("Scripts");
    PlayScript& play = e.CreateObject("GameScript")->AddComponent<PlayScript>();
    play._camPlayer = cam;
    BuildScoreDialog(e, &play);
    BuildFinalDialog(e, &play);
    BuildGameOverDialog(e, &play);
    WindowFit& fit = e.CreateObject("WindowFit")->AddComponent<WindowFit>();
    fit.camera = cam;
    fit.boardMin = kBoardAreaMin;
    fit.boardMax = kBoardAreaMax;
    // The board's own area once it is there, with its piles beside the
    // layout in landscape; a stand-in board leaves the fixed one.
    fit.tableArea = [&e](bool landscape, Vec2& min, Vec2& max) {
        const SceneObject* scripts = e.Find("Scripts");
        MakeCube* board = scripts ? scripts->GetComponent<MakeCube>() : nullptr;
        if (!board) return;
        board->PlacePiles(landscape);
        board->TableArea(min, max);
    };
    FitScoreDialog(e, fit);
    // In landscape each dialog stands a little below the middle, its banner
    // in the room above it.
    FitDialog(e, fit, "FinalDialog", 230.0f);
    // The lost dialog's panel trimmed round its content (title top -160 to
    // buttons' foot -630).
    FitDialog(e, fit, "GameOverDialog", 365.0f, 540.0f, -395.0f);
    // The result dialogs by keyboard; the cards have their own focus (PlayScript).
    e.Find("GameScript")->AddComponent<UiKeyFocus>().roots = {"FinalDialog", "GameOverDialog"};
    return &play;
}

void RegisterMainGameScene(Engine& engine) {
    engine.RegisterTemplate("MyParticles/MyParticlesOneTimeFlowerD2", MakeFlowers);
    RegisterFeedbackTemplates(engine);
    engine.RegisterScene("MainGame", BuildMainGame);
}

}  // namespace scenes
