// Keyboard play on the board: the arrows move a visible focus among the
// uncovered layout cards and the back pile, Enter or Space plays the focused
// card, B (or Down on the back pile) turns the back pile, H shows the hint at
// once. A key's pick is the very pick a touch makes: the card's name handed
// to the board, under the same lock. A mouse or a touch hides the focus.
#include <cmath>
#include <vector>

#include "board/make_cube.h"
#include "game_screen/play_script.h"
#include "platform/engine.h"
#include "shell/ui_key_focus.h"

std::vector<int> PlayScript::KeyFocusCards() const {
    std::vector<int> slots;
    const MakeCube* board = Board();
    if (board == nullptr) return slots;
    for (int s = 0; s < MakeCube::kCardSlots; ++s) {
        if (board->SlotUncovered(s) && board->CardObject(s)) slots.push_back(s);
    }
    const int back = board->FindBackTopCard();
    if (board->CardObject(back)) slots.push_back(back);
    return slots;
}

platform::Vec2 PlayScript::CardScreenPoint(int slot) const {
    platform::Engine& e = engine();
    const MakeCube* board = Board();
    const platform::SceneObject* card = board ? board->CardObject(slot) : nullptr;
    if (!card || !platform::Alive(_camPlayer)) return {-1.0f, -1.0f};
    // Where the card lies, or is going to lie once its slide ends.
    const platform::Vec3 p = card->Position();
    const platform::Vec3 s = e.WorldToScreenPoint(*_camPlayer, p);
    return {s.x, s.y};
}

bool PlayScript::PickName(const std::string& name) {
    if (name.empty() || name[0] != 'F') return false;
    engine().SendMessage(CubeManager.get(), "SeledObject", platform::MessageArg{name});
    TakeUpResult();  // this touch may have ended the game
    // The back pile turns at most twice a second.
    CheckRayTime = name.size() > 1 && name[1] == 'B' ? 0.5f : 0.1f;
    return true;
}

void PlayScript::PickSlot(int slot) {
    const MakeCube* board = Board();
    if (CheckRayTime > 0.0f || FinalFlag != 0 || board == nullptr) return;
    const platform::SceneObject* card = board->CardObject(slot);
    if (!card) return;
    PickName(std::string(card->name()));  // a copy: the board renames a card it plays
}

// The focus stays on its card while it can; a played card hands it to the
// card nearest where it lay, at once, so that what is drawn is what Enter plays.
void PlayScript::RefreshKeyFocus(const std::vector<int>& cards) {
    if (cards.empty()) return;
    for (int s : cards) {
        if (s == KeyFocusSlot) {
            KeyFocusPoint = CardScreenPoint(s);
            return;
        }
    }
    int nearest = static_cast<int>(cards.size()) - 1;  // the back pile, or the last card
    if (KeyFocusSlot >= 0) {
        float best = 1e30f;
        for (size_t i = 0; i < cards.size(); ++i) {
            const platform::Vec2 p = CardScreenPoint(cards[i]);
            const float dx = p.x - KeyFocusPoint.x, dy = p.y - KeyFocusPoint.y;
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                nearest = static_cast<int>(i);
            }
        }
    }
    KeyFocusSlot = cards[static_cast<size_t>(nearest)];
    KeyFocusPoint = CardScreenPoint(KeyFocusSlot);
    engine().MarkChanged();
}

void PlayScript::CheckKeys() {
    platform::Engine& e = engine();
    const platform::Input& in = e.input();
    if (in.PointerWasUsed()) {
        if (KeyFocusShown) e.MarkChanged();
        KeyFocusShown = false;
        return;
    }
    if (Board() == nullptr || FinalFlag != 0) return;
    if (!in.AnyKeyWentDown()) {
        if (KeyFocusShown) RefreshKeyFocus(KeyFocusCards());
        return;
    }
    if (in.KeyWentDown(platform::Key::H)) Board()->ShowHintNow();
    const std::vector<int> cards = KeyFocusCards();
    if (cards.empty()) return;
    const int back = Board()->FindBackTopCard();
    if (in.KeyWentDown(platform::Key::B)) {
        PickSlot(back);
        return;
    }
    RefreshKeyFocus(cards);
    for (const platform::ArrowKey& a : platform::kArrowKeys) {
        if (!in.KeyWentDown(a.key)) continue;
        e.MarkChanged();
        if (!KeyFocusShown) {
            KeyFocusShown = true;  // the first arrow shows where the focus is
        } else {
            std::vector<platform::Vec2> points;
            for (int s : cards) points.push_back(CardScreenPoint(s));
            const int i = NearestInDirection(CardScreenPoint(KeyFocusSlot), a.direction, points);
            if (i >= 0) {
                KeyFocusSlot = cards[static_cast<size_t>(i)];
            } else if (a.key == platform::Key::Down && KeyFocusSlot == back) {
                PickSlot(back);  // Down at the bottom turns the back pile
            }
        }
        KeyFocusPoint = CardScreenPoint(KeyFocusSlot);
        return;
    }
    if (KeyFocusShown &&
        (in.KeyWentDown(platform::Key::Enter) || in.KeyWentDown(platform::Key::Space))) {
        PickSlot(KeyFocusSlot);
    }
}

void PlayScript::DrawKeyFocus() {
    if (!KeyFocusShown || Board() == nullptr || GameOverType != 0 || KeyFocusSlot < 0) return;
    platform::Engine& e = engine();
    const platform::SceneObject* card = Board()->CardObject(KeyFocusSlot);
    if (!card || !platform::Alive(_camPlayer)) return;
    // The card's corners through the camera, with a little room.
    const platform::Vec3 c = card->Position();
    const platform::Vec2 half = Board()->CardHalfSize();
    const float hx = half.x + 3.0f, hz = half.y + 3.0f;
    const platform::Vec3 lo = e.WorldToScreenPoint(*_camPlayer, c + platform::Vec3(-hx, 0, -hz));
    const platform::Vec3 hi = e.WorldToScreenPoint(*_camPlayer, c + platform::Vec3(hx, 0, hz));
    const float x0 = std::fmin(lo.x, hi.x), x1 = std::fmax(lo.x, hi.x);
    const float y0 = std::fmin(lo.y, hi.y), y1 = std::fmax(lo.y, hi.y);
    const float grow = (x1 - x0) * 0.1f;
    e.gui().Picture(
        {x0 - grow, e.ScreenHeight() - y1 - grow, x1 - x0 + 2 * grow, y1 - y0 + 2 * grow},
        "ui/focus");
}
