// The game's sounds, synthesized by name: a card snapping down, a deal, a
// match, a win and a lost game; any other name a short bell.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "art/art.h"

namespace art {
namespace {

// Builds a sound as a vector of float samples at the given rate. MakeSound lower-cases the name,
// takes the first group of words that matches and mixes calls of Snap and Note into one buffer.
// Both helpers lengthen that buffer when they run past its end and add to what is there, so
// overlapping notes sum. The finished mix is scaled down once if its peak is too high.
constexpr float kTwoPi = 6.2831853f;

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A bell-like note: a sine with a touch of its octave, struck and decaying.
void Note(std::vector<float>& out, int rate, float start, float freq, float length, float gain) {
    const int s0 = static_cast<int>(start * rate);
    const int n = static_cast<int>(length * rate);
    // Grows the buffer when this note ends past it; the samples already there stay and the new
    // ones start silent.
    if (static_cast<int>(out.size()) < s0 + n) out.resize(s0 + n, 0.0f);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        // The 4 ms ramp lets the note start from zero instead of with a click. The decay below is
        // relative to the length: it has fallen to exp(-5.5), about 0.4 %, at the end of a short
        // or a long note.
        const float attack = std::min(1.0f, t / 0.004f);
        const float env = attack * std::exp(-t * 5.5f / length);
        out[s0 + i] +=
            gain * env *
            (std::sin(kTwoPi * freq * t) * 0.75f + std::sin(kTwoPi * freq * 2.0f * t) * 0.2f +
             std::sin(kTwoPi * freq * 3.0f * t) * 0.05f);
    }
}

// A card snapping down: filtered noise with a fast decay and a low thump.
void Snap(std::vector<float>& out, int rate, float start, float length, float gain, uint32_t seed) {
    const int s0 = static_cast<int>(start * rate);
    const int n = static_cast<int>(length * rate);
    if (static_cast<int>(out.size()) < s0 + n) out.resize(s0 + n, 0.0f);
    float lp = 0.0f, prev = 0.0f;
    uint32_t x = seed;
    for (int i = 0; i < n; ++i) {
        // The unsigned product wraps at 32 bits, so one seed gives the same noise on any run.
        x = x * 1664525u + 1013904223u;
        const float white = ((x >> 8) & 0xFFFF) / 32768.0f - 1.0f;
        lp += (white - lp) * 0.35f;
        // The difference of neighbouring low-passed samples takes out the slow part as well, which
        // leaves a middle band.
        const float band = lp - prev;
        prev = lp;
        const float t = static_cast<float>(i) / rate;
        const float env = std::exp(-t * 60.0f);
        out[s0 + i] += gain * (band * 2.2f * env +
                               std::sin(kTwoPi * 140.0f * t) * std::exp(-t * 45.0f) * 0.5f);
    }
}

}  // namespace

std::vector<float> MakeSound(const std::string& name, int rate) {
    const std::string n = Lower(name);
    std::vector<float> out;
    // Must come before the "card" test, because "allcard" contains "card". The six snaps start
    // 0.06 s apart and last 0.08 s, so neighbours overlap.
    if (n.find("allcard") != std::string::npos || n.find("deal") != std::string::npos) {
        for (int i = 0; i < 6; ++i) Snap(out, rate, i * 0.06f, 0.08f, 0.5f, 17u + i);
    } else if (n.find("open") != std::string::npos || n.find("card") != std::string::npos ||
               n.find("flip") != std::string::npos) {
        Snap(out, rate, 0.0f, 0.09f, 0.8f, 7u);
    } else if (n.find("good") != std::string::npos || n.find("match") != std::string::npos) {
        Snap(out, rate, 0.0f, 0.06f, 0.4f, 9u);
        Note(out, rate, 0.01f, 1318.5f, 0.35f, 0.28f);
        Note(out, rate, 0.07f, 1975.5f, 0.4f, 0.22f);
    } else if (n.find("final") != std::string::npos || n.find("win") != std::string::npos) {
        const float f[5] = {523.25f, 659.25f, 783.99f, 1046.5f, 1318.5f};
        for (int i = 0; i < 5; ++i) Note(out, rate, i * 0.11f, f[i], 0.7f, 0.24f);
        Note(out, rate, 0.55f, 1046.5f, 1.2f, 0.2f);
        Note(out, rate, 0.55f, 1318.5f, 1.2f, 0.16f);
        Note(out, rate, 0.55f, 1567.98f, 1.2f, 0.14f);
    } else if (n.find("over") != std::string::npos || n.find("lose") != std::string::npos ||
               n.find("lost") != std::string::npos) {
        const float f[4] = {392.0f, 311.13f, 261.63f, 196.0f};
        for (int i = 0; i < 4; ++i) Note(out, rate, i * 0.22f, f[i], 0.6f, 0.25f);
    } else {
        Note(out, rate, 0.0f, 880.0f, 0.15f, 0.2f);
    }
    // Never clip.
    float peak = 0.0f;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    // One factor for the whole buffer keeps the balance between the notes.
    if (peak > 0.95f) {
        for (float& v : out) v *= 0.95f / peak;
    }
    return out;
}

}  // namespace art
