#include "shared/deck.h"

#include "platform/device.h"

namespace deck {

void Shuffle(platform::Device& device, int swaps, int* out) {
    for (int i = 0; i < kCards; ++i) out[i] = kOrder[i];
    for (int n = 0; n < swaps; ++n) {
        const int a = device.RandomRange(0, kCards);
        const int b = device.RandomRange(0, kCards);
        const int t = out[a];
        out[a] = out[b];
        out[b] = t;
    }
}

}  // namespace deck
