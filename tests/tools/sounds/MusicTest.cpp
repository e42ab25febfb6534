// The background tracks play on for over a minute before they come round, and nothing in them repeats
// sooner: a round of washing must not hear the same loop three or four times.
#include "Recipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using sounds::Signal;

constexpr double shortestLoopSeconds = 60.0;
constexpr std::size_t envelopeFrame = 441; // 10 ms
// Stretches whose loudness follows the same course as some earlier stretch are compared sample by sample.
constexpr std::size_t candidates = 8;

// How alike the signal is to itself shifted by the given samples, wrapping round: 1 for a repeat.
double selfSimilarity(const std::vector<double>& values, std::size_t shift, std::size_t from,
                      std::size_t count) {
    double product = 0.0, energyA = 0.0, energyB = 0.0;
    for (std::size_t i = from; i < from + count; ++i) {
        const double a = values[i % values.size()];
        const double b = values[(i + shift) % values.size()];
        product += a * b;
        energyA += a * a;
        energyB += b * b;
    }
    return product / std::sqrt(energyA * energyB + 1e-12);
}

// The 10 ms loudness course, less its mean.
std::vector<double> envelope(const Signal& sound) {
    std::vector<double> levels;
    for (std::size_t start = 0; start + envelopeFrame <= sound.size(); start += envelopeFrame) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + envelopeFrame; ++i) {
            sum += static_cast<double>(sound[i]) * sound[i];
        }
        levels.push_back(std::sqrt(sum / envelopeFrame));
    }
    double mean = 0.0;
    for (double level : levels) {
        mean += level / static_cast<double>(levels.size());
    }
    for (double& level : levels) {
        level -= mean;
    }
    return levels;
}

// The best sample-level likeness of the sound to itself at any shift shorter than its length: the shifts
// whose loudness course matches best are tried to within 10 ms, over one second of the sound.
double closestRepeat(const Signal& sound) {
    const std::vector<double> course = envelope(sound);
    std::vector<std::pair<double, std::size_t>> byLikeness;
    for (std::size_t shift = 100; shift + 100 < course.size(); ++shift) {
        byLikeness.emplace_back(selfSimilarity(course, shift, 0, course.size()), shift);
    }
    std::partial_sort(byLikeness.begin(), byLikeness.begin() + candidates, byLikeness.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    const std::vector<double> samples(sound.samples().begin(), sound.samples().end());
    const std::size_t excerpt = Signal::sampleRate;
    double closest = 0.0;
    for (std::size_t c = 0; c < candidates; ++c) {
        const std::size_t centre = byLikeness[c].second * envelopeFrame;
        for (std::size_t shift = centre - envelopeFrame; shift <= centre + envelopeFrame; ++shift) {
            closest = std::max(closest, selfSimilarity(samples, shift, samples.size() / 3, excerpt));
        }
    }
    return closest;
}

class MusicTrack : public testing::TestWithParam<std::string> {
protected:
    Signal track = sounds::findRecipe(GetParam())->make();
};

TEST_P(MusicTrack, PlaysOverAMinuteBeforeItComesRound) {
    EXPECT_GE(track.seconds(), shortestLoopSeconds);
}

TEST_P(MusicTrack, RepeatsNothingWithinItsLoop) {
    EXPECT_LT(closestRepeat(track), 0.9)
        << "some stretch of the track sounds again, sample for sample, later";
}

INSTANTIATE_TEST_SUITE_P(Music, MusicTrack, testing::Values("startmusic", "bgmusic"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// The measure itself: a track made of one shorter loop played twice is caught.
TEST(MusicRepeat, FindsALoopPlayedTwice) {
    Signal twice = sounds::findRecipe("bgmusic")->make();
    const Signal once = twice;
    twice.mix(once, once.seconds());
    EXPECT_GT(closestRepeat(twice), 0.99);
}

} // namespace
