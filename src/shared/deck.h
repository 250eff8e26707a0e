#pragma once
// The 52-card deck that the board deals and the preview builder draws: card
// codes (suit x 16 + rank, rank 1 ace to 13 king) and the swap shuffle.
namespace platform {
class Device;
}

namespace deck {

constexpr int kCards = 52;

// The 52 codes in deck order, then 0.
inline constexpr int kOrder[kCards + 1] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,  //
                                           17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,  //
                                           33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45,  //
                                           49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61,  //
                                           0};

// Puts the deck in order into out[0..51], then swaps two cards picked by the
// device's random range `swaps` times.
void Shuffle(platform::Device& device, int swaps, int* out);

}  // namespace deck
