#include "level_players.h"

#include <algorithm>
#include <memory>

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

// ---- the exhaustive search
//
// Turning is free in this game: a turned card that nothing is played onto
// goes back under the pile, and going once round the pile never ends a game
// that still has a play somewhere in it. So any card of the back pile can be
// brought up whenever it is wanted, and it is used up only when a card is
// played onto it. The search therefore sees a position as the cards left in
// the layout, the ranks left in the back pile, and the rank of the layout card
// last played (0 when the open card came from the back pile).

struct SearchKey {
    uint64_t layout;
    uint64_t back;  // 3 bits per rank, and the open rank above them
    bool operator==(const SearchKey& o) const { return layout == o.layout && back == o.back; }
};

class PositionSet {
  public:
    explicit PositionSet(int capacityHint) {
        size_t n = 1024;
        while (n < static_cast<size_t>(capacityHint) * 2) n *= 2;
        mask_ = n - 1;
        keys_ = std::make_unique<SearchKey[]>(n);
        used_ = std::make_unique<bool[]>(n);
    }
    // False when the key was there already.
    bool Insert(const SearchKey& key) {
        uint64_t h = key.layout * 0x9E3779B97F4A7C15ull ^
                     (key.back + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        h ^= h >> 29;
        for (size_t i = h & mask_;; i = (i + 1) & mask_) {
            if (!used_[i]) {
                used_[i] = true;
                keys_[i] = key;
                return true;
            }
            if (keys_[i] == key) return false;
        }
    }

  private:
    size_t mask_;
    std::unique_ptr<SearchKey[]> keys_;
    std::unique_ptr<bool[]> used_;
};

// One step of a winning line: the slot played, and the rank of the back-pile
// card it is played onto (0 when it goes onto the layout card played before).
struct Step {
    int slot;
    int backRank;
};

class WinSearch {
  public:
    WinSearch(const LevelGame& game, int budget, uint64_t shake)
        : layout_(game.layout()), budget_(budget), shake_(shake), seen_(budget) {
        for (int s = 0; s < layout_.cards; ++s) rank_[s] = game.Code(s) & 15;
    }

    // 1 a win was found, 0 none from here, -1 the budget ran out.
    int From(uint64_t left, uint64_t back, int open) {
        if (++nodes_ > budget_) return -1;
        uint64_t up = 0;
        for (uint64_t l = left; l != 0; l &= l - 1) {
            const int s = __builtin_ctzll(l);
            if ((layout_.coveredBy[s] & left) == 0) up |= uint64_t{1} << s;
        }
        // The open rank counts only while something can go onto it.
        bool openUsed = false;
        for (uint64_t l = up; l != 0 && open != 0; l &= l - 1) {
            openUsed = openUsed || RanksMatch(open, rank_[__builtin_ctzll(l)]);
        }
        if (!openUsed) open = 0;
        if (!seen_.Insert({left, back | static_cast<uint64_t>(open) << 40})) return 0;

        struct Move {
            int slot, backRank, gain;
        };
        Move moves[3 * kDeckCards];
        int count = 0;
        for (uint64_t l = up; l != 0; l &= l - 1) {
            const int s = __builtin_ctzll(l);
            const int r = rank_[s];
            const int gain = Uncovered(left, s);
            // Onto the open card leaves the back pile whole, which is never
            // worse than using one of its cards for the same play.
            if (RanksMatch(open, r)) {
                moves[count++] = {s, 0, 1000 + gain};
                continue;
            }
            const int below = r == 1 ? 13 : r - 1;
            const int above = r == 13 ? 1 : r + 1;
            for (int b : {below, above}) {
                const int have = static_cast<int>((back >> (3 * b)) & 7u);
                if (have != 0) moves[count++] = {s, b, 10 * gain + have};
            }
        }
        // Onto the open card before using up the back pile; more cards
        // turned face up first; after the first try, ties are broken at random.
        if (shake_ != 0) {
            for (int i = 0; i < count; ++i) {
                shake_ ^= shake_ << 13;
                shake_ ^= shake_ >> 7;
                shake_ ^= shake_ << 17;
                moves[i].gain = moves[i].gain * 8 + static_cast<int>(shake_ % 12);
            }
        }
        std::stable_sort(moves, moves + count,
                         [](const Move& a, const Move& b) { return a.gain > b.gain; });
        for (int i = 0; i < count; ++i) {
            const Move& m = moves[i];
            const uint64_t nextLeft = left & ~(uint64_t{1} << m.slot);
            const uint64_t nextBack =
                m.backRank == 0 ? back : back - (uint64_t{1} << (3 * m.backRank));
            int r = 1;
            if (nextLeft != 0) r = From(nextLeft, nextBack, rank_[m.slot]);
            if (r == 1) line_.push_back({m.slot, m.backRank});
            if (r != 0) return r;
        }
        return 0;
    }

