#include "game_screen/text_proc.h"

#include "game_screen/decoration_motion.h"
#include "platform/engine.h"

void TextProc::Start() {
    NewRecordCurrentTime = 0.0f;
}

void TextProc::CreateNewRecord(const std::string&) {
    engine().log().Line("Create new record text!\n");
    // An earlier banner is forgotten, not removed.
    childNewRecordObj = engine().Instantiate(NewRecordObj, NewRecordObjStartPosition,
                                             game_screen::RotationOrNone(quatAng));
}

void TextProc::CreateGameOver(const std::string&) {
    engine().log().Line("Create game over!\n");
    childGemaOverObj = engine().Instantiate(GemaOverObj, GemaOverObjStartPosition,
                                            game_screen::RotationOrNone(quatAng));
}

void TextProc::DestroyGameOver(const std::string&) {
    if (!platform::Alive(childGemaOverObj)) return;
    engine().Destroy(childGemaOverObj.get());
    childGemaOverObj.reset();
}

void TextProc::Update() {
    const float dt = engine().deltaTime();
    UpdateNewRecord(dt);
    UpdateGameOver(dt);
}

void TextProc::UpdateNewRecord(float dt) {
    if (!platform::Alive(childNewRecordObj)) return;
    NewRecordCurrentTime += dt;
    const float t = NewRecordCurrentTime;
    platform::SceneObject& banner = *childNewRecordObj;
    if (t < 1.0f) {
        engine().log().Line("p1!\n");
        if (banner.Position().y > NewRecordObjEndPosition.y) {
            game_screen::MoveAlongOwnAxes(banner,
                                          platform::Vec3(0.0f, NewRecordObjSpeed.y, 0.0f) * dt);
        } else {
            banner.SetPosition(NewRecordObjEndPosition);
        }
    } else if (t > 5.5f) {
        engine().log().Line("p3!\n");
        engine().Destroy(childNewRecordObj.get());
        childNewRecordObj.reset();
    } else if (t > 3.0f) {
        engine().log().Line("p2!\n");
        game_screen::MoveAlongOwnAxes(banner,
                                      platform::Vec3(0.0f, -NewRecordObjSpeed.y, 0.0f) * dt);
    }
    // From 1 to 3 seconds the banner rests.
}

void TextProc::UpdateGameOver(float dt) {
    if (!platform::Alive(childGemaOverObj)) return;
    platform::SceneObject& banner = *childGemaOverObj;
    if (banner.Position().y > GemaOverObjEndPosition.y) {
        game_screen::MoveAlongOwnAxes(
            banner, platform::Vec3(GemaOverObjSpeed.x, GemaOverObjSpeed.y, 0.0f) * dt);
    } else {
        banner.SetPosition(GemaOverObjEndPosition);
    }
}
