/*
 * Keeps the one list of moments that the scenes' Registration objects fill during static
 * initialisation.
 */
#include "states/SceneStates.h"

namespace {

// A local static is built on first use, so a Registration in another source file can add to it
// whatever the initialisation order.
std::vector<SceneStates::State>& registered() {
    static std::vector<SceneStates::State> states;
    return states;
}

} // namespace

SceneStates::Registration::Registration(const std::string& scene,
                                        std::vector<std::pair<std::string, Reach>> moments) {
    for (auto& [moment, reach] : moments) {
        registered().push_back({scene, std::move(moment), std::move(reach)});
    }
}

const std::vector<SceneStates::State>& SceneStates::all() {
    return registered();
}

std::vector<const SceneStates::State*> SceneStates::lastOfEachScene() {
    std::vector<const State*> last;
    for (const State& moment : all()) {
        // Compares only with the entry before, so a scene's moments must stand together: A, A, B
        // gives two entries, but A, B, A gives three.
        if (!last.empty() && last.back()->scene == moment.scene) {
            last.back() = &moment;
        } else {
            last.push_back(&moment);
        }
    }
    return last;
}
