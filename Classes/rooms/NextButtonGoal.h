#pragma once

#include "frame/GameLayerBase.h"

#include "harness/PlayGoals.h"
#include "scene/Node.h"

#include <vector>

// For the monkey: a tap on the layer's next button; nothing while it has none.
inline std::vector<engine::PlayGoal> nextButtonGoal(const GameLayerBase& layer) {
    const engine::Node* menu = layer.getChildByTag(GameLayerBase::kNextTag);
    if (!menu || menu->getChildren().empty()) {
        return {};
    }
    return {engine::PlayGoal::tapOn(*menu->getChildren().front())};
}
