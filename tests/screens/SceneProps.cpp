#include "SceneProps.h"

#include "Director.h"
#include "input/Touch.h"
#include "scene/MenuItem.h"
#include "scene/Node.h"
#include "scene/Sprite.h"

#include <map>

namespace {

// Pictures that only receive drops, by the class name of the scene layer that shows them.
const std::map<std::string, SceneProps::Rule>& dropTargets() {
    static const std::map<std::string, SceneProps::Rule> rules = {
        {"WashClothes", [](const engine::Node& node) { return shows(node, "washing_clothes/box_"); }},
        // The outlines on the line, and the clothes they show once hung.
        {"DryClothes", [](const engine::Node& node) { return shows(node, "drying/clothes/"); }},
        // The messes the tools are carried over, and the dirty window the spray bottle is carried to.
        {"CleanRoomLayer",
         [](const engine::Node& node) {
             return shows(node, "cleaning/dust_") || shows(node, "cleaning/spider_web_") ||
                    shows(node, "cleaning/paper_") || shows(node, "cleaning/waterlogging_");
         }},
        // The places the pictures are hung on.
        {"SortMuralsLayer",
         [](const engine::Node& node) { return shows(node, "cleaning/painting/painting_"); }},
        // The toy boxes.
        {"SortToys", [](const engine::Node& node) { return shows(node, "sorting/toys_into/box_"); }},
        // The beds' mud and plants the tools are carried to, and the bottle the snails are carried to.
        {"PlantingLayer",
         [](const engine::Node& node) {
             return shows(node, "planting/broken_mud_") || shows(node, "planting/rose_") ||
                    shows(node, "planting/tomato_") || shows(node, "planting/blueberry_") ||
                    shows(node, "planting/bottle");
         }},
    };
    return rules;
}

// Scenery pictures cut to what they show, by the class name of the scene layer that shows them: a screen
// that cuts one cuts its trees.
const std::map<std::string, SceneProps::Rule>& wholeScenery() {
    static const std::map<std::string, SceneProps::Rule> rules = {
        {"RunCarGame",
         [](const engine::Node& node) {
             return shows(node, "washing_cars/garage/bg_track_1_2") ||
                    shows(node, "washing_cars/garage/bg_track_2_2");
         }},
    };
    return rules;
}

// Pictures that stand on what the background draws, by the class name of the scene layer that shows them.
const std::map<std::string, std::vector<SceneProps::Footing>>& footings() {
    using Side = SceneProps::Footing::Side;
    static const std::map<std::string, std::vector<SceneProps::Footing>> rules = {
        // Each toy box's back stands on the bare floor, clear of the play mat's cream rim and middle.
        {"SortToys",
         {{[](const engine::Node& node) {
               return shows(node, "sorting/toys_into/box_") && node.pictureName().ends_with("_0.png");
           },
           Side::Left,
           {{0xFF, 0xF6, 0xE6, 0xFF}, {0xFF, 0xE7, 0xC2, 0xFF}},
           false}}},
        // The snail bottle stands on the wooden bench before the fence.
        {"PlantingLayer",
         {{[](const engine::Node& node) { return shows(node, "planting/bottle_2"); },
           Side::Below,
           {{0xC9, 0x8B, 0x5E, 0xFF}},
           true}}},
    };
    return rules;
}

// A corner button keeps its middle this close to two edges of the visible area.
constexpr float kCornerReach = 150;

bool isCornerButton(const engine::Node& node) {
    if (!dynamic_cast<const engine::MenuItem*>(&node)) {
        return false;
    }
    const engine::Director* director = engine::Director::getInstance();
    const engine::Point origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const engine::Rect box = node.worldBoundingBox();
    const float x = box.getMidX(), y = box.getMidY();
    const bool nearSide = x - origin.x < kCornerReach || origin.x + visible.width - x < kCornerReach;
    const bool nearTopOrBottom = y - origin.y < kCornerReach || origin.y + visible.height - y < kCornerReach;
    return nearSide && nearTopOrBottom;
}

bool isTouchedByAChild(const engine::Node& node) {
    if (dynamic_cast<const engine::MenuItem*>(&node)) {
        return !isCornerButton(node);
    }
    // Layers and menus handle touches too, but only for what they hold.
    return dynamic_cast<const engine::Sprite*>(&node) && dynamic_cast<const engine::TouchDelegate*>(&node);
}

void collect(const engine::Node& node, const std::function<bool(const engine::Node&)>& wanted,
             std::vector<const engine::Node*>& found) {
    if (!node.isVisible()) {
        return;
    }
    if (wanted(node)) {
        found.push_back(&node);
    }
    for (const auto& child : node.getChildren()) {
        collect(*child, wanted, found);
    }
}

// The rule of the scene's first layer that has one in the table, or null.
const SceneProps::Rule* ruleOf(const engine::Node& root,
                               const std::map<std::string, SceneProps::Rule>& table) {
    for (const auto& layer : root.getChildren()) {
        if (const auto rule = table.find(layer->typeName()); rule != table.end()) {
            return &rule->second;
        }
    }
    return nullptr;
}

} // namespace

std::vector<const engine::Node*> SceneProps::propsOf(const engine::Node& root) {
    const Rule* dropTarget = ruleOf(root, dropTargets());
    std::vector<const engine::Node*> props;
    collect(
        root,
        [dropTarget](const engine::Node& node) {
            return isShown(node) && (isTouchedByAChild(node) || (dropTarget && (*dropTarget)(node)));
        },
        props);
    return props;
}

std::vector<const engine::Node*> SceneProps::wholeSceneryOf(const engine::Node& root) {
    std::vector<const engine::Node*> scenery;
    if (const Rule* rule = ruleOf(root, wholeScenery())) {
        // Only visibility counts: the landscape layers that hold the scenery are clear colour layers.
        collect(root, *rule, scenery);
    }
    return scenery;
}

std::vector<std::pair<const engine::Node*, const SceneProps::Footing*>>
SceneProps::footingsOf(const engine::Node& root) {
    std::vector<std::pair<const engine::Node*, const Footing*>> found;
    for (const auto& layer : root.getChildren()) {
        const auto rules = footings().find(layer->typeName());
        if (rules == footings().end()) {
            continue;
        }
        for (const Footing& footing : rules->second) {
            std::vector<const engine::Node*> pictures;
            collect(root, footing.picture, pictures);
            for (const engine::Node* picture : pictures) {
                found.emplace_back(picture, &footing);
            }
        }
    }
    return found;
}

std::vector<const engine::Node*> SceneProps::cornerButtonsOf(const engine::Node& root) {
    std::vector<const engine::Node*> buttons;
    collect(
        root, [](const engine::Node& node) { return isShown(node) && isCornerButton(node); }, buttons);
    return buttons;
}

bool SceneProps::isShown(const engine::Node& node) {
    for (const engine::Node* at = &node; at; at = at->getParent()) {
        if (!at->isVisible() || at->getDisplayedOpacity() == 0) {
            return false;
        }
    }
    return true;
}

bool shows(const engine::Node& node, const std::string& picturePrefix) {
    return node.pictureName().starts_with(picturePrefix);
}
