/*
 * A monkey is let loose on a small app whose one scene holds a touch-recording board, and its
 * report is compared with what the board really received. Constructing the monkey launches the
 * app, so the goals have to sit in the app before that, and play() then runs the gestures. The
 * board hands its goals to the monkey through playGoals() and stores each finger's path with frame
 * numbers. Goal gestures are recognised among the random ones by their exact starting point.
 */
#include "harness/Monkey.h"

#include "Director.h"
#include "harness/PlayGoals.h"
#include "platform/Application.h"
#include "platform/View.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using engine::PlayGoal;
using engine::Point;
using engine::Rect;

namespace {

// The result picture the board shows after a tap on its goal.
class Result : public engine::Layer {
public:
    [[nodiscard]] const char* typeName() const override { return "Result"; }
};

// A full-screen board that offers the test's goals and writes down every stroke of every finger on it; a tap
// on the tap goal shows the result, any other touch takes it away.
class Board : public engine::Layer, public engine::PlayGoalSource {
public:
    // The two vectors run in parallel: frames[i] is the director's frame count when points[i] was
    // recorded.
    struct Stroke {
        std::vector<Point> points;
        std::vector<unsigned> frames;
    };

    [[nodiscard]] const char* typeName() const override { return "Board"; }
    [[nodiscard]] std::vector<PlayGoal> playGoals() const override { return goals; }

    // The index is taken before the empty stroke is appended, so size() is exactly where the new
    // one lands. Returning true claims the touch, which is what brings its moves and its end here.
    bool onTouchBegan(engine::Touch* touch) override {
        open_[touch->getId()] = strokes.size();
        strokes.emplace_back();
        note(touch);
        return true;
    }
    void onTouchMoved(engine::Touch* touch) override { note(touch); }
    void onTouchEnded(engine::Touch* touch) override {
        note(touch);
        // A tap counts when the stroke both starts and stops exactly on the first goal's point.
        // Goals after the first do not matter here, and a board without goals never shows a
        // result.
        const Stroke& stroke = strokes[open_[touch->getId()]];
        const bool tapOnGoal = !goals.empty() && goals.front().kind == PlayGoal::Kind::Tap &&
                               stroke.points.front() == goals.front().from &&
                               stroke.points.back() == goals.front().from;
        // Clearing comes first, so at most one result is up and two goal taps in a row give a
        // fresh layer the second time.
        removeAllChildren();
        if (tapOnGoal) {
            addChild(engine::makeInitialised<Result>());
        }
    }
    void onTouchCancelled(engine::Touch* touch) override { note(touch); }

    // The strokes that began at the point.
    [[nodiscard]] std::vector<Stroke> strokesFrom(Point start) const {
        // Points are compared exactly, without tolerance. front() is valid because onTouchBegan
        // records a point in the stroke it has just appended.
        std::vector<Stroke> found;
        std::copy_if(strokes.begin(), strokes.end(), std::back_inserter(found),
                     [&](const Stroke& s) { return s.points.front() == start; });
        return found;
    }

    std::vector<PlayGoal> goals;
    std::vector<Stroke> strokes;

private:
    // Relies on onTouchBegan having entered the finger's id in open_; the lookup would otherwise
    // create an entry pointing at stroke 0.
    void note(engine::Touch* touch) {
        Stroke& stroke = strokes[open_[touch->getId()]];
        stroke.points.push_back(touch->getLocation());
        stroke.frames.push_back(engine::Director::getInstance()->getTotalFrames());
    }

    // Finger id to index in strokes. An index survives the vector growing, where a pointer would
    // not; the next touch with the same id overwrites the entry.
    std::map<int, size_t> open_;
};

// A dialog over the board: while it is up only its goal counts.
class Cover : public engine::Layer, public engine::PlayGoalSource {
public:
    // The point differs from the starting points of the board's own goals, so a stroke's first
    // point tells whose goal was followed.
    [[nodiscard]] std::vector<PlayGoal> playGoals() const override { return {PlayGoal::tap({100, 700})}; }
    [[nodiscard]] bool coversTheScene() const override { return true; }
};

// Launches one scene holding the board.
struct BoardApp : engine::Application {
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->getView().setDesignResolutionSize({1024, 768});
        engine::RefPtr<engine::Scene> scene = engine::Scene::create();
        engine::RefPtr<Board> made = engine::makeInitialised<Board>();
        made->setTouchEnabled(true);
        // The board gets a copy at launch, so changing the app's goals afterwards has no effect on
        // it.
        made->goals = goals;
        board = made;
        scene->addChild(made);
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    std::vector<PlayGoal> goals;
    // Does not own the board: it is usable only after launch and while the scene still holds the
    // layer.
    Board* board = nullptr;
};

class MonkeyGoals : public testing::Test {
protected:
    engine::Monkey::Report play(std::vector<PlayGoal> goals, double seconds = 30) {
        // Must precede the constructor below, which launches the app and so copies the goals into
        // the board. The 128 by 96 frame is an eighth of the 1024 by 768 design size in both
        // directions.
        app.goals = std::move(goals);
        monkey = std::make_unique<engine::Monkey>(app, engine::Size{128, 96}, 5);
        monkey->setResultLayer("Result");
        return monkey->play(seconds);
    }
    void TearDown() override { monkey.reset(); }

