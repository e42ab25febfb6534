#pragma once

#include "Envelope.h"
#include "Signal.h"

#include <cstdint>

namespace sounds {

// The resonances that make a vowel: its three lowest formants.
struct Vowel {
    double f1, f2, f3;
};

// One voiced syllable of an animal's voice: a buzzing throat whose pitch moves from startHz to peakHz (at
// peakAt of the length) and on to endHz, through a mouth gliding from one vowel through a second to a third,
// with a share of breath noise.
struct Syllable {
    double seconds = 0.2;
    double startHz = 500;
    double peakHz = 700;
    double endHz = 450;
    double peakAt = 0.4;
    Vowel from{};
    Vowel through{};
    Vowel to{};
    Envelope envelope{};
    double breath = 0.1;
    std::uint32_t seed = 1;
};

[[nodiscard]] Signal voiced(const Syllable& syllable);

} // namespace sounds
