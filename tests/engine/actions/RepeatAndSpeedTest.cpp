/*
 * Checks actions that wrap others: repeats with and without an end, parts run side by side, and a
 * speed factor. Several tests count calls of a CallFunc inside the wrapped action and compare the
 * count with the time given to advance(). Time left over when one round ends goes into the next
 * round within the same step, and many of the expected numbers rest on that.
 */
#include "ActionTestSupport.h"
#include "actions/Actions.h"

using namespace engine;

namespace {

using RepeatAndSpeedTest = ActionTest;

TEST_F(RepeatAndSpeedTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    int rounds = 0;
    run(Repeat::create(Sequence::create(MoveBy::create(0.2f, {10, 0}), CallFunc::create([&] { ++rounds; })),
                       3));
    advance(0.25f);
    EXPECT_EQ(rounds, 1);
    // The first round ends at 0.2 s; the 0.05 s left over is a quarter of the next move, hence 10
    // + 2.5.
    EXPECT_NEAR(node->getPositionX(), 12.5f, 1e-4);
    advance(0.25f, 4);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(running(), 0u);
}

TEST_F(RepeatAndSpeedTest, RepeatOfAnInstantRunsAllItsTimesAtOnceAndZeroTimesNever) {
    int calls = 0;
    run(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    // Adds 100 so that a wrong call here cannot be mistaken for one of the four above.
    run(Repeat::create(CallFunc::create([&] { calls += 100; }), 0));
    advance(1.0f / 60);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(running(), 0u);
}

TEST_F(RepeatAndSpeedTest, RepeatForeverNeverFinishesAndKeepsItsRoundsOnTime) {
    int rounds = 0;
    run(RepeatForever::create(
        Sequence::create(DelayTime::create(0.3f), CallFunc::create([&] { ++rounds; }))));
    // 10 s of 1/60 s frames: the rounds end on time, not a frame late each.
    advance(1.0f / 60, 600);
    // 10 / 0.3 gives 33 full rounds. A round of 18 frames that lost one frame each time would take
    // 19, and only 31 would fit into 600.
    EXPECT_EQ(rounds, 33);
    EXPECT_EQ(running(), 1u);
}

TEST_F(RepeatAndSpeedTest, RepeatForeverOfAnInstantRunsOncePerStep) {
    int calls = 0;
    // A round without length uses up no time, so the repeat has to stop after one round per step
    // or it would never leave the step.
    run(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }))));
    advance(0.1f, 3);
    EXPECT_EQ(calls, 3);
}

TEST_F(RepeatAndSpeedTest, CallbackInsideARepeatThatRemovesItsNodeEndsItSafely) {
    RefPtr<Node> parent = Node::create();
    parent->addChild(node);
    int calls = 0;
    run(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([&](Node* n) {
                                                   ++calls;
                                                   n->removeFromParent();
                                               }))));
    // Gives up the fixture's reference, so the removal inside the callback may destroy the node
    // while its action is still being stepped.
    node = nullptr;
    advance(0.25f, 3);
    // The first step of 0.25 s has room for two rounds, yet the second must not start once the
    // node has left its parent.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(RepeatAndSpeedTest, SpawnRunsItsPartsTogetherUntilTheLongestEnds) {
    int done = 0;
    run(Sequence::create(Spawn::create(MoveBy::create(0.5f, {50, 0}), ScaleTo::create(1, 3)),
                         CallFunc::create([&] { ++done; })));
    advance(0.25f, 2);
    // After 0.5 s the move is complete while the scale is halfway from 1 to 3. The callback waits
    // for the longer part.
    EXPECT_EQ(node->getPositionX(), 50);
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    EXPECT_EQ(done, 0);
    advance(0.25f, 2);
    EXPECT_EQ(node->getScale(), 3);
    EXPECT_EQ(done, 1);
}

TEST_F(RepeatAndSpeedTest, SpeedScalesTimeAndMayChangeWhileRunning) {
    // At speed 0 the inner action stands still but stays alive, so a later setSpeed() can set it
    // going.
    const RefPtr<Speed> spin = Speed::create(RepeatForever::create(RotateBy::create(1, 360)), 0);
    run(spin);
    advance(0.5f);
    EXPECT_EQ(node->getRotation(), 0);
    spin->setSpeed(0.5f);
    advance(0.5f);
    // 0.5 s at half speed is 0.25 s of a 360 degree turn, so 90. At speed 2 the next 0.5 s adds a
    // full 360 to it, and the angle is not wrapped.
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    spin->setSpeed(2);
    advance(0.5f);
    EXPECT_FLOAT_EQ(node->getRotation(), 450);
    EXPECT_FLOAT_EQ(spin->getSpeed(), 2);
    EXPECT_EQ(running(), 1u);
}

TEST_F(RepeatAndSpeedTest, SpeedFinishesWithAFiniteInnerAction) {
    run(Speed::create(MoveBy::create(1, {10, 0}), 4));
    // At speed 4 this is 0.5 s for the inner move, half of its way.
    advance(0.125f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5);
    advance(0.125f);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(running(), 0u);
}

} // namespace
