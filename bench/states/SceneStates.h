#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

class StatePlayer;

// The moments of every built scene that the frame table (bench/FrameTable.cpp) measures and the look test
// (tests/look) draws both ways and compares.
//
// How to add the moments of your scene: make bench/states/YourSceneStates.cpp (one file per scene; the
// build picks it up) and register each moment with a function that plays the freshly launched game (the
// splash is running) into that moment and returns whether it got there:
//
//     #include "states/SceneStates.h"
//     #include "states/StatePlayer.h"
//
//     namespace {
//     const SceneStates::Registration dryClothes("DryClothes", {
//         {"line empty", [](StatePlayer& play) {
//              if (!play.intoHouse()) return false;
//              play.tap(...the drying button...);
//              return play.waitForNode("DryClothes", 3) != nullptr;
//          }},
//         {"hint open", [](StatePlayer& play) { ... }},
//     });
//     } // namespace
//
// Play as a child does (play.tap, play.drag on the props where they show). The way there is not drawn
// unless play.drawWhile(...) is asked, so that reaching a late moment stays quick; ask for it around
// moves that picture the screen into a texture. A moment that lasts only a little while (a pour, a
// spin) is reached as it starts: the table measures the kMeasuredFrames frames that follow. The last
// moment of a scene should be the one whose way passes through the others: the table's playthrough plays
// it with every frame drawn, scene switches included.
class SceneStates {
public:
    using Reach = std::function<bool(StatePlayer&)>;
    struct State {
        std::string scene;
        std::string moment;
        Reach reach;
        [[nodiscard]] std::string name() const { return scene + ": " + moment; }
    };
    static constexpr int kMeasuredFrames = 60;

    // Adds the scene's moments, in the order given, when the program starts.
    struct Registration {
        Registration(const std::string& scene, std::vector<std::pair<std::string, Reach>> moments);
    };

    // Every registered moment, scene by scene in the files' link order (their names' order).
    [[nodiscard]] static const std::vector<State>& all();
    // The last moment of every scene, whose way passes through the others.
    [[nodiscard]] static std::vector<const State*> lastOfEachScene();
};
