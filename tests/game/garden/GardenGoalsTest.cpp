#include "GardenSession.h"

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

INSTANTIATE_TEST_SUITE_P(Screens, GardenGoals,
                         ::testing::Values(GoalRun{"FourByThree", {320, 240}}, GoalRun{"Wide", {480, 216}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
