/*
 * Checks that a sequence plays its parts one after another on one continuous clock. Time beyond
 * the end of a part goes to the next part in the same step, and instant parts run in the step that
 * reaches them. Further tests let a callback remove the node or stop the sequence from within,
 * after which the later parts must not run. The rest cover exact arrival and a null part.
 */
#include "ActionTestSupport.h"
#include "actions/Actions.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

using SequenceTest = ActionTest;

TEST_F(SequenceTest, CallbackAfterAMoveRunsInTheStepThatEndsTheMove) {
    int calls = 0;
    run(Sequence::create(MoveBy::create(0.3f, {30, 0}), CallFunc::create([&] { ++calls; })));
    advance(0.25f);
    EXPECT_EQ(calls, 0);
    // 0.25 of 0.3 s gives 25 of the 30 points.
    EXPECT_FLOAT_EQ(node->getPositionX(), 25);
    advance(0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(running(), 0u);
}

TEST_F(SequenceTest, TheOvershootOfAFinishedPartMovesTheNextPartOnInTheSameStep) {
    run(Sequence::create(MoveBy::create(0.3f, {30, 0}), MoveBy::create(0.3f, {0, 30})));
    advance(0.25f, 2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    // Of the 0.5 s, 0.3 went to the first move and 0.2 to the second: 30 x 0.2 / 0.3 = 20.
    EXPECT_NEAR(node->getPositionY(), 20, 1e-4);
    advance(0.25f);
    EXPECT_EQ(node->getPosition(), Point(30, 30));
    EXPECT_EQ(running(), 0u);
}

TEST_F(SequenceTest, InstantPartsRunAtTheirMomentInOrderEvenSeveralInOneStep) {
    std::vector<std::string> journal;
    auto note = [&](std::string what) {
        // The text is copied into the callback because the parameter is gone by the time it runs;
        // the journal lives in the test body and is shared by reference.
        return CallFunc::create([&journal, what] { journal.push_back(what); });
    };
    run(Sequence::create(note("a"), DelayTime::create(0.1f), note("b"), note("c"), DelayTime::create(0.2f),
                         note("d")));
    advance(0.05f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    // The first delay ends here at 0.1 s, so both instant parts behind it run in this one step.
    advance(0.05f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
    advance(1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(running(), 0u);
}

TEST_F(SequenceTest, DurationsOfFrameStepsAddUpExactly) {
    // A splash-like delay: half a second of 1/60 s frames ends on the 30th frame, not the 31st.
    int calls = 0;
    // The callback stores this number, so calls ends up as the frame it ran on and not as a count.
    int frame = 0;
    run(Sequence::create(DelayTime::create(0.2f), DelayTime::create(0.3f),
                         CallFunc::create([&] { calls = frame; })));
    for (frame = 1; frame <= 40; ++frame) {
        advance(1.0f / 60);
    }
    EXPECT_EQ(calls, 30);
}

TEST_F(SequenceTest, CallbackThatRemovesItsNodeEndsTheSequenceSafely) {
    RefPtr<Node> parent = Node::create();
    Node* child = nullptr;
    {
        // Held by its parent alone, so that removing it destroys it in the middle of the sequence.
        RefPtr<Node> made = Node::create();
        // A plain pointer, since a RefPtr kept here would hold the node alive after its removal.
        child = made.get();
        parent->addChild(child);
    }
    int laterCalls = 0;
    // Goes straight to the manager because the target is this child and not the fixture's node.
    manager().addAction(Sequence::create(DelayTime::create(0.1f),
                                         CallFuncN::create([](Node* n) { n->removeFromParent(); }),
                                         CallFunc::create([&] { ++laterCalls; }), MoveBy::create(1, {5, 5})),
                        child, false);
    // The child is destroyed during the first of these steps, at 0.1 s, so its pointer must not be
    // used from here on.
    advance(0.2f, 3);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(laterCalls, 0);
}

TEST_F(SequenceTest, CallbackThatStopsItsOwnSequenceEndsIt) {
    int laterCalls = 0;
    // Both callbacks are due in the same step, so the stop has to take hold between two parts and
    // not just at the next step.
    run(Sequence::create(CallFunc::create([&] { node->stopAllActions(); }),
                         CallFunc::create([&] { ++laterCalls; })));
    advance(0.1f, 2);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(running(), 0u);
}

TEST_F(SequenceTest, MoveToArrivesExactlyAndAZeroDurationArrivesAtOnce) {
    node->setPosition(0.1f, 0.7f);
    // The callback in the middle sees the exact end of the first move before the second one
    // overwrites it.
    run(Sequence::create(MoveTo::create(0.3f, {0.3f, 1.9f}),
                         CallFunc::create([&] { EXPECT_EQ(node->getPosition(), Point(0.3f, 1.9f)); }),
                         MoveTo::create(0, {-4, 8})));
    advance(0.1f, 2);
    // Two thirds of the way from 0.1 to 0.3: 0.1 + 0.2 x 2 / 3.
    EXPECT_NEAR(node->getPositionX(), 0.2333333f, 1e-5);
    advance(0.1f);
    // The first move ends in this step, and the move of zero length behind it is completed in the
    // same step.
    EXPECT_EQ(node->getPosition(), Point(-4, 8));
}

TEST_F(SequenceTest, ANullPartGivesNoSequence) {
    // The whole creation fails and gives null; the sequence is not built from the remaining parts.
    EXPECT_FALSE(Sequence::create(DelayTime::create(1), nullptr));
}

} // namespace
