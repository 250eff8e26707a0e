// The score panel ("ScoreDialog"), the two result dialogs ("FinalDialog",
// "GameOverDialog") and the celebration of a win. The scene lays them out with
// their static labels; the code only writes bare numbers and shows or hides.
#include <string>

#include "game_screen/play_script.h"
#include "levels/level_stars.h"
#include "platform/engine.h"

namespace {

void SetText(const platform::ObjectRef& holder, const std::string& text) {
    platform::SceneObject* o = holder.get();
    if (platform::TextLabel* label = o ? o->text() : nullptr) label->text = text;
}

void Show(const platform::ObjectRef& object, bool shown) {
    if (platform::SceneObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void PlayScript::InitScoreDialog() {
    platform::Engine& e = engine();
    PbSoundOnObject = e.Find("ScoreDialog/PB_SoundOn");
    PbSoundOffObject = e.Find("ScoreDialog/PB_SoundOff");
    auto textOf = [&e](const char* path) -> platform::ObjectRef {
        platform::SceneObject* o = e.Find(path);
        if (!o || !o->text()) return {};
        SetText(o, "");
        return o;
    };
    Text_Level = textOf("ScoreDialog/Tt_Level");
    Text_Score = textOf("ScoreDialog/Tt_Score");
    Text_Best = textOf("ScoreDialog/Tt_Best");
    Text_Wins = textOf("ScoreDialog/Tt_Wins");
    SetText(Text_Level, "");
}

void PlayScript::InitGuiGameFinal() {
    FinalGuiDialogObject = engine().Find("FinalDialog");
    if (!FinalGuiDialogObject) return;
    for (platform::SceneObject* child : FinalGuiDialogObject->children()) {
        if (child->name() == "TextComplete")
            FinalGuiObjCompleteText = child->text() ? child : nullptr;
    }
    Show(FinalGuiDialogObject, false);
}

void PlayScript::InitGuiGameOver() {
    GameOverGuiDialogObject = engine().Find("GameOverDialog");
    Show(GameOverGuiDialogObject, false);
}

void PlayScript::SetPbSounStatus() {
    Show(PbSoundOnObject, SelSound);
    Show(PbSoundOffObject, !SelSound);
}

void PlayScript::ShowLevelBestWins() {
    SetText(Text_Level, std::to_string(SelLevel1));
    SetText(Text_Score, "");
    SetText(Text_Best, "");
    SetText(Text_Wins, "");
    if (RecordWins >= 1) {
        SetText(Text_Best, std::to_string(RecordScore));
        SetText(Text_Wins, std::to_string(RecordWins));
    }
}

void PlayScript::ShowScore() {
    SetText(Text_Score, std::to_string(Scores));
}

void PlayScript::ShowGuiGameFinal() {
    Show(FinalGuiDialogObject, true);
    SetText(FinalGuiObjCompleteText, std::to_string(Scores));
    // The stars this game's score earns: those earned bright, the rest dim.
    const int stars = levels::StarsForGame(SelLevel0, true, Scores);
    for (int i = 1; i <= levels::kMaxStars; ++i) {
        platform::SceneObject* star = engine().Find("FinalDialog/Stars/Star" + std::to_string(i));
        if (!star || !star->uiImage()) continue;
        star->uiImage()->color = i <= stars ? platform::Color{1.0f, 1.0f, 1.0f, 1.0f}
                                            : platform::Color{0.3f, 0.36f, 0.32f, 0.85f};
    }
}

void PlayScript::ShowGuiGameOver() {
    Show(GameOverGuiDialogObject, true);
}

void PlayScript::CreateExpFinal() {
    // The clone goes with the scene.
    engine().Instantiate("MyParticles/MyParticlesOneTimeFlowerD2", {0.0f, 150.0f, 90.0f},
                         platform::Quat{1.0f, 0.0f, 0.0f, 0.0f});
}
