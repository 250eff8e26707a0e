#include "board/tap_feedback.h"

#include <algorithm>
#include <cmath>

#include "board/make_cube.h"
#include "platform/engine.h"
#include "shared/game_statics.h"

namespace {

constexpr platform::Color kGain{1.0f, 0.86f, 0.3f, 1.0f};
constexpr platform::Color kLoss{1.0f, 0.35f, 0.28f, 1.0f};
constexpr platform::Color kRefused{1.0f, 0.25f, 0.2f, 0.9f};

platform::SceneObject* CardNamed(const MakeCube& board, const std::string& name) {
    for (int s = 0; s < MakeCube::kCardSlots; ++s) {
        platform::SceneObject* o = board.CardObject(s);
        if (platform::Alive(o) && o->name() == name) return o;
    }
    return nullptr;
}

// The material carries the colour; a text's own colour stays white.
void Tint(platform::SceneObject& o, platform::Color c) {
    if (o.renderer()) {
        for (platform::Material& m : o.renderer()->materials) m.color = c;
    }
    o.engine().MarkChanged();
}

platform::Color TintOf(const platform::SceneObject& o) {
    if (o.renderer() && !o.renderer()->materials.empty()) return o.renderer()->materials[0].color;
    return kGain;
}

}  // namespace

float TapFeedback::ShakeOffset(float elapsed) {
    if (elapsed <= 0.0f || elapsed >= kRefusedTime) return 0.0f;
    const float fade = 1.0f - elapsed / kRefusedTime;
    return kShakeWidth * fade * std::sin(elapsed / kRefusedTime * 3.0f * 6.2831853f);
}

const MakeCube* TapFeedback::Board() const {
    return object().GetComponent<MakeCube>();
}

void TapFeedback::Start() {
    lastScores_ = GameStatics::Scores;
}

bool TapFeedback::OnMessage(const std::string& name, const platform::MessageArg& arg) {
    if (name != "SeledObject") return false;
    const std::string* touched = std::get_if<std::string>(&arg);
    const int before = lastScores_;
    lastScores_ = GameStatics::Scores;
    const MakeCube* board = Board();
    if (touched && board) Feel(*board, *touched, before, lastScores_);
    return true;
}

void TapFeedback::Feel(const MakeCube& board, const std::string& touched, int before, int after) {
    if (touched.size() < 3 || touched[0] != 'F') return;
    const int change = after - before;
    if (touched[1] == 'B') {
        // A turn that cost points: the loss rises from the pile, and the
        // card that could have been played shows where it lies.
        if (change >= 0) return;
        if (const platform::SceneObject* card = CardNamed(board, touched))
            ShowPoints(change, card->Position());
        if (hintValue_ >= 0) {
            const std::string missed = "FR:" + std::to_string(hintValue_) + ":" +
                                       std::to_string(hintX_) + ":" + std::to_string(hintY_);
            if (const platform::SceneObject* card = CardNamed(board, missed))
                ShowMissed(card->Position());
        }
        return;
    }
    if (touched[1] != 'R') return;
    if (const platform::SceneObject* card = CardNamed(board, touched)) {
        // Still in the layout under its old name: the board refused it. Taps
        // while the board is not yet open or after the game say nothing.
        if (board.StartRunFlag && board.RunStep < MakeCube::kStepLost)
            ShowRefused(card->Position());
        return;
    }
    // Played: "FR:code:x:y" is now "MoveTo<x> <y>", still where it lay.
    const size_t b = touched.find(':', 3);
    if (b == std::string::npos) return;
    const size_t c = touched.find(':', b + 1);
    if (c == std::string::npos) return;
    const std::string moved =
        "MoveTo" + touched.substr(b + 1, c - b - 1) + " " + touched.substr(c + 1);
    const platform::SceneObject* card = CardNamed(board, moved);
    // From the third play of a combo on, the board's own combo picture tells
    // the play's worth; one pop-up a play is enough.
    if (board.CardSeledRepeatCount >= kBoardPopUpFrom) return;
    if (card && change > 0) ShowPoints(change, card->Position());
}

platform::Vec3 TapFeedback::OverCard(const platform::Vec3& at, float height, float* shrink) const {
    // On the line from the camera to the card, so that on screen it lies
    // exactly over that card even where other cards lie over it; *shrink
    // tells how much smaller it must be to look the card's size there.
    *shrink = 1.0f;
    const platform::SceneObject* cam = engine().Find("Main Camera");
    if (!cam) return {at.x, height, at.z};
    const platform::Vec3 c = cam->Position();
    if (c.y <= height + 1.0f || c.y <= at.y + 1.0f) return {at.x, height, at.z};
    *shrink = (c.y - height) / (c.y - at.y);
    return c + (at - c) * *shrink;
}

