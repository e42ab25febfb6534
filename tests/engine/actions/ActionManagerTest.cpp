/*
 * Checks how the action manager keeps its bookkeeping when actions are paused, restarted, added or
 * removed, including changes made from a callback while a frame is being stepped. Time moves only
 * through the fixture's fixed steps, so positions tell exactly which actions were stepped and
 * when.
 */
#include "ActionTestSupport.h"
#include "actions/Actions.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "scene/Texture.h"

#include <vector>

using namespace engine;

namespace {

using ActionManagerTest = ActionTest;

// The last argument adds the target paused. Time spent paused is not made up: after resuming, half
// a second gives x = 5, not 10. A paused action still counts as running.
TEST_F(ActionManagerTest, APausedTargetHoldsStillUntilResumed) {
    manager().addAction(MoveBy::create(1, {10, 0}), node.get(), true);
    advance(0.5f);
    EXPECT_EQ(node->getPositionX(), 0);
    manager().resumeTarget(node.get());
    advance(0.5f);
    EXPECT_EQ(node->getPositionX(), 5);
    manager().pauseTarget(node.get());
    advance(0.5f);
    EXPECT_EQ(node->getPositionX(), 5);
    EXPECT_EQ(running(), 1u);
}

// The second run starts a new move from x = 5, so half of it ends at 10. The count of 1 afterwards
// proves the restart: had the elapsed time been kept, the action would be finished by then.
TEST_F(ActionManagerTest, RunningARunningActionAgainRestartsItInsteadOfSteppingItTwice) {
    const RefPtr<Action> move = MoveBy::create(1, {10, 0});
    run(move);
    advance(0.5f);
    run(move);
    EXPECT_EQ(running(), 1u);
    advance(0.5f);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(running(), 1u);
}

// The callback runs in the first frame, but its move takes no share of that frame's time. The
// single entry in seen shows that the callback ran once.
TEST_F(ActionManagerTest, ActionsAddedDuringAFrameStartOnTheNextOne) {
    std::vector<float> seen;
    run(CallFunc::create([&] {
        run(MoveBy::create(1, {10, 0}));
        seen.push_back(node->getPositionX());
    }));
    advance(0.5f);
    EXPECT_EQ(node->getPositionX(), 0);
    advance(0.5f);
    EXPECT_EQ(node->getPositionX(), 5);
    EXPECT_EQ(seen, (std::vector<float>{0}));
}

// The callback removes one action later in its own target's list and one on a target not yet
// reached. Neither may be stepped in that frame, so both positions stay 0. The one action left is
// the sequence itself, still in its delay.
TEST_F(ActionManagerTest, ACallbackMayStopTheOtherActionsOfItsTargetAndOfOthers) {
    const RefPtr<Node> other = Node::create();
    const RefPtr<Action> otherMove = MoveBy::create(1, {10, 0});
    const RefPtr<Action> tagged = MoveBy::create(1, {0, 10});
    tagged->setTag(7);
    run(Sequence::create(CallFunc::create([&] {
                             node->stopActionByTag(7);
                             other->stopAction(otherMove);
                         }),
                         DelayTime::create(1)));
    run(tagged);
    // Stepped after the callback: targets go in arrival order.
    manager().addAction(otherMove, other.get(), false);
    EXPECT_EQ(node->getActionByTag(7), tagged.get());
    advance(0.5f);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getPositionY(), 0);
    EXPECT_EQ(other->getPositionX(), 0);
    EXPECT_EQ(running(), 1u);
    EXPECT_EQ(manager().numberOfRunningActionsInTarget(other.get()), 0u);
}

// Stopping a restoring animation normally puts a frame back on its sprite, which must not happen
// to a sprite being destroyed. Clearing the pointer drops the test's only reference, so the
// manager must not keep the sprite alive. The test holds the animation itself to see that its
// target is cleared, and the last step runs with the sprite gone.
TEST_F(ActionManagerTest, DestroyingASpriteWithARestoringAnimationRunningIsSafe) {
    const std::vector<uint8_t> pixels(2 * 2 * 4, 255);
    const RefPtr<Texture> texture = Texture::createWithPixels(2, 2, pixels.data());
    const RefPtr<Animation> animation = Animation::create();
    animation->addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 1, 1)));
    animation->setDelayPerUnit(0.1f);
    animation->setRestoreOriginalFrame(true);
    const RefPtr<Animate> animate = Animate::create(animation);
    RefPtr<Sprite> sprite = Sprite::createWithTexture(texture);
    const Sprite* const gone = sprite.get();
    manager().addAction(animate, sprite.get(), false);
    advance(0.05f);
    sprite = nullptr;
    EXPECT_EQ(manager().numberOfRunningActionsInTarget(gone), 0u);
    EXPECT_EQ(animate->getTarget(), nullptr);
    advance(0.05f);
}

} // namespace

namespace {

TEST_F(ActionManagerTest, RemovingEveryActionStopsThemAllOnEveryTarget) {
    std::vector<RefPtr<Node>> nodes{Node::create(), Node::create(), Node::create()};
    int stopped = 0;
    for (const auto& n : nodes) {
        // The second part never comes: the delay is cut short.
        manager().addAction(Sequence::create(DelayTime::create(1), CallFunc::create([&] { ++stopped; })),
                            n.get(), false);
        manager().addAction(MoveBy::create(1, {10, 0}), n.get(), false);
    }
    manager().removeAllActions();
    // Two seconds outlast every action here, so a survivor would show as a moved node or a counted
    // callback.
    advance(2.0f);
    for (const auto& n : nodes) {
        EXPECT_EQ(manager().numberOfRunningActionsInTarget(n.get()), 0u);
        EXPECT_EQ(n->getPositionX(), 0);
    }
    EXPECT_EQ(stopped, 0);
}

} // namespace
