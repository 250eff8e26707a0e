// MakeCube: the deck tables, construction and first activation, the
// shuffle with the deal's geometry, card faces, the placement formulas, and the
// named messages.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "board/make_cube.h"
#include "levels/level_game.h"
#include "levels/level_layouts.h"
#include "levels/winnable_deal.h"
#include "platform/engine.h"
#include "platform/statics.h"
#include "shared/deck.h"
#include "shared/game_statics.h"
#include "shared/settings.h"

const char* const MakeCube::TabDefMaterialsPoker[52] = {
    "pk_d1", "pk_d2", "pk_d3",  "pk_d4", "pk_d5", "pk_d6", "pk_d7",
    "pk_d8", "pk_d9", "pk_d10", "pk_dj", "pk_dq", "pk_dk",  //
    "pk_c1", "pk_c2", "pk_c3",  "pk_c4", "pk_c5", "pk_c6", "pk_c7",
    "pk_c8", "pk_c9", "pk_c10", "pk_cj", "pk_cq", "pk_ck",  //
    "pk_h1", "pk_h2", "pk_h3",  "pk_h4", "pk_h5", "pk_h6", "pk_h7",
    "pk_h8", "pk_h9", "pk_h10", "pk_hj", "pk_hq", "pk_hk",  //
    "pk_s1", "pk_s2", "pk_s3",  "pk_s4", "pk_s5", "pk_s6", "pk_s7",
    "pk_s8", "pk_s9", "pk_s10", "pk_sj", "pk_sq", "pk_sk",
};

int MakeCube::CardAmount = 0;
int MakeCube::CardAmountOrg = 0;
bool MakeCube::HandedDeckSet = false;
uint64_t MakeCube::HandedDeckSeed = 0;

namespace {
void ResetMakeCubeStatics() {
    MakeCube::CardAmount = 0;
    MakeCube::CardAmountOrg = 0;
    MakeCube::HandedDeckSet = false;
    MakeCube::HandedDeckSeed = 0;
}
}  // namespace
LS_RESET_STATICS(ResetMakeCubeStatics);

// Construction values; the arrays made when the component is created are
// the zero-initialised members.
MakeCube::MakeCube() {
    MaxCardStyle = 52;
    CardDefOrgRotate = {90.0f, 0.0f, 180.0f};
    CardDefBackRotate = {270.0f, 0.0f, 180.0f};
    CardBackOrgLocX = 1;
    CardBackOrgLocY = -2.0f;
    CardOpenOrgLocX = 11;
    CardOpenOrgLocY = -2.0f;
    ReturnToBackIndex = -1;
}

void MakeCube::Start() {
    RateWH = engine().ScreenWidth() / engine().ScreenHeight();
    PilesBeside = engine().ScreenWidth() > engine().ScreenHeight();
    SelLevel0 = SelectionStatics::SelLevel;
}

bool MakeCube::OnMessage(const std::string& name, const platform::MessageArg& arg) {
    if (name == "MakeStart1") {
        MakeStart1();
        return true;
    }
    if (name == "RestoreGame") {
        if (!RestoreSavedGame(engine().prefs())) {
            DiscardSavedGame(engine().prefs());
            MakeStart1();
        }
        return true;
    }
    if (name == "SeledObject") {
        if (const std::string* str = std::get_if<std::string>(&arg)) SeledObject(*str);
        return true;
    }
    return false;
}

void MakeCube::PlaySound(const platform::AudioClip& clip, float volume) {
    if (GameStatics::SelSound) engine().audio().PlayOnce(clip, volume);
}

void MakeCube::LogLine(const std::string& text) {
    engine().log().Line(text);
}

// ---------------------------------------------------------------- shuffle and geometry

void MakeCube::SetLevel(int rel) {
    (void)rel;
    if (HandedDeckSet) {
        // A deck the game chose (the deal of the day): dealt once, as handed.
        HandedDeckSet = false;
        LogLine("Deck handed over: " + std::to_string(HandedDeckSeed));
        DealShuffledDeck(HandedDeckSeed);
    } else if (levels::ReadWinnableSetting(engine().prefs())) {
        DealWinnable();
    } else {
        const int millisecond = static_cast<int>(engine().device().NowMillis() % 1000);
        LogLine("millisecond " + std::to_string(millisecond));
        deck::Shuffle(engine().device(), millisecond + 200, TabDefInitr);
    }
    SetDealGeometry();
}

