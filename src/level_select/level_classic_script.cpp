#include "level_select/level_classic_script.h"

#include <algorithm>
#include <string>

#include "platform/engine.h"
#include "platform/prefs.h"
#include "shared/saved_game.h"
#include "shared/settings.h"
#include "shell/game_stats.h"
#include "shell/menu_script.h"
#include "shell/start_script.h"
#include "shell/stats_script.h"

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
    InitMenuDialogObject();
    AskedLevel = -1;
    GiveUpDialogObject = e.Find("GiveUpDialog");
    Show(GiveUpDialogObject, false);
    BeginSteps(MenuScript::MaxDefLevel[0]);
}

void LevelClassicScript::InitMenuDialogObject() {
    FindCells("Cells", std::min(LCamPosMax, kCells), LCellsObj, LCardsCount);
}

// The cell's parts by name; the labels start empty, the marks hidden.
bool LevelClassicScript::TakeChild(int i, platform::SceneObject* child) {
    const std::string& name = child->name();
    if (name == "ImageOpened") {
        LCellsObjItems0[i][0] = child;
    } else if (name == "ImageSelected") {
        LCellsObjItems0[i][1] = child;
    } else if (name == "ImageLocked") {
        LCellsObjItems0[i][2] = child;
    } else if (name == "TextLevel") {
        LCellsObjItemsText0[i] = child;
    } else if (name == "TextScore") {
        LCellsObjItemsText1[i] = child;
    } else if (name == "TextWins") {
        LCellsObjItemsText2[i] = child;
    } else if (name == "TextLockLevel") {
        LCellsObjItemsLockText[i] = child;
    } else if (name == "ImageContinue") {
        LCellsContinue[i] = child;
        Show(child, false);
        return true;
    } else if (name == "PB_Stats") {
        LCellsStats[i] = child;
        Show(child, false);
        return true;
    } else if (name == "Stars") {
        LCellsStars[i] = child;
        for (int k = 0; k < 3; ++k) {
            const std::string star = "Star" + std::to_string(k);
            LCellsStar[i][k][0] = child->FindChild(star + "/Won");
            LCellsStar[i][k][1] = child->FindChild(star + "/Empty");
        }
        Show(child, false);
        return true;
    } else {
        return true;
    }
    SetText(child, "");
    return true;
}

void LevelClassicScript::SetText(const platform::ObjectRef& label, const std::string& text) {
    platform::SceneObject* o = label.get();
    if (platform::TextLabel* l = o ? o->text() : nullptr) l->text = text;
}

void LevelClassicScript::Show(const platform::ObjectRef& object, bool shown) {
    if (platform::SceneObject* o = object.get()) o->SetActive(shown);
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
        PlaceResume(i, n < RecordRunMax);
        Show(LCellsStats[i], open && n < RecordRunMax);
        // A waiting game's mark takes the place of a cleared level's stars.
        Show(LCellsStars[i], open && n < RecordRunMax && n != SavedLevel);
        if (open && n < RecordRunMax) ShowStars(i, RecordStars[n]);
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

// The first `stars` stars of the cell show won, the others still to win.
void LevelClassicScript::ShowStars(int cell, int stars) {
    for (int k = 0; k < 3; ++k) {
        Show(LCellsStar[cell][k][0], k < stars);
        Show(LCellsStar[cell][k][1], k >= stars);
    }
}

// The mark of a waiting game lies over a cleared level's stars, and above the
// number of the current level.
void LevelClassicScript::PlaceResume(int cell, bool cleared) {
    platform::SceneObject* mark = LCellsContinue[cell].get();
    if (platform::UiRect* r = mark ? mark->uiRect() : nullptr) {
        r->position.y = cleared ? kResumeOverStars : kResumeOverNumber;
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
        SetText(q, chinese ? "\u653e\u5f03\u7b2c " + number + " \u5173\u7684\u5bf9\u5c40\uff1f"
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
    if (AskedLevel < 0) LevelSelectScreen::OnButtonLeft();
}

void LevelClassicScript::OnButtonRight() {
    if (AskedLevel < 0) LevelSelectScreen::OnButtonRight();
}

void LevelClassicScript::OnButtonHome() {
    if (AskedLevel < 0) LevelSelectScreen::OnButtonHome();
}

// Back answers the question first: the kept game stays.
void LevelClassicScript::OnBackKey() {
    if (AskedLevel >= 0) {
        HideQuestion();
    } else {
        LevelSelectScreen::OnBackKey();
    }
}
