/*
 * Plays the clean room to its end using nothing but the goals the running scene offers, which
 * shows that they suffice to finish it. Each round asks for the goals afresh, plays the first and
 * lets 0.2 s pass, until the result overlay appears or 200 goals have been played.
 */
#include "RoomSession.h"

#include "harness/PlayGoals.h"
#include "support/GoalPlayer.h"

#include <cmath>
#include <vector>

namespace {

using engine::PlayGoal;

// Plays only what the running scene's goals offer, as the monkey does in its goal gestures, on a small
// wide screen that is quick to draw.
class CleanRoomGoals : public RoomSession {
public:
    CleanRoomGoals() : RoomSession({320, 180}) {}
};

TEST_F(CleanRoomGoals, PlayingOnlyTheOfferedGoalsCleansTheRoomAndBothSideScenesUpToTheOverlay) {
    openCleanRoom();
    int played = 0;
    bool window = false;
    bool pictures = false;
    while (!findInRunningScene("WellDoneLayer") && played < 200) {
        const std::vector<PlayGoal> goals = goalsOfTheRunningScene();
        if (goals.empty()) {
            ASSERT_NE(runningSceneType(), "Scene") << "only a slide between the scenes offers nothing";
            driver().runFrames(1);
            continue;
        }
        // Remembered from round to round, because each side scene is only there for part of the
        // play and is looked for before the goal is played.
        window = window || RoomSession::window() != nullptr;
        pictures = pictures || murals() != nullptr;
        playGoal(driver(), goals.front());
        driver().wait(0.2);
        ++played;
    }
    EXPECT_NE(findInRunningScene("WellDoneLayer"), nullptr) << "after " << played << " goals";
    EXPECT_TRUE(window);
    EXPECT_TRUE(pictures);
    EXPECT_EQ(room()->getDoneCount(), CleanRoomLayer::kAllTasks);
    const std::vector<PlayGoal> last = goalsOfTheRunningScene();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last.front().kind, PlayGoal::Kind::Tap) << "the next button on the overlay";
}

} // namespace
