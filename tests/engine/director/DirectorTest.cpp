/*
 * Checks how the director switches scenes, directly and through slides, and how it ends and
 * resets. Each test scene writes its life-cycle hooks into a journal shared by the fixture, and
 * reading the journal empties it, so each expectation covers only what happened since the last
 * reading. Changes of scene are requested first and carried out by the next simulated frame,
 * except that ending, popping the last scene and resetting act at once. A static count of living
 * scenes shows whether the director let go of them, which works only where the test has dropped
 * its own pointers.
 */
#include "Director.h"
#include "Scheduler.h"
#include "actions/MoveActions.h"
#include "input/TouchDispatcher.h"
#include "platform/View.h"
#include "scene/Scene.h"
#include "scene/TextureCache.h"
#include "scene/TransitionScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Director;
using engine::Node;
using engine::RefPtr;
using engine::Scene;

namespace {

// Writes its hooks into a shared journal ("A:enter") and counts the scenes alive.
class HookScene : public Scene {
public:
    HookScene(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {
        ++alive;
    }
    ~HookScene() override { --alive; }
    void onEnter() override {
        // Each hook is noted before the base class runs, so whatever the base call sets off is
        // journalled after it.
        note("enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("enterDone");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("exitStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        Scene::onExit();
    }
    // Shared by all instances, so a test can see a scene's release without holding a pointer to
    // it.
    static inline int alive = 0;

private:
    void note(const char* hook) { journal_.push_back(name_ + ":" + hook); }
    std::string name_;
    // Held by reference, so the journal must outlive every scene that may still run a hook.
    std::vector<std::string>& journal_;
};

class SceneStack : public ::testing::Test {
protected:
    void SetUp() override {
        // The director is one instance shared by the tests, so what an earlier test left is
        // cleared before the view is set up. The design width of 1024 is what the slide distances
        // are worked out from.
        director->reset();
        director->getView().setFrameSize({1024, 768});
        director->getView().setDesignResolutionSize({1024, 768});
    }
    // Run while the journal still exists, because scenes leaving the director may write to it.
    void TearDown() override { director->reset(); }

    RefPtr<HookScene> scene(const std::string& name) {
        RefPtr<HookScene> made(new HookScene(name, journal));
        made->init();
        return made;
    }
    // A child that moves 60 points a second for a second.
    static Node* addMover(Scene* into) {
        RefPtr<Node> mover = Node::create();
        mover->runAction(engine::MoveBy::create(1, {60, 0}));
        into->addChild(mover);
        // The parent now holds the node, so the plain pointer is valid only as long as the scene
        // keeps its child.
        return mover;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The frame time is handed in, not measured, so results do not depend on the machine's
            // speed. At 60 frames a second a mover advances one point per frame.
            director->drawScene(static_cast<float>(director->getAnimationInterval()));
        }
    }
    // The journal since the last call.
    std::vector<std::string> hooks() { return std::exchange(journal, {}); }

    Director* director = Director::getInstance();
    std::vector<std::string> journal;
};

using Hooks = std::vector<std::string>;

TEST_F(SceneStack, PushAndPopRunTheHooksInOrderAtTheNextFrame) {
    RefPtr<HookScene> a = scene("A"), b = scene("B");
    director->runWithScene(a);
    // Setting the first scene only queues it; its hooks wait for a frame.
    EXPECT_EQ(hooks(), Hooks{});
    frames(1);
    EXPECT_EQ(hooks(), (Hooks{"A:enter", "A:enterDone"}));

    director->pushScene(b);
    EXPECT_EQ(director->getRunningScene(), a.get());
    frames(1);
    EXPECT_EQ(hooks(), (Hooks{"A:exitStart", "A:exit", "B:enter", "B:enterDone"}));
    EXPECT_EQ(director->getRunningScene(), b.get());
    EXPECT_EQ(director->getSceneCount(), 2u);

    director->popScene();
    frames(1);
    EXPECT_EQ(hooks(), (Hooks{"B:exitStart", "B:exit", "A:enter", "A:enterDone"}));
    EXPECT_EQ(director->getRunningScene(), a.get());
    EXPECT_EQ(director->getSceneCount(), 1u);
    EXPECT_FALSE(b->isRunning());
    // The director gave up its reference when b was popped, so dropping the test's own destroys
    // the scene and leaves only A alive.
    b.reset();
    EXPECT_EQ(HookScene::alive, 1);
}

TEST_F(SceneStack, TheSceneUnderAPushedOneWaitsWithItsStateAndThePoppedOneIsCleanedUp) {
    RefPtr<HookScene> a = scene("A"), b = scene("B");
    director->runWithScene(a);
    Node* moverA = addMover(a);
    frames(15);
    EXPECT_NEAR(moverA->getPositionX(), 15, 0.01);

    director->pushScene(b);
    // The test keeps holding b, which is why this pointer can still be read after the pop.
    Node* moverB = addMover(b);
    frames(30);
    // The 30 frames moved only the scene on top: A's mover is still at 15.
    EXPECT_NEAR(moverA->getPositionX(), 15, 0.01);
    EXPECT_NEAR(moverB->getPositionX(), 30, 0.01);

    director->popScene();
    frames(15);
    // 15 points from before the push and 15 from after the pop: the action goes on where it
    // stopped and does not start over.
    EXPECT_NEAR(moverA->getPositionX(), 30, 0.01);
    EXPECT_EQ(moverA->numberOfRunningActions(), 1u);
    EXPECT_EQ(a->getChildrenCount(), 1u);
    // The popped scene's actions stopped with it.
    EXPECT_EQ(moverB->numberOfRunningActions(), 0u);
    EXPECT_NEAR(moverB->getPositionX(), 30, 0.01);
}

TEST_F(SceneStack, ASlideBringsTheSceneInFromTheRightWithTouchesOffAndFinishesItsHooksAtTheEnd) {
    RefPtr<HookScene> a = scene("A"), b = scene("B");
    director->runWithScene(a);
    frames(1);
    hooks();

    director->pushScene(engine::TransitionMoveInR::create(0.5f, b));
    frames(1);
    // During a slide both scenes are running: A has begun to leave and B has entered, but A's exit
    // and B's enterDone are held back until the slide is over.
    EXPECT_EQ(hooks(), (Hooks{"A:exitStart", "B:enter"}));
    EXPECT_STREQ(director->getRunningScene()->typeName(), "TransitionMoveInR");
    EXPECT_FALSE(director->getTouchDispatcher().isDispatchEvents());
    frames(14);
    // The slide's 0.5 seconds are 30 frames. After 15 of them b has crossed half of the 1024
    // points and stands at 512.
    EXPECT_NEAR(b->getPositionX(), 512, 0.01);
    EXPECT_EQ(hooks(), Hooks{});

    frames(15);
    EXPECT_EQ(hooks(), (Hooks{"A:exit", "B:enterDone"}));
    EXPECT_EQ(director->getRunningScene(), b.get());
    EXPECT_EQ(director->getSceneCount(), 2u);
    EXPECT_EQ(b->getPosition(), engine::Point(0, 0));
    EXPECT_TRUE(director->getTouchDispatcher().isDispatchEvents());
    EXPECT_TRUE(a->isRunning() == false && b->isRunning());

    // The transition itself is gone; popping returns to the covered scene.
    EXPECT_EQ(HookScene::alive, 2);
    director->popScene();
    frames(1);
    EXPECT_EQ(hooks(), (Hooks{"B:exitStart", "B:exit", "A:enter", "A:enterDone"}));
}

TEST_F(SceneStack, ASlideThatReplacesReleasesTheSceneItCovered) {
    // The test keeps no pointer to A, so the director is its only owner and the final count of one
    // proves its release.
    director->runWithScene(scene("A"));
    RefPtr<HookScene> b = scene("B");
    frames(1);
    director->replaceScene(engine::TransitionMoveInR::create(0.5f, b));
    frames(31);
    EXPECT_EQ(hooks(), (Hooks{"A:enter", "A:enterDone", "A:exitStart", "B:enter", "A:exit", "B:enterDone"}));
    EXPECT_EQ(director->getRunningScene(), b.get());
    EXPECT_EQ(director->getSceneCount(), 1u);
    EXPECT_EQ(HookScene::alive, 1);
}

TEST_F(SceneStack, AReplaceDuringASlideLeavesBothSlidingScenesAndKeepsTheCoveredOne) {
    RefPtr<HookScene> a = scene("A"), c = scene("C");
    Node* moverA = addMover(a);
    director->runWithScene(a);
    frames(6);
    {
        // The inner block drops the test's pointer to B, leaving it to the transition alone.
        RefPtr<HookScene> b = scene("B");
        director->pushScene(engine::TransitionMoveInR::create(0.5f, b));
    }
    frames(10);
    hooks();

    director->replaceScene(c);
    frames(1);
    // Neither sliding scene gets exitStart here: A had it when the slide began, and B never
    // finished entering.
    EXPECT_EQ(hooks(), (Hooks{"B:exit", "A:exit", "C:enter", "C:enterDone"}));
    EXPECT_EQ(director->getRunningScene(), c.get());
    // C took the place of the slide, and A is still kept underneath.
    EXPECT_EQ(director->getSceneCount(), 2u);
    EXPECT_TRUE(director->getTouchDispatcher().isDispatchEvents());
    // The slid-in scene is gone with its transition; nothing of the slide happens later.
    EXPECT_EQ(HookScene::alive, 2);
    // Twice the length of the slide, so any leftover of it would have shown up in the journal.
    frames(60);
    EXPECT_EQ(hooks(), Hooks{});
    EXPECT_EQ(director->getRunningScene(), c.get());

    // The covered scene comes back as it was left.
    const float x = moverA->getPositionX();
    director->popScene();
    frames(1);
    EXPECT_EQ(hooks(), (Hooks{"C:exitStart", "C:exit", "A:enter", "A:enterDone"}));
    EXPECT_NEAR(moverA->getPositionX(), x + 1, 0.01);
}

TEST_F(SceneStack, ASlideStartedDuringAnotherFinishesTheOneUnderWayFirst) {
    struct Case {
        const char* name;
        bool push;
        size_t scenes;
        int alive;
        Hooks afterPop;
    };
    // Pushing leaves A, B and C on the stack and a pop returns to B. Replacing puts C in B's
    // place, which leaves two scenes, and a pop returns to A.
    const Case cases[] = {
        {"pushed", true, 3, 3, {"C:exitStart", "C:exit", "B:enter", "B:enterDone"}},
        {"replacing", false, 2, 2, {"C:exitStart", "C:exit", "A:enter", "A:enterDone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run in one test, so the scenes of the first must be gone before living ones
        // are counted in the second.
        director->reset();
        director->runWithScene(scene("A"));
        frames(1);
        director->pushScene(engine::TransitionMoveInR::create(0.5f, scene("B")));
        frames(10);
        hooks();

        RefPtr<HookScene> last = scene("C");
        RefPtr<Scene> slide = engine::TransitionMoveInR::create(0.5f, last);
        c.push ? director->pushScene(slide) : director->replaceScene(slide);
        // Leaves the director as the owner of the slide, so that the test's pointer cannot keep
        // anything alive in the counts below.
        slide.reset();
        frames(1);
        // One frame does both steps in order: the first slide is completed at once, although only
        // 10 of its 30 frames have run, and then the second begins with B as the leaving scene.
        EXPECT_EQ(hooks(), (Hooks{"A:exit", "B:enterDone", "B:exitStart", "C:enter"}));
        frames(30);
        EXPECT_EQ(hooks(), (Hooks{"B:exit", "C:enterDone"}));
        EXPECT_EQ(director->getRunningScene(), last.get());
        EXPECT_EQ(director->getSceneCount(), c.scenes);
        EXPECT_EQ(HookScene::alive, c.alive);

        director->popScene();
        frames(1);
        EXPECT_EQ(hooks(), c.afterPop);
    }
}

TEST_F(SceneStack, EndLeavesAndReleasesEveryScene) {
    {
        // These pointers go at the end of the block, so afterwards only the director can be
        // keeping the scenes alive.
        RefPtr<HookScene> a = scene("A"), b = scene("B"), c = scene("C");
        director->runWithScene(a);
        frames(1);
        director->pushScene(b);
        frames(1);
        director->pushScene(engine::TransitionMoveInR::create(0.5f, c));
        frames(5);
        hooks();
    }
    director->end();
    // No frame is needed. C was still sliding in and B had already begun to leave, so both get
    // only their exit; A was covered and not running, so it has no hook left to run.
    EXPECT_EQ(hooks(), (Hooks{"C:exit", "B:exit"}));
    EXPECT_TRUE(director->isEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getSceneCount(), 0u);
    EXPECT_EQ(HookScene::alive, 0);

    const unsigned framesSoFar = director->getTotalFrames();
    // Once ended, the director ignores requests to draw, and the frame count stands still.
    frames(3);
    EXPECT_EQ(director->getTotalFrames(), framesSoFar);
}

TEST_F(SceneStack, PoppingTheLastSceneEndsTheDirector) {
    director->runWithScene(scene("A"));
    frames(1);
    director->popScene();
    // Checked without a frame in between: with no scene to return to, the pop ends the director
    // immediately.
    EXPECT_TRUE(director->isEnded());
    EXPECT_EQ(HookScene::alive, 0);
}

TEST_F(SceneStack, ResetStartsFromNothing) {
    struct Claimer : engine::TouchDelegate {
        bool onTouchBegan(engine::Touch*) override { return true; }
    } claimer;
    int ticks = 0;
    const int target = 0;
    {
        RefPtr<HookScene> a = scene("A");
        director->runWithScene(a);
        addMover(a);
        director->pushScene(scene("B"));
        frames(3);
    }
    // Scheduled after the last frame before the reset, so it has not ticked yet. It would tick in
    // the two frames at the end if it survived, and it refers to locals of this test.
    director->getScheduler().schedule([&ticks](float) { ++ticks; }, &target, "tick", 0,
                                      engine::Scheduler::kRepeatForever, 0, false);
    director->getTouchDispatcher().addTargetedDelegate(&claimer, 0, true);
    // Stopping and pausing give the reset something to undo; the checks below expect a director
    // that animates and is not paused.
    director->stopAnimation();
    director->pause();

    director->reset();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getSceneCount(), 0u);
    EXPECT_EQ(director->getTotalFrames(), 0u);
    EXPECT_EQ(director->getElapsedTime(), 0);
    EXPECT_FALSE(director->isEnded());
    EXPECT_TRUE(director->isAnimating());
    EXPECT_FALSE(director->isPaused());
    EXPECT_FALSE(director->getTouchDispatcher().hasDelegate(&claimer));
    EXPECT_EQ(director->getTextureCache().size(), 0u);
    EXPECT_EQ(HookScene::alive, 0);

    RefPtr<HookScene> fresh = scene("F");
    director->runWithScene(fresh);
    frames(2);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(director->getRunningScene(), fresh.get());
    // Only the two frames since the reset count, not the three before it.
    EXPECT_EQ(director->getTotalFrames(), 2u);
}

} // namespace
