/*
 * Checks actions that change a node over a span of time: their values on the way, their end
 * values, and how they reverse, clone and mix with outside motion. The first test walks a table in
 * which each row builds an action, prepares a new node and reads one number back after fixed
 * steps. The others start actions with run(), move time on with advance() and look at the
 * fixture's node, so each expectation belongs to the total time advanced before it.
 */
#include "ActionTestSupport.h"
#include "actions/Actions.h"

#include <functional>
#include <string>

using namespace engine;

namespace {

using IntervalActionsTest = ActionTest;

// A node property an action drives, read as one number.
using Reading = std::function<float(const Node&)>;

// One row of the table. The test calls prepare before make, so the action is started on a node
// that already holds the start value.
struct TimedCase {
    std::string name;
    std::function<RefPtr<FiniteTimeAction>()> make;
    std::function<void(Node&)> prepare;
    Reading read;
    // Values after 0.25, 0.5 and 1.0 s of 0.25 s frames.
    float atQuarter, atHalf, atEnd;
};

float positionX(const Node& n) {
    return n.getPositionX();
}
float scaleY(const Node& n) {
    return n.getScaleY();
}
float rotation(const Node& n) {
    return n.getRotation();
}
float opacity(const Node& n) {
    return n.getOpacity();
}
float green(const Node& n) {
    return n.getColor().g;
}

TEST_F(IntervalActionsTest, PropertiesFollowTheirActionsOverTime) {
    // For rows that start from the values of a new node, such as scale 1, opacity 255 and white.
    const auto none = [](Node&) {};
    // Rotations to an angle start within half a turn of it: 340 to 0 begins at -20 and reads -15
    // after a quarter, 10 to 350 begins at 370 and reads 365. Opacity and colour read as whole
    // numbers, so a quarter of 255, 63.75, is expected as 64.
    const TimedCase cases[] = {
        {"move to",
         [] {
             return MoveTo::create(1, {140, 0});
         },
         [](Node& n) { n.setPosition(100, 0); }, positionX, 110, 120, 140},
        {"move by",
         [] {
             // Half as long as the other rows: the move is complete at 0.5 s, so the last two
             // columns both hold 60.
             return MoveBy::create(0.5f, {-40, 0});
         },
         [](Node& n) { n.setPosition(100, 0); }, positionX, 80, 60, 60},
        {"scale to", [] { return ScaleTo::create(1, 2, 3); }, none, scaleY, 1.5f, 2, 3},
        {"scale by", [] { return ScaleBy::create(1, 3); }, [](Node& n) { n.setScale(2); }, scaleY, 3, 4, 6},
        {"rotate by", [] { return RotateBy::create(1, 360); }, [](Node& n) { n.setRotation(10); }, rotation,
         100, 190, 370},
        {"rotate to the short way", [] { return RotateTo::create(1, 0); },
         [](Node& n) { n.setRotation(340); }, rotation, -15, -10, 0},
        {"rotate to across the wrap", [] { return RotateTo::create(1, 350); },
         [](Node& n) { n.setRotation(10); }, rotation, 365, 360, 350},
        {"fade in", [] { return FadeIn::create(1); }, [](Node& n) { n.setOpacity(0); }, opacity, 64, 128,
         255},
        {"fade out", [] { return FadeOut::create(1); }, none, opacity, 191, 128, 0},
        {"fade to", [] { return FadeTo::create(1, 55); }, [](Node& n) { n.setOpacity(255); }, opacity, 205,
         155, 55},
        {"tint to", [] { return TintTo::create(1, 0, 100, 0); }, none, green, 216, 178, 100},
        {"delay leaves the node alone", [] { return DelayTime::create(1); }, none, positionX, 0, 0, 0},
    };
    for (const TimedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new node for each row, so that no position, scale or colour carries over from the row
        // before.
        node = Node::create();
        c.prepare(*node);
        run(c.make());
        advance(0.25f);
        EXPECT_NEAR(c.read(*node), c.atQuarter, 1e-3);
        advance(0.25f);
        EXPECT_NEAR(c.read(*node), c.atHalf, 1e-3);
        advance(0.25f, 2);
        // Compared exactly, unlike the values on the way: a finished action must land on its
        // target, not on a rounded sum.
        EXPECT_EQ(c.read(*node), c.atEnd);
        EXPECT_EQ(running(), 0u);
    }
}

TEST_F(IntervalActionsTest, ReversedActionsUndoTheOriginal) {
    const std::function<RefPtr<FiniteTimeAction>()> makers[] = {
        [] {
            return MoveBy::create(0.5f, {30, -20});
        },
        [] { return ScaleBy::create(0.5f, 2, 4); },
        [] { return RotateBy::create(0.5f, 90); },
        [] {
            return BezierBy::create(0.5f, {{10, 40}, {50, 40}, {60, 0}});
        },
        [] {
            return Sequence::create(MoveBy::create(0.2f, {8, 0}), RotateBy::create(0.3f, 45));
        },
        [] {
            // The parts differ in length; the spawn lasts 0.5 s, as long as its longer part.
            return Spawn::create(MoveBy::create(0.2f, {8, 0}), ScaleBy::create(0.5f, 2));
        },
        [] {
            return Repeat::create(MoveBy::create(0.1f, {0, 4}), 3);
        },
    };
    for (const auto& make : makers) {
        node = Node::create();
        node->setPosition(5, 7);
        const RefPtr<FiniteTimeAction> forwards = make();
        run(Sequence::create(forwards, forwards->reverse()));
        // The longest pairs take 2 x 0.5 = 1.0 s. Five frames make 1.25 s, which leaves a spare
        // frame after the reverse has ended.
        advance(0.25f, 5);
        EXPECT_NEAR(node->getPositionX(), 5, 1e-4);
        EXPECT_NEAR(node->getPositionY(), 7, 1e-4);
        EXPECT_NEAR(node->getScaleX(), 1, 1e-6);
        EXPECT_NEAR(node->getRotation(), 0, 1e-4);
    }
    // A move to a fixed point has no reverse and gives null, and one such part is enough to leave
    // a whole sequence without a reverse.
    EXPECT_FALSE(MoveTo::create(1, {0, 0})->reverse());
    EXPECT_FALSE(Sequence::create(MoveBy::create(1, {1, 0}), MoveTo::create(1, {0, 0}))->reverse());
}

TEST_F(IntervalActionsTest, AMoveAddsUpWithOtherMotionOfTheSameNode) {
    run(MoveTo::create(1, {100, 0}));
    advance(0.5f);
    // Someone else (a drag, a per-frame update) moves the node meanwhile; the move keeps that offset.
    node->setPosition(node->getPosition() + Point(0, 30));
    advance(0.5f);
    // x reaches the target, but y keeps the 30 added halfway: the action adds its share of the way
    // in each step instead of setting the position outright.
    EXPECT_EQ(node->getPosition(), Point(100, 30));
}

TEST_F(IntervalActionsTest, BezierPathsEndExactlyOnTheirEnd) {
    // Fractions with no exact binary form, so that an end computed as start plus difference could
    // miss by a rounding step.
    node->setPosition(0.1f, 0.3f);
    run(BezierTo::create(2, {{0.1f - 30, 0.3f}, {512.7f, 300.9f}, {512.7f, 150.9f}}));
    advance(1.0f);
    // Halfway along a cubic path: (a + 3b + 3c + d) / 8.
    EXPECT_NEAR(node->getPositionX(), (0.1f + 3 * (0.1f - 30) + 3 * 512.7f + 512.7f) / 8, 1e-3);
    // With y the sum is (0.3 + 0.9 + 902.7 + 150.9) / 8 = 131.85.
    EXPECT_NEAR(node->getPositionY(), (0.3f + 3 * 0.3f + 3 * 300.9f + 150.9f) / 8, 1e-3);
    advance(1.0f);
    EXPECT_EQ(node->getPosition(), Point(512.7f, 150.9f));

    // These points count from where the node stands, so the end is 512.7 + 100 = 612.7 with y
    // unchanged.
    run(BezierBy::create(1, {{0, 100}, {100, 100}, {100, 0}}));
    advance(1.0f);
    EXPECT_EQ(node->getPosition(), Point(612.7f, 150.9f));
}

TEST_F(IntervalActionsTest, ClonesStartAfreshWhereverTheyRun) {
    const RefPtr<MoveBy> original = MoveBy::create(1, {10, 0});
    run(original);
    advance(0.5f);
    const RefPtr<Node> other = Node::create();
    // Cloned when the original is half done. The clone begins at zero on its own node, so 0.5 s
    // later it has covered 5 while the original completes its 10.
    manager().addAction(original->clone(), other, false);
    advance(0.5f);
    EXPECT_EQ(node->getPosition(), Point(10, 0));
    EXPECT_EQ(other->getPosition(), Point(5, 0));
}

} // namespace
