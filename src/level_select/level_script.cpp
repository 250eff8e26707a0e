#include "level_select/level_script.h"

#include <string>

#include "level_select/log_text.h"
#include "levels/level_count.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "shell/menu_script.h"

void LevelScript::Start() {
    platform::Engine& e = engine();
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
    BusyTime = 0.5f;
    BeginTimedSteps();
}

void LevelScript::CreateAllCube(int page) {
    for (int i = 0; i < kPreviews; ++i) {
        const int n = page * LCamPosMax + i;
        engine().SendMessage(LCamManager[i].get(), "CreateLevel", n < MaxLevel[0] ? n : -1);
    }
}

void LevelScript::RemoveAllCube() {
    for (int i = 0; i < kPreviews; ++i) engine().SendMessage(LCamManager[i].get(), "RemoveCube", i);
}

void LevelScript::RedrawPage(int page) {
    RemoveAllCube();
    CreateAllCube(page);
}

void LevelScript::Update() {
    const float dt = engine().deltaTime();
    if (CheckRayTime >= 0.0f) CheckRayTime -= dt;
    if (BusyTime > 0.0f) BusyTime -= dt;
    LevelSelectScreen::Update();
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
    platform::SceneObject* buttonCamera = _camPlayer.get();
    if (input.PointerWentDown() && buttonCamera) {
        const platform::Ray ray = e.ScreenPointToRay(*buttonCamera, input.PointerPosition());
        platform::RaycastHit hit;
        if (e.Raycast(ray, _fDistance, &hit)) {
            const std::string& name = hit.object->name();
            e.log().Line("Checkray " + name);
            if (name == "pblv_left(Clone)") {
                OnButtonLeft();
                e.log().Line("sel Left" + std::to_string(SelPage));
            } else if (name == "pblv_right(Clone)") {
                OnButtonRight();
            } else if (name == "pblv_random(Clone)") {
                MenuScript::SelLevel = e.device().RandomRange(0, MaxLevel[0]);
                e.LoadScene("MainGame");
            } else if (name == "pblv_menu(Clone)") {
                OnButtonHome();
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
