// MakeCube: the touch, the move rules, scoring, the end of the game
// and the re-laying of the two piles.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "board/make_cube.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "shared/game_statics.h"
#include "shared/stored_numbers.h"

namespace {

// Turns the name of a touched card into a move and keeps the rules' state. SeledObject finds the
// card's slot and hands layout cards to TouchLayoutCard and pile cards to TouchBackPile. Both
// change the shared card arrays and counters, start animations by setting timers, and then let
// CheckAllIsMatch refresh MatchHintVal. The tests for the end of the game read that value, so they
// come last. The order within both piles lives in the stack keys, which RelayPile renumbers before
// a new card is put on the open pile.
bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// A number in a card name: one decimal digit, extended by the next character
// when that is a digit too. False when pos is past the end or not a digit.
bool ReadNameNumber(const std::string& str, size_t pos, int* value) {
    if (pos >= str.size() || !IsDigit(str[pos])) return false;
    int v = str[pos] - '0';
    if (pos + 1 < str.size() && IsDigit(str[pos + 1])) v = v * 10 + (str[pos + 1] - '0');
    *value = v;
    return true;
}

}  // namespace

// ---------------------------------------------------------------- reading names

int MakeCube::GetTouchedIndexXY(const std::string& str) {
    // The numbers after the first three colons are code, column and row: ":18:5:12" gives code 18,
    // column 5, row 12. Both members are cleared first, so a name that does not parse leaves 0, 0,
    // which TouchLayoutCard refuses.
    TouchLocXR = 0;
    TouchLocYR = 0;
    const size_t c1 = str.find(':');
    // A missing colon is passed along as npos; searching from npos + 1 would wrap round to the
    // start of the string.
    const size_t c2 = c1 == std::string::npos ? c1 : str.find(':', c1 + 1);
    const size_t c3 = c2 == std::string::npos ? c2 : str.find(':', c2 + 1);
    if (c3 == std::string::npos) return 0;
    int code = 0, column = 0, row = 0;
    if (!ReadNameNumber(str, c1 + 1, &code) || !ReadNameNumber(str, c2 + 1, &column) ||
        !ReadNameNumber(str, c3 + 1, &row)) {
        return 0;
    }
    TouchLocXR = column;
    TouchLocYR = row;
    return code;
}

int MakeCube::GetTouchedIndexValue(const std::string& str) const {
    const size_t c1 = str.find(':');
    int code = 0;
    if (c1 == std::string::npos || !ReadNameNumber(str, c1 + 1, &code)) return 0;
    return code;
}

// Compares whole names of live objects only, so callers may use the object of a returned slot
// without a check.
int MakeCube::FindCardSlotByName(const std::string& str) const {
    for (int s = 0; s < MaxCardStyle; ++s) {
        if (platform::Alive(childCubeCardobj[s]) && childCubeCardobj[s]->name() == str) return s;
    }
    return -1;
}

// ---------------------------------------------------------------- predicates

bool MakeCube::CellHoldsDigit(int x, int y) const {
    // A cell holds its layer as a character code, '0' to '9', and 0 once its card is played. Cells
    // off the grid count as empty, so neighbours at the edge need no special case.
    if (x < 0 || x >= 40 || y < 0 || y >= 30) return false;
    return LocTab[x][y] >= 48 && LocTab[x][y] <= 57;
}

// A card is covered when one of its eight neighbours has a lower digit: 50 beside 49 is covered,
// 50 beside 50 or 51 is not. The cell itself is not checked, and an empty one passes, so callers
// test CellHoldsDigit first.
bool MakeCube::CheckOneIsUp(int rex, int rey) const {
    if (rex < 0 || rex >= 40 || rey < 0 || rey >= 30) return false;
    const int v = LocTab[rex][rey];
    static const int kNeighbours[8][2] = {{-1, 0}, {1, 0},  {1, 1},  {0, 1},
                                          {-1, 1}, {1, -1}, {0, -1}, {-1, -1}};
    for (const auto& d : kNeighbours) {
        const int x = rex + d[0];
        const int y = rey + d[1];
        if (!CellHoldsDigit(x, y)) continue;
        if (LocTab[x][y] < v) return false;
    }
    return true;
}

bool MakeCube::SlotUncovered(int slot) const {
    if (slot < 0 || slot >= kCardSlots || childCubeCardStatus[slot] != CardStatusLayout)
        return false;
    const int x = childCubeCardLoc[slot][0], y = childCubeCardLoc[slot][1];
    return CellHoldsDigit(x, y) && CheckOneIsUp(x, y);
}

