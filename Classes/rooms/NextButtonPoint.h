#pragma once

#include "frame/GameLayerBase.h"

#include "base/Geometry.h"
#include "scene/Node.h"

// Where a finger taps the layer's next button, in world points; (0, 0) while it has none.
inline engine::Point nextButtonPoint(const GameLayerBase& layer) {
    const engine::Node* menu = layer.getChildByTag(GameLayerBase::kNextTag);
    if (!menu || menu->getChildren().empty()) {
        return {};
    }
    const engine::Rect box = menu->getChildren().front()->worldBoundingBox();
    return {box.getMidX(), box.getMidY()};
}
