/*
 * Checks the node tree while it is drawn, run and taken apart: draw order, visibility, cascading
 * opacity and colour, and what becomes of actions and schedules when a node leaves or enters the
 * running scene. Draw order is read from a journal that the nodes write themselves; the lifetime
 * tests step frames and compare positions and tick counts. The last tests let a node or layer
 * remove itself from its own callback while the scene holds the only lasting reference.
 */
#include "actions/Actions.h"
#include "scene/Layer.h"
#include "support/RunningScene.h"
#include "support/SoftwareScreen.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Node;
using engine::Point;
using engine::RefPtr;

namespace {

// Notes its tag when drawn.
class DrawRecorder : public Node {
public:
    // Only a reference is kept, so the journal must outlive the node.
    explicit DrawRecorder(std::vector<int>& journal) : journal_(journal) {}
    void draw(engine::Renderer&, const engine::AffineTransform&) override { journal_.push_back(getTag()); }

private:
    std::vector<int>& journal_;
};

// A parent with children drawn through the software renderer, so the draw order can be read back.
class DrawOrder : public ::testing::Test {
protected:
    void SetUp() override { parent_->setTag(0); }
    // The plain pointer stays valid because the parent holds the child after the local reference
    // is gone.
    Node* add(int tag, int z) {
        RefPtr<Node> child(new DrawRecorder(journal_));
        parent_->addChild(child, z, tag);
        return child;
    }
    std::vector<int> drawn() {
        // Cleared first, so the result is the order of a single pass.
        journal_.clear();
        screen_.draw(*parent_);
        return journal_;
    }
    std::vector<int> childTags() const {
        std::vector<int> tags;
        for (const auto& child : parent_->getChildren()) {
            tags.push_back(child->getTag());
        }
        return tags;
    }

    // Declared before parent_, whose initialiser hands a reference to it to the recorder.
    std::vector<int> journal_;
    RefPtr<Node> parent_{new DrawRecorder(journal_)};

private:
    SoftwareScreen screen_{8, 8};
};

TEST_F(DrawOrder, DrawsByZThenArrivalWithTheParentBeforeItsNonNegativeChildren) {
    // Tags 1 to 5 arrive in that order with z 0, -1, 0, 1, 0. Tag 2 is below zero and comes before
    // the parent, tag 0; then 1, 3 and 5 share z 0 by arrival, and 4 is on top.
    Node* a = add(1, 0);
    add(2, -1);
    Node* c = add(3, 0);
    add(4, 1);
    add(5, 0);
    EXPECT_EQ(drawn(), (std::vector<int>{2, 0, 1, 3, 5, 4}));
    EXPECT_EQ(childTags(), (std::vector<int>{2, 1, 3, 5, 4}));

    // A reordered child arrives anew among its equals; the others keep their order.
    a->setZOrder(0);
    EXPECT_EQ(drawn(), (std::vector<int>{2, 0, 3, 5, 1, 4}));
    // Now at z -1 together with tag 2, tag 3 is the later arrival there, so it is drawn second and
    // still before the parent.
    c->setZOrder(-1);
    EXPECT_EQ(drawn(), (std::vector<int>{2, 3, 0, 5, 1, 4}));
    parent_->reorderChild(a, 2);
    EXPECT_EQ(drawn(), (std::vector<int>{2, 3, 0, 5, 4, 1}));
}

// The grandchild, tag 7, is itself visible and still must not be drawn.
TEST_F(DrawOrder, AnInvisibleNodeHidesItsSubtree) {
    Node* a = add(1, 0);
    RefPtr<Node> grandchild(new DrawRecorder(journal_));
    a->addChild(grandchild, 0, 7);
    add(2, 0);
    a->setVisible(false);
    EXPECT_EQ(drawn(), (std::vector<int>{0, 2}));
}

// A node that moves and ticks, to see whether its actions and schedules run.
class NodeLife : public RunningScene {
protected:
    // The move covers 60 points in one second, which the tests count as one point per frame, and
    // the schedule ticks once per frame. Position and ticks therefore both tell how many frames
    // the node took part in.
    RefPtr<Node> busyNode() {
        RefPtr<Node> node = Node::create();
        node->runAction(engine::MoveBy::create(1, {60, 0}));
        node->schedule("tick", [this](float) { ++ticks; });
        return node;
    }
    int ticks = 0;
};

TEST_F(NodeLife, RemovalWithCleanupStopsActionsAndSchedulesForGood) {
    RefPtr<Node> node = busyNode();
    scene_->addChild(node);
    frames(10);
    node->removeFromParent(true);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("tick"));