platform::SceneObject* MakeCube::CardObject(int slot) const {
    return slot >= 0 && slot < kCardSlots ? childCubeCardobj[slot].get() : nullptr;
}

// Ranks run from 1 to 13 in a ring: 5 matches 4 and 6, and 13 matches 1. Equal ranks do not match,
// and 0, meaning no card, matches nothing.
bool MakeCube::CheckIsMatch(int rev, int rel) const {
    if (rev < 1 || rel < 1) return false;
    if (std::abs(rev - rel) == 1) return true;
    return (rev == 1 && rel == 13) || (rev == 13 && rel == 1);
}

// ---------------------------------------------------------------- the touch

void MakeCube::SeledObject(const std::string& str) {
    if (!StartRunFlag) return;
    // Once the rules have ended the game (10000 lost, 11000 won) no touch may
    // change it: the result is reported only 0.5 s after a win.
    if (RunStep >= kStepLost) return;
    if (str.size() < 2) return;
    const int slot = FindCardSlotByName(str);
    if (slot < 0) return;
    const platform::SceneObject* touched = childCubeCardobj[slot].get();
    // Position and angle are copied before the handlers run, because those move and turn cards.
    const platform::Vec3 pos = touched->Position();
    const float angleX = touched->Euler().x;
    SavePending = true;
    // A played layout card is renamed to "MoveTo...", whose second letter fits neither branch, so
    // touching it again does nothing.
    if (str[1] == 'R') {
        TouchLayoutCard(str, pos);
    } else if (str[1] == 'B') {
        TouchBackPile(angleX, pos);
    }
}

void MakeCube::TouchLayoutCard(const std::string& str, const platform::Vec3& touchedPos) {
    const int code = GetTouchedIndexXY(str);
    // Copied at once: CheckAllIsMatch below parses other names and overwrites TouchLocXR and
    // TouchLocYR.
    const int x = TouchLocXR;
    const int y = TouchLocYR;
    // Pile cards carry the location 0, 0; without this test the search below could pick one of
    // them.
    if (x < 1 || y < 1) return;
    int i = -1;
    for (int s = 0; s < MaxCardStyle; ++s) {
        if (childCubeCardLoc[s][0] == x && childCubeCardLoc[s][1] == y) {
            i = s;
            break;
        }
    }
    // A played card keeps its location, so the emptied cell is what rules it out.
    if (i < 0 || !CellHoldsDigit(x, y)) return;
    if (!CheckOneIsUp(x, y)) return;
    HideHintCube();

    // The low four bits of a code are the rank: 18 is 16 + 2, so rank 2.
    const int a = LastOpenCardValue & 15;
    const int b = code & 15;
    // An uncovered card that does not match costs the player the streak. With no open card (rank
    // 0) nothing can be played.
    if (a == 0 || !CheckIsMatch(a, b)) {
        CardSeledRepeatCount = 0;
        CardSeledRepeatTime = 0.0f;
        return;
    }

    // The card is played.
    CreateSelParticle(touchedPos);
    CheckNotPairOpenCount = 0;
    CardSeledRepeatCount = CardSeledRepeatCount + 1;
    const int n = CardSeledRepeatCount;
    LogLine("LastOpenCardValue  " + std::to_string(LastOpenCardValue) + " " +
            platform::LogFloat(CardSeledRepeatTime));
    const float t = CardSeledRepeatTime;
    // The time left in the 1.2 s window sets the base: above 0.9 means the card followed within
    // 0.3 s. The first card of a streak finds no time left and gets 10.
    const int base = t > 0.9f ? 100 : t > 0.8f ? 50 : t > 0.6f ? 20 : 10;
    // For the sixth card with 0.95 s left, base 100 gives g = 100 * 4 = 400, doubled below to 800,
    // and the score grows by 6 * 800 = 4800.
    int g = n >= 4 ? base * (n - 2) : base;
    LogLine("ret   " + std::to_string(g));
    if (n >= 3) {
        CreateIncObject(n);
        if (n == 6 || n == 7) {
            g *= 2;
        } else if (n >= 8) {
            g *= 5;
        }
        PlaySound(AudioGood, 0.3f);
    }
    // The score stops at the most a game can reach rather than overflow.
    const long long score =
        static_cast<long long>(GameStatics::Scores) + static_cast<long long>(n) * g;
    GameStatics::Scores = static_cast<int>(std::min<long long>(score, stored_numbers::kScoreMax));
    CardSeledRepeatTime = 1.2f;

    // Renumbers the open pile from 0 up before this card joins, so that its key, minus the count
    // of open cards, sorts ahead of the others and makes it the top.
    ResortUnderOpenCard();
    LastOpenCardValue = code;
    LastOpenCardFlag = false;
    // The cell must be empty before CheckAllIsUpFlip runs, or the cards this one covered would
    // still count as covered.
    LocTab[x][y] = 0;
    CheckAllIsUpFlip();

    platform::SceneObject* card = childCubeCardobj[i].get();
    if (platform::Alive(card)) {
        card->SetEuler(CardDefOrgRotate);
        card->SetName("MoveTo" + std::to_string(x) + " " + std::to_string(y));
    }
    childCubeCardNewRot[i] = CardDefOrgRotate;
    childCubeCardNewPos[i] = {OpenPilePlace().x, static_cast<float>(UnderOpenCount) - 0.5f,
                              OpenPilePlace().y};
    childCubeCardMoveTime[i] = 0.5f;
    childCubeCardStatus[i] = CardStatusOpen;
    childCubeCardStack[i] = -UnderOpenCount;
    UnderOpenCount = UnderOpenCount + 1;

    CheckAllIsMatch();
    CaleBackEnPairCount();
    RestartHintWait();
    // Slightly longer than the 0.5 s slide, so the back pile takes no touch before the card has
    // landed.
    BusyTime = 0.51f;

    CardAmount = CardAmount - 1;
    // The win is tested first: the last card may leave an empty back pile and no match, which
    // would otherwise read as a loss.
    if (CardAmount <= 0) {
        EndGame(true);
    } else if (UnderBackCount == 0 && MatchHintVal < 0) {
        EndGame(false);
        LogLine("1111111111111 ");
    }
}

