#include "level_select/level_select_screen.h"

#include <string>

#include "level_select/camera_rig.h"
#include "platform/engine.h"
#include "shell/menu_script.h"

LevelSelectScreen::LevelSelectScreen(int& runStep, int cellsPerPage, bool wrapsRight)
    : LCamPosMax(cellsPerPage), runStep_(runStep), wrapsRight_(wrapsRight) {}

void LevelSelectScreen::Awake() {
    MenuScript::SelLevel = 0;
}

CameraRig* LevelSelectScreen::Rig() const {
    platform::SceneObject* o = rig.get();
    return o ? o->GetComponent<CameraRig>() : nullptr;
}

void LevelSelectScreen::FindCells(const std::string& prefix, int count, platform::ObjectRef* cells,
                                  int* childCounts) {
    platform::Engine& e = engine();
    MenuDialogObject = e.Find("MenuDialog");
    if (platform::SceneObject* dialog = MenuDialogObject.get())
        dialog->SetLocalPosition({0, 0, -10});
    for (int i = 0; i < count; ++i) {
        platform::SceneObject* cell = e.Find("MenuDialog/Canvas/" + prefix + std::to_string(i));
        cells[i] = cell;
        childCounts[i] = cell ? cell->ChildCount() : 0;
        for (int k = 0; k < childCounts[i]; ++k) {
            platform::SceneObject* child = cell->Child(k);
            if (!child || !TakeChild(i, child)) break;
        }
    }
}

void LevelSelectScreen::BeginSteps(int levels) {
    MenuScript::SelPageMax = (levels - 1) / LCamPosMax + 1;
    StepCount = 0.1f;
    runStep_ = 1000;
    if (CameraRig* r = Rig()) {
        r->tiltInput = -10.0f;
        r->closestDistance = 10.0f;
    }
}

void LevelSelectScreen::OnButtonLeft() {
    SelPage = SelPage > 0 ? SelPage - 1 : MenuScript::SelPageMax - 1;
    runStep_ = 4000;
}

void LevelSelectScreen::OnButtonRight() {
    if (wrapsRight_) {
        SelPage = SelPage < MenuScript::SelPageMax - 1 ? SelPage + 1 : 0;
        runStep_ = 4000;
    } else {
        if (SelPage < MenuScript::SelPageMax - 1) ++SelPage;
        runStep_ = 5000;
    }
}

void LevelSelectScreen::OnButtonHome() {
    runStep_ = 9900;
}

void LevelSelectScreen::OnBackKey() {
    engine().LoadScene("Menu");
}

void LevelSelectScreen::Update() {
    platform::Engine& e = engine();
    if (CameraRig* r = Rig()) r->turnInput = 1.0f;
    if (StepCount >= 0.0f) StepCount -= e.deltaTime();
    switch (runStep_) {
        case 1000:
            OnFirstStep();
            StepCount = 0.1f;
            runStep_ = 1001;
            e.log().Line("SelPage=" + std::to_string(SelPage));
            break;
        case 1001:
            if (StepCount > 0.0f) break;
            e.log().Line("1001" + std::to_string(SelPage));
            DrawPage(SelPage);
            StepCount = -1.0f;
            runStep_ = 1002;
            break;
        case 4000:
        case 5000:
            runStep_ += 1;
            RedrawPage(SelPage);
            break;
        case 9900:
            runStep_ = 9999;
            e.LoadScene("Menu");
            break;
        default:
            break;
    }
    if (e.input().BackKeyWentDown()) OnBackKey();
}
