// The pets' laughs, listened to by measurement: short enough for the house that follows the tap, a giggle
// of separate syllables, the cat's meow rising and falling, the dog's bark sharp and first.
#include "Recipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using sounds::Signal;

constexpr double frameSeconds = 0.01;

struct Burst {
    double start;
    double end;
    double loudestAt;
};

// The loud stretches: 10 ms frames from where the level rises above 20 dB under the loudest frame until it
// falls below 30 dB under it.
std::vector<Burst> bursts(const Signal& sound) {
    const auto frame = static_cast<std::size_t>(frameSeconds * Signal::sampleRate);
    std::vector<double> levels;
    for (std::size_t start = 0; start + frame <= sound.size(); start += frame) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + frame; ++i) {
            sum += static_cast<double>(sound[i]) * sound[i];
        }
        levels.push_back(std::sqrt(sum / static_cast<double>(frame)));
    }
    const double loudest = *std::max_element(levels.begin(), levels.end());
    std::vector<Burst> found;
    bool inside = false;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const double t = static_cast<double>(i) * frameSeconds;
        if (!inside && levels[i] > loudest * 0.1) {
            found.push_back({t, t, t});
            inside = true;
        } else if (inside && levels[i] < loudest * 0.0316) {
            found.back().end = t;
            inside = false;
        }
        if (inside &&
            levels[i] >
                levels[static_cast<std::size_t>(std::lround(found.back().loudestAt / frameSeconds))]) {
            found.back().loudestAt = t;
        }
    }
    if (inside) {
        found.back().end = sound.seconds();
    }
    return found;
}

// The pitch of a 30 ms stretch from t: the period, between 1/1500 s and 1/250 s, at which the sound is most
// like itself.
double pitchAt(const Signal& sound, double t) {
    const auto start = static_cast<std::size_t>(t * Signal::sampleRate);
    const auto window = static_cast<std::size_t>(0.03 * Signal::sampleRate);
    double bestScore = -1.0;
    double bestHz = 0.0;
    for (int lag = Signal::sampleRate / 1500; lag <= Signal::sampleRate / 250; ++lag) {
        double product = 0.0, energyA = 0.0, energyB = 0.0;
        for (std::size_t i = start; i < start + window && i + lag < sound.size(); ++i) {
            product += static_cast<double>(sound[i]) * sound[i + lag];
            energyA += static_cast<double>(sound[i]) * sound[i];
            energyB += static_cast<double>(sound[i + lag]) * sound[i + lag];
        }
        const double score = product / std::sqrt(energyA * energyB + 1e-12);
        if (score > bestScore) {
            bestScore = score;
            bestHz = static_cast<double>(Signal::sampleRate) / lag;
        }
    }
    return bestHz;
}

struct PetVoice {
    const char* name;
    std::size_t syllables;
};

void PrintTo(const PetVoice& voice, std::ostream* out) {
    *out << voice.name;
}

class PetLaugh : public testing::TestWithParam<PetVoice> {
protected:
    Signal sound = sounds::findRecipe(GetParam().name)->make();
};

// The house replaces the pet selection half a second after the tap.
TEST_P(PetLaugh, IsOverWithinHalfASecond) {
    EXPECT_LE(sound.seconds(), 0.5);
}

TEST_P(PetLaugh, GigglesInSeparateSyllables) {
    EXPECT_GE(bursts(sound).size(), GetParam().syllables);
}

INSTANTIATE_TEST_SUITE_P(Pets, PetLaugh, testing::Values(PetVoice{"cat_smile", 4}, PetVoice{"dog_smile", 5}),
                         [](const testing::TestParamInfo<PetVoice>& info) {
                             return std::string(info.param.name);
                         });

TEST(PetLaugh, TheCatsMeowRisesAndFalls) {
    const Signal meow = sounds::findRecipe("cat_smile")->make();
    const Burst first = bursts(meow).front();
    const double length = first.end - first.start;
    const double rising = pitchAt(meow, first.start + 0.1 * length);
    const double top = pitchAt(meow, first.start + 0.35 * length);
    const double falling = pitchAt(meow, first.start + 0.75 * length);
    EXPECT_GT(top, rising * 1.15) << rising << " Hz, then " << top << " Hz";
    EXPECT_GT(top, falling * 1.15) << top << " Hz, then " << falling << " Hz";
    EXPECT_GT(length, 0.2) << "a meow is drawn out, the giggle after it short";
}

TEST(PetLaugh, TheDogBarksFirstSharpAndShort) {
    const Burst bark = bursts(sounds::findRecipe("dog_smile")->make()).front();
    EXPECT_LE(bark.end - bark.start, 0.12);
    EXPECT_LE(bark.loudestAt - bark.start, 0.02);
}

} // namespace
