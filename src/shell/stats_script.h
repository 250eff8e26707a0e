#pragma once
// The statistics page ("Stats"): the figures of one level beside those of all
// levels, arrows to step through the levels, a reset that asks first, and the
// way back to the screen it was opened from (the back key too).
#include <string>

#include "platform/component.h"

class StatsScript : public platform::Component {
  public:
    // Set by the screen that opens the page.
    static int ShowLevel;            // the level whose figures are shown, 0-based
    static std::string ReturnScene;  // where Back goes: "Menu" or "LevelClassic"

    void Start() override;
    void Update() override;

    // Bound to the page's buttons; each only records what is wanted.
    void OnButtonBack();
    void OnButtonLeft();
    void OnButtonRight();
    void OnButtonReset();    // opens the question
    void OnButtonConfirm();  // resets every figure
    void OnButtonCancel();   // closes the question

    // Fills the labels from the store.
    void ShowFigures();

    static constexpr int kActNone = 0;
    static constexpr int kActBack = 1;
    static constexpr int kActReset = 2;
    int PendingAction = kActNone;
    bool ConfirmShown = false;
};
