#pragma once
// The settings page ("Settings"): sound, winnable deals only, four-colour
// suits, reduced motion and the language, each a button that shows its value
// and changes it at once; Back (and the back key) returns to the menu.
// Every change is written to the store when it is made.
#include "platform/component.h"

class SettingsScript : public platform::Component {
  public:
    void Start() override;
    void Update() override;

    // Bound to the page's buttons.
    void OnButtonSound();
    void OnButtonWinnable();
    void OnButtonFourColour();
    void OnButtonReducedMotion();
    void OnButtonLanguage();  // the device's, English, Chinese, and round again
    void OnButtonBack();

    // Fills the buttons' values from the store.
    void ShowSettings();

    // The language was changed by the keyboard: the page built again keeps
    // the focus on the language's button.
    static bool KeepLanguageFocus;

    static constexpr int kActNone = 0;
    static constexpr int kActBack = 1;
    static constexpr int kActRelabel = 2;  // the language changed: the page is built again
    int PendingAction = kActNone;
};
