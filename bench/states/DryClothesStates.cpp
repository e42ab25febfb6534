#include "states/SceneStates.h"
#include "states/StatePlayer.h"

#include "hub/HouseLayer.h"
#include "items/ClipLayer.h"
#include "items/DragItemLayer.h"
#include "laundry/DryClothes.h"
#include "scene/ScrollView.h"
#include "support/GoalPlayer.h"
#include "utils/SMMenu.h"

#include <functional>

namespace {

using engine::Point;

DryClothes* dry() {
    return dynamic_cast<DryClothes*>(findInRunningScene("DryClothes"));
}

// The drying button of the house, tapped.
bool opened(StatePlayer& play) {
    return play.tapInHouse(HouseLayer::kDryingRow) && play.waitForNode("DryClothes", 1) != nullptr;
}

// The hint gone and the line panned to its start: the clothes wait.
bool settled(StatePlayer& play) {
    return opened(play) && play.waitFor(
                               [] {
                                   return !findInRunningScene("TipLayer") &&
                                          dry()->getLineScrollView()->getContentOffset() == Point(0, 0);
                               },
                               5);
}

// The scene's own goals for the monkey, the first one each time, until the condition holds.
bool playGoalsUntil(StatePlayer& play, const std::function<bool()>& done) {
    constexpr int kMostGoals = 150;
    for (int played = 0; played < kMostGoals && !done(); ++played) {
        const std::vector<engine::PlayGoal> goals = dry()->playGoals();
        if (goals.empty()) {
            return false;
        }
        playGoal(play.driver(), goals.front());
    }
    return done();
}

// The twelfth clothe just hung: the tray is about to sink.
bool allHung(StatePlayer& play) {
    return settled(play) &&
           playGoalsUntil(play, [] { return dry()->getHungCount() == DryClothes::kClothesCount; });
}

const SceneStates::Registration dryClothes(
    "DryClothes",
    {
        {"hint",
         [](StatePlayer& play) { return opened(play) && play.waitForNode("TipLayer", 1) != nullptr; }},
        {"line panning",
         [](StatePlayer& play) {
             return opened(play) &&
                    play.waitFor([] { return dry()->getLineScrollView()->isAnimatingOffset(); }, 4);
         }},
        {"clothes to hang", settled},
        {"a clothe held over the line",
         [](StatePlayer& play) {
             if (!settled(play)) {
                 return false;
             }
             // The first clothe pulled up out of the tray and held in the middle of the line.
             const engine::Rect box = dry()->getItemTray()->getItems().front()->worldBoundingBox();
             const Point grab(box.getMidX(), box.getMidY());
             const engine::Rect line = dry()->getLineScrollView()->worldBoundingBox();
             play.driver().touchDown(grab);
             play.driver().runFrames(1);
             play.driver().touchMove(grab + Point(0, 20));
             play.driver().runFrames(1);
             play.driver().touchMove({line.getMidX(), line.getMidY()});
             play.driver().runFrames(1);
             return dry()->getChildByTag(DryClothes::kFirstTrayClotheTag) != nullptr;
         }},
        {"tray sinking", allHung},
        {"result overlay",
         [](StatePlayer& play) {
             if (!allHung(play) || !play.waitForNode("WellDoneLayer", 2)) {
                 return false;
             }
             // The overlay has dropped in and its glow turns.
             play.wait(1);
             return true;
         }},
    });

} // namespace
