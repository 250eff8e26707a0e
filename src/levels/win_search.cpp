#include "levels/win_search.h"

#include <algorithm>
#include <memory>

namespace levels {
namespace {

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

}  // namespace levels
