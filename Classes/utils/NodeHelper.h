#pragma once

#include "base/Ref.h"

#include <cstdint>

namespace engine {
class Node;
class Scene;
class Sprite;
} // namespace engine

// One-call helpers the scenes share.
class NodeHelper {
public:
    // A sprite of the picture added to the parent; it keeps the engine's defaults (centred anchor, at (0,
    // 0)).
    static engine::Sprite* AddSprite(const char* file, engine::Node* parent, int zOrder, int tag);
    // A new scene holding the screen's layer; an empty one when the layer could not be made (null).
    static engine::RefPtr<engine::Scene> sceneWith(engine::Node* layer);
    // Wall-clock milliseconds in 32 bits, so it wraps: only the difference of two close readings means
    // anything.
    static int32_t milliSecondNow();
};
