#pragma once

#include "Envelope.h"
#include "Signal.h"

#include <cstdint>
#include <initializer_list>

namespace sounds {

enum class Wave { Sine, Triangle, Square, Saw, Organ };

// One pitched voice whose pitch glides exponentially from fromHz to toHz, with optional vibrato.
struct Tone {
    Wave wave = Wave::Sine;
    double fromHz = 440.0;
    double toHz = 440.0;
    double seconds = 0.2;
    Envelope envelope{};
    double vibratoHz = 0.0;
    // Vibrato depth as a fraction of the pitch.
    double vibratoDepth = 0.0;
};

[[nodiscard]] Signal tone(const Tone& settings);
// Several voices sounding together, each with the same wave, length and envelope.
[[nodiscard]] Signal chord(Wave wave, std::initializer_list<double> hz, double seconds, Envelope envelope);
// A struck metal bar: a few inharmonic partials, the higher ones dying sooner.
[[nodiscard]] Signal bell(double hz, double seconds);
// White noise; the same seed always gives the same noise, so builds are reproducible.
[[nodiscard]] Signal noise(double seconds, Envelope envelope, std::uint32_t seed);
// Water drops: short rising sine chirps at random times and pitches between lowHz and highHz.
[[nodiscard]] Signal droplets(double seconds, int count, double lowHz, double highHz, std::uint32_t seed);
// Multiplies the signal by a slow sine between 1 - depth and 1, which gives strokes, sloshing and pulses.
void modulate(Signal& signal, double rateHz, double depth, double phase = 0.0);

} // namespace sounds
