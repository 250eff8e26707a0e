#pragma once
// The first game teaches itself. Level 1 deals no open card, so a new player
// meets a board on which nothing can be tapped: on the first game of all (the
// stored key "CoachDone" not yet set) a short line stands just above the back
// pile ("Tap the pile to turn a card") and, once a card is turned and one can
// be played, above that card ("Play a card one higher or lower"). The first
// play ends the lesson for good. A player on the keyboard reads the keys.
//
// The line is the scene's "Coach" picture with its "Coach/Text" label, on the
// score panel's canvas; it is placed in pixels over the card it points at.
#include "platform/component.h"

class MakeCube;

class Coach : public platform::Component {
  public:
    void Start() override;
    void Update() override;

    enum class Step { Off, Pile, Card };
    Step step() const { return step_; }
    // The line for a step, by touch or by keys, in English or Chinese.
    static const char* Line(Step step, bool keys, bool chinese);

  private:
    // Places the line, `width` reference pixels wide, just above the card.
    void Point(const platform::SceneObject& card, const char* text, float width);
    void Finish();

    Step step_ = Step::Off;
    int playedBefore_ = -1;  // layout cards when the lesson started
};
