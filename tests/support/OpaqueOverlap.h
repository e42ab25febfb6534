#pragma once

#include "base/Geometry.h"

namespace engine {
class Node;
}

// How many points of the node's own picture that a child sees (alpha of half or more) lie inside the world
// rectangle. A menu item counts its normal picture; a node without a picture in memory counts its whole box.
[[nodiscard]] int opaquePointsInside(const engine::Node& node, const engine::Rect& worldRect);
