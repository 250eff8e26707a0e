// The GUI pass: a touch becomes a pick handed to the board by the touched
// object's name; the back key leaves, keeping the game in progress; the score
// text follows the board.
#include "game_screen/play_script.h"
#include "platform/engine.h"
#include "shell/start_script.h"

void PlayScript::OnGUI() {
    if (GameOverType == 0) {
        Checkray();
        CheckKeys();
    }
    // A pick may have ended the game just now: its result is kept before
    // anything can leave the screen.
    TakeUpResult();
    if (engine().input().BackKeyWentDown()) LeaveToLevelSelect();
    ShowScore();
    DrawKeyFocus();
}

void PlayScript::LeaveToLevelSelect() {
    // The game in progress stays in the store, to be continued.
    KeepGameOnLeaving();
    StartScript::InterstitialShowFlag = true;
    // Leaving by the back key keeps a sound change, as the buttons do.
    if (SelSetting) WriteSetting();
    engine().LoadScene(LeaveScene());
}

void PlayScript::Checkray() {
    if (CheckRayTime > 0.0f || FinalFlag != 0) return;
    if (!engine().input().PointerWentDown()) return;
    Checkray1();
}

bool PlayScript::Checkray1() {
    platform::Engine& e = engine();
    if (!platform::Alive(_camPlayer) || !_camPlayer->camera()) return false;
    const platform::Ray ray = e.ScreenPointToRay(*_camPlayer, e.input().PointerPosition());
    platform::RaycastHit hit;
    if (!e.Raycast(ray, _fDistance, &hit) || hit.object == nullptr) return false;
    // A copy: the board renames a card it plays.
    return PickName(std::string(hit.object->name()));
}
