#include "states/SceneStates.h"
#include "states/StatePlayer.h"

#include "garden/Field.h"
#include "garden/LittleSun.h"
#include "garden/PlantingLayer.h"
#include "garden/SnailLayer.h"
#include "hub/HouseLayer.h"
#include "items/MovableItem.h"
#include "support/GoalPlayer.h"
#include "utils/SMMenu.h"

#include <functional>

namespace {

using engine::Point;

constexpr int kPlantingRow = 0;

PlantingLayer* garden() {
    return dynamic_cast<PlantingLayer*>(findInRunningScene("PlantingLayer"));
}

// The garden button of the house, tapped, and the garden slid in.
bool opened(StatePlayer& play) {
    auto* house = play.intoHouse() ? dynamic_cast<HouseLayer*>(findInRunningScene("HouseLayer")) : nullptr;
    if (!house) {
        return false;
    }
    play.wait(0.5);
    play.tap(house->getHouseMenu()->getChildByTag(kPlantingRow));
    return play.waitFor([] { return garden() && !findInRunningScene("TransitionMoveInR"); }, 2);
}

// The garden's own goals for the monkey, taken in turn, until the moment holds.
bool playedUntil(StatePlayer& play, const std::function<bool()>& reached) {
    constexpr int kMostGoals = 600;
    if (!opened(play)) {
        return false;
    }
    for (int played = 0; played < kMostGoals && garden() && !reached(); ++played) {
        const std::vector<engine::PlayGoal> goals = goalsOfTheRunningScene();
        if (goals.empty()) {
            return false;
        }
        playGoal(play.driver(), goals[static_cast<size_t>(played) % goals.size()]);
    }
    return garden() && reached();
}

MovableItem* resting(int tag) {
    auto* tool = dynamic_cast<MovableItem*>(garden()->getChildByTag(tag));
    return tool && tool->getTouchable() && tool->numberOfRunningActions() == 0 ? tool : nullptr;
}

// The finger down on the tool's working point and moved through the points, ten frames to each; still held.
void holdAt(StatePlayer& play, MovableItem* tool, const std::vector<Point>& way) {
    Point finger = tool->getPosition();
    play.driver().touchDown(finger);
    play.driver().runFrames(1);
    for (Point next : way) {
        for (int step = 1; step <= 10; ++step) {
            play.driver().touchMove(finger + (next - finger) * (static_cast<float>(step) / 10));
            play.driver().runFrames(1);
        }
        finger = next;
    }
}

// The rake held halfway along its first row, two beds' mud partly wiped.
bool raking(StatePlayer& play) {
    if (!playedUntil(play, [] { return resting(PlantingLayer::kRakeTag) != nullptr; })) {
        return false;
    }
    MovableItem* rake = resting(PlantingLayer::kRakeTag);
    holdAt(play, rake,
           {garden()->getBed(0)->getPosition() + Point(-150, 0), garden()->getBed(1)->getPosition()});
    return garden()->getBed(0)->getMud() != nullptr;
}

// The kettle pouring over the first bed, its water falling.
bool watering(StatePlayer& play) {
    if (!playedUntil(play, [] {
            return garden()->getStep() == PlantingLayer::kWatering && resting(PlantingLayer::kKettleTag);
        })) {
        return false;
    }
    MovableItem* kettle = resting(PlantingLayer::kKettleTag);
    const Point spout = kettle->convertToWorldSpace(PlantingLayer::kSpout) - kettle->getPosition();
    holdAt(play, kettle, {garden()->getBed(0)->getPosition() - spout});
    return garden()->getChildByTag(PlantingLayer::kWaterTag) != nullptr;
}

int drifting() {
    int count = 0;
    for (const auto& child : garden()->getChildren()) {
        count += dynamic_cast<const LittleSun*>(child.get()) ? 1 : 0;
    }
    return count;
}

// Little suns and clouds drifting down, a few tapped and bursting.
bool weather(StatePlayer& play) {
    return playedUntil(play,
                       [] { return garden()->getStep() == PlantingLayer::kWeather && drifting() >= 3; });
}

// The bottle slid in and standing, the first snails crawling on the beds.
bool snailsCrawling(StatePlayer& play) {
    return playedUntil(play, [] {
        const SnailLayer* bottle = garden()->getSnailLayer();
        return bottle && bottle->numberOfRunningActions() == 0 &&
               garden()->getChildByTag(PlantingLayer::kSnailTag) != nullptr;
    });
}

// The twelfth snail just dropped into the bottle, all twelve tumbling.
bool snailsTumbling(StatePlayer& play) {
    return playedUntil(play, [] { return garden()->getStep() == PlantingLayer::kBlooming; });
}

// The result overlay after the last bed bloomed, its glow turning.
bool resultOverlay(StatePlayer& play) {
    if (!playedUntil(play, [] { return findInRunningScene("WellDoneLayer") != nullptr; })) {
        return false;
    }
    play.wait(1);
    return true;
}

const SceneStates::Registration planting("PlantingLayer", {
                                                              {"raking", raking},
                                                              {"watering", watering},
                                                              {"suns and clouds drifting", weather},
                                                              {"snails crawling", snailsCrawling},
                                                              {"twelve snails tumbling", snailsTumbling},
                                                              {"result overlay", resultOverlay},
                                                          });

} // namespace
