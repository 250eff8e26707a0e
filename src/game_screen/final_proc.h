#pragma once
// The falling game-over text and the win's explosion. CreateGameOver clones
// "Text/text_gameover" at height 7, half transparent, and lets it fall at 10
// units per second to height 0; CreateFinalTime fires the explosion and turns
// the next falling text to (-90, 180, 0).
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

class FinalProc : public platform::Component {
  public:
    void Start() override;
    void Update() override;

    // The argument is not read.
    void CreateGameOver(const std::string& str);
    void CreateFinalTime(const std::string& str);

    // Read by tests and by the scene's event watcher.
    platform::SceneObject* fallingText() const { return resobj[0].get(); }
    bool gameOverAnimating() const { return StartGameOverAni; }
    const platform::Quat& textRotation() const { return quatAng; }

  private:
    static constexpr int kSlots = 8;
    platform::ObjectRef resobj[kSlots];  // slot 0: the falling text; the others stay empty
    platform::Quat quatAng{0.0f, 0.0f, 0.0f, 0.0f};  // the falling text's rotation
    bool StartGameOverAni = false;                   // the falling text is moving
};
