#include "GardenSession.h"

#include "garden/SnailLayer.h"
#include "scene/Sprite.h"
#include "support/CasePrinters.h"
#include "support/GoalPlayer.h"

#include <set>

namespace {

using engine::PlayGoal;
using test_cases::PrintTo;

struct GoalRun {
    const char* name;
    engine::Size screen;
};

class GardenGoals : public GardenSession, public ::testing::WithParamInterface<GoalRun> {
public:
    GardenGoals() : GardenSession(GetParam().screen) {}
};

// Only what the garden's goals offer, taken in turn, as the monkey does in its goal gestures: every step
// is passed and the overlay's next arrow is the one goal at the end.
TEST_P(GardenGoals, PlayingOnlyTheOfferedGoalsGrowsTheGardenToTheOverlay) {
    openGarden();
    std::set<int> steps;
    int played = 0;
    for (; !findInRunningScene("WellDoneLayer") && played < 600; ++played) {
        const std::vector<PlayGoal> goals = goalsOfTheRunningScene();
        ASSERT_FALSE(goals.empty()) << "at step " << garden()->getStep();
        steps.insert(garden()->getStep());
        playGoal(driver(), goals[static_cast<size_t>(played) % goals.size()]);
    }
    ASSERT_NE(findInRunningScene("WellDoneLayer"), nullptr)
        << "after " << played << " goals, at step " << garden()->getStep();
    EXPECT_EQ(steps.size(), static_cast<size_t>(PlantingLayer::kDone) + 1) << "all ten steps";
    driver().wait(1.0);
    const std::vector<PlayGoal> last = goalsOfTheRunningScene();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last.front().kind, PlayGoal::Kind::Tap);
    playGoal(driver(), last.front());
    driver().wait(1.5);
    EXPECT_NE(findInRunningScene("HouseLayer"), nullptr) << "the next arrow leads home";
}

// The snails the goals let go, each at its own place over the mouth, tumble and heap inside the jar: none
// stands above its rim.
TEST_P(GardenGoals, SnailsLetGoOverTheMouthHeapInsideTheJar) {
    openGarden();
    ASSERT_TRUE(reachStep(PlantingLayer::kSnails));
    const engine::RefPtr<SnailLayer> bottle(garden()->getSnailLayer());
    ASSERT_NE(bottle, nullptr);
    ASSERT_TRUE(playGoalsUntil([] { return garden()->getStep() == PlantingLayer::kBlooming; }));
    driver().wait(1.5);
    const engine::Rect jar = bottle->getBottle()->boundingBox();
    ASSERT_EQ(bottle->getSnails().size(), static_cast<size_t>(PlantingLayer::kSnailsToCatch));
    for (const engine::Sprite* snail : bottle->getSnails()) {
        EXPECT_LE(snail->getPositionY() + SnailLayer::kSnailSide / 2, jar.getMaxY()) << "above the rim";
        EXPECT_TRUE(bottle->getBottleBox().containsPoint(snail->getPosition()));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GardenGoals,
                         ::testing::Values(GoalRun{"FourByThree", {320, 240}}, GoalRun{"Wide", {480, 216}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
