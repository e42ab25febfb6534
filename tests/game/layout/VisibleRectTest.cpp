/*
 * Checks how QVVisibleRect fits a 1024 x 768 design area to a device frame and converts design
 * points into the enlarged space that results. fitScreen feeds one frame size to both the view and
 * the layout, whose state outlives a test, so a test that depends on the screen calls it before
 * reading anything back. One group of tests runs a table of screens through rules that hold on
 * each; the others pin exact numbers on a 4:3 and a 16:9 frame. The last two need no screen, as
 * they work on rectangles and a node alone.
 */
#include "Director.h"
#include "platform/View.h"
#include "scene/Node.h"
#include "support/CasePrinters.h"
#include "utils/QVVisibleRect.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::Point;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using namespaceQV::QVVisibleRect;

namespace {

using test_cases::PrintTo;

// Covers the rounding of the expected values to two decimals, such as 1365.33 for 1365.3333.
constexpr float kTolerance = 0.01f;

// The launch's order: the view learns the frame, the layout is fitted, the view takes the real design size.
void fitScreen(Size frame) {
    engine::View& view = engine::Director::getInstance()->getView();
    view.setFrameSize(frame);
    // Reads the frame size back from the view, and getRealDesignSize below returns what this call
    // works out. In another order the view would get the design size of the screen fitted before.
    QVVisibleRect::setupVisibleRect(view.getFrameSize(), {1024, 768});
    view.setDesignResolutionSize(QVVisibleRect::getRealDesignSize());
}

void expectPoint(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

void expectSize(Size actual, Size expected) {
    EXPECT_NEAR(actual.width, expected.width, kTolerance);
    EXPECT_NEAR(actual.height, expected.height, kTolerance);
}

struct ScreenRow {
    const char* name;
    Size frame;
    // The wider of the frame's and the design's aspects divided by the narrower, so never below 1:
    // 1.7778 / 1.3333 = 1.3333 at 16:9, and 1.3333 / 1.25 = 1.0667 at 5:4.
    float scale;
    // The design size times scale on both axes, so it stays 4:3 whatever the frame.
    Size realSize;
    // Half of what realSize has over the design size, since the design area sits in the middle:
    // (1365.33 - 1024) / 2 = 170.67 at 16:9.
    Point offset;
    // Zero along the axis that the screen shows in full. At 16:9 that is the width, which leaves y
    // at 128; at 5:4 it is the height, which leaves x at 34.13.
    Point visibleOrigin;
    // The largest part of realSize with the frame's aspect: 1365.33 x 1080 / 1920 = 768 at 16:9.
    Size visibleSize;
};

// 5:4 is the one row narrower than the design, so it alone covers the case where the spare room
// lies above and below.
const ScreenRow kRows[] = {
    {"4:3", {2048, 1536}, 1.0f, {1024, 768}, {0, 0}, {0, 0}, {1024, 768}},
    {"16:9", {1920, 1080}, 1.3333f, {1365.33f, 1024}, {170.67f, 128}, {0, 128}, {1365.33f, 768}},
    {"16:10", {1280, 800}, 1.2f, {1228.8f, 921.6f}, {102.4f, 76.8f}, {0, 76.8f}, {1228.8f, 768}},
    {"5:3", {800, 480}, 1.25f, {1280, 960}, {128, 96}, {0, 96}, {1280, 768}},
    {"5:4", {1280, 1024}, 1.0667f, {1092.27f, 819.2f}, {34.13f, 25.6f}, {34.13f, 0}, {1024, 819.2f}},
    {"20:9", {2400, 1080}, 1.6667f, {1706.67f, 1280}, {341.33f, 256}, {0, 256}, {1706.67f, 768}},
};

class EveryScreen : public ::testing::TestWithParam<ScreenRow> {
protected:
    void SetUp() override { fitScreen(GetParam().frame); }
};

TEST_P(EveryScreen, FitsTheDesignAreaIntoTheRealDesignSpaceAndTheVisibleArea) {
    const ScreenRow& row = GetParam();
    // The scales are written to four decimals, which allows a tighter limit than kTolerance.
    EXPECT_NEAR(QVVisibleRect::getRealDesignScale(), row.scale, 1e-4);
    expectSize(QVVisibleRect::getRealDesignSize(), row.realSize);
    expectSize(QVVisibleRect::getFrameSize(), row.frame);
    EXPECT_EQ(QVVisibleRect::getDesignSize(), Size(1024, 768));
    // The design area's origin: where the design point (0, 0) lands.
    expectPoint(QVVisibleRect::getPosition(0, 0, false, false, false), row.offset);
    expectPoint(QVVisibleRect::getOriginalPoint(), row.visibleOrigin);
    expectSize(QVVisibleRect::getGlvisibleSize(), row.visibleSize);
}

TEST_P(EveryScreen, TheVisibleAreaAlwaysHoldsTheWholeDesignArea) {
    const Point origin = QVVisibleRect::getOriginalPoint();
    const Point designOrigin = QVVisibleRect::getPosition(0, 0, false, false, false);
    const Point designTop = QVVisibleRect::getPosition(1024, 768, false, false, false);
    const Point rightUp = QVVisibleRect::getPointOfSceneRightUp();
    // The visible and design areas share two opposite sides on each of these screens (at 16:9 both
    // run from y 128 to 896), so rounding alone could break a comparison without the tolerance.
    EXPECT_LE(origin.x, designOrigin.x + kTolerance);
    EXPECT_LE(origin.y, designOrigin.y + kTolerance);
    EXPECT_GE(rightUp.x, designTop.x - kTolerance);
    EXPECT_GE(rightUp.y, designTop.y - kTolerance);
    // And it is cut to the screen's own aspect.
    const Size visible = QVVisibleRect::getGlvisibleSize();
    EXPECT_NEAR(visible.width / visible.height, GetParam().frame.width / GetParam().frame.height, 1e-4);
}

TEST_P(EveryScreen, TheDesignCentreIsTheCentreOfTheSceneAndOfTheVisibleArea) {
    RefPtr<engine::Node> node = engine::Node::create();
    // Without edge flags the offset is added once on each axis: 512 + 170.67 = 682.67, half of
    // 1365.33.
    QVVisibleRect::setPosition(node, 512, 384, false, false, false, false);
    const Size real = QVVisibleRect::getRealDesignSize();
    expectPoint(node->getPosition(), {real.width / 2, real.height / 2});
    expectPoint(QVVisibleRect::getCenterOfScene(), node->getPosition());
    EXPECT_EQ(QVVisibleRect::getDesignCeneter(), Point(512, 384));
}

TEST_P(EveryScreen, ACoverScaledPictureReachesHalfAPixelPastTheScreenAlongItsFittedSide) {
    RefPtr<engine::Node> picture = engine::Node::create();
    picture->setContentSize({1024, 768});
    picture->setAnchorPoint({0.5f, 0.5f});
    QVVisibleRect::setPosition(picture, 512, 384, false, false, false, false);
    picture->setScale(QVVisibleRect::getCoverScale());
    // The margin is half a device pixel, so it has to be measured in pixels; its size in design
    // points differs from screen to screen.
    const engine::AffineTransform toPixels = engine::Director::getInstance()->getView().pointsToPixels();
    const Rect inPixels = toPixels.applyToRect(picture->worldBoundingBox());
    const Size frame = GetParam().frame;
    // A quarter of a pixel past both ends of the side it fits exactly, more along the other.
    EXPECT_LE(inPixels.getMinX(), -0.2);
    EXPECT_LE(inPixels.getMinY(), -0.2);
    EXPECT_GE(inPixels.getMaxX(), frame.width + 0.2);
    EXPECT_GE(inPixels.getMaxY(), frame.height + 0.2);
    // Cutting the fractions off the size still gives the whole side, and no more than that.
    const float fitted = std::min(inPixels.size.width - frame.width, inPixels.size.height - frame.height);
    EXPECT_GE(fitted, 0.4);
    EXPECT_LT(fitted, 1);
}

TEST_P(EveryScreen, TheMovableRectIsTheWholeRealDesignSpace) {
    const Rect movable = QVVisibleRect::getMovableRect();
    expectPoint(movable.origin, {0, 0});
    expectSize(movable.size, GetParam().realSize);
}

// The names are built from the frame size because googletest accepts only letters, digits and
// underscores, which rules out row names such as "16:9". Two rows with the same frame would clash.
INSTANTIATE_TEST_SUITE_P(Screens, EveryScreen, ::testing::ValuesIn(kRows), [](const auto& info) {
    return std::to_string(static_cast<int>(info.param.frame.width)) + "x" +
           std::to_string(static_cast<int>(info.param.frame.height));
});

TEST(VisibleRect, OnAFourThreeScreenEveryConversionIsTheIdentity) {
    fitScreen({2048, 1536});
    for (int flags = 0; flags < 16; ++flags) {
        // Each bit is one flag, so 0 to 15 gives every combination. The offset is zero here, so no
        // flag has anything to shift. getPosition takes no right flag; only setPosition sees that
        // bit.
        const bool top = flags & 1, bottom = flags & 2, left = flags & 4, right = flags & 8;
        SCOPED_TRACE(flags);
        expectPoint(QVVisibleRect::getPosition(100, 200, top, bottom, left), {100, 200});
        RefPtr<engine::Node> node = engine::Node::create();
        QVVisibleRect::setPosition(node, 100, 200, top, bottom, left, right);
        expectPoint(node->getPosition(), {100, 200});
    }
    expectPoint(QVVisibleRect::getPointOfSceneLeftUp(), {0, 768});
    expectPoint(QVVisibleRect::getPointOfSceneRightBottom(), {1024, 0});
}

struct FlagCase {
    const char* name;
    bool top, bottom, left, right;
    Point expected;
};

TEST(VisibleRect, EdgeFlagsKeepTheDistanceFromTheirEdgeOnAWideScreen) {
    fitScreen({1920, 1080});
    // The offset is (170.67, 128). No flag adds it once, left and bottom leave it out, and top
    // adds it twice: 100 + 256 = 356, which is 668 below the real top of 1024, as 100 is below
    // 768. The edges are those of the real design space, not of the visible area.
    const FlagCase cases[] = {
        {"centred", false, false, false, false, {270.67f, 228}},
        {"left", false, false, true, false, {100, 228}},
        {"bottom", false, true, false, false, {270.67f, 100}},
        {"top", true, false, false, false, {270.67f, 356}},
        {"top wins over bottom", true, true, false, false, {270.67f, 356}},
        {"bottom and left", false, true, true, false, {100, 100}},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectPoint(QVVisibleRect::getPosition(100, 100, c.top, c.bottom, c.left), c.expected);
        RefPtr<engine::Node> node = engine::Node::create();
        QVVisibleRect::setPosition(node, 100, 100, c.top, c.bottom, c.left, c.right);
        expectPoint(node->getPosition(), c.expected);
    }
}

TEST(VisibleRect, SetPositionRightKeepsTheDistanceFromTheRightEdgeAndCancelsLeft) {
    fitScreen({1920, 1080});
    // Right adds the horizontal offset twice, 100 + 341.33 = 441.33, which keeps the 924 points to
    // the right edge. With left also set, a single offset remains.
    const FlagCase cases[] = {
        {"right", false, false, false, true, {441.33f, 228}},
        {"left and right give the plain centred x", false, false, true, true, {270.67f, 228}},
        {"right and top", true, false, false, true, {441.33f, 356}},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<engine::Node> node = engine::Node::create();
        QVVisibleRect::setPosition(node, 100, 100, c.top, c.bottom, c.left, c.right);
        expectPoint(node->getPosition(), c.expected);
    }
    // A point one design width from the left lands one offset short of the real right edge, as the design
    // area's right edge does.
    RefPtr<engine::Node> node = engine::Node::create();
    // x becomes 1024 + 341.33 = 1365.33, the full real width, and y gets the plain offset of 128.
    QVVisibleRect::setPosition(node, 1024, 0, false, false, false, true);
    expectPoint(node->getPosition(), {QVVisibleRect::getRealDesignSize().width, 128});
}

TEST(VisibleRect, CornersOfTheVisibleAreaOnAWideScreen) {
    fitScreen({1920, 1080});
    expectPoint(QVVisibleRect::getPointOfSceneLeftUp(), {0, 896});
    expectPoint(QVVisibleRect::getPointOfSceneRightUp(), {1365.33f, 896});
    expectPoint(QVVisibleRect::getPointOfSceneRightBottom(), {1365.33f, 128});
    expectPoint(QVVisibleRect::getCenterOfScene(), {682.67f, 512});
    // Dragged items may go where nothing is seen: above and below the visible area.
    const Rect movable = QVVisibleRect::getMovableRect();
    // 1024 - 768 = 256, half of it above the visible area and half below.
    EXPECT_NEAR(movable.size.height - QVVisibleRect::getGlvisibleSize().height, 256, kTolerance);
}

TEST(VisibleRect, JudgeContainCountsOnlyStrictlyInsideRectangles) {
    const Rect r(10, 20, 100, 50);
    struct Case {
        const char* name;
        Rect outer;
        bool contains;
    };
    // The inner rectangle spans x 10 to 110 and y 20 to 70. One shared edge is enough for a no:
    // {9, 19, 102, 51} ends at y 70 as well. {0, 0, 105, 100} stops at x 105, short of 110.
    const Case cases[] = {
        {"the same rectangle", r, false},
        {"one point larger on every side", {9, 19, 102, 52}, true},
        {"touching the left edge", {10, 19, 101, 52}, false},
        {"touching the top edge", {9, 19, 102, 51}, false},
        {"larger but shifted so the right side sticks out", {0, 0, 105, 100}, false},
        {"far away", {500, 500, 200, 200}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QVVisibleRect::JudgeContain(c.outer, r), c.contains);
    }
}

TEST(VisibleRect, ConformByAnchorPointMovesTheReferencePointOntoThePosition) {
    RefPtr<engine::Node> node = engine::Node::create();
    node->setContentSize({100, 50});
    const Point p(300, 200);
    // The result is p + (anchor - reference) x content size, with the anchor as the third argument
    // and the reference as the fourth. In the next call that is 300 - 50 = 250 and 200 - 25 = 175.
    expectPoint(QVVisibleRect::conformByAnchorPoint(node, p, {0.5f, 0.5f}, {0.5f, 0.5f}), p);
    expectPoint(QVVisibleRect::conformByAnchorPoint(node, p, {0, 0}, {0.5f, 0.5f}), {250, 175});
    expectPoint(QVVisibleRect::conformByAnchorPoint(node, p, {1, 1}, {0, 0}), {400, 250});

    // The unscaled content size counts, and the answer really puts the reference point there.
    node->setScale(3);
    const Point placed = QVVisibleRect::conformByAnchorPoint(node, p, {0, 0}, {0.5f, 0.5f});
    expectPoint(placed, {250, 175});
    node->setScale(1);
    // The node must really have the anchor that the call assumed, or its middle at (50, 25) would
    // not land on p.
    node->setAnchorPoint({0, 0});
    node->setPosition(placed);
    expectPoint(node->convertToWorldSpace({50, 25}), p);
}

} // namespace