void MakeCube::DealShuffledDeck(uint64_t seed) {
    int cards[levels::kDeckCards];
    levels::ShuffledDeck(seed, cards);
    for (int s = 0; s < levels::kDeckCards; ++s) TabDefInitr[s] = cards[s];
}

void MakeCube::DealWinnable() {
    platform::Device& device = engine().device();
    // The first shuffle from the device's randomness, as an ordinary deal.
    const uint64_t first = static_cast<uint64_t>(device.RandomRange(0, 1 << 30)) << 32 ^
                           static_cast<uint64_t>(device.RandomRange(0, 1 << 30)) ^
                           static_cast<uint64_t>(device.NowMillis());
    const levels::WinnableDeal found =
        levels::FindWinnableDeal(levels::BoardLayout(SelLevel0), first);
    DealShuffledDeck(found.seed);
    if (found.proven) {
        LogLine("Winnable deal: level " + std::to_string(SelLevel0 + 1) + " proven after " +
                std::to_string(found.shuffles) + " shuffles");
    } else {
        LogLine("Winnable deal: level " + std::to_string(SelLevel0 + 1) + " not proven in " +
                std::to_string(found.shuffles) + " shuffles, played as dealt");
    }
}

void MakeCube::SetDealGeometry() {
    MasterStepX = 40.0f;
    MasterStepY = 57.5f;
    MasterScale = 1.15f;
    ScrLocOffsetY = RateWH > 0.6f ? 0.4f : 0.65f;
    childCubeCardBackShiftValue = 4.0f;
}

void MakeCube::ChangeMaterialsToNormal(platform::SceneObject* obj, int rem) {
    if (!platform::Alive(obj) || rem < 0 || rem >= 52) return;
    // The four-colour deck, when the player chose it on the settings page.
    const char* set =
        settings::FourColour(engine().prefs()) ? "Poker/MaterialsFour/" : "Poker/Materials/";
    const platform::Material* face =
        engine().LoadMaterial(std::string(set) + TabDefMaterialsPoker[rem]);
    platform::MeshRenderer* renderer = obj->renderer();
    if (face == nullptr || renderer == nullptr) return;
    std::vector<platform::Material> materials = renderer->materials;
    if (materials.size() < 3) materials.resize(3);
    materials[2] = *face;
    renderer->materials = materials;
    engine().MarkChanged();
}

float MakeCube::CaleLocPointX1(int rex, float /*rey: not read*/) const {
    return MasterStepX * (static_cast<float>(rex) * 0.5f - static_cast<float>(DefMaxX) * 0.25f);
}

float MakeCube::CaleLocPointY1(float rey) const {
    return MasterStepY * (ScrLocOffsetY + (rey + 8.0f) * 0.5f - static_cast<float>(DefMaxY) * 0.5f);
}

// ---------------------------------------------------------------- the piles' places

namespace {

// Every built-in layout lies on a grid of 12 columns and 13 rows and uses
// columns 1 to 11 and rows 2 to 11 of it.
constexpr float kGridColumns = 12.0f, kGridRows = 13.0f;
constexpr float kLeftColumn = 1.0f, kRightColumn = 11.0f, kLowRow = 2.0f, kHighRow = 11.0f;
// Beside the layout: the piles' column this far right of the layout's
// right edge, the back pile level with the layout's row 3 and the open pile
// with its row 6, where a thumb rests on a phone held sideways.
constexpr float kBesideGap = 12.0f;
constexpr float kBesideBackRow = 3.0f, kBesideOpenRow = 6.0f;
// The most cards the back pile holds (52 less the smallest layout, 29).
constexpr int kMostBackCards = 23;

}  // namespace

