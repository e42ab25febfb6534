#pragma once

#include "Signal.h"

#include <functional>
#include <string>
#include <vector>

namespace sounds {

// How to make one named sound. Looping sounds are rendered seamless; one-shots get click-free edges.
struct Recipe {
    std::string name;
    bool loops = false;
    std::function<Signal()> render;

    // The finished sound at the common loudness.
    [[nodiscard]] Signal make() const;
};

[[nodiscard]] std::vector<Recipe> interfaceRecipes();
[[nodiscard]] std::vector<Recipe> gardenRecipes();
[[nodiscard]] std::vector<Recipe> choreRecipes();
[[nodiscard]] std::vector<Recipe> musicRecipes();

// Every recipe of every group, in group order.
[[nodiscard]] const std::vector<Recipe>& allRecipes();
[[nodiscard]] const Recipe* findRecipe(const std::string& name);

} // namespace sounds
