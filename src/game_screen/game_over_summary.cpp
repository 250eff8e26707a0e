#include "game_screen/game_over_summary.h"

#include <functional>
#include <string>

#include "board/make_cube.h"
#include "game_screen/play_script.h"
#include "game_screen/turns_left.h"
#include "platform/engine.h"
#include "shared/settings.h"

void GameOverSummary::Update() {
    if (filled_) return;
    platform::Engine& e = engine();
    platform::SceneObject* dialog = e.Find("GameOverDialog");
    if (!dialog || !dialog->activeSelf()) return;
    filled_ = true;
    if (platform::SceneObject* o = e.Find("GameOverDialog/TextScore")) {
        if (o->text()) o->text()->text = std::to_string(PlayScript::Scores);
    }
    if (platform::SceneObject* o = e.Find("GameOverDialog/TextCardsLeft")) {
        if (o->text()) o->text()->text = std::to_string(CountLayoutCards(e));
    }
    platform::SceneObject* scripts = e.Find("Scripts");
    const MakeCube* board = scripts ? scripts->GetComponent<MakeCube>() : nullptr;
    platform::SceneObject* reason = e.Find("GameOverDialog/TextReason");
    if (board && reason && reason->text()) {
        reason->text()->text = TurnsLeft::LossReason(*board, settings::Chinese(e));
    }
}

int GameOverSummary::CountLayoutCards(const platform::Engine& e) {
    int count = 0;
    std::function<void(const platform::SceneObject*)> walk = [&](const platform::SceneObject* o) {
        if (o->name().rfind("FR:", 0) == 0) ++count;
        for (const platform::SceneObject* c : o->children()) walk(c);
    };
    for (const platform::SceneObject* r : e.roots()) walk(r);
    return count;
}
