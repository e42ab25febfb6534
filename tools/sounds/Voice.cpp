#include "Voice.h"

#include "Filter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace sounds {

namespace {

// The throat's harmonics stop here, so that the highest pitches do not alias.
constexpr double highestHarmonicHz = 10000.0;
// Narrow resonances for the lowest formant, wider ones above, as in a small animal's mouth.
constexpr std::array<double, 3> formantQ{5.0, 7.0, 9.0};
constexpr std::array<double, 3> formantGain{1.0, 0.6, 0.3};

// A value moving exponentially from a to b, then from b to c, with the turn at the fraction turnAt.
double through(double a, double b, double c, double fraction, double turnAt) {
    if (fraction < turnAt) {
        return a * std::pow(b / a, fraction / turnAt);
    }
    return b * std::pow(c / b, (fraction - turnAt) / (1.0 - turnAt));
}

double formant(const Syllable& s, int index, double fraction) {
    const auto of = [index](const Vowel& v) { return index == 0 ? v.f1 : index == 1 ? v.f2 : v.f3; };
    return through(of(s.from), of(s.through), of(s.to), fraction, 0.5);
}

} // namespace

Signal voiced(const Syllable& s) {
    Signal throat(s.seconds);
    std::mt19937 random(s.seed);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < throat.size(); ++i) {
        const double fraction = static_cast<double>(i) / static_cast<double>(throat.size());
        const double hz = through(s.startHz, s.peakHz, s.endHz, fraction, s.peakAt);
        // A band-limited buzz: every harmonic up to the limit, falling as a sawtooth's do.
        double buzz = 0.0;
        const int harmonics = std::max(1, static_cast<int>(highestHarmonicHz / hz));
        for (int k = 1; k <= harmonics; ++k) {
            buzz += std::sin(2.0 * M_PI * k * phase) / k;
        }
        throat[i] = static_cast<float>((1.0 - s.breath) * buzz * 0.6 + s.breath * noise(random));
        phase += hz / Signal::sampleRate;
        phase -= std::floor(phase);
    }
    Signal mouth(s.seconds);
    for (int index = 0; index < 3; ++index) {
        Filter resonance(FilterKind::BandPass, formantQ[index]);
        for (std::size_t i = 0; i < throat.size(); ++i) {
            if (i % 32 == 0) {
                resonance.tune(
                    formant(s, index, static_cast<double>(i) / static_cast<double>(throat.size())));
            }
            mouth[i] += static_cast<float>(resonance.process(throat[i]) * formantGain[index]);
        }
    }
    for (std::size_t i = 0; i < mouth.size(); ++i) {
        mouth[i] = static_cast<float>(mouth[i] *
                                      s.envelope.at(static_cast<double>(i) / Signal::sampleRate, s.seconds));
    }
    return mouth;
}

} // namespace sounds
