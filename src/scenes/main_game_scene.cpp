#include "scenes/main_game_scene.h"

#include "board/make_cube.h"
#include "game_screen/play_script.h"
#include "scenes/decoration_templates.h"
#include "scenes/one_shot_emitter.h"
#include "scenes/pictures.h"
#include "scenes/ui_kit.h"
#include "shell/ui_key_focus.h"

namespace scenes {
namespace {

using platform::Engine;
using platform::SceneObject;
using platform::Vec2;

constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kMid{0.5f, 0.5f};

// The panel along the top: four numbers under their captions, the sound pair
// and the exit control.
void BuildScoreDialog(Engine& e, PlayScript* play) {
    SceneObject* panel = ui::Canvas(e, "ScoreDialog", nullptr, 1);
    ui::Image(e, panel, "Panel", pictures::kPanel, kTop, {0, -100}, {1060, 180}, ui::kPanel);
    struct Field {
        const char* caption;
        const char* label;
        const char* number;
        float x, width;
    } fields[] = {
        {"Level", "Lb_Level", "Tt_Level", -405, 150},
        // Apart enough that two five-digit scores, shrunk to their boxes, never touch.
        {"Score", "Lb_Score", "Tt_Score", -215, 220},
        {"Best", "Lb_Best", "Tt_Best", 15, 190},
        {"Wins", "Lb_Wins", "Tt_Wins", 205, 150},
    };
    for (const Field& f : fields) {
        ui::Label(e, panel, f.label, f.caption, 38, kTop, {f.x, -55}, {f.width, 56}, ui::kCream);
        ui::Label(e, panel, f.number, "", 62, kTop, {f.x, -125}, {f.width, 80}, ui::kGold);
    }
    ui::Button(e, panel, "PB_SoundOn", pictures::kSoundOn, "", kTop, {350, -100}, {130, 130},
               [play] { play->OnButtonSoundTrigger(true); });
    ui::Button(e, panel, "PB_SoundOff", pictures::kSoundOff, "", kTop, {350, -100}, {130, 130},
               [play] { play->OnButtonSoundTrigger(false); });
    ui::Button(e, panel, "PB_Exit", pictures::kExit, "", kTop, {470, -100}, {110, 110},
               [play] { play->OnButtonExit(); });
}

// Shown when the level is cleared; the celebration plays above it.
void BuildFinalDialog(Engine& e, PlayScript* play) {
    SceneObject* dialog = ui::Canvas(e, "FinalDialog", nullptr, 2);
    ui::Image(e, dialog, "Panel", pictures::kPanel, kMid, {0, -305}, {860, 700}, ui::kPanel);
    ui::Label(e, dialog, "Title", "Level Complete!", 84, kMid, {0, -20}, {820, 110}, ui::kGold);
    ui::Label(e, dialog, "ScoreCaption", "Score", 48, kMid, {0, -110}, {600, 64}, ui::kCream);
    ui::Label(e, dialog, "TextComplete", "", 96, kMid, {0, -195}, {700, 110}, ui::kGold);
    ui::Button(e, dialog, "PB_Next", pictures::kButton, "Next Level", kMid, {0, -330}, {560, 140},
               [play] { play->OnButtonNext(); });
    ui::Button(e, dialog, "PB_Again", pictures::kButton, "Play Again", kMid, {-150, -500},
               {400, 130}, [play] { play->OnButtonAgain(); });
    ui::Button(e, dialog, "PB_Exit", pictures::kButton, "Exit", kMid, {210, -500}, {260, 130},
               [play] { play->OnButtonExit(); });
}

// Shown when no move is left. No next level here: a lost level is not skipped.
void BuildGameOverDialog(Engine& e, PlayScript* play) {
    SceneObject* dialog = ui::Canvas(e, "GameOverDialog", nullptr, 2);
    ui::Image(e, dialog, "Panel", pictures::kPanel, kMid, {0, -250}, {860, 540}, ui::kPanel);
    ui::Label(e, dialog, "Title", "No More Moves", 84, kMid, {0, -70}, {820, 110}, ui::kGold);
    ui::Button(e, dialog, "PB_Again", pictures::kButton, "Play Again", kMid, {-150, -330},
               {400, 140}, [play] { play->OnButtonAgain(); });
    ui::Button(e, dialog, "PB_Exit", pictures::kButton, "Exit", kMid, {210, -330}, {260, 140},
               [play] { play->OnButtonExit(); });
}

void BuildMainGame(Engine& e) {
    BuildGameScreen(e);
    MakeCube& board = e.Find("Scripts")->AddComponent<MakeCube>();
    board.AudioOpenCard.name = "open_card";
    board.AudioGood.name = "good";
    board.AudioFinal.name = "final";
    board.AudioGameover.name = "gameover";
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
    // The result dialogs by keyboard; the cards have their own focus (PlayScript).
    e.Find("GameScript")->AddComponent<UiKeyFocus>().roots = {"FinalDialog", "GameOverDialog"};
    return &play;
}

void RegisterMainGameScene(Engine& engine) {
    engine.RegisterTemplate("MyParticles/MyParticlesOneTimeFlowerD2", MakeFlowers);
    engine.RegisterScene("MainGame", BuildMainGame);
}

}  // namespace scenes
