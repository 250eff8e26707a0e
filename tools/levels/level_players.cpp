#include "level_players.h"

#include <algorithm>

namespace levels_gen {
namespace {

void Record(std::vector<int>* moves, int move) {
    if (moves != nullptr) moves->push_back(move);
}

// ---- the skilled player's look ahead
//
// The skilled player plans with what it can see: the face-up layout cards,
// where the layout hides cards, and the back-pile cards it has turned once
// and remembers. Turning is free while a play is open (it costs points, not
// the game), so a remembered card can be fetched when it is wanted and is used
// up only when a card is played onto it. A plan plays face-up cards in a run,
// onto the open card or bridged by a remembered back-pile card, and is worth
// the cards it clears and turns face up less the back-pile cards it spends.

constexpr double kOpenedWorth = 1.0;
constexpr double kBackCost = 0.5;

class Planner {
  public:
    Planner(const LevelGame& game, uint64_t seenRing) : game_(game) {
        for (uint64_t left = game.remaining(); left != 0; left &= left - 1) {
            const int s = __builtin_ctzll(left);
            if (game.Uncovered(s)) visible_ |= uint64_t{1} << s;
        }
        for (int i = 0; i < game.RingSize(); ++i) {
            if (game.InRing(i) && ((seenRing >> i) & 1u) && i != game.OpenRingIndex()) {
                known_ += uint64_t{1} << (3 * (game.RingCode(i) & 15));
                ++knownCount_;
            }
        }
    }

    // The best plan that starts by playing `slot` onto the open card.
    double AfterPlay(int slot) {
        const int spent = game_.OpenRingIndex() >= 0 ? 1 : 0;
        return Best(game_.remaining() & ~(uint64_t{1} << slot), known_, knownCount_,
                    game_.Code(slot) & 15, spent);
    }

    // The best plan that starts by turning: an open card from the back goes
    // back into the pile, remembered.
    double AfterTurn() {
        uint64_t back = known_;
        int count = knownCount_;
        if (game_.OpenRingIndex() >= 0) {
            back += uint64_t{1} << (3 * (game_.OpenCode() & 15));
            ++count;
        }
        return Best(game_.remaining(), back, count, 0, 0);
    }

    // Cards the plan turns face up, counted for the play of `slot` alone.
    int OpenedBy(int slot) const { return Opened(game_.remaining() & ~(uint64_t{1} << slot)); }

  private:
    static constexpr int kNodeBudget = 3000;

    struct Key {
        uint64_t layout, back;
        bool operator==(const Key& o) const { return layout == o.layout && back == o.back; }
    };

    // The best value over every plan from the given cards left, remembered
    // back-pile ranks (and their number) and open rank; `spent` back-pile
    // cards already used on the way there.
    double Best(uint64_t remaining, uint64_t back, int backCount, int open, int spent) {
        std::fill(std::begin(used_), std::end(used_), false);
        nodes_ = 0;
        startBack_ = backCount;
        best_ = -1e9;
        Walk(remaining, back, open);
        return best_ - kBackCost * spent;
    }

    int Opened(uint64_t remaining) const {
        int n = 0;
        for (uint64_t left = remaining & ~visible_; left != 0; left &= left - 1) {
            if ((game_.layout().coveredBy[__builtin_ctzll(left)] & remaining) == 0) ++n;
        }
        return n;
    }

    void Walk(uint64_t remaining, uint64_t back, int open) {
        if (nodes_++ >= kNodeBudget) return;
        if (!Insert({remaining, back | static_cast<uint64_t>(open) << 48})) return;
        int backLeft = 0;
        for (int r = 1; r <= 13; ++r) backLeft += static_cast<int>((back >> (3 * r)) & 7u);
        const int cleared = __builtin_popcountll(game_.remaining() & ~remaining);
        const double value =
            cleared + kOpenedWorth * Opened(remaining) - kBackCost * (startBack_ - backLeft);
        best_ = std::max(best_, value);
        for (uint64_t left = visible_ & remaining; left != 0; left &= left - 1) {
            const int s = __builtin_ctzll(left);
            if ((game_.layout().coveredBy[s] & remaining) != 0) continue;
            const int r = game_.Code(s) & 15;
            const uint64_t after = remaining & ~(uint64_t{1} << s);
            if (RanksMatch(open, r)) {
                Walk(after, back, r);
                continue;
            }
            for (int b : {r == 1 ? 13 : r - 1, r == 13 ? 1 : r + 1}) {
                if (((back >> (3 * b)) & 7u) != 0) Walk(after, back - (uint64_t{1} << (3 * b)), r);
            }
        }
    }

    // False when the position was there already.
    bool Insert(const Key& key) {
        uint64_t h = key.layout * 0x9E3779B97F4A7C15ull ^ key.back * 0xC2B2AE3D27D4EB4Full;
        h ^= h >> 31;
        for (size_t i = h & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
            if (!used_[i]) {
                used_[i] = true;
                keys_[i] = key;
                return true;
            }
            if (keys_[i] == key) return false;
        }
    }

    static constexpr size_t kSlots = 8192;  // more than twice the node budget
    Key keys_[kSlots];
    bool used_[kSlots];
    const LevelGame& game_;
    uint64_t visible_ = 0;
    uint64_t known_ = 0;  // 3 bits per rank
    int knownCount_ = 0;
    int startBack_ = 0;
    int nodes_ = 0;
    double best_ = 0;
};

}  // namespace

GameResult PlayGreedy(LevelGame& game, std::vector<int>* moves) {
    while (game.result() == GameResult::kPlaying) {
        const int s = game.FirstPlayable();
        if (s >= 0) {
            game.Play(s);
            Record(moves, s);
        } else if (game.Turn()) {
            Record(moves, kTurnMove);
        } else {
            break;  // cannot happen: the rules end such a game
        }
    }
    return game.result();
}

GameResult PlaySkilled(LevelGame& game, std::vector<int>* moves) {
    uint64_t seenRing = 0;
    int passed = 0;  // turns in a row made while a play was open
    while (game.result() == GameResult::kPlaying) {
        const int open = game.OpenRingIndex();
        if (open >= 0) seenRing |= uint64_t{1} << open;
        Planner planner(game, seenRing);
        int best = -1;
        double bestValue = 0;
        int bestOpened = 0;
        for (int s = 0; s < game.layout().cards; ++s) {
            if (!game.Playable(s)) continue;
            const double value = planner.AfterPlay(s);
            const int opened = planner.OpenedBy(s);
            if (best < 0 || value > bestValue + 1e-9 ||
                (value > bestValue - 1e-9 && opened > bestOpened)) {
                best = s;
                bestValue = value;
                bestOpened = opened;
            }
        }
        // First it looks through the whole pile, which loses nothing: every
        // card it passes by comes round again. Then it passes a playable card
        // by only for a better plan, and never goes round the pile twice in a
        // row without playing.
        bool unseen = false;
        for (int i = 0; i < game.RingSize(); ++i) {
            unseen = unseen || (game.InRing(i) && !((seenRing >> i) & 1u));
        }
        const bool pass = best >= 0 && game.BackCount() > 0 && passed <= game.RingSize() &&
                          (unseen || planner.AfterTurn() > bestValue + 1e-9);
        if (best >= 0 && !pass) {
            game.Play(best);
            passed = 0;
            Record(moves, best);
        } else if (game.Turn()) {
            passed = best >= 0 ? passed + 1 : 0;
            Record(moves, kTurnMove);
        } else {
            break;
        }
    }
    return game.result();
}

}  // namespace levels_gen
