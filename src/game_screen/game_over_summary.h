#pragma once
// Fills the lost game's dialog the moment it shows: why the game ended, the
// score and how many layout cards were left ("GameOverDialog/TextReason",
// ".../TextScore", ".../TextCardsLeft").
// It sits on an object of its own made after the controller's, so it runs
// in the same frame as the controller shows the dialog, before the picture.
#include "platform/component.h"

class GameOverSummary : public platform::Component {
  public:
    void Update() override;

    // Layout cards still on the table: the objects named "FR:...".
    static int CountLayoutCards(const platform::Engine& engine);

  private:
    bool filled_ = false;
};
