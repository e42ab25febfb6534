#pragma once

#include "Signal.h"

#include <functional>
#include <string>
#include <vector>

namespace sounds {

// What a sound does in the game, which sets how loud it is: results above taps and cues, above the loops
// of the tools, above the music.
enum class Role { Result, Cue, ToolLoop, Music };

// A role's loudness and the ceiling no sample of it passes. The ceilings leave room, with a margin for the
// encoder's overshoot: the music and the loudest tool loop together stay 3 dB under full scale, and a
// result or a cue over the music never clips.
struct Level {
    double lufs;
    double ceiling;
};
[[nodiscard]] Level levelOf(Role role);
[[nodiscard]] const char* roleName(Role role);

// How to make one named sound. Looping sounds are rendered seamless; one-shots get click-free edges.
struct Recipe {
    std::string name;
    Role role = Role::Cue;
    std::function<Signal()> render;

    // Tool loops and music loop; results and cues play once.
    [[nodiscard]] bool loops() const { return role == Role::ToolLoop || role == Role::Music; }
    // The finished sound at its role's loudness, no sample above the role's ceiling.
    [[nodiscard]] Signal make() const;
};

[[nodiscard]] std::vector<Recipe> interfaceRecipes();
[[nodiscard]] std::vector<Recipe> petRecipes();
[[nodiscard]] std::vector<Recipe> gardenRecipes();
[[nodiscard]] std::vector<Recipe> choreRecipes();
[[nodiscard]] std::vector<Recipe> musicRecipes();

// Every recipe of every group, in group order.
[[nodiscard]] const std::vector<Recipe>& allRecipes();
[[nodiscard]] const Recipe* findRecipe(const std::string& name);

} // namespace sounds
