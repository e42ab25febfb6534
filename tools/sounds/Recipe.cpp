#include "Recipe.h"

#include <algorithm>

namespace sounds {

namespace {
// Below full scale so the MP3 and AAC decoders' small overshoots do not clip.
constexpr double finishedPeak = 0.8;
// Sustained buzzy sounds reach the peak with far more energy than a ding; this caps how loud they seem.
constexpr double loudestRms = 0.22;
} // namespace

Signal Recipe::make() const {
    Signal signal = render();
    signal.normalise(finishedPeak);
    if (signal.rms() > loudestRms) {
        signal.scale(loudestRms / signal.rms());
    }
    if (!loops) {
        signal.fadeEdges(0.003);
    }
    return signal;
}

const std::vector<Recipe>& allRecipes() {
    static const std::vector<Recipe> recipes = [] {
        std::vector<Recipe> all;
        for (auto group : {interfaceRecipes, gardenRecipes, choreRecipes, musicRecipes}) {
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
    return found == recipes.end() ? nullptr : &*found;
}

} // namespace sounds