void MakeCube::TouchBackPile(float touchedAngleX, const platform::Vec3& touchedPos) {
    // Cards already opened from this pile keep their name but lie face up, with an angle below
    // 180, and are refused here.
    if (touchedAngleX < 180.0f || BusyTime > 0.0f) return;
    PlaySound(AudioOpenCard, 1.0f);
    CreateSelParticle(touchedPos);
    // Whichever card of the pile was touched, the top one is opened.
    const int s = FindBackTopCard();
    if (s < 0) return;
    const int code =
        GetTouchedIndexValue(childCubeCardobj[s] ? childCubeCardobj[s]->name() : std::string());

    BusyTime = 0.1f;
    ResortUnderOpenCard();
    CardSeledRepeatCount = 0;
    CardSeledRepeatTime = 0.0f;
    // Turning a card although a match was available costs 50 points, down to zero at the least:
    // 120 becomes 70, 30 becomes 0.
    if (MatchHintVal >= 0) {
        GameStatics::Scores = GameStatics::Scores < 51 ? 0 : GameStatics::Scores - 50;
    }
    // The flag says that the last open card came from the back pile and nothing has been played on
    // it. That card goes back as a new one comes out, so both counts stay as they are. The
    // re-laying at 0.3 s falls before the pile takes touches again at 0.31 s.
    if (LastOpenCardFlag) {
        ReturnToBack();
        BusyTime = 0.31f;
        ResortBackCardTime = 0.3f;
    } else {
        UnderOpenCount = UnderOpenCount + 1;
        UnderBackCount = UnderBackCount - 1;
        ResortBackCardTime = 0.01f;
    }
    CheckNotPairOpenMax = UnderBackCount;
    LastOpenCardValue = code;
    LastOpenCardFlag = true;
    LastOpenCardIndex = OpenBackTopCard();
    // MatchHintVal still describes the state before this turn.
    if (MatchHintVal >= 0) {
        CheckNotPairOpenCount = 0;
    } else {
        CheckNotPairOpenCount = CheckNotPairOpenCount + 1;
    }
    // Has to follow the count above, which needs the old hint, and precede the tests below, which
    // need the new one.
    CheckAllIsMatch();
    CaleBackEnPairCount();
    RestartHintWait();
    LogLine("UnderBackCount  " + std::to_string(UnderBackCount) + " " +
            std::to_string(MatchHintVal));

    if (UnderBackCount == 0 && MatchHintVal < 0) {
        EndGame(false);
        LogLine("00000000000000000 ");
    } else if (CheckNotPairOpenMax >= 1 && CheckNotPairOpenCount > CheckNotPairOpenMax + 2) {
        // With 10 cards in the back pile, the thirteenth turn in a row made without a match
        // available ends the game.
        EndGame(false);
    }
}

