#include "states/SceneStates.h"
#include "states/StatePlayer.h"

#include "GameController.h"
#include "cars/CarItem.h"
#include "cars/RunCarGame.h"
#include "cars/SelectCar.h"
#include "cars/WashCar.h"
#include "hub/HouseLayer.h"
#include "items/MovableItem.h"
#include "paint/DaubSprite.h"
#include "support/GoalPlayer.h"
#include "utils/ScrollMenu.h"

#include <functional>

namespace {

WashCar* wash() {
    return dynamic_cast<WashCar*>(findInRunningScene("WashCar"));
}
RunCarGame* race() {
    return dynamic_cast<RunCarGame*>(findInRunningScene("RunCarGame"));
}

// The house's car button tapped and the row of cars slid to its left end.
bool selectionSettled(StatePlayer& play) {
    if (!play.tapInHouse(HouseLayer::kCarsRow)) {
        return false;
    }
    auto* select = dynamic_cast<SelectCar*>(play.waitForNode("SelectCar", 1));
    return select && play.waitFor(
                         [select] {
                             const ScrollMenu* row = select->getCarScroll();
                             return row->getContentOffset() == engine::Point() && !row->isAnimatingOffset();
                         },
                         3);
}

// The car wash of the first car, its garage door still shut, opened from the house.
bool washOpened(StatePlayer& play) {
    if (!play.intoHouse()) {
        return false;
    }
    GameController::getInstance()->setSelectedCarIndex(0);
    GameController::getInstance()->gotoWashCar();
    return play.waitForNode("WashCar", 1) != nullptr &&
           play.waitFor([] { return wash()->getCar() != nullptr; }, 1);
}

// The car wash's own goals for the monkey, the first one each time, until the step is reached.
bool washedUntil(StatePlayer& play, int step) {
    // Bounds the loop in case the goals played stop bringing the wash forward.
    constexpr int kMostGoals = 200;
    if (!washOpened(play)) {
        return false;
    }
    for (int played = 0; played < kMostGoals && wash()->getWashStep() < step; ++played) {
        const std::vector<engine::PlayGoal> goals = wash()->playGoals();
        if (goals.empty()) {
            return false;
        }
        playGoal(play.driver(), goals.front());
    }
    // The loop also ends when a goal jumps past the step, so equality is tested again here. The
    // tool must be touchable too, or the touches that follow would not pick it up.
    return wash()->getWashStep() == step &&
           play.waitFor([] { return wash()->currentTool() && wash()->currentTool()->getTouchable(); }, 2);
}

// The race, opened from the house: its car arrived and the hint gone.
bool raceReady(StatePlayer& play) {
    if (!play.intoHouse()) {
        return false;
    }
    GameController::getInstance()->setSelectedCarIndex(0);
    GameController::getInstance()->gotoCarGame(false);
    return play.waitForNode("RunCarGame", 1) != nullptr &&
           play.waitFor([] { return race()->getCar() && !findInRunningScene("TipLayer"); }, 5);
}

const SceneStates::Registration cars(
    "Cars",
    {
        {"car selection", selectionSettled},
        {"car wash door", washOpened},
        {"sponge spreading foam",
         [](StatePlayer& play) {
             if (!washedUntil(play, WashCar::kSpongeStep)) {
                 return false;
             }
             // The sponge held on the car halfway along a pass, the foam half spread.
             CarItem* car = wash()->getCar();
             const engine::Rect box = car->boundingBox();
             engine::Node* sponge = wash()->currentTool();
             play.drag(sponge, {box.getMinX(), box.getMaxY() - 20});
             play.driver().touchDown({box.getMinX(), box.getMaxY() - 20});
             play.driver().runFrames(1);
             for (int step = 1; step <= 20; ++step) {
                 play.driver().touchMove({box.getMinX() + box.size.width * step / 40, box.getMaxY() - 20});
                 play.driver().runFrames(1);
             }
             return car->getFoamLayer() && car->getFoamLayer()->paintPercent() > 0;
         }},
        {"race at full speed",
         [](StatePlayer& play) {
             if (!raceReady(play)) {
                 return false;
             }
             play.driver().touchDown(centreOf(race()->getCar()));
             return play.waitFor([] { return race()->getCarSpeed() == RunCarGame::kTopSpeed; }, 5);
         }},
    });

} // namespace
