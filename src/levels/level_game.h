#pragma once
// One game of a layout, as the board plays it, without scene or animation:
// the same deal (layout cards take the deck's first entries in the board's
// deal order, the rest form the back pile with the deck's last entry on top),
// the same covering and match rules, the same back-pile turns (a turned card
// that nothing was played onto goes back under the pile) and the same ends
// of the game, and the same score for a player who makes one move every
// kMoveSeconds. A test plays the board and this model side by side to keep
// them in step.
#include <cstdint>
#include <string_view>

namespace levels {

constexpr int kDeckCards = 52;

// A move list's entry for a back-pile turn; any other entry is a slot played.
constexpr int kTurnMove = -1;

// The pace the score is counted at: a steady player's one move every 0.55 s,
// just past the board's 0.51 s guard on the back pile after a play. Plays in
// a row then stay inside the board's 1.2 s combo window, each meeting it at
// 0.65 s left (20 points a card before the combo's multipliers).
constexpr float kMoveSeconds = 0.55f;

// A layout's cells in the board's deal order: layer 9 first, then each
// layer from the top text row down, each row left to right. Slot s of a deal
// is cell s of this list; the board's slot order is this order.
struct DealLayout {
    int cards = 0;
    int column[kDeckCards] = {};  // the board's LocTab column (text cell)
    int row[kDeckCards] = {};     // the board's LocTab row (12 - text row)
    int layer[kDeckCards] = {};
    uint64_t coveredBy[kDeckCards] = {};  // slots of the touching cards on higher layers
};

// False when the text is not a well-formed layout of at most 52 cards.
bool MakeDealLayout(std::string_view text, DealLayout* out);

// The 52 card codes (suit * 16 + rank) in an order drawn from the seed; the
// same seed always gives the same deck.
void ShuffledDeck(uint64_t seed, int (&deck)[kDeckCards]);

// The board's match rule on two ranks 1 to 13; a rank of 0 matches nothing.
bool RanksMatch(int a, int b);

enum class GameResult { kPlaying, kWon, kLost };

class LevelGame {
  public:
    // `deck[s]` is the code dealt into slot s, as the board's TabDefInitr.
    LevelGame(const DealLayout& layout, const int (&deck)[kDeckCards]);

    GameResult result() const { return result_; }
    const DealLayout& layout() const { return *layout_; }
    int Code(int slot) const { return deck_[slot]; }
    bool InLayout(int slot) const { return (remaining_ >> slot) & 1u; }
    bool Uncovered(int slot) const { return (layout_->coveredBy[slot] & remaining_) == 0; }
    // In the layout, uncovered and next to the open card's rank.
    bool Playable(int slot) const;
    bool AnyPlayable() const { return FirstPlayable() >= 0; }
    int FirstPlayable() const;  // in slot order, -1 when none
    int LayoutLeft() const { return cardsLeft_; }
    int BackCount() const { return backCount_; }
    int OpenCode() const { return openCode_; }  // 0 while the open pile is empty
    // The board's PlayScript::Scores after the same moves at kMoveSeconds each.
    int Score() const { return score_; }
    // The open card came from the back pile and nothing was played onto it.
    bool OpenFromBack() const { return openFromBack_; }
    // The code the next turn shows, 0 when the back pile is empty.
    int NextBackCode() const;
    // Where the next turn's card lies in the back pile's dealt order (0 the
    // dealt top), -1 when the back pile is empty; a player who has seen that
    // card once knows it.
    int NextBackIndex() const;
    uint64_t remaining() const { return remaining_; }
    // The back pile and a card turned from it as a ring in the pile's dealt
    // order (0 the dealt top); a card played onto has left the ring.
    int RingSize() const { return ringSize_; }
    int RingCode(int i) const { return ringCode_[i]; }
    bool InRing(int i) const { return !((ringGone_ >> i) & 1u); }
    // The ring index of the open card while it came from the back, else -1.
    int OpenRingIndex() const { return openFromBack_ ? openRing_ : -1; }
    // Ranks of the cards still going round the back pile (an open card that
    // came from it included), counted by rank 1 to 13.
    void BackRanks(int (&count)[14]) const;

    // The moves; each returns false and changes nothing when the board would
    // ignore it (a game already over, a covered or unmatched card, an empty
    // back pile).
    bool Play(int slot);
    bool Turn();

    // A position key: two positions with the same key play alike from then
    // on (the count of fruitless turns aside).
    struct Key {
        uint64_t a, b;
        bool operator==(const Key& o) const { return a == o.a && b == o.b; }
    };
    Key PositionKey() const;

    // The board ends a game after too many turns in a row with nothing to
    // play; a search that keeps its own record of positions turns that off.
    bool countFruitlessTurns = true;

  private:
    // The combo window counted down by the pace; a run ends when it runs out.
    void Wait();
    int NextRingIndex(int from) const;  // first card of the ring at or after `from`

    const DealLayout* layout_;
    int deck_[kDeckCards];
    uint64_t remaining_ = 0;
    int cardsLeft_ = 0;
    // The back pile and a card turned from it form a ring in the order
    // the pile was dealt (top first); turning walks round it, and a card
    // played onto leaves it for good.
    int ringSize_ = 0;
    int ringCode_[kDeckCards] = {};
    uint64_t ringGone_ = 0;
    int cursor_ = 0;             // where the next turn looks for the top card
    int openRing_ = -1;          // the ring index of the open card while it came from the back
    int backCount_ = 0;          // the board's UnderBackCount
    int openCode_ = 0;           // the board's LastOpenCardValue
    bool openFromBack_ = false;  // the board's LastOpenCardFlag
    int fruitlessTurns_ = 0;     // the board's CheckNotPairOpenCount
    int score_ = 0;              // the board's PlayScript::Scores
    int combo_ = 0;              // the board's CardSeledRepeatCount
    float comboTime_ = 0.0f;     // the board's CardSeledRepeatTime, seconds
    GameResult result_ = GameResult::kPlaying;
};

}  // namespace levels
