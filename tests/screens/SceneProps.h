#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

// Which nodes of a scene are props a child must touch, so that no corner button may lie over them.
//
// Every node a child touches counts on its own: a sprite that handles touches (a prop, a pet) and a menu
// item that is not itself a corner button. A scene whose props include pictures that
// only receive drops (a basket, a box) names them in SceneProps.cpp:
//
//     {"WashClothes", [](const engine::Node& node) { return shows(node, "washing_clothes/box_"); }},
class SceneProps {
public:
    using Rule = std::function<bool(const engine::Node&)>;

    // The props under the root (the running scene) of the scene named by its layer's class name.
    [[nodiscard]] static std::vector<const engine::Node*> propsOf(const engine::Node& root);
    // The scenery pictures of the scene that must show their whole height (a strip of trees on hills).
    [[nodiscard]] static std::vector<const engine::Node*> wholeSceneryOf(const engine::Node& root);
    // The menu items near a corner of the visible area: the home, next, back and such buttons.
    [[nodiscard]] static std::vector<const engine::Node*> cornerButtonsOf(const engine::Node& root);
    // Whether the node and every parent is visible and not fully transparent.
    [[nodiscard]] static bool isShown(const engine::Node& node);
};

// Whether the node's picture name starts with the prefix.
[[nodiscard]] bool shows(const engine::Node& node, const std::string& picturePrefix);
