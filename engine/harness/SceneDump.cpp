/*
 * Describes nodes as JSON by walking the tree depth first, each node's object holding those of its
 * children. The ordered JSON type keeps the keys in the order they are written here, and the whole
 * tree is built in memory before it becomes text.
 */
#include "harness/SceneDump.h"

#include "Director.h"
#include "scene/Scene.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

Json pair(float a, float b) {
    return Json::array({a, b});
}

Json describe(const Node& node) {
    // The box is in world points, whereas `pos` below is in the parent's space, so the two differ
    // under a moved or scaled parent.
    const Rect box = node.worldBoundingBox();
    Json out = {
        {"type", node.typeName()},
        {"tag", node.getTag()},
        {"z", node.getZOrder()},
        {"pos", pair(node.getPositionX(), node.getPositionY())},
        {"anchor", pair(node.getAnchorPoint().x, node.getAnchorPoint().y)},
        {"size", pair(node.getContentSize().width, node.getContentSize().height)},
        {"scale", pair(node.getScaleX(), node.getScaleY())},
        {"rotation", node.getRotation()},
        {"visible", node.isVisible()},
        {"opacity", node.getOpacity()},
        {"box", Json::array({box.origin.x, box.origin.y, box.size.width, box.size.height})},
    };
    // Picture, text and enabled are left out when the node has none, so a reader must test for the
    // key.
    if (std::string picture = node.pictureName(); !picture.empty()) {
        out["picture"] = picture;
    }
    if (auto text = node.dumpText()) {
        out["text"] = *text;
    }
    if (auto enabled = node.dumpEnabled()) {
        out["enabled"] = *enabled;
    }
    Json children = Json::array();
    for (const auto& child : node.getChildren()) {
        children.push_back(describe(*child));
    }
    out["children"] = std::move(children);
    return out;
}

} // namespace

std::string dumpNode(const Node& node) {
    return describe(node).dump();
}

std::string dumpRunningScene() {
    Director* director = Director::getInstance();
    const Scene* scene = director->getRunningScene();
    // Time and frame are written even when no scene runs; the scene is then an explicit null.
    Json out = {{"time", director->getElapsedTime()},
                {"frame", director->getTotalFrames()},
                {"scene", scene ? describe(*scene) : Json(nullptr)}};
    return out.dump();
}

} // namespace engine
