#pragma once
// The statistics page ("Stats"): the figures of one level beside those of all
// levels, arrows to step through the levels, a reset that asks first, and the
// way back to the screen it was opened from (the back key too). Its second
// view ("Charts") draws the last games of the level or of all levels as bars,
// won and lost in two colours, the win rate of each band of 20 levels, the
// stars of all levels and the deal of the day's records.
#include <string>

#include "platform/component.h"
#include "platform/parts.h"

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
    void OnButtonReset();          // opens the question
    void OnButtonConfirm();        // resets every figure
    void OnButtonCancel();         // closes the question
    void OnButtonView();           // the figures or the charts
    void OnButtonScope(bool all);  // the chart of the level shown, or of all levels

    // Fills the labels from the store.
    void ShowFigures();
    // Fills the charts' view from the store and shows the view chosen.
    void ShowCharts();

    static constexpr int kChartBars = 30;  // one a game, the last on the right
    static constexpr int kChartBands = 9;  // levels 1-20, 21-40, ... 161-180
    static constexpr platform::Color kWonColour{0.42f, 0.86f, 0.46f, 1.0f};
    static constexpr platform::Color kLostColour{0.93f, 0.40f, 0.32f, 1.0f};

    static constexpr int kActNone = 0;
    static constexpr int kActBack = 1;
    static constexpr int kActReset = 2;
    int PendingAction = kActNone;
    bool ConfirmShown = false;
    bool ChartsShown = false;  // the charts' view instead of the figures
    bool ChartAll = false;     // the chart of all levels instead of the level shown
};
