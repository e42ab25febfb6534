/*
 * Checks the geometry of nodes: how anchor, scale and clockwise rotation place a content box in
 * its parent, and how points convert between a node and the world. A table covers single nodes,
 * and a fixture with a turned, doubled parent covers chains. The chain tests also change a node
 * after its world box was asked for, so that an outdated transform would be noticed.
 */
#include "scene/Node.h"

#include <gtest/gtest.h>

using engine::Node;
using engine::Point;
using engine::Rect;
using engine::RefPtr;
using engine::Size;

namespace {

void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}

void expectPoint(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

// `box` is the upright rectangle around the placed content; it cannot tell some turns and mirrors
// apart, which is why one corner is followed as well.
struct PlacementCase {
    const char* name;
    Point anchor;
    bool ignoreAnchor;
    Point position;
    float scaleX, scaleY;
    float rotation;
    Rect box;
    // Where the content box's bottom-right corner lands in the parent.
    Point bottomRight;
};

TEST(NodeTransform, PlacesTheContentBoxByAnchorScaleAndClockwiseRotation) {
    // A clockwise quarter turn maps (x, y) to (y, -x), so the corner (100, 0) goes to (0, -100).
    // With an ignored anchor the position names the unturned corner: the box at (100, 100) has its
    // centre at (150, 125), and turned about it becomes 50 x 100 from (125, 75). Scaling by 2 and
    // 0.5 about (100, 100) gives 200 x 25 from (0, 87.5).
    const PlacementCase cases[] = {
        {"bottom-left anchor", {0, 0}, false, {10, 20}, 1, 1, 0, {10, 20, 100, 50}, {110, 20}},
        {"centred anchor", {0.5f, 0.5f}, false, {100, 100}, 1, 1, 0, {50, 75, 100, 50}, {150, 75}},
        {"ignored anchor names the corner",
         {0.5f, 0.5f},
         true,
         {100, 100},
         1,
         1,
         0,
         {100, 100, 100, 50},
         {200, 100}},
        {"scale x and y about the anchor",
         {0.5f, 0.5f},
         false,
         {100, 100},
         2,
         0.5f,
         0,
         {0, 87.5f, 200, 25},
         {200, 87.5f}},
        {"a quarter turn clockwise sends right to down",
         {0, 0},
         false,
         {0, 0},
         1,
         1,
         90,
         {0, -100, 50, 100},
         {0, -100}},
        {"turns about the anchor", {0.5f, 0.5f}, false, {100, 100}, 1, 1, 90, {75, 50, 50, 100}, {75, 50}},
        {"ignored anchor still centres the turn",
         {0.5f, 0.5f},
         true,
         {100, 100},
         1,
         1,
         90,
         {125, 75, 50, 100},
         {125, 75}},
        {"a negative scale mirrors", {0, 0}, false, {0, 0}, -1, 1, 0, {-100, 0, 100, 50}, {-100, 0}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> node = Node::create();
        node->setContentSize({100, 50});
        node->setAnchorPoint(c.anchor);
        node->ignoreAnchorPointForPosition(c.ignoreAnchor);
        node->setPosition(c.position);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        expectRect(node->boundingBox(), c.box);
        // Without a parent, the node's world is its parent space, so both boxes must agree.
        expectRect(node->worldBoundingBox(), c.box);
        expectPoint(node->convertToWorldSpace({100, 0}), c.bottomRight);
    }
}

// A turned and scaled parent with a child in it: every conversion has to walk the whole chain.
class NodeChain : public ::testing::Test {
protected:
    void SetUp() override {
        // The anchor is left at its default. The expected numbers rely on the parent turning and
        // scaling about its bottom-left corner, so its size plays no part in them.
        parent->setContentSize({200, 200});
        parent->setPosition(100, 0);
        parent->setRotation(90);
        parent->setScale(2);
        child->setContentSize({20, 10});
        child->setAnchorPoint({0.5f, 0.5f});
        child->setPosition(10, 0);
        parent->addChild(child);
    }
    RefPtr<Node> parent = Node::create();
    RefPtr<Node> child = Node::create();
};

TEST_F(NodeChain, ConvertsBetweenNodeAndWorldThroughEveryAncestor) {
    // The child's anchor sits at (10, 0) in the parent: doubled, turned clockwise, then moved.
    expectPoint(child->convertToWorldSpaceAR({0, 0}), {100, -20});
    // (10, 5) is the middle of the 20 x 10 child and thus its anchor, so the plain and the AR
    // conversions meet in one world point.
    expectPoint(child->convertToWorldSpace({10, 5}), {100, -20});
    expectPoint(child->convertToNodeSpace({100, -20}), {10, 5});
    expectPoint(child->convertToNodeSpaceAR({100, -20}), {0, 0});

    // Off the centre and with unequal coordinates, so swapped axes or a lost sign would not cancel
    // out.
    const Point local(3, 7);
    expectPoint(child->convertToNodeSpace(child->convertToWorldSpace(local)), local);
    // The child's 20 x 10 box, doubled and turned a quarter: 20 wide, 40 high around (100, -20).
    expectRect(child->worldBoundingBox(), {90, -40, 20, 40});
    // The child's own box ignores the parent's turn and scale: 10 - 10 = 0 and 0 - 5 = -5.
    expectRect(child->boundingBox(), {0, -5, 20, 10});
}

// Asking for the world box first gives the node a chance to keep its transform; the change that
// follows must then make it work the transform out again.
TEST_F(NodeChain, FollowsChangesToAnyNodeOfTheChain) {
    (void)child->worldBoundingBox();
    parent->setPosition(0, 0);
    expectPoint(child->convertToWorldSpaceAR({0, 0}), {0, -20});

    (void)child->worldBoundingBox();
    parent->setRotation(0);
    expectPoint(child->convertToWorldSpaceAR({0, 0}), {20, 0});

    // The anchor in points follows the content size.
    child->setContentSize({40, 10});
    // Half of the new width is 20, so the left edge moves to 10 - 20 = -10 while the position
    // stays.
    expectRect(child->boundingBox(), {-10, -5, 40, 10});
}

} // namespace
