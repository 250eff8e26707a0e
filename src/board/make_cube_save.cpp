// MakeCube: the game in progress written to the preferences store when its
// cards come to rest, and a board restored from it without a deal.
//
// The record is one key per card and one per counter (keys "SavedGame..."),
// with the level, a fingerprint of the level's layout and the record's format,
// and a checksum over everything. Every value is an int; a float is kept as its
// bit pattern, so it comes back exactly. A record that does not check out in
// every respect is discarded whole; nothing of it reaches the board.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "board/make_cube.h"
#include "levels/layout_parser.h"
#include "levels/level_layouts.h"
#include "platform/engine.h"
#include "shared/game_statics.h"
#include "shared/saved_game.h"
#include "shared/stored_numbers.h"

namespace {

constexpr int kFormat = 1;
constexpr int kCards = 52;

constexpr const char* kFormatKey = "SavedGameFormat";
using saved_game::kCheckKey;
const std::string kCardKey = "SavedGameCard";

// The counters, in record order.
enum Counter {
    kScore,
    kCardAmount,
    kCardAmountOrg,
    kUnderBackCount,
    kUnderOpenCount,
    kMatchHintVal,
    kMatchHintLocX,
    kMatchHintLocY,
    kLastOpenCardValue,
    kLastOpenCardFlag,
    kLastOpenCardIndex,
    kReturnToBackIndex,
    kCheckNotPairOpenCount,
    kCheckNotPairOpenMax,
    kCardSeledRepeatCount,
    kCardSeledRepeatTime,  // float bits from here on
    kBusyTime,
    kShowHintWaitTime,
    kPlayTime,
    kCounters
};
const char* const kCounterKeys[kCounters] = {
    "SavedGameScore",         "SavedGameCardAmount",    "SavedGameCardAmountOrg",
    "SavedGameUnderBack",     "SavedGameUnderOpen",     "SavedGameMatchHintVal",
    "SavedGameMatchHintLocX", "SavedGameMatchHintLocY", "SavedGameLastOpenValue",
    "SavedGameLastOpenFlag",  "SavedGameLastOpenIndex", "SavedGameReturnToBack",
    "SavedGameNotPairCount",  "SavedGameNotPairMax",    "SavedGameRepeatCount",
    "SavedGameRepeatTime",    "SavedGameBusyTime",      "SavedGameHintWait",
    "SavedGamePlayTime",
};

// One card in one int: code 6 bits, status 2, column 6, row 5, face up 1,
// stack key + 512 in 10.
struct Card {
    int code = 0, status = 0, column = 0, row = 0, stack = 0;
    bool faceUp = false;
};
int Pack(const Card& c) {
    return c.code | c.status << 6 | c.column << 8 | c.row << 14 | (c.faceUp ? 1 : 0) << 19 |
           (c.stack + 512) << 20;
}
Card Unpack(int v) {
    Card c;
    c.code = v & 63;
    c.status = v >> 6 & 3;
    c.column = v >> 8 & 63;
    c.row = v >> 14 & 31;
    c.faceUp = (v >> 19 & 1) != 0;
    c.stack = (v >> 20 & 1023) - 512;
    return c;
}

int FloatBits(float f) {
    int32_t v;
    std::memcpy(&v, &f, sizeof v);
    return v;
}
float BitsFloat(int v) {
    float f;
    const int32_t b = v;
    std::memcpy(&f, &b, sizeof f);
    return f;
}

uint32_t Fnv(uint32_t h, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        h ^= (v >> (8 * i)) & 0xffu;
        h *= 16777619u;
    }
    return h;
}

// The record's format and the level's layout: another build, another layout.
int Fingerprint(int level) {
    uint32_t h = Fnv(2166136261u, kFormat);
    for (char ch : std::string_view(levels::BoardLayout(level)))
        h = Fnv(h, static_cast<uint8_t>(ch));
    return static_cast<int>(h & 0x7fffffff);
}

