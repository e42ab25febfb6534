#include "Loudness.h"
#include "Generators.h"
#include "support/CasePrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

using test_cases::PrintTo;

using sounds::Signal;

Signal sine(double hz, double amplitude, double seconds) {
    Signal out =
        sounds::tone({.fromHz = hz, .toHz = hz, .seconds = seconds, .envelope = {0.0, 1e9, 1.0, 0.0}});
    out.scale(amplitude);
    return out;
}

// A full-scale sine near 1 kHz in one channel reads -3.01 LUFS; loudness follows the amplitude in dB. The
// other figures are what FFmpeg's ebur128 filter reads for the same sound.
struct SineCase {
    const char* name;
    double hz;
    double amplitude;
    double seconds;
    double lufs;
};

void PrintTo(const SineCase& sine, std::ostream* out) {
    *out << sine.name;
}

class SineLoudness : public testing::TestWithParam<SineCase> {};

TEST_P(SineLoudness, ReadsAsTheStandardMeterDoes) {
    const SineCase& c = GetParam();
    EXPECT_NEAR(sounds::integratedLoudness(sine(c.hz, c.amplitude, c.seconds)), c.lufs, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Meter, SineLoudness,
                         testing::Values(SineCase{"FullScale", 997, 1.0, 3.0, -3.01},
                                         SineCase{"TwentyDecibelsDown", 997, 0.1, 3.0, -23.01},
                                         // Shorter than one 400 ms block: measured while it sounds.
                                         SineCase{"ShorterThanABlock", 997, 0.5, 0.1, -9.03},
                                         // The K weighting lifts high sounds.
                                         SineCase{"High", 6000, 0.1, 3.0, -19.7}),
                         [](const testing::TestParamInfo<SineCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Meter, GatesOutSilenceAndQuietPassages) {
    EXPECT_EQ(sounds::integratedLoudness(Signal(2.0)), -70.0);
    Signal loudThenQuiet = sine(997, 0.5, 2.0);
    loudThenQuiet.mix(sine(997, 0.005, 2.0), 2.0);
    // The blocks 40 dB under the loud part fall below the relative gate; those across the step count.
    EXPECT_NEAR(sounds::integratedLoudness(loudThenQuiet), -9.4, 0.1);
}

TEST(SmallSpeaker, DropsTheLowEndAndKeepsTheMiddle) {
    const Signal hum = sine(100, 0.5, 2.0);
    const Signal voice = sine(1000, 0.5, 2.0);
    EXPECT_LT(sounds::integratedLoudness(sounds::throughSmallSpeaker(hum)),
              sounds::integratedLoudness(hum) - 30.0);
    EXPECT_NEAR(sounds::integratedLoudness(sounds::throughSmallSpeaker(voice)),
                sounds::integratedLoudness(voice), 0.5);
}

// A quiet sine with one loud click at a given place.
Signal clickAt(std::size_t index) {
    Signal out = sine(440, 0.2, 1.0);
    out[index] = 0.9f;
    return out;
}

TEST(Limiter, HoldsTheCeilingAndLeavesTheRestAlone) {
    Signal limited = clickAt(22050);
    limited.limit(0.5, false);
    EXPECT_LE(sounds::peak(limited), 0.5 + 1e-6);
    const Signal original = clickAt(22050);
    EXPECT_FLOAT_EQ(limited[22050 - 2205], original[22050 - 2205]) << "50 ms before the click";
    EXPECT_FLOAT_EQ(limited[22050 + 2205], original[22050 + 2205]) << "50 ms after it";
}

TEST(Limiter, TurnsALoopDownAcrossItsSeam) {
    const std::size_t last = clickAt(0).size() - 1;
    Signal loop = clickAt(last);
    Signal oneShot = clickAt(last);
    loop.limit(0.5, true);
    oneShot.limit(0.5, false);
    const Signal original = clickAt(last);
    EXPECT_LT(std::abs(loop[10]), std::abs(original[10])) << "a loop's start follows on from its end";
    EXPECT_FLOAT_EQ(oneShot[10], original[10]);
}

} // namespace
