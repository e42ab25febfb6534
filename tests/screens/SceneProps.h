#pragma once

#include "base/Color.h"

#include <functional>
#include <string>
#include <utility>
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

    // What the background shows just past one side of a picture that stands on it: the colours that must
    // show there all along (the shelf under a jar) or must show nowhere (a mat's rim beside a box).
    struct Footing {
        enum class Side { Left, Below };
        Rule picture;
        Side side;
        std::vector<engine::Color4> colours;
        bool standsOnThem;
    };

    // The props under the root (the running scene) of the scene named by its layer's class name.
    [[nodiscard]] static std::vector<const engine::Node*> propsOf(const engine::Node& root);
    // The scenery pictures of the scene that must show their whole height (a strip of trees on hills).
    [[nodiscard]] static std::vector<const engine::Node*> wholeSceneryOf(const engine::Node& root);
    // The pictures of the scene that stand on something its background shows, each with its footing.
    [[nodiscard]] static std::vector<std::pair<const engine::Node*, const Footing*>>
    footingsOf(const engine::Node& root);
    // The menu items near a corner of the visible area: the home, next, back and such buttons.
    [[nodiscard]] static std::vector<const engine::Node*> cornerButtonsOf(const engine::Node& root);
    // Whether the node and every parent is visible and not fully transparent.
    [[nodiscard]] static bool isShown(const engine::Node& node);
};

// Whether the node's picture name starts with the prefix.
[[nodiscard]] bool shows(const engine::Node& node, const std::string& picturePrefix);