    // The winning line found, first step first.
    std::vector<Step> Line() const { return {line_.rbegin(), line_.rend()}; }

  private:
    int Uncovered(uint64_t left, int slot) const {
        const uint64_t after = left & ~(uint64_t{1} << slot);
        int n = 0;
        for (uint64_t l = after; l != 0; l &= l - 1) {
            const uint64_t by = layout_.coveredBy[__builtin_ctzll(l)];
            if ((by & left) != 0 && (by & after) == 0) ++n;
        }
        return n;
    }

    const DealLayout& layout_;
    int rank_[kDeckCards] = {};
    int budget_;
    uint64_t shake_;
    int nodes_ = 0;
    PositionSet seen_;
    std::vector<Step> line_;
};

// Plays a winning line on the real rules, turning the back pile until the
// card each step needs is up.
bool PlayLine(LevelGame game, const std::vector<Step>& steps, std::vector<int>* moves) {
    for (const Step& step : steps) {
        if (step.backRank != 0) {
            for (int turns = 0; !game.OpenFromBack() || (game.OpenCode() & 15) != step.backRank;
                 ++turns) {
                if (turns > kDeckCards || !game.Turn()) return false;
                moves->push_back(kTurnMove);
            }
        }
        if (!game.Play(step.slot)) return false;
        moves->push_back(step.slot);
    }
    return game.result() == GameResult::kWon;
}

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

Proof SearchWin(const LevelGame& start, int nodeBudget, std::vector<int>* line) {
    if (start.result() != GameResult::kPlaying) {
        return start.result() == GameResult::kWon ? Proof::kWinnable : Proof::kUnwinnable;
    }
    int backRanks[14];
    start.BackRanks(backRanks);
    uint64_t back = 0;
    for (int r = 1; r <= 13; ++r) back |= static_cast<uint64_t>(backRanks[r]) << (3 * r);
    const int open = start.OpenFromBack() ? 0 : start.OpenCode() & 15;
    // A search that goes wrong early can spend its whole budget far from
    // any win; a few fresh starts with other tie-breaks find most wins
    // sooner. Only a search that finishes proves a deal lost.
    int r = -1;
    std::vector<Step> found;
    int spent = 0;
    for (int round = 0; r == -1 && spent < nodeBudget; ++round) {
        const int budget = round == 0  ? std::max(1, nodeBudget / 4)
                           : round < 4 ? std::max(1, nodeBudget / 16)
                                       : nodeBudget - spent;
        WinSearch search(start, std::min(budget, nodeBudget - spent),
                         round == 0 ? 0 : 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(round));
        r = search.From(start.remaining(), back, open);
        spent += budget;
        if (r == 1) found = search.Line();
    }
    if (r == 1 && line != nullptr) {
        line->clear();
        if (!PlayLine(start, found, line)) return Proof::kUnknown;
    }
    return r == 1 ? Proof::kWinnable : r == 0 ? Proof::kUnwinnable : Proof::kUnknown;
}

}  // namespace levels_gen
