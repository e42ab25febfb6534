/*
 * Checks how snails fall and rest in a bottle, how a drifting node grows, falls and vanishes, and
 * where the bottle stands on screens of different shapes. The snail tests hang a bottle of their
 * own in the opened garden and either let frames run or call its update with chosen times. The
 * placement test plays the offered goals until the garden's own bottle has come to rest, then
 * compares boxes in world coordinates.
 */
#include "GardenSession.h"

#include "garden/DriftComp.h"
#include "garden/SnailLayer.h"
#include "scene/Sprite.h"
#include "support/CasePrinters.h"
#include "support/OpaqueOverlap.h"

#include <gtest/gtest.h>

using engine::Point;
using engine::Rect;

namespace {

using test_cases::PrintTo;

// The bottle on its own in the running scene, stepped frame by frame.
class SnailBottleTest : public GardenSession {
protected:
    void SetUp() override {
        openGarden();
        bottle = SnailLayer::create();
        ASSERT_NE(bottle, nullptr);
        garden()->addChild(bottle, 8);
    }
    // Tests the snails' positions, not their outlines, and counts the walls as inside. An empty
    // bottle passes too, so a caller must make sure there are snails.
    [[nodiscard]] bool allInside() const {
        const Rect box = bottle->getBottleBox();
        for (const engine::Sprite* snail : bottle->getSnails()) {
            const Point p = snail->getPosition();
            if (p.x < box.getMinX() || p.x > box.getMaxX() || p.y < box.getMinY() || p.y > box.getMaxY()) {
                return false;
            }
        }
        return true;
    }
    engine::RefPtr<SnailLayer> bottle;
};

TEST_F(SnailBottleTest, TwelveSnailsDroppedAtOnceAllComeToRestInsideTheBox) {
    const Rect drop = bottle->getConfilctRect();
    EXPECT_EQ(drop.size, engine::Size(120, 200)) << "whatever the bottle's size";
    for (int i = 0; i < 12; ++i) {
        // A rising diagonal inside the 120 by 200 drop area: snail 0 at its corner, snail 11 at
        // (110, 110) from it. These are world coordinates, so they are converted before addSnail
        // takes them.
        const Point world =
            drop.origin + Point(10.0f * static_cast<float>(i % 12), 10.0f * static_cast<float>(i));
        bottle->addSnail(bottle->convertToNodeSpace(world), i % 2 == 1);
    }
    driver().wait(4.0);
    ASSERT_EQ(bottle->getSnails().size(), 12u);
    EXPECT_TRUE(allInside());
    const Rect box = bottle->getBottleBox();
    for (const engine::Sprite* snail : bottle->getSnails()) {
        EXPECT_LT(snail->getPosition().y, box.getMinY() + 6 * SnailLayer::kSnailSide)
            << "fallen to the bottom";
    }
}

TEST_F(SnailBottleTest, AZeroFrameMovesNothingAndALongStallLetsNoSnailThroughTheWalls) {
    const Rect box = bottle->getBottleBox();
    bottle->addSnail(box.origin + Point(box.size.width / 2, box.size.height - 20), false);
    const Point before = bottle->getSnails()[0]->getPosition();
    // The update is called by hand to choose the time step: first 0, then five steps of 3 seconds,
    // each far longer than a frame.
    bottle->update(0);
    EXPECT_EQ(bottle->getSnails()[0]->getPosition(), before);
    for (int i = 0; i < 5; ++i) {
        bottle->update(3.0f);
    }
    EXPECT_TRUE(allInside());
}

TEST_F(SnailBottleTest, ADriftingNodeGrowsOnceFallsFasterAndShrinksAwayBelowTheMiddle) {
    // The references held here let the cloud's parent and the component's state be read after the
    // cloud has left the garden.
    engine::RefPtr<engine::Sprite> cloud = engine::Sprite::create("planting/cloud.png");
    const Point centre = namespaceQV::QVVisibleRect::getCenterOfScene();
    cloud->setPosition(centre + Point(0, 200));
    garden()->addChild(cloud, 6);
    engine::RefPtr<CloudComp> drift(new CloudComp());
    ASSERT_TRUE(cloud->addComponent(drift));
    EXPECT_GE(drift->getHorizontalSpeed(), -200);
    EXPECT_LE(drift->getHorizontalSpeed(), 160);
    driver().runFrames(2);
    // Growing again on the second frame would give 1.04 times 1.04, or 1.0816, well outside the
    // tolerance.
    EXPECT_NEAR(cloud->getScale(), 1.04f, 1e-4) << "grown once and kept";
    const float firstFall = drift->getFallSpeed();
    driver().runFrames(2);
    EXPECT_GT(drift->getFallSpeed(), firstFall);
    driver().wait(5.0);
    EXPECT_TRUE(drift->isVanishing());
    EXPECT_EQ(cloud->getParent(), nullptr) << "shrunk to nothing and gone";
}

struct Shape {
    const char* name;
    engine::Size screen;
};

class BottlePlace : public GardenSession, public ::testing::WithParamInterface<Shape> {
public:
    BottlePlace() : GardenSession(GetParam().screen) {}
};

// Wherever the screen's shape puts the beds, the bottle stands whole on the screen, hides no bed, plant or
// snail place, and its mouth is within reach.
TEST_P(BottlePlace, HidesNothingTheChildMustReach) {
    openGarden();
    ASSERT_TRUE(playGoalsUntil([] {
        // The layer may still be null while the goals are played, so that is tested first. Waiting
        // for its actions to end measures the bottle where it stays, not on its way there.
        return garden()->getSnailLayer() && garden()->getSnailLayer()->numberOfRunningActions() == 0;
    }));
    const Rect visible(namespaceQV::QVVisibleRect::getOriginalPoint(),
                       namespaceQV::QVVisibleRect::getGlvisibleSize());
    const engine::Node* front = garden()->getChildByTag(PlantingLayer::kBottleTag);
    ASSERT_NE(front, nullptr);
    const Rect bottle = front->worldBoundingBox();
    EXPECT_TRUE(bottle.getMinX() >= visible.getMinX() && bottle.getMaxX() <= visible.getMaxX() &&
                bottle.getMinY() >= visible.getMinY() && bottle.getMaxY() <= visible.getMaxY())
        << "the bottle shows whole";
    for (int k = 0; k < PlantingLayer::kBeds; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(opaquePointsInside(*bed(k)->getPlant(), bottle), 0) << "the bottle hides a plant";
        // Where the snails come: up to 110 points either side of the bed, a little above it.
        const engine::Point p = bed(k)->getPosition();
        // The 180 to either side is the 110 of the snails' places plus 70 to spare: a bed at (400,
        // 200) keeps x from 220 to 580 and y from 140 to 300 free.
        EXPECT_FALSE(bottle.intersectsRect(Rect(p.x - 180, p.y - 60, 360, 160)));
    }
    const Rect drop = garden()->getSnailLayer()->getConfilctRect();
    const engine::Size snail = engine::Sprite::create("planting/snail.png")->getContentSize();
    // A held snail is taken as centred in the drop area, so half its height above that middle must
    // stay below the top edge.
    EXPECT_LT(drop.getMidY() + snail.height / 2, visible.getMaxY())
        << "a snail held in the mouth shows whole";
}

INSTANTIATE_TEST_SUITE_P(Shapes, BottlePlace,
                         ::testing::Values(Shape{"FourByThree", {320, 240}},
                                           Shape{"SixteenByNine", {320, 180}},
                                           Shape{"TwentyByNine", {480, 216}}, Shape{"FiveByFour", {320, 256}},
                                           Shape{"FiveByThree", {400, 240}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
