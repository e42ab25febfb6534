/*
 * Checks actions that take no time of their own, mostly inside sequences where a delay sets their
 * moment, and the wait of a node's actions until it is in the running scene.
 */
#include "ActionTestSupport.h"
#include "actions/Actions.h"
#include "scene/Scene.h"

using namespace engine;

namespace {

using InstantActionsTest = ActionTest;

TEST_F(InstantActionsTest, ShowAndHideSwitchVisibilityAtTheirMoment) {
    run(Sequence::create(Hide::create(), DelayTime::create(0.5f), Show::create()));
    advance(0.25f);
    EXPECT_FALSE(node->isVisible());
    // This step reaches the delay's end at 0.5, and Show runs in the same frame, which also
    // finishes the sequence.
    advance(0.25f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(running(), 0u);
}

// The first step of 0.25 passes the 0.1 delay, so the removal and the call after it fall in one
// frame, and the call must still not happen. The separate move ends too. The fixture's own
// reference keeps the node alive for the checks.
TEST_F(InstantActionsTest, RemoveSelfTakesTheNodeOutAndStopsWhatFollows) {
    RefPtr<Node> parent = Node::create();
    parent->addChild(node);
    int laterCalls = 0;
    run(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                         CallFunc::create([&] { ++laterCalls; })));
    run(MoveBy::create(1, {10, 0}));
    advance(0.25f, 2);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(running(), 0u);
}

TEST_F(InstantActionsTest, CallFuncNIsHandedItsNode) {
    Node* handed = nullptr;
    run(CallFuncN::create([&](Node* n) { handed = n; }));
    advance(0.1f);
    EXPECT_EQ(handed, node.get());
}

TEST_F(InstantActionsTest, ActionsOfANodeOutsideTheRunningSceneWaitUntilItEnters) {
    Director* director = Director::getInstance();
    const RefPtr<Scene> scene = Scene::create();
    director->runWithScene(scene);
    director->drawScene(1.0f / 60);
    // The node's own method is used because the fixture's helper adds actions unpaused, which
    // would skip the wait. The first 0.25 seconds are not counted: x reaches 15 only after the
    // node enters.
    node->runAction(MoveBy::create(0.5f, {30, 0}));
    director->drawScene(0.25f);
    EXPECT_EQ(node->getPositionX(), 0);
    scene->addChild(node);
    director->drawScene(0.25f);
    EXPECT_EQ(node->getPositionX(), 15);
    director->drawScene(0.25f);
    EXPECT_EQ(node->getPositionX(), 30);
    director->reset();
}

} // namespace
