#pragma once

#include "scene/LayerColor.h"

namespace engine {
class Menu;
}

// A colour layer that keeps the menu holding its buttons.
class ExtensionLayer : public engine::LayerColor {
protected:
    // A child of the layer's subtree, not owned here.
    engine::Menu* buttonMenu = nullptr;
};
