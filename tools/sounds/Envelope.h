#pragma once

namespace sounds {

// Loudness over one sound of a known length: a linear rise, an exponential fall towards the sustain level,
// and a linear release at the very end.
struct Envelope {
    double attack = 0.005;
    double decay = 1e9;
    double sustain = 1.0;
    double release = 0.01;

    // Struck or plucked: falls away with time constant decay and never holds.
    static Envelope pluck(double decay) { return {0.003, decay, 0.0, 0.02}; }
    // Swells in and out around a steady middle.
    static Envelope swell(double attack, double release) { return {attack, 1e9, 1.0, release}; }

    [[nodiscard]] double at(double t, double length) const;
};

} // namespace sounds