    const float x = node->getPositionX();
    const int ticksBefore = ticks;
    // Coming back into the scene must not revive anything: what was cleaned up is gone, not
    // paused.
    scene_->addChild(node);
    frames(10);
    EXPECT_FLOAT_EQ(node->getPositionX(), x);
    EXPECT_EQ(ticks, ticksBefore);
}

TEST_F(NodeLife, RemovalWithoutCleanupPausesUntilTheNodeIsBackInTheRunningScene) {
    RefPtr<Node> node = busyNode();
    RefPtr<Node> elsewhere = Node::create();
    scene_->addChild(node);
    frames(15);
    const float x = node->getPositionX();
    const int ticksBefore = ticks;
    EXPECT_NEAR(x, 15, 0.01);

    // Held outside any scene: frozen.
    node->removeFromParent(false);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_TRUE(node->isScheduled("tick"));
    // Having a parent is not enough to run: this one is outside the scene too, so the node stays
    // frozen.
    elsewhere->addChild(node);
    frames(15);
    EXPECT_FLOAT_EQ(node->getPositionX(), x);
    EXPECT_EQ(ticks, ticksBefore);

    // Moved into the running scene along with its new parent: on from where it stopped.
    scene_->addChild(elsewhere);
    frames(15);
    // 15 points from before the pause plus 15 new ones: the frames spent outside are not made up
    // for.
    EXPECT_NEAR(node->getPositionX(), 30, 0.01);
    EXPECT_EQ(ticks, ticksBefore + 15);
}

TEST_F(NodeLife, ANodeOutsideTheRunningSceneWaitsForItsEnter) {
    RefPtr<Node> node = busyNode();
    int updates = 0;
    struct Updating : Node {
        int* count;
        void update(float) override { ++*count; }
    };
    RefPtr<Updating> updating(new Updating());
    // The counter is a bare pointer without an initial value, so it has to be set before an update
    // can run.
    updating->count = &updates;
    updating->scheduleUpdate();
    // These 20 frames must leave no trace: after entering, 30 frames give exactly 30 ticks and 30
    // updates, not 50.
    frames(20);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(node->isRunning());

    scene_->addChild(node);
    scene_->addChild(updating);
    EXPECT_TRUE(node->isRunning());
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 0.01);
    EXPECT_EQ(ticks, 30);
    EXPECT_EQ(updates, 30);
}

struct CascadeCase {
    const char* name;
    bool parentCascades;
    bool childCascades;
    uint8_t childOpacity, grandchildOpacity;
    engine::Color3 childColour, grandchildColour;
};

TEST(NodeAppearance, OpacityAndColourCascadeOnlyFromNodesThatPassThemOn) {
    // Passing on multiplies by value / 255 at each level: opacity 128 * 128 / 255 = 64, and red
    // 128 * 128 / 255 = 64. In the middle row the child is dimmed by its parent but passes nothing
    // on, so the grandchild shows its own values.
    const CascadeCase cases[] = {
        {"nothing passed on", false, false, 255, 128, {128, 255, 255}, {128, 255, 255}},
        {"the parent passes to its child only", true, false, 128, 128, {128, 128, 0}, {128, 255, 255}},
        {"through every level", true, true, 128, 64, {128, 128, 0}, {64, 128, 0}},
    };
    for (const CascadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> parent = Node::create(), child = Node::create(), grandchild = Node::create();
        parent->addChild(child);
        child->addChild(grandchild);
        parent->setOpacity(128);
        parent->setColor({255, 128, 0});
        child->setColor({128, 255, 255});
        grandchild->setOpacity(128);
        grandchild->setColor({128, 255, 255});
        // Switched on after the values were set, so the displayed ones have to be worked out again
        // at this point.
        parent->setCascadeOpacityEnabled(c.parentCascades);
        parent->setCascadeColorEnabled(c.parentCascades);
        child->setCascadeOpacityEnabled(c.childCascades);
        child->setCascadeColorEnabled(c.childCascades);
        EXPECT_EQ(child->getDisplayedOpacity(), c.childOpacity);
        EXPECT_EQ(grandchild->getDisplayedOpacity(), c.grandchildOpacity);
        EXPECT_EQ(child->getDisplayedColor(), c.childColour);
        EXPECT_EQ(grandchild->getDisplayedColor(), c.grandchildColour);
    }
}

