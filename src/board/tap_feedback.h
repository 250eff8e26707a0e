#pragma once
// What a tap on the board felt like, drawn over the scene: the points of a
// play float up from the card (unless the board shows its own combo picture
// for it), the points a needless turn cost float up from the back pile while
// the card that could have been played is outlined for a second, and a tap on
// a covered or non-matching card makes a red outline shake over it. The cards themselves are never
// moved or turned here.
//
// It sits on "Scripts" after the board, so every "SeledObject" reaches it
// once the board has dealt with the touch: a card that kept its "FR:" name
// was refused, one renamed "MoveTo<x> <y>" was played, and the change of
// GameStatics::Scores since the last look is what the touch was worth.
// Its objects come from the templates "Feedback/Points" (a 3D text) and
// "Feedback/Refused" and "Feedback/Missed" (outline quads of a card's size).
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

class MakeCube;

class TapFeedback : public platform::Component {
  public:
    void Start() override;
    void Update() override;
    bool OnMessage(const std::string& name, const platform::MessageArg& arg) override;

    enum class Kind { None, Points, Refused, Missed };
    static constexpr int kSlots = 12;
    static constexpr float kPointsTime = 1.2f;      // seconds a points text lives
    static constexpr float kPointsRise = 45.0f;     // units it drifts toward the top of the screen
    static constexpr float kPointsHeight = 160.0f;  // above every card and the combo pop-ups
    static constexpr float kRefusedTime = 0.35f;
    static constexpr float kRefusedHeight = 140.0f;  // above every card
    static constexpr float kShakeWidth = 5.0f;       // units either side
    static constexpr float kMissedTime = 1.0f;       // the missed play's outline
    static constexpr int kBoardPopUpFrom = 3;        // the combo length of the board's first pop-up

    // Sideways offset of the refused outline `elapsed` seconds into its shake.
    static float ShakeOffset(float elapsed);

    struct Effect {
        Kind kind = Kind::None;
        platform::ObjectRef object;
        platform::Vec3 origin{0.0f};
        float age = 0.0f;           // seconds since it was made
        float shrink = 1.0f;        // how much nearer the camera than the card it lies
        platform::Vec3 card{0.0f};  // where the refused card lies
    };
    const Effect& effect(int i) const { return effects_[i]; }

  private:
    void Feel(const MakeCube& board, const std::string& touched, int before, int after);
    void ShowPoints(int change, const platform::Vec3& at);
    void ShowRefused(const platform::Vec3& at);
    void ShowMissed(const platform::Vec3& at);
    platform::Vec3 OverCard(const platform::Vec3& at, float height, float* shrink) const;
    Effect* FreeSlot();
    void Animate(Effect& fx);

    // The board beside it on "Scripts", looked up when needed rather than kept.
    const MakeCube* Board() const;
    int lastScores_ = 0;
    // The board's playable card as the last frame left it: a turn's touch
    // reaches this component after the board has looked again.
    int hintValue_ = -1, hintX_ = 0, hintY_ = 0;
    Effect effects_[kSlots];
};
