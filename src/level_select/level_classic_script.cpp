#include "level_select/level_classic_script.h"

#include <string>

#include "level_select/camera_rig.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "shared/saved_game.h"
#include "shared/settings.h"
#include "shell/game_stats.h"
#include "shell/menu_script.h"
#include "shell/start_script.h"
#include "shell/stats_script.h"

void LevelClassicScript::Awake() {
    MenuScript::SelLevel = 0;
}

void LevelClassicScript::Start() {
    platform::Engine& e = engine();
    if (e.ScreenWidth() / e.ScreenHeight() <= 0.5f) {
        if (platform::SceneObject* dialog = e.Find("MenuDialog"))
            dialog->SetLocalScale({0.9f, 0.9f, 0.9f});
    }
    MenuScript::SelLevel = ReadCurrent();
    SelPage = MenuScript::SelLevel / LCamPosMax;
    MenuScript::SelPage = SelPage;
    ReadRecord();
    SavedLevel = saved_game::SavedLevel(e.prefs());
    MenuScript::SelPageMax = (MenuScript::MaxDefLevel[0] - 1) / LCamPosMax + 1;
    InitMenuDialogObject();
    AskedLevel = -1;
    GiveUpDialogObject = e.Find("GiveUpDialog");
    Show(GiveUpDialogObject, false);
    StepCount = 0.1f;
    RunStep = 1000;
    if (rig) {
        rig->tiltInput = -10.0f;
        rig->closestDistance = 10.0f;
    }
}

void LevelClassicScript::InitMenuDialogObject() {
    MenuDialogObject = engine().Find("MenuDialog");
    if (MenuDialogObject) MenuDialogObject->SetLocalPosition({0, 0, -10});
    for (int i = 0; i < LCamPosMax && i < kCells; ++i) {
        platform::SceneObject* cell = engine().Find("MenuDialog/Canvas/Cells" + std::to_string(i));
        LCellsObj[i] = cell;
        LCardsCount[i] = cell ? cell->ChildCount() : 0;
        for (int k = 0; k < LCardsCount[i]; ++k) {
            platform::SceneObject* child = cell->Child(k);
            if (!child) break;
            const std::string& name = child->name();
            if (name == "ImageOpened") {
                LCellsObjItems0[i][0] = child;
            } else if (name == "ImageSelected") {
                LCellsObjItems0[i][1] = child;
            } else if (name == "ImageLocked") {
                LCellsObjItems0[i][2] = child;
            } else if (name == "TextLevel") {
                LCellsObjItemsText0[i] = child->text();
            } else if (name == "TextScore") {
                LCellsObjItemsText1[i] = child->text();
            } else if (name == "TextWins") {
                LCellsObjItemsText2[i] = child->text();
            } else if (name == "TextLockLevel") {
                LCellsObjItemsLockText[i] = child->text();
            } else if (name == "ImageContinue") {
                LCellsContinue[i] = child;
                Show(child, false);
                continue;
            } else if (name == "PB_Stats") {
                LCellsStats[i] = child;
                Show(child, false);
                continue;
            } else {
                continue;
            }
            SetText(child->text(), "");
        }
    }
}

void LevelClassicScript::SetText(platform::TextLabel* label, const std::string& text) {
    if (label) label->text = text;
}