// Setting RunStep makes SeledObject refuse further touches at once; RunStepMachine picks the step
// up and runs the pauses.
void MakeCube::EndGame(bool won) {
    RunStep = won ? kStepWon : kStepLost;
    // Said at once, so that the result is kept however soon the player leaves;
    // FinalFlag, the dialogs and the sounds keep their own pace.
    GameStatics::DecidedFlag = won ? 2 : 1;
}

// ---------------------------------------------------------------- the piles

int MakeCube::FindBackTopCard() const {
    // The top of the back pile has the highest key, while the top of the open pile has the lowest.
    // Gives -1 when the pile is empty.
    int top = -1;
    for (int s = 0; s < MaxCardStyle; ++s) {
        if (childCubeCardStatus[s] != CardStatusBack) continue;
        if (top < 0 || childCubeCardStack[s] > childCubeCardStack[top]) top = s;
    }
    return top;
}

// Starts the turn-over that CheckMoveToNewPosY carries out. The caller must have renumbered the
// open pile and settled UnderOpenCount first, since the new key is taken from it. The slot
// returned is what ReturnToBack later puts back.
int MakeCube::OpenBackTopCard() {
    const int s = FindBackTopCard();
    if (s < 0) return -1;
    if (platform::Alive(childCubeCardobj[s])) childCubeCardobj[s]->SetEuler({270.0f, 0.0f, 0.0f});
    childCubeCardStatus[s] = CardStatusOpen;
    childCubeCardNewRot[s] = CardDefOrgRotate;
    childCubeCardNewPos[s] = {OpenPilePlace().x, -0.5f, OpenPilePlace().y};
    childCubeCardStack[s] = -UnderOpenCount;
    childCubeCardDelayTimeY[s] = 0.01f;
    childCubeCardMoveTimeY[s] = 0.35f;
    return s;
}

void MakeCube::ReturnToBack() {
    const int r = LastOpenCardIndex;
    if (r < 0 || r >= MaxCardStyle) return;
    // Each returned card gets a lower key than the one returned before it, and so lies further
    // from the top.
    childCubeCardStack[r] = ReturnToBackIndex;
    ReturnToBackIndex = ReturnToBackIndex - 1;
    childCubeCardStatus[r] = CardStatusBack;
    if (platform::Alive(childCubeCardobj[r])) childCubeCardobj[r]->SetEuler(CardDefBackRotate);
    childCubeCardNewRot[r] = CardDefBackRotate;
    childCubeCardNewPos[r] = {BackPilePlace().x, -0.5f, BackPilePlace().y};
    childCubeCardRotFlag[r] = false;
    childCubeCardMoveTime[r] = 0.5f;
    // A turn-over still running would keep spinning the card in the back pile
    // and read it face up there; it ends now.
    childCubeCardDelayTimeY[r] = 0.0f;
    childCubeCardMoveTimeY[r] = 0.0f;
}

// Lays the cards of one pile out again in ascending order of their stack keys
// (keys of 99999 and above stay where they are): place(slot, i) puts the i-th
// card, and the keys become 0, 1, 2, ... in that order.
template <typename Place>
void MakeCube::RelayPile(int status, Place place) {
    // Each pass picks the smallest key above the previous one, so keys within a pile must differ:
    // of two equal keys only the first slot would be laid.
    bool picked[kCardSlots] = {};
    int previous = -99998;  // the first pass accepts keys above -99998
    for (int i = 0;; ++i) {
        int best = -1;
        for (int s = 0; s < MaxCardStyle; ++s) {
            if (childCubeCardStatus[s] != status) continue;
            const int key = childCubeCardStack[s];
            if (key >= 99999 || key <= previous) continue;
            if (best < 0 || key < childCubeCardStack[best]) best = s;
        }
        if (best < 0) break;
        if (platform::Alive(childCubeCardobj[best])) place(best, i);
        // New keys are kept aside until the order is complete. With keys -3, 0, 1, writing 0 over
        // -3 at once would let the second pass pick the same card again.
        childCubeCardStack1[best] = i;
        picked[best] = true;
        previous = childCubeCardStack[best];
    }
    for (int s = 0; s < MaxCardStyle; ++s) {
        if (picked[s]) childCubeCardStack[s] = childCubeCardStack1[s];
    }
}

