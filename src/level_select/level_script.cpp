#include "level_select/level_script.h"

#include <string>

#include "level_select/camera_rig.h"
#include "level_select/log_text.h"
#include "levels/level_count.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/statics.h"
#include "shell/menu_script.h"

int LevelScript::RunStep = 0;
int LevelScript::MaxLevel[3] = {32, 30, 28};

namespace {
void ResetLevelScriptStatics() {
    LevelScript::RunStep = 0;
    LevelScript::MaxLevel[0] = 32;
    LevelScript::MaxLevel[1] = 30;
    LevelScript::MaxLevel[2] = 28;
}
}  // namespace
LS_RESET_STATICS(ResetLevelScriptStatics);

void LevelScript::Awake() {
    MenuScript::SelLevel = 0;
}

void LevelScript::Start() {
    platform::Engine& e = engine();
    SelPage = MenuScript::SelPage;
    for (int i = 0; i < kPreviews; ++i) {
        platform::SceneObject* cam = e.Find("L" + std::to_string(i + 1) + " Camera");
        LCamManager[i] = cam;
        const platform::ViewRect r =
            cam && cam->camera() ? cam->camera()->rect : platform::ViewRect{};
        LCamPosX[i] = r.x * e.ScreenWidth();
        LCamPosY[i] = r.y * e.ScreenHeight();
        if (i == 0) {
            LCamPosWidth = r.w * e.ScreenWidth();
            LCamPosHeight = r.h * e.ScreenHeight();
        }
    }
    // Another copy of the game may have written records since this one read them.
    e.prefs().Refresh();
    ReadRecord(0);
    MenuScript::SelPageMax = (MaxLevel[0] - 1) / LCamPosMax + 1;
    StepCount = 0.1f;
    BusyTime = 0.5f;
    RunStep = 1000;
    if (rig) {
        rig->tiltInput = -10.0f;
        rig->closestDistance = 10.0f;
    }
}

void LevelScript::CreateAllCube(int page) {
    for (int i = 0; i < kPreviews; ++i) {
        const int n = page * LCamPosMax + i;
        engine().SendMessage(LCamManager[i], "CreateLevel", n < MaxLevel[0] ? n : -1);
    }
}

void LevelScript::RemoveAllCube() {
    for (int i = 0; i < kPreviews; ++i) engine().SendMessage(LCamManager[i], "RemoveCube", i);
}

void LevelScript::Update() {
    platform::Engine& e = engine();
    const float dt = e.deltaTime();
    if (rig) rig->turnInput = 1.0f;
    if (CheckRayTime >= 0.0f) CheckRayTime -= dt;
    if (BusyTime > 0.0f) BusyTime -= dt;
    if (StepCount >= 0.0f) StepCount -= dt;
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
            RemoveAllCube();
            CreateAllCube(SelPage);
            break;
        case 5000:
            RunStep = 5001;
            RemoveAllCube();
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

void LevelScript::OnGUI() {
    if (BusyTime > 0.0f) return;
    Checkray();
    CheckObjRay();
}

void LevelScript::Checkray() {
    if (CheckRayTime > 0.0f) return;
    platform::Engine& e = engine();
    const platform::Input& input = e.input();
    if (input.PointerWentDown() && platform::Alive(_camPlayer)) {
        const platform::Ray ray = e.ScreenPointToRay(*_camPlayer, input.PointerPosition());
        platform::RaycastHit hit;
        if (e.Raycast(ray, _fDistance, &hit)) {
            const std::string& name = hit.object->name();
            e.log().Line("Checkray " + name);
            if (name == "pblv_left(Clone)") {
                SelPage = SelPage > 0 ? SelPage - 1 : MenuScript::SelPageMax - 1;
                RunStep = 4000;
                e.log().Line("sel Left" + std::to_string(SelPage));
            } else if (name == "pblv_right(Clone)") {
                if (SelPage < MenuScript::SelPageMax - 1) ++SelPage;
                RunStep = 5000;
            } else if (name == "pblv_random(Clone)") {
                MenuScript::SelLevel = e.device().RandomRange(0, MaxLevel[0]);
                e.LoadScene("MainGame");
            } else if (name == "pblv_menu(Clone)") {
                RunStep = 9900;
            }
            CheckRayTime = 0.2f;
        }
    }
    if (input.PointerWentUp()) CheckRayTime = -0.01f;
}

void LevelScript::CheckObjRay() {
    const platform::Input& input = engine().input();
    if (CheckRayTime > 0.0f || !input.PointerWentDown()) return;
    const platform::Vec2 p = input.PointerPosition();
    for (int i = 0; i < kPreviews; ++i) {
        if (LCamPosX[i] <= p.x && p.x <= LCamPosX[i] + LCamPosWidth && LCamPosY[i] <= p.y &&
            p.y <= LCamPosY[i] + LCamPosHeight) {
            engine().log().Line("CheckObjRayed  " + level_select::PointText(p.x, p.y) + " " +
                                std::to_string(i) + " " + platform::LogFloat(LCamPosY[i]) + " " +
                                platform::LogFloat(LCamPosY[i] + LCamPosHeight));
            const int n = i + SelPage * LCamPosMax;
            if (n < 0 || n >= levels::kMaxDefLevel) return;
            MenuScript::SelLevel = n;
            MenuScript::SelPage = SelPage;
            engine().LoadScene("MainGame");
            return;
        }
    }
}
