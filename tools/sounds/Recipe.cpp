/*
 * Turns a recipe's raw render into a finished sound by scaling and limiting it until it measures
 * close to its role's target loudness. The recipe groups are joined once into a shared list, which
 * the lookup by name searches.
 */
#include "Recipe.h"

#include "Loudness.h"

#include <algorithm>
#include <cmath>

namespace sounds {

namespace {
// Limiting takes off a little loudness, so the gain is found in rounds: each scales the sound as rendered,
// limits it and measures again, until the loudness is within the tolerance.
constexpr int levellingRounds = 12;
constexpr double levellingToleranceLu = 0.05;
} // namespace

Level levelOf(Role role) {
    switch (role) {
    case Role::Result:
        return {-13.0, 0.6};
    case Role::Cue:
        return {-17.0, 0.6};
    case Role::ToolLoop:
        return {-21.0, 0.33};
    case Role::Music:
        return {-25.0, 0.27};
    }
    return {-70.0, 0.0};
}

const char* roleName(Role role) {
    switch (role) {
    case Role::Result:
        return "result";
    case Role::Cue:
        return "cue";
    case Role::ToolLoop:
        return "tool loop";
    case Role::Music:
        return "music";
    }
    return "";
}

Signal Recipe::make() const {
    Signal rendered = render();
    if (!loops()) {
        rendered.fadeEdges(0.003);
    }
    const Level level = levelOf(role);
    double gain = 1.0;
    Signal signal = rendered;
    for (int round = 0; round < levellingRounds; ++round) {
        const double loudness = integratedLoudness(signal);
        // A reading of -70 or lower ends the search, since raising near-silence to the target
        // would take an enormous gain.
        if (loudness <= -70.0 || std::abs(loudness - level.lufs) < levellingToleranceLu) {
            break;
        }
        // The gain builds up over the rounds: a cue measuring -23 is 6 dB short of -17, so it is
        // multiplied by 10^(6/20), about 2.
        gain *= std::pow(10.0, (level.lufs - loudness) / 20.0);
        // Starting again from the unlimited render keeps one round's limiting from piling onto the
        // next.
        signal = rendered;
        signal.scale(gain);
        signal.limit(level.ceiling, loops());
    }
    return signal;
}

const std::vector<Recipe>& allRecipes() {
    static const std::vector<Recipe> recipes = [] {
        std::vector<Recipe> all;
        for (auto group : {interfaceRecipes, petRecipes, gardenRecipes, choreRecipes, musicRecipes}) {
            for (Recipe& recipe : group()) {
                all.push_back(std::move(recipe));
            }
        }
        return all;
    }();
    return recipes;
}

const Recipe* findRecipe(const std::string& name) {
    const auto& recipes = allRecipes();
    const auto found =
        std::find_if(recipes.begin(), recipes.end(), [&](const Recipe& r) { return r.name == name; });
    // The pointer stays good because the static list never changes once built.
    return found == recipes.end() ? nullptr : &*found;
}

} // namespace sounds
