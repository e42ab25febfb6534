/*
 * Gathers the moments that static Registration objects hand over at program start into one list.
 * The list is created on first use, so initialisation order between files does not matter.
 */
#include "states/SceneStates.h"

namespace {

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
