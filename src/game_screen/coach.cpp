#include "game_screen/coach.h"

#include <algorithm>
#include <string>

#include "board/make_cube.h"
#include "game_screen/play_script.h"
#include "platform/engine.h"
#include "shared/settings.h"
#include "shared/stored_numbers.h"

namespace {

constexpr const char* kDoneKey = "CoachDone";
// The line's width and its text's (reference pixels, as the scene makes them),
// the narrowest it is drawn, and the felt kept between it and the window's edge.
constexpr float kLineWidth = 820.0f;
constexpr float kTextWidth = 790.0f;
constexpr float kLineMinWidth = 420.0f;
constexpr float kEdgeGap = 16.0f;

MakeCube* BoardOf(platform::Engine& e) {
    platform::SceneObject* scripts = e.Find("Scripts");
    return scripts ? scripts->GetComponent<MakeCube>() : nullptr;
}

bool Chinese(platform::Engine& e) {
    return settings::Chinese(e);
}

}  // namespace

const char* Coach::Line(Step step, bool keys, bool chinese) {
    if (step == Step::Pile) {
        if (chinese)
            return keys ? "\u6309 B \u7ffb\u4e00\u5f20\u724c"
                        : "\u70b9\u51fb\u724c\u5806\u7ffb\u4e00\u5f20\u724c";
        return keys ? "Press B to turn a card" : "Tap the pile to turn a card";
    }
    if (step == Step::Card) {
        if (chinese)
            return keys ? "\u7528\u65b9\u5411\u952e\u548c\u56de\u8f66\u51fa\u5927\u4e00\u6216\u5c0f"
                          "\u4e00\u7684\u724c"
                        : "\u51fa\u4e00\u5f20\u5927\u4e00\u6216\u5c0f\u4e00\u7684\u724c";
        return keys ? "Arrows and Enter: play a card one higher or lower"
                    : "Play a card one higher or lower";
    }
    return "";
}

void Coach::Start() {
    // Only 0 and 1 mean anything here; any other stored value counts as done.
    if (stored_numbers::ReadInt(engine().prefs(), kDoneKey) != 0) Finish();
}

void Coach::Update() {
    platform::Engine& e = engine();
    platform::SceneObject* line = e.Find("ScoreDialog/Coach");
    if (!line) return;
    if (stored_numbers::ReadInt(engine().prefs(), kDoneKey) != 0) {
        if (line->activeSelf()) line->SetActive(false);
        return;
    }
    MakeCube* board = BoardOf(e);
    if (!board || !board->TakesTouches() || PlayScript::FinalFlag != 0) {
        if (line->activeSelf()) line->SetActive(false);
        return;
    }
    if (playedBefore_ < 0) playedBefore_ = MakeCube::CardAmount;
    if (MakeCube::CardAmount < playedBefore_) {
        Finish();  // the first play: the player knows
        return;
    }
    const PlayScript* play = nullptr;
    if (platform::SceneObject* s = e.Find("GameScript")) play = s->GetComponent<PlayScript>();
    const bool keys = play && play->KeyFocusShown;
    const platform::SceneObject* target = nullptr;
    const int hint = board->HintSlot();
    if (hint >= 0) {
        step_ = Step::Card;
        target = board->CardObject(hint);
    } else {
        step_ = Step::Pile;
        target = board->CardObject(board->FindBackTopCard());
    }
    if (!target) {
        if (line->activeSelf()) line->SetActive(false);
        return;
    }
    // Beside the layout (a landscape window) the pile's line keeps to the
    // piles' column, so that it covers no card of the layout.
    float width = kLineWidth;
    if (step_ == Step::Pile && board->PilesBeside) {
        const platform::SceneObject* cam = e.Find("Main Camera");
        const float scale = e.UiScale(*line);
        if (cam && scale > 0.0f) {
            const platform::Vec2 pile = board->BackPilePlace();
            const float left =
                e.WorldToScreenPoint(*cam, {pile.x - board->CardHalfSize().x, 0.0f, pile.y}).x;
            width = std::clamp((e.ScreenWidth() - left) / scale - 2.0f * kEdgeGap, kLineMinWidth,
                               kLineWidth);
        }
    }
    Point(*target, Line(step_, keys, Chinese(e)), width);
}

void Coach::Point(const platform::SceneObject& card, const char* text, float width) {
    platform::Engine& e = engine();
    platform::SceneObject* line = e.Find("ScoreDialog/Coach");
    platform::SceneObject* label = e.Find("ScoreDialog/Coach/Text");
    const platform::SceneObject* cam = e.Find("Main Camera");
    if (!line || !label || !cam || !line->uiRect()) return;
    if (label->text() && label->text()->text != text) label->text()->text = text;
    // Just above the card's top edge on screen, kept inside the window.
    const platform::Vec3 top = card.Position() + platform::Vec3(0.0f, 0.0f, 36.0f);
    const platform::Vec3 at = e.WorldToScreenPoint(*cam, top);
    const float scale = e.UiScale(*line);
    if (scale <= 0.0f) return;
    platform::UiRect& r = *line->uiRect();
    r.anchorMin = r.anchorMax = {0.0f, 0.0f};
    r.pivot = {0.5f, 0.0f};
    if (r.size.x != width) {
        r.size.x = width;
        // A narrower line shrinks its text to fit, with room at its ends.
        if (label->uiRect())
            label->uiRect()->size.x = width < kLineWidth ? width - 60.0f : kTextWidth;
        e.MarkChanged();
    }
    // A little felt between the line and the window's edge.
    const float halfW = (r.size.x * 0.5f + kEdgeGap) * scale;
    const float x = std::clamp(at.x, halfW, std::max(halfW, e.ScreenWidth() - halfW));
    const platform::Vec2 p{x / scale, at.y / scale};
    if (!line->activeSelf() || r.position != p) {
        r.position = p;
        line->SetActive(true);
        e.MarkChanged();
    }
}

void Coach::Finish() {
    step_ = Step::Off;
    if (stored_numbers::ReadInt(engine().prefs(), kDoneKey) == 0)
        engine().prefs().SetInt(kDoneKey, 1);
    if (platform::SceneObject* line = engine().Find("ScoreDialog/Coach")) line->SetActive(false);
}