struct Record {
    int level = -1;  // level number
    int format = 0;
    int cards[kCards] = {};
    int counters[kCounters] = {};
    int Check() const {
        uint32_t h = Fnv(2166136261u, static_cast<uint32_t>(level));
        h = Fnv(h, static_cast<uint32_t>(format));
        for (int v : cards) h = Fnv(h, static_cast<uint32_t>(v));
        for (int v : counters) h = Fnv(h, static_cast<uint32_t>(v));
        return static_cast<int>(h & 0x7fffffff);
    }
};

bool InRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

// A layout card is face up exactly when no card left in the layout covers it:
// a neighbour on a higher layer (a lower digit), as the rules see it.
bool Uncovered(const int (&grid)[40][30], int x, int y) {
    static const int kNeighbours[8][2] = {{-1, 0}, {1, 0},  {1, 1},  {0, 1},
                                          {-1, 1}, {1, -1}, {0, -1}, {-1, -1}};
    for (const auto& d : kNeighbours) {
        const int nx = x + d[0], ny = y + d[1];
        if (nx < 0 || nx >= 40 || ny < 0 || ny >= 30) continue;
        const int v = grid[nx][ny];
        if (v >= 48 && v <= 57 && v < grid[x][y]) return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- when

bool MakeCube::AtRestAfterTouch() const {
    if (!SavePending || RunStep != kStepRunning || ResortBackCardTime > 0.0f) return false;
    for (int s = 0; s < MaxCardStyle; ++s) {
        if (childCubeCardDelayTime[s] > 0.0f || childCubeCardMoveTime[s] > 0.0f ||
            childCubeCardDelayTimeY[s] > 0.0f || childCubeCardMoveTimeY[s] > 0.0f ||
            childCubeCardFlipTime[s] > 0.0f) {
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- writing

void MakeCube::WriteSavedGame(platform::Prefs& prefs) {
    SavePending = false;
    if (RunStep != kStepRunning) return;
    Record r;
    r.level = SelLevel0;
    r.format = Fingerprint(SelLevel0);
    for (int s = 0; s < kCards; ++s) {
        Card c;
        c.code = childCubeCardValue[s];
        c.status = childCubeCardStatus[s];
        c.column = childCubeCardLoc[s][0];
        c.row = childCubeCardLoc[s][1];
        c.stack = childCubeCardStack[s];
        const platform::SceneObject* card = childCubeCardobj[s].get();
        c.faceUp = platform::Alive(card) && card->Euler().x < 180.0f;
        r.cards[s] = Pack(c);
    }
    int* v = r.counters;
    v[kScore] = GameStatics::Scores;
    v[kCardAmount] = CardAmount;
    v[kCardAmountOrg] = CardAmountOrg;
    v[kUnderBackCount] = UnderBackCount;
    v[kUnderOpenCount] = UnderOpenCount;
    v[kMatchHintVal] = MatchHintVal;
    v[kMatchHintLocX] = MatchHintLocX;
    v[kMatchHintLocY] = MatchHintLocY;
    v[kLastOpenCardValue] = LastOpenCardValue;
    v[kLastOpenCardFlag] = LastOpenCardFlag ? 1 : 0;
    v[kLastOpenCardIndex] = LastOpenCardIndex;
    v[kReturnToBackIndex] = ReturnToBackIndex;
    v[kCheckNotPairOpenCount] = CheckNotPairOpenCount;
    v[kCheckNotPairOpenMax] = CheckNotPairOpenMax;
    v[kCardSeledRepeatCount] = CardSeledRepeatCount;
    v[kCardSeledRepeatTime] = FloatBits(CardSeledRepeatTime);
    v[kBusyTime] = FloatBits(BusyTime);
    v[kShowHintWaitTime] = FloatBits(ShowHintWaitTime);
    v[kPlayTime] = FloatBits(PlayTime);

    platform::PrefsBatch batch(prefs);
    prefs.SetInt(saved_game::kLevelKey, r.level + 1);
    prefs.SetInt(kFormatKey, r.format);
    for (int s = 0; s < kCards; ++s) prefs.SetInt(kCardKey + std::to_string(s), r.cards[s]);
    for (int k = 0; k < kCounters; ++k) prefs.SetInt(kCounterKeys[k], v[k]);
    prefs.SetInt(kCheckKey, r.Check());
}

void MakeCube::DiscardSavedGame(platform::Prefs& prefs) {
    saved_game::Discard(prefs);
}

// ---------------------------------------------------------------- restoring

namespace {

// Reads the record and checks everything that can be checked without a
// board; "" when it is sound, else what is wrong.
std::string ReadSaved(platform::Prefs& prefs, int level, Record* r) {
    r->level = saved_game::SavedLevel(prefs);
    if (r->level != level) return "another level";
    // Every field within the range a game can reach (shared/stored_numbers.h);
    // the checksum is no guard, anyone can compute it.
    bool sane = stored_numbers::ReadChecked(prefs, kFormatKey, &r->format);
    for (int s = 0; s < kCards; ++s) {
        const std::string key = kCardKey + std::to_string(s);
        sane = stored_numbers::ReadChecked(prefs, key, &r->cards[s]) && sane;
    }
    bool counts = true, timers = true;
    for (int k = 0; k < kCounters; ++k) {
        const bool in = stored_numbers::ReadChecked(prefs, kCounterKeys[k], &r->counters[k]);
        (k >= kCardSeledRepeatTime ? timers : counts) &= in;
    }
    int check = 0;
    sane = stored_numbers::ReadChecked(prefs, kCheckKey, &check) && sane;
    if (check != r->Check()) return "checksum";
    if (r->format != Fingerprint(level)) return "another layout";
    if (!sane) return "card";
    if (!counts) return "counts";
    if (!timers) return "timers";
    bool seen[64] = {};
    for (int s = 0; s < kCards; ++s) {
        const int code = Unpack(r->cards[s]).code;
        if ((code & 15) < 1 || (code & 15) > 13 || seen[code]) return "deck";
        seen[code] = true;
    }
    return "";
}

// Slot by slot, the cell each layout card was dealt to, in the deal's order,
// with the layout as the deal lays it in `grid`; the count of layout cards.
int DealtCells(int level, int (&grid)[40][30], int (&dealtCell)[kCards][2]) {
    int maxX = 0, maxY = 0;
    levels::ParseBoardLayout(level, grid, maxX, maxY, nullptr);
    int layoutCards = 0;
    for (int L = 9; L >= 0; --L) {
        for (int j = maxY - 1; j >= 2; --j) {
            for (int k = 1; k <= maxX - 1; ++k) {
                if (grid[k][j] != 48 + L || layoutCards >= kCards) continue;
                dealtCell[layoutCards][0] = k;
                dealtCell[layoutCards][1] = j;
                ++layoutCards;
            }
        }
    }
    return layoutCards;
}

// The record's cards as they would lie on the level's layout.
struct LaidCards {
    Card cards[kCards];
    int layoutCards = 0;    // slots dealt to the layout
    int counts[4] = {};     // cards of each status
    int topOpen = -1;       // the open pile's top slot, -1 for none
    int left[40][30] = {};  // the layout as it lies: the cells of played cards empty
};

// Every card where the deal put it, with a status it can have there, and
// face up exactly when it can be seen. "" when so, else what is wrong.
std::string CheckCards(const Record& r, int level, LaidCards* laid) {
    int grid[40][30] = {};
    int dealtCell[kCards][2] = {};
    const int layoutCards = DealtCells(level, grid, dealtCell);
    laid->layoutCards = layoutCards;
    Card* cards = laid->cards;
    std::string wrong;
    for (int s = 0; s < kCards && wrong.empty(); ++s) {
        cards[s] = Unpack(r.cards[s]);
        const Card& c = cards[s];
        const bool dealtToLayout = s < layoutCards;
        const int wantColumn = dealtToLayout ? dealtCell[s][0] : 0;
        const int wantRow = dealtToLayout ? dealtCell[s][1] : 0;
        if (c.column != wantColumn || c.row != wantRow) wrong = "card place";
        if (c.status < 1 || (c.status == MakeCube::CardStatusLayout && !dealtToLayout) ||
            (c.status == MakeCube::CardStatusBack && dealtToLayout) ||
            !InRange(c.stack, -64, 127)) {
            wrong = "card status";
        }
        ++laid->counts[c.status];
        if (c.status == MakeCube::CardStatusOpen &&
            (laid->topOpen < 0 || c.stack < cards[laid->topOpen].stack))
            laid->topOpen = s;
    }
    if (!wrong.empty()) return wrong;
    std::memcpy(laid->left, grid, sizeof laid->left);
    for (int s = 0; s < layoutCards; ++s) {
        if (cards[s].status != MakeCube::CardStatusLayout)
            laid->left[cards[s].column][cards[s].row] = 0;
    }
    // Face up: the open pile and every uncovered layout card; face down:
    // the back pile and every covered card. A record saying otherwise
    // would let a covered card be seen, or show a playable one face down.
    for (int s = 0; s < kCards; ++s) {
        const Card& c = cards[s];
        const bool up =
            c.status == MakeCube::CardStatusOpen ||
            (c.status == MakeCube::CardStatusLayout && Uncovered(laid->left, c.column, c.row));
        if (c.faceUp != up) return "face";
    }
    return "";
}

// The ranges of the counters are checked with the record; here what they say
// must agree with the cards: the counts, the open pile, the hint. "" when
// they do, else what is wrong.
std::string CheckCounters(const int* v, const LaidCards& laid) {
    const Card* cards = laid.cards;
    const int topOpen = laid.topOpen;
    std::string wrong;
    if (v[kCardAmountOrg] != laid.layoutCards ||
        v[kCardAmount] != laid.counts[MakeCube::CardStatusLayout] ||
        v[kUnderBackCount] != laid.counts[MakeCube::CardStatusBack] ||
        v[kUnderOpenCount] != laid.counts[MakeCube::CardStatusOpen]) {
        wrong = "counts";
    }
    // The open pile's top is the card the rules match against.
    const int open = topOpen < 0 ? 0 : cards[topOpen].code;
    if (v[kLastOpenCardValue] != open) wrong = "open pile";
    // A card just turned from the back pile is that top card.
    if (v[kLastOpenCardFlag] != 0 &&
        (v[kLastOpenCardIndex] != topOpen || topOpen < laid.layoutCards)) {
        wrong = "open pile";
    }
    // The hint and the turn's penalty follow the first playable card,
    // as the rules find it.
    int hint = -1, hintX = 0, hintY = 0;
    for (int s = 0; s < laid.layoutCards && open != 0; ++s) {
        const Card& c = cards[s];
        if (c.status != MakeCube::CardStatusLayout || !Uncovered(laid.left, c.column, c.row))
            continue;
        const int a = open & 15, b = c.code & 15;
        if (std::abs(a - b) == 1 || (a == 1 && b == 13) || (a == 13 && b == 1)) {
            hint = c.code;
            hintX = c.column;
            hintY = c.row;
            break;
        }
    }
    if (v[kMatchHintVal] != hint ||
        (hint >= 0 && (v[kMatchHintLocX] != hintX || v[kMatchHintLocY] != hintY))) {
        wrong = "hint";
    }
    return wrong;
}

}  // namespace

bool MakeCube::RestoreSavedGame(platform::Prefs& prefs) {
    Record r;
    LaidCards laid;
    std::string wrong = ReadSaved(prefs, SelLevel0, &r);
    if (wrong.empty()) wrong = CheckCards(r, SelLevel0, &laid);
    if (wrong.empty()) wrong = CheckCounters(r.counters, laid);
    if (!wrong.empty()) {
        LogLine("Saved game discarded: " + wrong);
        return false;
    }
    LaySavedCards(r.cards);
    TakeSavedCounters(r.counters);
    LogLine("Saved game restored: level " + std::to_string(SelLevel0 + 1) + " score " +
            std::to_string(GameStatics::Scores));
    return true;
}

void MakeCube::LaySavedCards(const int* packed) {
    Card cards[kCards];
    for (int s = 0; s < kCards; ++s) cards[s] = Unpack(packed[s]);

    // A deal without the shuffle and without the fly-out: the cards are made
    // as the deal makes them and then put where they lay.
    ClearPreviousDeal();
    GameStatics::FinalFlag = 0;
    GameStatics::DecidedFlag = 0;
    FinalFlag = 0;
    SetDealGeometry();
    levels::ParseBoardLayout(SelLevel0, LocTab, DefMaxX, DefMaxY, &engine().log());
    for (int s = 0; s < kCards; ++s) TabDefInitr[s] = cards[s].code;
    CreateCard(0);
    CreateHintCard();

    for (int s = 0; s < kCards; ++s) {
        const Card& c = cards[s];
        childCubeCardStatus[s] = c.status;
        childCubeCardStack[s] = c.stack;
        childCubeCardDelayTime[s] = 0.0f;
        childCubeCardMoveTime[s] = 0.0f;
        childCubeCardDelayTimeY[s] = 0.0f;
        childCubeCardMoveTimeY[s] = 0.0f;
        childCubeCardFlipTime[s] = 0.0f;
        const platform::Vec3 rot = c.faceUp ? CardDefOrgRotate : CardDefBackRotate;
        childCubeCardNewRot[s] = rot;
        platform::SceneObject* card = childCubeCardobj[s].get();
        if (c.status == CardStatusLayout) {
            childCubeCardNewPos[s] = {
                CaleLocPointX1(c.column),
                -1.1f * static_cast<float>(LocTab[c.column][c.row] - 48) - 0.1f,
                CaleLocPointY1(static_cast<float>(c.row))};
        } else if (c.column != 0) {
            // A layout card already played: its cell is empty, its name no
            // longer reads as a card.
            LocTab[c.column][c.row] = 0;
            if (platform::Alive(card)) {
                card->SetName("MoveTo" + std::to_string(c.column) + " " + std::to_string(c.row));
            }
        }
        if (platform::Alive(card)) {
            card->SetEuler(rot);
            card->SetPosition(childCubeCardNewPos[s]);
        }
    }
    // The two piles laid as the rules lay them, keeping the stored order keys.
    int keys[kCards];
    for (int s = 0; s < kCards; ++s) keys[s] = childCubeCardStack[s];
    ResortBackCard();
    ResortUnderOpenCard();
    for (int s = 0; s < kCards; ++s) {
        childCubeCardStack[s] = keys[s];
        if (childCubeCardStatus[s] != CardStatusLayout && platform::Alive(childCubeCardobj[s])) {
            childCubeCardNewPos[s] = childCubeCardobj[s]->Position();
            childCubeCardobj[s]->SetEuler(childCubeCardNewRot[s]);
        }
    }
}

void MakeCube::TakeSavedCounters(const int* v) {
    GameStatics::Scores = v[kScore];
    CardAmount = v[kCardAmount];
    CardAmountOrg = v[kCardAmountOrg];
    UnderBackCount = v[kUnderBackCount];
    UnderOpenCount = v[kUnderOpenCount];
    MatchHintVal = v[kMatchHintVal];
    MatchHintLocX = v[kMatchHintLocX];
    MatchHintLocY = v[kMatchHintLocY];
    LastOpenCardValue = v[kLastOpenCardValue];
    LastOpenCardFlag = v[kLastOpenCardFlag] != 0;
    LastOpenCardIndex = v[kLastOpenCardIndex];
    ReturnToBackIndex = v[kReturnToBackIndex];
    CheckNotPairOpenCount = v[kCheckNotPairOpenCount];
    CheckNotPairOpenMax = v[kCheckNotPairOpenMax];
    CardSeledRepeatCount = v[kCardSeledRepeatCount];
    CardSeledRepeatTime = BitsFloat(v[kCardSeledRepeatTime]);
    BusyTime = BitsFloat(v[kBusyTime]);
    ShowHintWaitTime = BitsFloat(v[kShowHintWaitTime]);
    PlayTime = BitsFloat(v[kPlayTime]);
    StartRunWaitTime = 0.0f;
    StartRunFlag = true;
    RunTime = 0.0f;
    RunStep = kStepRunning;
    SavePending = false;
}
