// MakeCube: the deck tables, construction and first activation, the
// shuffle with the deal's geometry, card faces, the placement formulas, and the
// named messages.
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