void LevelClassicScript::Show(platform::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void LevelClassicScript::CreateAllCube(int page) {
    for (int i = 0; i < kCells; ++i) {
        SetText(LCellsObjItemsText0[i], "");
        SetText(LCellsObjItemsText1[i], "");
        SetText(LCellsObjItemsText2[i], "");
        SetText(LCellsObjItemsLockText[i], "");
        for (int k = 0; k < 3; ++k) Show(LCellsObjItems0[i][k], true);
        const int n = page * kCells + i;
        const bool open = n >= 0 && n < MenuScript::MaxDefLevel[0] && n <= RecordRunMax;
        Show(LCellsContinue[i], open && n == SavedLevel);
        Show(LCellsStats[i], open && n < RecordRunMax);
    }
    for (int j = 0; j < kCells; ++j) {
        const int n = page * kCells + j;
        if (n < 0 || n >= MenuScript::MaxDefLevel[0]) break;
        const std::string number = std::to_string(n + 1);
        SetText(LCellsObjItemsText0[j], number);
        if (n == RecordRunMax) {
            Show(LCellsObjItems0[j][0], false);
            Show(LCellsObjItems0[j][2], false);
            SetText(LCellsObjItemsText0[j], "");
            SetText(LCellsObjItemsLockText[j], number);
        } else if (n > RecordRunMax) {
            Show(LCellsObjItems0[j][0], false);
            Show(LCellsObjItems0[j][1], false);
            SetText(LCellsObjItemsText0[j], "");
            SetText(LCellsObjItemsLockText[j], number);
        } else {
            Show(LCellsObjItems0[j][0], true);
            Show(LCellsObjItems0[j][1], false);
            Show(LCellsObjItems0[j][2], false);
            SetText(LCellsObjItemsText1[j], std::to_string(RecordScore[n]));
            SetText(LCellsObjItemsText2[j], "#" + std::to_string(RecordWins[n]));
        }
    }
}

void LevelClassicScript::OnRunGame(int rel) {
    if (AskedLevel >= 0) return;
    const int n = SelPage * LCamPosMax + rel;
    if (n < 0 || n >= levels::kMaxDefLevel || n > RecordRunMax) return;
    // Read now: another copy of the game may have kept or ended one since.
    platform::Prefs& prefs = engine().prefs();
    int kept = -1;
    {
        platform::PrefsBatch batch(prefs);
        kept = saved_game::SavedLevel(prefs);
    }
    if (kept >= 0 && kept != n) {
        ShowQuestion(kept, n);
        return;
    }
    StartLevel(n);
}

void LevelClassicScript::StartLevel(int n) {
    MenuScript::SelLevel = n;
    MenuScript::SelPage = SelPage;
    WriteCurrent(n);
    StartScript::InterstitialReloadFlag = true;
    engine().LoadScene("MainGame");
}

void LevelClassicScript::ShowQuestion(int kept, int n) {
    platform::Engine& e = engine();
    AskedLevel = n;
    const bool chinese = settings::Chinese(e);
    const std::string number = std::to_string(kept + 1);
    if (platform::SceneObject* q = e.Find("GiveUpDialog/Question")) {
        SetText(q->text(), chinese
                               ? "\u653e\u5f03\u7b2c " + number + " \u5173\u7684\u5bf9\u5c40\uff1f"
                               : "Give up your game on level " + number + "?");
    }
    Show(GiveUpDialogObject, true);
    e.MarkChanged();
}

void LevelClassicScript::HideQuestion() {
    AskedLevel = -1;
    Show(GiveUpDialogObject, false);
    engine().MarkChanged();
}

void LevelClassicScript::OnButtonGiveUp() {
    if (AskedLevel < 0) return;
    const int n = AskedLevel;
    HideQuestion();
    const int given = game_stats::GiveUpKeptGame(engine().prefs());
    if (given >= 0) engine().log().Line("Game given up: level " + std::to_string(given + 1));
    SavedLevel = -1;
    StartLevel(n);
}

void LevelClassicScript::OnButtonKeep() {
    HideQuestion();
}

void LevelClassicScript::OnButtonStats(int rel) {
    if (AskedLevel >= 0) return;
    const int n = SelPage * LCamPosMax + rel;
    if (n < 0 || n >= RecordRunMax) return;
    StatsScript::ShowLevel = n;
    StatsScript::ReturnScene = "LevelClassic";
    engine().LoadScene("Stats");
}

void LevelClassicScript::OnButtonLeft() {
    if (AskedLevel >= 0) return;
    SelPage = SelPage > 0 ? SelPage - 1 : MenuScript::SelPageMax - 1;
    RunStep = 4000;
}

void LevelClassicScript::OnButtonRight() {
    if (AskedLevel >= 0) return;
    SelPage = SelPage < MenuScript::SelPageMax - 1 ? SelPage + 1 : 0;
    RunStep = 4000;
}

void LevelClassicScript::OnButtonHome() {
    if (AskedLevel >= 0) return;
    RunStep = 9900;
}

void LevelClassicScript::Update() {
    if (rig) rig->turnInput = 1.0f;
    if (StepCount >= 0.0f) StepCount -= engine().deltaTime();
    switch (RunStep) {
        case 1000:
            StepCount = 0.1f;
            RunStep = 1001;
            engine().log().Line("SelPage=" + std::to_string(SelPage));
            break;
        case 1001:
            if (StepCount > 0.0f) break;
            engine().log().Line("1001" + std::to_string(SelPage));
            CreateAllCube(SelPage);
            StepCount = -1.0f;
            RunStep = 1002;
            break;
        case 4000:
            RunStep = 4001;
            CreateAllCube(SelPage);
            break;
        case 9900:
            RunStep = 9999;
            engine().LoadScene("Menu");
            break;
        default:
            break;
    }
    if (engine().input().BackKeyWentDown()) {
        // Back answers the question first: the kept game stays.
        if (AskedLevel >= 0) {
            HideQuestion();
        } else {
            engine().LoadScene("Menu");
        }
    }
}