platform::Vec2 MakeCube::BackPilePlace() const {
    if (!PilesBeside) return {CaleLocPointX1(CardBackOrgLocX), CaleLocPointY1(CardBackOrgLocY)};
    return {MasterStepX * (kRightColumn * 0.5f - kGridColumns * 0.25f) + 36.0f * MasterScale +
                kBesideGap,
            MasterStepY * (ScrLocOffsetY + (kBesideBackRow + 8.0f) * 0.5f - kGridRows * 0.5f)};
}

platform::Vec2 MakeCube::OpenPilePlace() const {
    if (!PilesBeside) return {CaleLocPointX1(CardOpenOrgLocX), CaleLocPointY1(CardOpenOrgLocY)};
    return {BackPilePlace().x,
            MasterStepY * (ScrLocOffsetY + (kBesideOpenRow + 8.0f) * 0.5f - kGridRows * 0.5f)};
}

void MakeCube::TableArea(platform::Vec2& min, platform::Vec2& max) const {
    const float halfW = 18.0f * MasterScale, halfH = 25.0f * MasterScale;
    auto x = [&](float column) { return MasterStepX * (column * 0.5f - kGridColumns * 0.25f); };
    auto z = [&](float row) {
        return MasterStepY * (ScrLocOffsetY + (row + 8.0f) * 0.5f - kGridRows * 0.5f);
    };
    min = {x(kLeftColumn) - halfW, z(kLowRow) - halfH};
    max = {x(kRightColumn) + halfW, z(kHighRow) + halfH};
    // Both piles, the back pile fanned out in full.
    for (const platform::Vec2 p : {BackPilePlace(), OpenPilePlace()}) {
        min = glm::min(min, p - platform::Vec2(halfW, halfH));
        max = glm::max(max, p + platform::Vec2(halfW, halfH));
    }
    max.x = std::max(
        max.x, BackPilePlace().x +
                   childCubeCardBackShiftValue * static_cast<float>(kMostBackCards - 1) + halfW);
    // The combo pop-ups start 150 above the table at row 10 (the widest is
    // 200 x 80): nearer the camera, so seen further out from the middle.
    const platform::Vec2 centre = (min + max) * 0.5f;
    const float kNearer = 1.18f;
    for (const platform::Vec2 corner : {platform::Vec2(x(4.0f) - 80.0f, z(10.0f) - 40.0f),
                                        platform::Vec2(x(7.0f) + 100.0f, z(10.0f) + 40.0f)}) {
        const platform::Vec2 seen = centre + (corner - centre) * kNearer;
        min = glm::min(min, seen);
        max = glm::max(max, seen);
    }
}

void MakeCube::PlacePiles(bool beside) {
    if (beside == PilesBeside) return;
    const platform::Vec2 back0 = BackPilePlace(), open0 = OpenPilePlace();
    PilesBeside = beside;
    const platform::Vec2 backMove = BackPilePlace() - back0, openMove = OpenPilePlace() - open0;
    auto moved = [](platform::Vec3 p, platform::Vec2 by) {
        return platform::Vec3{p.x + by.x, p.y, p.z + by.y};
    };
    for (int s = 0; s < MaxCardStyle; ++s) {
        const int status = childCubeCardStatus[s];
        const platform::Vec2 by = status == CardStatusBack   ? backMove
                                  : status == CardStatusOpen ? openMove
                                                             : platform::Vec2(0.0f);
        childCubeCardNewPos[s] = moved(childCubeCardNewPos[s], by);
        platform::SceneObject* card = childCubeCardobj[s].get();
        if (!platform::Alive(card)) continue;
        const platform::Vec3 p = card->Position();
        const bool moving = childCubeCardDelayTime[s] > 0.0f || childCubeCardMoveTime[s] > 0.0f ||
                            childCubeCardDelayTimeY[s] > 0.0f || childCubeCardMoveTimeY[s] > 0.0f;
        if (!moving) {
            card->SetPosition(moved(p, by));
        } else if (std::abs(p.x - open0.x) < 0.01f && std::abs(p.z - open0.y) < 0.01f) {
            // Still waiting on the open pile's place for its deal flight.
            card->SetPosition(moved(p, openMove));
        }
    }
    engine().MarkChanged();
}
