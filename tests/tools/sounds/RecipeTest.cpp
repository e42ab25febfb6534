/*
 * Makes each recipe's signal and measures it: level bounds for all of them and, for those that
 * loop, a seam no rougher than the sound's own rare jumps. The recipes come from allRecipes() as
 * test parameters, so a new entry there is checked without a change here. The Melody tests use no
 * recipe and pin down how a tail wraps and what notes sound at.
 */
#include "Recipe.h"
#include "Loudness.h"
#include "Melody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <ostream>
#include <vector>

namespace sounds {
// Names the recipe in failure messages instead of dumping its bytes.
void PrintTo(const Recipe& recipe, std::ostream* out) {
    *out << recipe.name;
}
} // namespace sounds

namespace {

using sounds::Recipe;
using sounds::Signal;

// The size of a sample-to-sample jump that only the loudest 0.1 % of the sound's own jumps exceed.
float rareStep(const Signal& signal) {
    std::vector<float> steps;
    for (std::size_t i = 1; i < signal.size(); ++i) {
        steps.push_back(std::abs(signal[i] - signal[i - 1]));
    }
    std::sort(steps.begin(), steps.end());
    // Multiplied before dividing to keep the integer precise: of 2000 sorted steps it takes index
    // 1998, leaving one larger. The signal needs at least two samples, or there is no step to
    // take.
    return steps[steps.size() * 999 / 1000];
}

class EveryRecipe : public testing::TestWithParam<Recipe> {};

TEST_P(EveryRecipe, IsAudibleAndBelowFullScale) {
    const Signal sound = GetParam().make();
    // An assertion, not an expectation, so the extremes below are never read from an empty signal.
    ASSERT_GT(sound.seconds(), 0.05);
    const auto [low, high] = std::minmax_element(sound.samples().begin(), sound.samples().end());
    EXPECT_LE(std::max(-*low, *high), 0.81f);
    EXPECT_GT(sound.rms(), 0.02);
}

TEST_P(EveryRecipe, SitsAtItsRolesLoudnessUnderItsCeiling) {
    const Signal sound = GetParam().make();
    const sounds::Level level = sounds::levelOf(GetParam().role);
    EXPECT_NEAR(sounds::integratedLoudness(sound), level.lufs, 0.3);
    EXPECT_LE(sounds::peak(sound), level.ceiling + 1e-3);
}

class LoopingRecipe : public testing::TestWithParam<Recipe> {};

// A loop whose end does not meet its start clicks every time it comes round.
TEST_P(LoopingRecipe, LoopsWithoutAClickAtTheSeam) {
    const Signal sound = GetParam().make();
    const float seam = std::abs(sound[0] - sound[sound.size() - 1]);
    EXPECT_LE(seam, rareStep(sound));
}

std::vector<Recipe> loopingRecipes() {
    std::vector<Recipe> loops;
    std::copy_if(sounds::allRecipes().begin(), sounds::allRecipes().end(), std::back_inserter(loops),
                 [](const Recipe& recipe) { return recipe.loops(); });
    return loops;
}

// GoogleTest takes only letters, digits and underscores here and no duplicates, which binds the
// recipes' names too.
std::string recipeName(const testing::TestParamInfo<Recipe>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Sounds, EveryRecipe, testing::ValuesIn(sounds::allRecipes()), recipeName);
INSTANTIATE_TEST_SUITE_P(Sounds, LoopingRecipe, testing::ValuesIn(loopingRecipes()), recipeName);

TEST(Melody, WrapsANoteRingingPastTheLoopEndBackToTheStart) {
    sounds::Melody melody(0.25);
    const auto fill = [](double, double) {
        Signal held(0.5);
        for (std::size_t i = 0; i < held.size(); ++i) {
            held[i] = 0.5f;
        }
        return held;
    };
    // The note starts at 0.75 s and lasts 0.5 s, so in a one-second loop its last 0.25 s lands on
    // the start and the middle stays silent.
    melody.addPart(". . . A4", fill, 1.0);
    const Signal loop = melody.loop(4);
    EXPECT_DOUBLE_EQ(loop.seconds(), 1.0);
    EXPECT_FLOAT_EQ(loop[10], 0.5f) << "the second half of the last note sounds at the start";
    EXPECT_FLOAT_EQ(loop[loop.size() / 2], 0.0f);
}

// A semitone is a factor of 2^(1/12): C5 lies three above A4, F#4 three below and Bb3 eleven
// below.
TEST(Melody, NamesNotesInEqualTemperament) {
    EXPECT_DOUBLE_EQ(sounds::noteHz("A4"), 440.0);
    EXPECT_NEAR(sounds::noteHz("C5"), 523.251, 0.001);
    EXPECT_NEAR(sounds::noteHz("F#4"), 369.994, 0.001);
    EXPECT_NEAR(sounds::noteHz("Bb3"), 233.082, 0.001);
}

} // namespace