    BoardApp app;
    std::unique_ptr<engine::Monkey> monkey;
};

bool near(Point a, Point b) {
    return a.distance(b) < 0.5f;
}

TEST_F(MonkeyGoals, DragsFromThePropToWhereItBelongsAndHoldsThere) {
    const Point from{100, 100};
    const Point to{800, 600};
    const engine::Monkey::Report report = play({PlayGoal::drag(from, to, 0.5f, 1.0f)});
    const std::vector<Board::Stroke> drags = app.board->strokesFrom(from);
    ASSERT_GE(drags.size(), 3u);
    for (const Board::Stroke& drag : drags) {
        ASSERT_TRUE(near(drag.points.back(), to));
        // Half a second of moves, then a second held at the goal before the finger lifts.
        const auto arrived =
            std::find_if(drag.points.begin(), drag.points.end(), [&](Point p) { return near(p, to); });
        // The last point was just asserted to be near the goal, so the search cannot have returned
        // end() and the index is valid. At 60 frames a second the half-second drag takes about 30
        // frames and the one-second hold at least 60.
        const unsigned arrivedFrame = drag.frames[arrived - drag.points.begin()];
        EXPECT_NEAR(arrivedFrame - drag.frames.front(), 30, 2);
        EXPECT_GE(drag.frames.back() - arrivedFrame, 60u);
    }
    EXPECT_EQ(report.goalGestures, drags.size());
    // Random play goes on in between.
    EXPECT_GT(app.board->strokes.size(), drags.size() + 3);
}

TEST_F(MonkeyGoals, RubsOverTheWholeAreaInRowsCloseTogether) {
    const Rect area{200, 200, 400, 300};
    play({PlayGoal::scribble(area, 2)});
    const std::vector<Board::Stroke> rubs = app.board->strokesFrom(area.origin);
    ASSERT_FALSE(rubs.empty());
    const Board::Stroke& rub = rubs.front();
    // Two seconds are 120 frames; 121 with a tolerance of 2 accepts 119 to 123.
    EXPECT_NEAR(static_cast<double>(rub.frames.back() - rub.frames.front()), 121, 2);
    // Every band a finger wide across the area is crossed from edge to edge.
    for (float y = area.getMinY(); y < area.getMaxY(); y += 30) {
        // The extremes start at the opposite edges, so a band without a single point fails: left
        // stays 600, not below 240, and right stays 200, not above 560. Bands are 40 high at steps
        // of 30, so neighbours overlap.
        float left = area.getMaxX();
        float right = area.getMinX();
        for (Point p : rub.points) {
            EXPECT_TRUE(area.containsPoint(p));
            if (p.y >= y - 20 && p.y <= y + 20) {
                left = std::min(left, p.x);
                right = std::max(right, p.x);
            }
        }
        EXPECT_LT(left, area.getMinX() + 40) << "at y " << y;
        EXPECT_GT(right, area.getMaxX() - 40) << "at y " << y;
    }
}

TEST_F(MonkeyGoals, CountsEachAppearanceOfTheResultOnItsScreen) {
    const engine::Monkey::Report report = play({PlayGoal::tap({512, 384})});
    ASSERT_EQ(report.results.size(), 1u);
    EXPECT_EQ(report.results.front().screen, "Board");
    EXPECT_TRUE(report.reachedResult("Board"));
    EXPECT_GE(report.results.front().times, 3u);
    EXPECT_LE(report.results.front().times, report.goalGestures);
    EXPECT_NE(report.summary().find("results: Board"), std::string::npos);
}

TEST_F(MonkeyGoals, FollowOnlyTheGoalsOfWhatCoversTheScene) {
    // play() is not used because the cover has to be added between the launch and the first
    // gesture.
    app.goals = {PlayGoal::drag({100, 100}, {800, 600})};
    monkey = std::make_unique<engine::Monkey>(app, engine::Size{128, 96}, 5);
    // A plain layer, so the board keeps getting the touches.
    app.board->getParent()->addChild(engine::makeInitialised<Cover>());
    const engine::Monkey::Report report = monkey->play(30);
    EXPECT_GT(report.goalGestures, 3u);
    EXPECT_EQ(app.board->strokesFrom({100, 700}).size(), report.goalGestures);
    EXPECT_TRUE(app.board->strokesFrom({100, 100}).empty());
}

TEST(PlayGoal, GripsAPropWhereNoOtherCoversIt) {
    engine::RefPtr<engine::Node> parent = engine::Node::create();
    // The raw pointer stays valid after the local reference is gone because the parent holds the
    // node.
    const auto prop = [&](Point at) {
        engine::RefPtr<engine::Node> node = engine::Node::create();
        node->setContentSize({100, 100});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(at);
        parent->addChild(node);
        return node.get();
    };
    const engine::Node* under = prop({100, 100});
    const engine::Node* over = prop({150, 100});
    // The first prop spans x 50 to 150 and the second 100 to 200, leaving 50 to 100 free. The list
    // includes the gripped prop itself, which must not count as its own cover.
    const std::optional<Point> grip = PlayGoal::uncoveredPoint(*under, {under, over});
    ASSERT_TRUE(grip);
    EXPECT_LT(grip->x, 100);
    EXPECT_FALSE(PlayGoal::uncoveredPoint(*under, {prop({100, 100})}));
    // The drag lets go where the prop's anchor lands on the goal, whatever the grip.
    const PlayGoal drag = PlayGoal::dragOf(*under, {500, 500}, 0.5f, 0, grip);
    EXPECT_EQ(drag.from, *grip);
    // The finger travels as far as the anchor, here 400 both ways: a grip at (75, 100) would let
    // go at (475, 500).
    EXPECT_EQ(drag.to - drag.from, Point(500, 500) - Point(100, 100));
}

TEST_F(MonkeyGoals, PlaysAtRandomWhenTheSceneOffersNothing) {
    const engine::Monkey::Report report = play({});
    EXPECT_EQ(report.goalGestures, 0u);
    EXPECT_GT(report.gestures, 20u);
    EXPECT_TRUE(report.results.empty());
}

} // namespace
