#include "RoomSession.h"

#include "harness/PlayGoals.h"

#include <cmath>
#include <vector>

namespace {

using engine::PlayGoal;

// Plays only what the running scene's goals offer, as the monkey does in its goal gestures, on a small
// wide screen that is quick to draw.
class CleanRoomGoals : public RoomSession {
public:
    CleanRoomGoals() : RoomSession({320, 180}) {}

    static std::vector<PlayGoal> goalsOfTheRunningScene() {
        std::vector<PlayGoal> goals;
        std::function<void(engine::Node*)> walk = [&goals, &walk](engine::Node* node) {
            if (const auto* source = dynamic_cast<const engine::PlayGoalSource*>(node)) {
                const std::vector<PlayGoal> offered = source->playGoals();
                goals.insert(goals.end(), offered.begin(), offered.end());
            }
            for (const auto& child : node->getChildren()) {
                walk(child.get());
            }
        };
        walk(engine::Director::getInstance()->getRunningScene());
        return goals;
    }
    void play(const PlayGoal& goal) {
        const int frames = std::max(1, static_cast<int>(std::lround(goal.seconds * 60)));
        switch (goal.kind) {
        case PlayGoal::Kind::Wait:
            driver().wait(goal.seconds);
            break;
        case PlayGoal::Kind::Tap:
            driver().tap(goal.from);
            break;
        case PlayGoal::Kind::Drag:
            driver().drag(goal.from, goal.to, goal.seconds);
            break;
        case PlayGoal::Kind::Scribble: {
            // Rows 30 points apart, to and fro, in the frames of the gesture.
            const engine::Point size = goal.to - goal.from;
            const int rows = std::max(2, static_cast<int>(std::ceil(std::abs(size.y) / 30)) + 1);
            driver().touchDown(goal.from);
            for (int i = 1; i <= frames; ++i) {
                const float along =
                    static_cast<float>(i) / static_cast<float>(frames) * static_cast<float>(rows);
                const int row = std::min(rows - 1, static_cast<int>(along));
                const float x =
                    (row % 2 == 0) ? along - static_cast<float>(row) : 1 - (along - static_cast<float>(row));
                driver().touchMove(goal.from + engine::Point(size.x * x, size.y * static_cast<float>(row) /
                                                                             static_cast<float>(rows - 1)));
            }
            driver().touchUp(goal.from + size);
            break;
        }
        }
        driver().wait(0.2);
    }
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
        window = window || RoomSession::window() != nullptr;
        pictures = pictures || murals() != nullptr;
        play(goals.front());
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