// Higher keys lie higher, as FindBackTopCard expects: card 0 at height -0.5, card 2 at 0.5, each
// shifted sideways by one more step.
void MakeCube::ResortBackCard() {
    RelayPile(CardStatusBack, [this](int s, int i) {
        childCubeCardobj[s]->SetPosition(
            {BackPilePlace().x + childCubeCardBackShiftValue * static_cast<float>(i),
             0.5f * static_cast<float>(i) - 0.5f, BackPilePlace().y});
        childCubeCardobj[s]->SetEuler(CardDefBackRotate);
    });
}

void MakeCube::ResortUnderOpenCard() {
    RelayPile(CardStatusOpen, [this](int s, int i) {
        // The lowest key lies highest, at -1.0, and each later card 0.5 lower, which keeps the
        // newest card on top.
        childCubeCardobj[s]->SetPosition(
            {OpenPilePlace().x, -1.0f - 0.5f * static_cast<float>(i), OpenPilePlace().y});
    });
}

// ---------------------------------------------------------------- searches

void MakeCube::CheckAllIsUpFlip() {
    // Looks at the whole layout, so it can be called after any change to LocTab. Played cards drop
    // out because their cells are empty. It only sets the timer; CheckFlipToUp does the turning.
    for (int s = 0; s < MaxCardStyle; ++s) {
        const int x = childCubeCardLoc[s][0];
        const int y = childCubeCardLoc[s][1];
        if (!CellHoldsDigit(x, y) || !CheckOneIsUp(x, y)) continue;
        if (!platform::Alive(childCubeCardobj[s])) continue;
        if (childCubeCardobj[s]->Euler().y > 100.0f) childCubeCardFlipTime[s] = 0.5f;
    }
}

// Records the first uncovered card, in slot order, that matches the open card. RestoreSavedGame's
// check searches in the same order, so a change here must be made there too.
void MakeCube::CheckAllIsMatch() {
    const int a = LastOpenCardValue & 15;
    for (int s = 0; s < MaxCardStyle; ++s) {
        const int x = childCubeCardLoc[s][0];
        const int y = childCubeCardLoc[s][1];
        if (!CellHoldsDigit(x, y) || !CheckOneIsUp(x, y)) continue;
        if (!platform::Alive(childCubeCardobj[s])) continue;
        const int code = GetTouchedIndexXY(childCubeCardobj[s]->name());
        if (a != 0 && CheckIsMatch(a, code & 15)) {
            MatchHintLocX = x;
            MatchHintLocY = y;
            MatchHintVal = code;
            return;
        }
    }
    // Only the value is reset; the hint's location keeps its old cell and means nothing while the
    // value is -1.
    MatchHintVal = -1;
}

int MakeCube::CaleBackEnPairCount() {
    int count = 0;
    for (int s = 0; s < MaxCardStyle; ++s) {
        if (childCubeCardStatus[s] != CardStatusBack) continue;
        const int rank = childCubeCardValue[s] & 15;
        for (int u = 0; u < MaxCardStyle; ++u) {
            const int x = childCubeCardLoc[u][0];
            const int y = childCubeCardLoc[u][1];
            if (!CellHoldsDigit(x, y) || !CheckOneIsUp(x, y)) continue;
            if (CheckIsMatch(rank, childCubeCardValue[u] & 15)) {
                ++count;
                // One match is enough, so a back card is counted once however many layout cards it
                // fits.
                break;
            }
        }
    }
    LogLine("CaleBackEnPairCount " + std::to_string(count));
    return count;
}

// Turns left until TouchBackPile declares the loss, or -1 when there is nothing to warn of. With
// 10 cards in the pile and 11 fruitless turns made, 10 + 3 - 11 = 2: the second turn from now
// brings the count to 13 and ends the game.
int MakeCube::TurnsBeforeLoss() const {
    if (MatchHintVal >= 0 || RunStep >= kStepLost) return -1;
    if (CheckNotPairOpenMax < 1 || CheckNotPairOpenCount < 1) return -1;
    // TouchBackPile ends the game once the count passes the pile's cards and two more.
    const int left = CheckNotPairOpenMax + 3 - CheckNotPairOpenCount;
    return left >= 1 ? left : -1;
}