// A node whose own action removes it while nobody else holds it: the step must not touch it afterwards.
TEST_F(NodeLife, ANodeMayRemoveItselfFromItsOwnActionCallback) {
    for (const bool cleanup : {true, false}) {
        SCOPED_TRACE(cleanup ? "with cleanup" : "without cleanup");
        RefPtr<Node> sibling = Node::create();
        // A plain pointer on purpose: once `made` leaves its scope the scene is the only owner,
        // and a RefPtr here or in the callback would keep the node alive and hide a use after
        // removal.
        Node* node = nullptr;
        {
            RefPtr<Node> made = Node::create();
            node = made;
            scene_->addChild(made);
        }
        scene_->addChild(sibling);
        node->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.1f),
            engine::CallFunc::create([node, cleanup] { node->removeFromParent(cleanup); }),
            engine::MoveBy::create(1, {100, 0})));
        // Its action is stepped in the same frames, so 30 points after 30 frames show that the
        // removal did not make the others miss a step.
        sibling->runAction(engine::MoveBy::create(1, {60, 0}));
        frames(30);
        EXPECT_EQ(scene_->getChildrenCount(), 1u);
        EXPECT_NEAR(sibling->getPositionX(), 30, 0.01);
        // Empties the scene, so the count of 1 holds in the second round too.
        sibling->removeFromParent();
    }
}

// Removes itself from the scene when its touch begins or ends, and counts what it still hears.
class SelfRemovingLayer : public engine::Layer {
public:
    enum class When { Began, Ended };
    SelfRemovingLayer(When when, int& calls) : when_(when), calls_(calls) {}
    bool onTouchBegan(engine::Touch*) override {
        // Counted before the removal, because that may drop the last reference to this layer; no
        // member is touched afterwards.
        ++calls_;
        if (when_ == When::Began) {
            removeFromParent();
        }
        // The touch is claimed even by a layer that has just left, which is the case where a later
        // move or end could still be sent to it.
        return true;
    }
    void onTouchMoved(engine::Touch*) override { ++calls_; }
    void onTouchEnded(engine::Touch*) override {
        ++calls_;
        if (when_ == When::Ended) {
            removeFromParent();
        }
    }

private:
    When when_;
    int& calls_;
};

TEST_F(NodeLife, ALayerMayRemoveItselfFromItsOwnTouchHandler) {
    struct Case {
        const char* name;
        SelfRemovingLayer::When when;
        int calls;
    };
    // Removed on began, the layer hears that one call and neither the move nor the end. Removed on
    // ended, it hears all three.
    for (const Case& c : {Case{"on began", SelfRemovingLayer::When::Began, 1},
                          Case{"on ended", SelfRemovingLayer::When::Ended, 3}}) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        {
            // The inner scope gives up this reference before the touch starts, which leaves the
            // layer to the scene.
            RefPtr<SelfRemovingLayer> layer(new SelfRemovingLayer(c.when, calls));
            layer->init();
            layer->setTouchEnabled(true);
            scene_->addChild(layer);
        }
        auto touch = down({10, 10});
        move(touch, {20, 20});
        up(touch);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(scene_->getChildrenCount(), 0u);
        // The next touch finds nobody.
        tap({10, 10});
        EXPECT_EQ(calls, c.calls);
    }
}

} // namespace