TapFeedback::Effect* TapFeedback::FreeSlot() {
    Effect* oldest = &effects_[0];
    for (Effect& fx : effects_) {
        if (fx.kind == Kind::None) return &fx;
        if (fx.age > oldest->age) oldest = &fx;
    }
    // All in use: the oldest makes room.
    engine().Destroy(oldest->object.get());
    *oldest = Effect{};
    return oldest;
}

void TapFeedback::ShowPoints(int change, const platform::Vec3& at) {
    Effect* fx = FreeSlot();
    float shrink = 1.0f;
    const platform::Vec3 origin = OverCard(at, kPointsHeight, &shrink);
    platform::SceneObject* o =
        engine().Instantiate("Feedback/Points", origin, platform::Vec3{90.0f, 0.0f, 0.0f});
    if (!o) return;
    if (o->text()) o->text()->text = (change > 0 ? "+" : "") + std::to_string(change);
    Tint(*o, change > 0 ? kGain : kLoss);
    *fx = Effect{Kind::Points, o, origin, 0.0f, shrink, at};
}

void TapFeedback::ShowRefused(const platform::Vec3& at) {
    // One shake at a time per card: a second tap restarts it.
    for (Effect& fx : effects_) {
        if (fx.kind == Kind::Refused && fx.card == at) {
            fx.age = 0.0f;
            return;
        }
    }
    Effect* fx = FreeSlot();
    float shrink = 1.0f;
    const platform::Vec3 origin = OverCard({at.x, at.y + 1.5f, at.z}, kRefusedHeight, &shrink);
    platform::SceneObject* o =
        engine().Instantiate("Feedback/Refused", origin, platform::Vec3{90.0f, 0.0f, 0.0f});
    if (!o) return;
    o->SetLocalScale(o->localScale() * shrink);
    Tint(*o, kRefused);
    *fx = Effect{Kind::Refused, o, origin, 0.0f, shrink, at};
}

void TapFeedback::ShowMissed(const platform::Vec3& at) {
    Effect* fx = FreeSlot();
    float shrink = 1.0f;
    const platform::Vec3 origin = OverCard({at.x, at.y + 1.5f, at.z}, kRefusedHeight, &shrink);
    platform::SceneObject* o =
        engine().Instantiate("Feedback/Missed", origin, platform::Vec3{90.0f, 0.0f, 0.0f});
    if (!o) return;
    o->SetLocalScale(o->localScale() * shrink);
    *fx = Effect{Kind::Missed, o, origin, 0.0f, shrink, at};
}

void TapFeedback::Update() {
    // Score changes outside a touch (a new deal) are no touch's worth.
    lastScores_ = GameStatics::Scores;
    if (const MakeCube* board = Board()) {
        hintValue_ = board->MatchHintVal;
        hintX_ = board->MatchHintLocX;
        hintY_ = board->MatchHintLocY;
    }
    for (Effect& fx : effects_) {
        if (fx.kind != Kind::None) Animate(fx);
    }
}

void TapFeedback::Animate(Effect& fx) {
    fx.age += engine().deltaTime();
    const float life = fx.kind == Kind::Points   ? kPointsTime
                       : fx.kind == Kind::Missed ? kMissedTime
                                                 : kRefusedTime;
    if (!platform::Alive(fx.object) || fx.age >= life) {
        engine().Destroy(fx.object.get());
        fx = Effect{};
        return;
    }
    platform::SceneObject& o = *fx.object;
    if (fx.kind == Kind::Points) {
        // Rises quickly, slows down, fades over its last 40 percent.
        const float k = fx.age / kPointsTime;
        const float rise = kPointsRise * fx.shrink * (1.0f - (1.0f - k) * (1.0f - k));
        o.SetPosition({fx.origin.x, fx.origin.y, fx.origin.z + rise});
        if (k > 0.6f) {
            platform::Color c = TintOf(o);
            c.a = std::clamp((1.0f - k) / 0.4f, 0.0f, 1.0f);
            Tint(o, c);
        }
    } else if (fx.kind == Kind::Refused) {
        o.SetPosition({fx.origin.x + ShakeOffset(fx.age) * fx.shrink, fx.origin.y, fx.origin.z});
    }
}
