#include "scene/LayerColor.h"
#include "support/SoftwareScene.h"
#include "support/SoftwareScreen.h"

#include <gtest/gtest.h>

using engine::Color4;
using engine::LayerColor;
using engine::Point;
using engine::RefPtr;

namespace {

constexpr Color4 kGround{100, 100, 100, 255};

// A 64 x 64 scene on a grey ground, drawn by the software renderer, one pixel per point.
class SolidDrawing : public SoftwareScene {
protected:
    SolidDrawing() : SoftwareScene(64, 64) {}
    void SetUp() override {
        SoftwareScene::SetUp();
        RefPtr<LayerColor> ground = LayerColor::create(kGround);
        // The low z keeps the ground beneath layers that are added later without a z of their own.
        scene->addChild(ground, -10);
    }
    // The caller shares the object with the scene, so blend mode, opacity or rotation can still be
    // changed before the frame is drawn.
    RefPtr<LayerColor> layer(Color4 colour, float width, float height, Point at) {
        RefPtr<LayerColor> made = LayerColor::create(colour, width, height);
        made->setPosition(at);
        scene->addChild(made);
        return made;
    }
    // The colour at a scene point (y up), within a unit of rounding.
    void expectShown(Point p, Color4 expected) const {
        // Alpha is not compared; only the mixed colour matters.
        const Color4 shown = shownAt(p);
        EXPECT_NEAR(shown.r, expected.r, 1) << "at " << p.x << "," << p.y;
        EXPECT_NEAR(shown.g, expected.g, 1) << "at " << p.x << "," << p.y;
        EXPECT_NEAR(shown.b, expected.b, 1) << "at " << p.x << "," << p.y;
    }
};

// The box spans x 8 to 28 and y 4 to 14, so the last filled pixels are 27 and 13, while 28 and 14
// already show the ground.
TEST_F(SolidDrawing, AnOpaqueLayerFillsExactlyItsBox) {
    layer({255, 0, 0, 255}, 20, 10, {8, 4});
    frame();
    expectShown({8, 4}, {255, 0, 0, 255});
    expectShown({27, 13}, {255, 0, 0, 255});
    expectShown({7, 8}, kGround);
    expectShown({28, 8}, kGround);
    expectShown({16, 3}, kGround);
    expectShown({16, 14}, kGround);
}

TEST_F(SolidDrawing, ATranslucentOrAdditiveLayerMixesWithWhatIsUnder) {
    layer({0, 0, 255, 128}, 10, 10, {0, 0});
    RefPtr<LayerColor> glow = layer({50, 0, 0, 255}, 10, 10, {20, 0});
    glow->setBlendMode(engine::BlendMode::Additive);
    RefPtr<LayerColor> faded = layer({255, 255, 255, 255}, 10, 10, {40, 0});
    faded->setOpacity(0);
    frame();
    // Alpha 128 of 255 lets about half of the ground through: 100 * 0.498 = 50 for red and green,
    // and 128 + 50 for blue, within the unit of tolerance.
    expectShown({5, 5}, {50, 50, 177, 255});
    // Additive mixing keeps the whole ground and adds to it: 100 + 50 = 150 in red.
    expectShown({25, 5}, {150, 100, 100, 255});
    expectShown({45, 5}, kGround);
}

TEST_F(SolidDrawing, AQuarterTurnedLayerFillsItsTurnedBox) {
    RefPtr<LayerColor> turned = layer({0, 255, 0, 255}, 20, 10, {10, 40});
    turned->setRotation(90);
    frame();
    // A layer turns about its centre (20, 45): now 10 wide and 20 high around it.
    expectShown({15, 35}, {0, 255, 0, 255});
    expectShown({24, 54}, {0, 255, 0, 255});
    // This point and the next lie inside the box as it was before the turn, so they catch a layer
    // that was drawn unturned.
    expectShown({26, 45}, kGround);
    expectShown({14, 45}, kGround);
    expectShown({20, 56}, kGround);
    expectShown({20, 34}, kGround);
}

// A frame of 500 x 500 pixels kept on a 450 x 500 output: scaled by 0.9 between bars above and below. A
// translucent layer over all of it dims every row alike, with no seam where its fill is split.
TEST(ScaledFrame, ATranslucentLayerDimsEveryRowAlike) {
    SoftwareScreen screen(450, 500);
    screen.renderer().keepFrameSize(500, 500);
    RefPtr<LayerColor> dim = LayerColor::create({0, 0, 0, 210}, 500, 500);
    screen.draw(*dim, {255, 255, 255, 255});
    const Color4 middle = screen.colourAt({225, 250});
    EXPECT_LT(middle.r, 60);
    for (int y = 26; y < 474; ++y) {
        const Color4 shown = screen.colourAt({225, static_cast<float>(y)});
        ASSERT_EQ(shown.r, middle.r) << "row " << y;
    }
    EXPECT_EQ(screen.colourAt({225, 5}).r, 255) << "the bar below is not dimmed";
}

} // namespace
