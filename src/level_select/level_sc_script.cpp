#include "level_select/level_sc_script.h"

#include <string>

#include "level_select/camera_rig.h"
#include "levels/layout_parser.h"
#include "levels/level_count.h"
#include "platform/engine.h"
#include "platform/statics.h"
#include "shell/menu_script.h"

int LevelSC_Script::RunStep = 0;
int LevelSC_Script::MaxLevel[3] = {32, 30, 28};

namespace {
void ResetLevelScStatics() {
    LevelSC_Script::RunStep = 0;
    LevelSC_Script::MaxLevel[0] = 32;
    LevelSC_Script::MaxLevel[1] = 30;
    LevelSC_Script::MaxLevel[2] = 28;
}
}  // namespace
LS_RESET_STATICS(ResetLevelScStatics);

void LevelSC_Script::Awake() {
    MenuScript::SelLevel = 0;
}

void LevelSC_Script::Start() {
    SelPage = MenuScript::SelPage;
    // Another copy of the game may have written records since this one read them.
    engine().prefs().Refresh();
    ReadRecord(0);
    MenuScript::SelPageMax = (MaxLevel[0] - 1) / LCamPosMax + 1;
    InitMenuDialogObject();
    StepCount = 0.1f;
    RunStep = 1000;
    if (rig) {
        rig->tiltInput = -10.0f;
        rig->closestDistance = 10.0f;
    }
}

void LevelSC_Script::InitMenuDialogObject() {
    MenuDialogObject = engine().Find("MenuDialog");
    if (MenuDialogObject) MenuDialogObject->SetLocalPosition({0, 0, -10});
    for (int i = 0; i < kCells; ++i) {
        platform::SceneObject* cell = engine().Find("MenuDialog/Canvas/Cells0" + std::to_string(i));
        LCellsObj[i] = cell;
        LCardsCount[i] = cell ? cell->ChildCount() : 0;
        for (int k = 0; k < LCardsCount[i]; ++k) {
            platform::SceneObject* child = cell->Child(k);
            if (!child) break;
            const std::string& name = child->name();
            if (name.empty() || name[0] != 'C') continue;
            if (name.size() < 2) break;
            TakePlaceholder(i, child);
        }
    }
}

// A placeholder's slot is the number its name ends in, 00 to 51.
void LevelSC_Script::TakePlaceholder(int cell, platform::SceneObject* child) {
    const std::string& name = child->name();
    const char tens = name[name.size() - 2], ones = name[name.size() - 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return;
    const int slot = (tens - '0') * 10 + (ones - '0');
    if (slot < kCardSlots) LCardsObj[cell][slot] = child;
}

void LevelSC_Script::CopyLevelBuffer0(int ret, int rel) {
    (void)ret;
    levels::ParsePagedLayout(rel, LocTab, DefMaxX, DefMaxY);
}

void LevelSC_Script::CreateAllCube(int page) {
    for (int i = 0; i < kCells; ++i) {
        CopyLevelBuffer0(i, page * LCamPosMax + i);
        CreateCard(i);
    }
}

void LevelSC_Script::CreateCard(int rep) {
    platform::Engine& e = engine();
    for (platform::SceneObject*& card : LCardsObj[rep]) {
        if (platform::Alive(card)) e.Destroy(card);
        card = nullptr;
    }
    int n = 0;
    // Lowest layer first, so higher cards are made later and lie on top.
    for (int d = 9; d >= 0; --d) {
        for (int j = 1; j < DefMaxY; ++j) {
            for (int c = 1; c < DefMaxX; ++c) {
                if (LocTab[c][j] != '0' + d || n >= kCardSlots) continue;
                platform::SceneObject* card =
                    e.Instantiate("Level/Card01", platform::Vec3(0.0f), platform::Quat(1, 0, 0, 0));
                LCardsObj[rep][n] = card;
                if (card) {
                    card->SetParent(LCellsObj[rep]);
                    card->SetLocalScale({0.03f, 0.03f, 0.03f});
                    card->SetLocalPosition(
                        {MasterStepX0 * ((c + 7) * 0.5f - DefMaxX * 0.5f),
                         MasterStepY0 * (j * 0.5f - static_cast<float>(DefMaxY / 2)), 0.0f});
                }
                ++n;
            }
        }
    }
    LCardsCount[rep] = n;
}

void LevelSC_Script::OnRunGame(int rel) {
    const int n = rel + SelPage * LCamPosMax;
    if (n < 0 || n >= levels::kMaxDefLevel) return;
    MenuScript::SelLevel = n;
    MenuScript::SelPage = SelPage;
    engine().LoadScene("MainGame");
}

void LevelSC_Script::OnButtonLeft() {
    SelPage = SelPage > 0 ? SelPage - 1 : MenuScript::SelPageMax - 1;
    RunStep = 4000;
}

void LevelSC_Script::OnButtonRight() {
    if (SelPage < MenuScript::SelPageMax - 1) ++SelPage;
    RunStep = 5000;
}

void LevelSC_Script::OnButtonHome() {
    RunStep = 9900;
}

void LevelSC_Script::Update() {
    platform::Engine& e = engine();
    if (rig) rig->turnInput = 1.0f;
    if (StepCount >= 0.0f) StepCount -= e.deltaTime();
    switch (RunStep) {
        case 1000:
            ReadRecord(0);
            StepCount = 0.1f;
            RunStep = 1001;
            e.log().Line("SelPage=" + std::to_string(SelPage));
            break;
        case 1001:
            if (StepCount > 0.0f) break;
            e.log().Line("1001" + std::to_string(SelPage));
            CreateAllCube(SelPage);
            StepCount = -1.0f;
            RunStep = 1002;
            break;
        case 4000:
            RunStep = 4001;
            CreateAllCube(SelPage);
            break;
        case 5000:
            RunStep = 5001;
            CreateAllCube(SelPage);
            break;
        case 9900:
            RunStep = 9999;
            e.LoadScene("Menu");
            break;
        default:
            break;
    }
    if (e.input().BackKeyWentDown()) e.LoadScene("Menu");
}
