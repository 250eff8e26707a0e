#pragma once
// The floating banners of the game screen: the new-record banner (comes to its
// rest position within its first second, rests until 3 s, flies back the way it
// came until 5.5 s and is removed) and the game-over banner (moves until it is
// no higher than its rest position and stays there until DestroyGameOver).
//
// The banner clock NewRecordCurrentTime starts at 0 when the component starts,
// runs only while a new-record banner exists and is never reset, so only the
// first banner of a visit runs the whole sequence.
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

class TextProc : public platform::Component {
  public:
    void Start() override;
    void Update() override;

    // The argument is not read.
    void CreateNewRecord(const std::string& str);
    void CreateGameOver(const std::string& str);
    void DestroyGameOver(const std::string& str);

    // --- set by the scene
    platform::Vec2 NewRecordObjSpeed{10.0f, 10.0f};  // y: vertical speed, units per second
    std::string NewRecordObj;                        // template path of the banner
    platform::Vec3 NewRecordObjStartPosition{0.0f, 0.0f, -8.0f};
    platform::Vec3 NewRecordObjEndPosition{0.0f, 0.0f, -8.0f};
    platform::Vec2 GemaOverObjSpeed{10.0f, 10.0f};  // x, y velocity, units per second
    std::string GemaOverObj;                        // template path of the banner
    platform::Vec3 GemaOverObjStartPosition{0.0f, 0.0f, -8.0f};
    platform::Vec3 GemaOverObjEndPosition{0.0f, 0.0f, -8.0f};

    // --- state
    platform::ObjectRef childNewRecordObj;           // the current new-record banner
    platform::ObjectRef childGemaOverObj;            // the current game-over banner
    float NewRecordCurrentTime = 0.0f;               // seconds, the new-record banner's clock
    platform::Quat quatAng{0.0f, 0.0f, 0.0f, 0.0f};  // both banners' rotation; nothing sets it

  private:
    void UpdateNewRecord(float dt);
    void UpdateGameOver(float dt);
};
