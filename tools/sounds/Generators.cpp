/*
 * Synthesises the raw material of the sounds: pitched voices, seeded noise and a volume wobble.
 * The pitched builders layer calls to one oscillator, which follows a gliding frequency and
 * applies the envelope at every sample. Times are in seconds and are turned into sample positions
 * through the shared sample rate. Random builders create their own engine from the seed, so no
 * state passes between calls.
 */
#include "Generators.h"

#include <cmath>
#include <random>

namespace sounds {

namespace {
// Only the fractional part of the phase counts, so callers may let it grow without wrapping it.
double waveAt(Wave wave, double phase) {
    const double cycle = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return std::sin(2.0 * M_PI * cycle);
    case Wave::Triangle:
        // Runs from -1 at the start of the cycle to 1 at the middle and back.
        return 1.0 - 4.0 * std::abs(cycle - 0.5);
    case Wave::Square:
        return cycle < 0.5 ? 0.6 : -0.6;
    case Wave::Saw:
        return 2.0 * cycle - 1.0;
    case Wave::Organ:
        // The divisor is the sum of the three harmonic gains, 1 + 0.5 + 0.25, which keeps the
        // result within -1 to 1.
        return (std::sin(2.0 * M_PI * cycle) + 0.5 * std::sin(4.0 * M_PI * cycle) +
                0.25 * std::sin(6.0 * M_PI * cycle)) /
               1.75;
    }
    return 0.0;
}
} // namespace

Signal tone(const Tone& settings) {
    Signal out(settings.seconds);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Signal::sampleRate;
        // Exponential glide: 440 to 880 Hz over one second passes about 622 Hz at the half second.
        // Both frequencies must be positive.
        const double glide =
            settings.fromHz * std::pow(settings.toHz / settings.fromHz, t / settings.seconds);
        const double hz =
            glide * (1.0 + settings.vibratoDepth * std::sin(2.0 * M_PI * settings.vibratoHz * t));
        out[i] = static_cast<float>(waveAt(settings.wave, phase) * settings.envelope.at(t, settings.seconds));
        // Adding up the phase step by step keeps the wave continuous while the pitch moves.
        // Computing it as hz times t would bend the pitch wrongly during a glide or vibrato.
        phase += hz / Signal::sampleRate;
    }
    return out;
}

Signal chord(Wave wave, std::initializer_list<double> hz, double seconds, Envelope envelope) {
    Signal out(seconds);
    for (double voice : hz) {
        // Each voice gets an equal share of the level, so adding notes does not raise the possible
        // peak.
        out.mix(
            tone({.wave = wave, .fromHz = voice, .toHz = voice, .seconds = seconds, .envelope = envelope}),
            0.0, 1.0 / static_cast<double>(hz.size()));
    }
    return out;
}

Signal bell(double hz, double seconds) {
    struct Partial {
        double ratio, gain, decay;
    };
    constexpr Partial partials[] = {
        {1.0, 1.0, 0.45}, {2.0, 0.35, 0.25}, {2.76, 0.25, 0.12}, {5.4, 0.12, 0.05}};
    Signal out(seconds);
    for (const Partial& partial : partials) {
        // Decay scales with the requested length: a 0.5 s bell has time constants of 0.225, 0.125,
        // 0.06 and 0.025 s from the lowest partial up.
        const double decay = partial.decay * seconds;
        out.mix(tone({.fromHz = hz * partial.ratio,
                      .toHz = hz * partial.ratio,
                      .seconds = seconds,
                      .envelope = Envelope::pluck(decay)}),
                0.0, partial.gain);
    }
    return out;
}

Signal noise(double seconds, Envelope envelope, std::uint32_t seed) {
    Signal out(seconds);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Signal::sampleRate;
        out[i] = static_cast<float>(sample(random) * envelope.at(t, seconds));
    }
    return out;
}

Signal droplets(double seconds, int count, double lowHz, double highHz, std::uint32_t seed) {
    Signal out(seconds);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> when(0.0, seconds);
    // Drawing the logarithm makes every octave equally likely. A plain uniform draw would crowd
    // the drops towards the high end.
    std::uniform_real_distribution<double> pitch(std::log(lowHz), std::log(highHz));
    std::uniform_real_distribution<double> loudness(0.4, 1.0);
    for (int drop = 0; drop < count; ++drop) {
        const double hz = std::exp(pitch(random));
        // Twelve periods of the starting pitch plus 20 ms, so low drops last longer: about 37 ms
        // at 700 Hz and 26 ms at 2000 Hz.
        const double length = 0.02 + 12.0 / hz;
        out.mix(
            tone(
                {.fromHz = hz, .toHz = hz * 1.8, .seconds = length, .envelope = Envelope::pluck(length / 3)}),
            when(random), loudness(random));
    }
    return out;
}

void modulate(Signal& signal, double rateHz, double depth, double phase) {
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double t = static_cast<double>(i) / Signal::sampleRate;
        // Phase is counted in cycles, not radians. At 0 the gain starts halfway through its range,
        // and at 0.25 it starts at full level.
        const double wave = 0.5 + 0.5 * std::sin(2.0 * M_PI * (rateHz * t + phase));
        signal[i] = static_cast<float>(signal[i] * (1.0 - depth + depth * wave));
    }
}

} // namespace sounds
