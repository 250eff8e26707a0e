#include "level_select/level_sc_script.h"

#include <string>

#include "levels/layout_parser.h"
#include "levels/level_count.h"
#include "platform/engine.h"
#include "shell/menu_script.h"

void LevelSC_Script::Start() {
    InitMenuDialogObject();
    BeginTimedSteps();
}

void LevelSC_Script::InitMenuDialogObject() {
    FindCells("Cells0", kCells, LCellsObj, LCardsCount);
}

// The placeholders' names begin with 'C'; a one-letter name ends the walk.
bool LevelSC_Script::TakeChild(int cell, platform::SceneObject* child) {
    const std::string& name = child->name();
    if (name.empty() || name[0] != 'C') return true;
    if (name.size() < 2) return false;
    TakePlaceholder(cell, child);
    return true;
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
    for (platform::ObjectRef& card : LCardsObj[rep]) {
        if (platform::SceneObject* old = card.get()) e.Destroy(old);
        card.reset();
    }
    // A cell that is gone shows no miniature.
    platform::SceneObject* cell = LCellsObj[rep].get();
    LCardsCount[rep] = 0;
    if (!cell) return;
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
                    card->SetParent(cell);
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
