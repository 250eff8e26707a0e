#include "game_screen/turns_left.h"

#include "board/make_cube.h"
#include "platform/engine.h"
#include "shared/settings.h"

std::string TurnsLeft::Note(int turns, bool chinese) {
    if (turns < 1 || turns > kWarnFrom) return "";
    if (chinese) return "\u8fd8\u5269 " + std::to_string(turns) + " \u6b21\u7ffb\u724c";
    return std::to_string(turns) + (turns == 1 ? " turn left" : " turns left");
}

std::string TurnsLeft::LossReason(const MakeCube& b, bool chinese) {
    if (b.BackPileCount() <= 0) return chinese ? "\u724c\u5806\u5df2\u7528\u5c3d" : "No cards left";
    const int n = b.FruitlessTurns();
    if (n < 1) return "";  // ended otherwise (by a test's shortcut): no reason to give
    if (chinese)
        return "\u8fde\u7eed " + std::to_string(n) + " \u6b21\u7ffb\u724c\u65e0\u724c\u53ef\u51fa";
    return "No play in " + std::to_string(n) + " turns";
}

void TurnsLeft::Update() {
    platform::Engine& e = engine();
    platform::SceneObject* note = e.Find("ScoreDialog/Tt_TurnsLeft");
    platform::SceneObject* scripts = e.Find("Scripts");
    const MakeCube* board = scripts ? scripts->GetComponent<MakeCube>() : nullptr;
    if (!note || !note->text() || !board) return;
    const std::string text = Note(board->TurnsBeforeLoss(), settings::Chinese(e));
    if (text == shown_) return;
    shown_ = text;
    note->text()->text = text;
    e.MarkChanged();
}
