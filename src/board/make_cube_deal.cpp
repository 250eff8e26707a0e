// MakeCube: dealing the board.
#include <string>

#include "board/make_cube.h"
#include "levels/layout_parser.h"
#include "platform/engine.h"
#include "shared/game_statics.h"
#include "shared/settings.h"

namespace {

// The deal's pace: when the first layout card and the first back-pile card
// leave the deck, the wait between two cards, how long a card takes from
// leaving to landing, and the pause after the last one before play begins.
// With reduced motion the cards do not fly: each one lands where it lies the
// moment it leaves the deck, one after another in a short ripple.
struct DealPace {
    float layoutStart, backStart, step, move, settle;
};
constexpr DealPace kDealFlight{0.5f, 1.0f, 0.1f, 0.75f, 1.0f};
constexpr DealPace kDealInPlace{0.2f, 0.3f, 0.03f, 0.01f, 0.4f};

// The position of a code in TabDefInitPk[0..51], which is also its face index.
int FaceIndexOf(int code) {
    for (int k = 0; k < 52; ++k) {
        if (MakeCube::TabDefInitPk[k] == code) return k;
    }
    return -1;
}

}  // namespace

void MakeCube::MakeStart1() {
    ClearPreviousDeal();
    GameStatics::Scores = 0;
    GameStatics::FinalFlag = 0;
    GameStatics::DecidedFlag = 0;
    FinalFlag = 0;
    UnderBackCount = 0;
    UnderOpenCount = 0;
    MatchHintVal = -1;
    StartRunFlag = false;
    SetLevel(SelLevel0);
    levels::ParseBoardLayout(SelLevel0, LocTab, DefMaxX, DefMaxY, &engine().log());
    CreateCard(0);
    CreateHintCard();
    RunStep = kStepDealt;
}

void MakeCube::CreateCard(int rel) {
    (void)rel;
    for (int s = 0; s < MaxCardStyle; ++s) {
        childCubeCardStatus[s] = CardStatusNone;
        childCubeCardStack[s] = 0;
    }
    const DealPace& pace = settings::ReducedMotion(engine().prefs()) ? kDealInPlace : kDealFlight;
    const platform::Vec3 scale{MasterScale, MasterScale, MasterScale * 0.01f};
    const float dealX = OpenPilePlace().x;
    const float dealZ = OpenPilePlace().y;
    auto dealSpot = [&](int s) {
        return platform::Vec3{dealX, 0.1f * static_cast<float>(s) - 0.5f, dealZ};
    };
    auto cloneCard = [&](int s, int code, const std::string& name) {
        platform::SceneObject* card =
            engine().Instantiate("Poker/pk_base", dealSpot(s), CardDefBackRotate);
        childCubeCardobj[s] = card;
        if (card == nullptr) return;
        ChangeMaterialsToNormal(card, FaceIndexOf(code));
        card->SetName(name);
        card->SetLocalScale(scale);
    };

    // Layout cards: the lowest layer first; in a layer the highest row first,
    // each row from left to right.
    int i = 0;
    for (int L = 9; L >= 0; --L) {
        for (int j = DefMaxY - 1; j >= 2; --j) {
            for (int k = 1; k <= DefMaxX - 1; ++k) {
                if (LocTab[k][j] != 48 + L || i >= MaxCardStyle) continue;
                const int code = TabDefInitr[i];
                cloneCard(i, code,
                          "FR:" + std::to_string(code) + ":" + std::to_string(k) + ":" +
                              std::to_string(j));
                childCubeCardLoc[i][0] = k;
                childCubeCardLoc[i][1] = j;
                childCubeCardStatus[i] = CardStatusLayout;
                childCubeCardStack[i] = L;
                childCubeCardValue[i] = code;
                childCubeCardNewPos[i] = {CaleLocPointX1(k), -1.1f * static_cast<float>(L) - 0.1f,
                                          CaleLocPointY1(static_cast<float>(j))};
                childCubeCardNewRot[i] = CardDefBackRotate;
                childCubeCardRotFlag[i] = false;
                childCubeCardDelayTime[i] = pace.step * static_cast<float>(i) + pace.layoutStart;
                childCubeCardMoveTime[i] = pace.move;
                ++i;
            }
        }
    }
    CardAmount = i;
    CardAmountOrg = i;

    // The back pile: the rest of the deck, fanned to the right, slot 51 on top.
    const int n = MaxCardStyle - i;
    for (int j = 0; j < n; ++j) {
        const int s = i + j;
        const int code = TabDefInitr[s];
        cloneCard(s, code, "FB:" + std::to_string(code) + ":0:0");
        childCubeCardStatus[s] = CardStatusBack;
        childCubeCardStack[s] = s + 1;
        childCubeCardValue[s] = code;
        childCubeCardNewPos[s] = {
            BackPilePlace().x + childCubeCardBackShiftValue * static_cast<float>(j),
            0.5f * static_cast<float>(j) - 0.5f, BackPilePlace().y};
        childCubeCardNewRot[s] = CardDefBackRotate;
        childCubeCardRotFlag[s] = true;
        childCubeCardDelayTime[s] = pace.step * static_cast<float>(s) + pace.backStart;
        childCubeCardMoveTime[s] = pace.move;
    }
    StartRunWaitTime = childCubeCardDelayTime[MaxCardStyle - 1] + pace.settle;
    UnderBackCount = n;
}

void MakeCube::CreateHintCard() {
    childCubeHint = engine().Instantiate("Poker/pk__Outline", platform::Vec3{0.0f},
                                         platform::Vec3{90.0f, 180.0f, 0.0f});
    if (!childCubeHint) return;
    childCubeHint->SetLocalScale({MasterScale * 36.0f, MasterScale * 50.0f, MasterScale * 0.01f});
    childCubeHint->SetPosition({CaleLocPointX1(5), 0.0f, CaleLocPointY1(6)});
    childCubeHint->SetActive(false);
}

// A second "MakeStart1" deals afresh: the first deal's objects go and every
// field returns to its construction value, so the new game starts like the first.
void MakeCube::ClearPreviousDeal() {
    if (!childCubeHint && !childCubeCardobj[0]) return;
    RemoveCubeFrame();
    engine().Destroy(childCubeHint.get());
    for (int p = 0; p < kSpecSlots; ++p) engine().Destroy(SpecObjectObj[p].get());
    engine().Destroy(SelParticleObject.get());
    // Every field back to its construction value except what Start() measured,
    // the clips the scene assigned and the (never made) final flare. The
    // Component base (object link, started flag) is kept as it is.
    MakeCube fresh;
    fresh.RateWH = RateWH;
    fresh.SelLevel0 = SelLevel0;
    fresh.PilesBeside = PilesBeside;
    fresh.ExpFinalParticle = ExpFinalParticle;
    fresh.AudioOpenCard = AudioOpenCard;
    fresh.AudioGood = AudioGood;
    fresh.AudioFinal = AudioFinal;
    fresh.AudioGameover = AudioGameover;
    fresh.AudioAllCard = AudioAllCard;
    const platform::Component base = *this;
    *this = fresh;
    static_cast<platform::Component&>(*this) = base;
}
