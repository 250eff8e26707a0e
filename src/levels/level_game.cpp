#include "levels/level_game.h"

#include "levels/layout_rules.h"

namespace levels {
namespace {

uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

bool MakeDealLayout(std::string_view text, DealLayout* out) {
    LayoutGrid grid;
    if (!ReadLayoutGrid(text, &grid, nullptr)) return false;
    *out = DealLayout{};
    int slotAt[kLayoutRows][kLayoutCells];
    for (int layer = 9; layer >= 0; --layer) {
        for (int r = 0; r < kLayoutRows; ++r) {
            for (int c = 0; c < kLayoutCells; ++c) {
                if (grid.cell[r][c] != '0' + layer) continue;
                if (out->cards == kDeckCards) return false;  // more cards than a deck
                const int s = out->cards++;
                out->column[s] = c + 1;
                out->row[s] = 12 - (r + 1);
                out->layer[s] = layer;
                slotAt[r][c] = s;
            }
        }
    }
    // The position key holds the back pile in 32 bits.
    if (kDeckCards - out->cards > 32) return false;
    for (int r = 0; r < kLayoutRows; ++r) {
        for (int c = 0; c < kLayoutCells; ++c) {
            if (!grid.HasCard(r, c)) continue;
            const int s = slotAt[r][c];
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    if ((dr != 0 || dc != 0) && grid.HasCard(r + dr, c + dc) &&
                        grid.cell[r + dr][c + dc] < grid.cell[r][c]) {
                        out->coveredBy[s] |= uint64_t{1} << slotAt[r + dr][c + dc];
                    }
                }
            }
        }
    }
    return true;
}

void ShuffledDeck(uint64_t seed, int (&deck)[kDeckCards]) {
    for (int i = 0; i < kDeckCards; ++i) deck[i] = (i / 13) * 16 + i % 13 + 1;
    uint64_t state = seed * 0xD1B54A32D192ED03ull + 0x2545F4914F6CDD1Dull;
    for (int i = kDeckCards - 1; i > 0; --i) {
        const int j = static_cast<int>(SplitMix(state) % static_cast<uint64_t>(i + 1));
        const int t = deck[i];
        deck[i] = deck[j];
        deck[j] = t;
    }
}

bool RanksMatch(int a, int b) {
    if (a < 1 || b < 1) return false;
    if (a - b == 1 || b - a == 1) return true;
    return (a == 1 && b == 13) || (a == 13 && b == 1);
}

LevelGame::LevelGame(const DealLayout& layout, const int (&deck)[kDeckCards]) : layout_(&layout) {
    for (int s = 0; s < kDeckCards; ++s) deck_[s] = deck[s];
    cardsLeft_ = layout.cards;
    remaining_ = (uint64_t{1} << layout.cards) - 1;
    // The back pile's top is slot 51; the ring starts there.
    ringSize_ = kDeckCards - layout.cards;
    for (int i = 0; i < ringSize_; ++i) ringCode_[i] = deck_[kDeckCards - 1 - i];
    backCount_ = ringSize_;
}

bool LevelGame::Playable(int slot) const {
    return slot >= 0 && slot < layout_->cards && InLayout(slot) && Uncovered(slot) &&
           RanksMatch(openCode_ & 15, deck_[slot] & 15);
}

int LevelGame::FirstPlayable() const {
    if (openCode_ == 0) return -1;
    for (uint64_t left = remaining_; left != 0; left &= left - 1) {
        const int s = __builtin_ctzll(left);
        if (Uncovered(s) && RanksMatch(openCode_ & 15, deck_[s] & 15)) return s;
    }
    return -1;
}

int LevelGame::NextRingIndex(int from) const {
    for (int k = 0; k < ringSize_; ++k) {
        const int i = (from + k) % ringSize_;
        if (!((ringGone_ >> i) & 1u) && i != openRing_) return i;
    }
    return -1;
}

int LevelGame::NextBackIndex() const {
    return backCount_ == 0 ? -1 : NextRingIndex(cursor_);
}

int LevelGame::NextBackCode() const {
    const int i = NextBackIndex();
    return i < 0 ? 0 : ringCode_[i];
}

void LevelGame::BackRanks(int (&count)[14]) const {
    for (int& c : count) c = 0;
    for (int i = 0; i < ringSize_; ++i) {
        if (!((ringGone_ >> i) & 1u)) ++count[ringCode_[i] & 15];
    }
}

void LevelGame::Wait() {
    comboTime_ -= kMoveSeconds;
    if (comboTime_ <= 0.0f) {
        comboTime_ = 0.0f;
        combo_ = 0;
    }
}

bool LevelGame::Play(int slot) {
    if (result_ != GameResult::kPlaying || !Playable(slot)) return false;
    Wait();
    // The board's points: a base by how much of the combo window is left,
    // grown with the run's length.
    const int n = ++combo_;
    const int base = comboTime_ > 0.9f ? 100 : comboTime_ > 0.8f ? 50 : comboTime_ > 0.6f ? 20 : 10;
    int g = n >= 4 ? base * (n - 2) : base;
    if (n == 6 || n == 7) g *= 2;
    if (n >= 8) g *= 5;
    score_ += n * g;
    comboTime_ = 1.2f;
    fruitlessTurns_ = 0;
    // The card the play lands on is buried in the open pile for good.
    if (openRing_ >= 0) ringGone_ |= uint64_t{1} << openRing_;
    openRing_ = -1;
    openCode_ = deck_[slot];
    openFromBack_ = false;
    remaining_ &= ~(uint64_t{1} << slot);
    --cardsLeft_;
    if (cardsLeft_ <= 0) {
        result_ = GameResult::kWon;
    } else if (backCount_ == 0 && !AnyPlayable()) {
        result_ = GameResult::kLost;
    }
    return true;
}

bool LevelGame::Turn() {
    if (result_ != GameResult::kPlaying || backCount_ == 0) return false;
    const bool couldPlay = AnyPlayable();
    // A turn ends the run, and costs 50 points when a card could be played.
    combo_ = 0;
    comboTime_ = 0.0f;
    if (couldPlay) score_ = score_ < 51 ? 0 : score_ - 50;
    // An open card that came from the back goes back under the pile (it
    // stays in the ring); otherwise the pile gives up its top card.
    if (!openFromBack_) --backCount_;
    const int top = NextRingIndex(cursor_);
    openRing_ = top;
    cursor_ = (top + 1) % ringSize_;
    openCode_ = ringCode_[top];
    openFromBack_ = true;
    fruitlessTurns_ = couldPlay ? 0 : fruitlessTurns_ + 1;
    const int turnsAllowed = backCount_;  // the board's CheckNotPairOpenMax
    if (backCount_ == 0 && !AnyPlayable()) {
        result_ = GameResult::kLost;
    } else if (countFruitlessTurns && turnsAllowed >= 1 && fruitlessTurns_ > turnsAllowed + 2) {
        result_ = GameResult::kLost;
    }
    return true;
}

LevelGame::Key LevelGame::PositionKey() const {
    // The next top card stands for where the turning has got to; the open
    // card is that ring card's predecessor while it came from the back, else
    // only its rank matters.
    const int next = backCount_ == 0 ? 63 : NextRingIndex(cursor_);
    const uint64_t open = openFromBack_ ? static_cast<uint64_t>(openRing_) + 16
                                        : static_cast<uint64_t>(openCode_ & 15);
    Key key;
    key.a = remaining_;
    key.b = ringGone_ | static_cast<uint64_t>(next) << 32 | open << 40 |
            static_cast<uint64_t>(result_) << 48;
    return key;
}

}  // namespace levels
