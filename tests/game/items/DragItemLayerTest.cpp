/*
 * Drives a scrolling tray of items with simulated touches and checks who ends up with each touch:
 * the tray, which scrolls, or the item under the finger, which is lifted. Tests build a tray with
 * makeTray, press and move with pressAndMove or the fixture's touch helpers, then compare two
 * traces. The journal shows what the items reported through the shared owner, and the content
 * offset shows how far the tray scrolled. The container's position is the negated offset. Glides
 * advance only while frames are drawn, so tests on them call frames before they read the offset.
 */
#include "ItemFixture.h"

#include "support/LogCapture.h"

#include "items/ClipLayer.h"
#include "items/DragItemLayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using engine::Point;
using engine::RefPtr;
using engine::Size;

namespace {

// Trays of 80 x 60 items (15 apart) in a 300 x 100 frame with 20-point margins, on the scene at (0, 0).
// Row: the clip covers x 382..642, y 120..180 and item k's container box is x 95k..95k+80.
// Column: the clip covers x 120..180, y 254..514 and the column first shows its top.
class DragItemLayerTest : public ItemFixture {
protected:
    using Dir = DragItemLayer::Direction;
    static constexpr Dir kRow = DragItemLayer::kDirectionHorizontal;
    static constexpr Dir kColumn = DragItemLayer::kDirectionVertical;

    // Tags run from 0 in tray order, so a journal line such as "scene began 2" names the item's
    // index. The default positions put the frame's bottom edge at y 100 for a row and its left
    // edge at x 100 for a column; the 20-point margin then gives the clip its start at 120. Tests
    // that build several trays must remove each one before the next, as they share the same place
    // on the scene.
    RefPtr<DragItemLayer> makeTray(Dir direction, int itemCount = 5,
                                   std::optional<Point> framePosition = {}) {
        DragItemLayer::ItemArray items;
        for (int i = 0; i < itemCount; ++i) {
            RefPtr<MovableItem> item = MovableItem::createWithTexture(halfClearTexture(80, 60));
            item->setTag(i);
            item->setMovableItemDelegate(&owner);
            item->setTouchable(true);
            items.push_back(item);
        }
        const bool row = direction == kRow;
        const std::string frame =
            writePicture(row ? "row.png" : "column.png", row ? 300 : 100, row ? 100 : 300);
        RefPtr<DragItemLayer> tray = DragItemLayer::createWithArray(direction, &items);
        tray->setFrame(frame.c_str(), 20, 20,
                       framePosition.value_or(row ? Point(512, 100) : Point(100, 384)));
        scene->addChild(tray);
        return tray;
    }

    // The item's centre while the offset is 0. Items 0 to 2 have their centres inside the clip
    // (item 2 at x 612); item 3 at x 707 is past its right edge at 642.
    static Point rowItem(int k) { return {382.0f + 95 * k + 40, 150}; }
    // The centre while the column shows its top, at offset 115: 254 - 115 + 75k + 30. Items 2 to 4
    // have their centres in the clip; item 1 at y 244 is just below it.
    static Point columnItem(int k) { return {150, 169.0f + 75 * k}; }

    // Presses at the point and moves 12 points at the angle (degrees, counter-clockwise from +x).
    RefPtr<engine::Touch> pressAndMove(Point at, float degrees) {
        RefPtr<engine::Touch> touch = down(at);
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        // Twelve points in one step are enough for the tray to choose between scrolling and
        // lifting; the 9-point move in ShortTapNeitherScrollsNorLifts is not.
        move(touch, at + Point(std::cos(radians), std::sin(radians)) * 12);
        return touch;
    }

    // Searches the whole journal, so a test that picks items repeatedly has to clear it before
    // each press.
    [[nodiscard]] bool itemPicked() const {
        return std::any_of(journal.begin(), journal.end(),
                           [](const std::string& line) { return line.starts_with("scene began"); });
    }

    // The name "scene" is part of the journal lines that the tests compare. The journal belongs to
    // the base class and so exists before this member takes a reference to it.
    RecordingDelegate owner{"scene", journal};
};

TEST_F(DragItemLayerTest, RowAndColumnLayOutTheirItemsFifteenPointsApart) {
    // Every item takes its size plus a gap, the last one too: 5 * 95 = 475 wide for the row, 5 *
    // 75 = 375 high for the column. The second item sits at 95 + 40 = 135 or 75 + 30 = 105, as its
    // anchor is at half its size along the tray. A column starts at its far bound, 375 - 260 =
    // 115, because y grows upwards and the top has to show first.
    const struct {
        Dir direction;
        Point anchor;
        Point secondItem;
        Size clip;
        Size content;
        float offsetY;
    } cases[] = {
        {kRow, {0.5f, 0}, {135, 0}, {260, 60}, {475, 60}, 0},
        {kColumn, {0, 0.5f}, {0, 105}, {60, 260}, {60, 375}, 115},
    };
    for (const auto& c : cases) {
        RefPtr<DragItemLayer> tray = makeTray(c.direction);
        const auto& items = tray->getItems();
        ASSERT_EQ(items.size(), 5u);
        EXPECT_EQ(items[1]->getAnchorPoint(), c.anchor);
        EXPECT_EQ(items[1]->getPosition(), c.secondItem);
        EXPECT_EQ(items[1]->getZOrder(), 1);
        EXPECT_EQ(items[1]->getParent(), tray->getContainer());
        EXPECT_EQ(tray->getClip()->getContentSize(), c.clip);
        EXPECT_EQ(tray->getClip()->getZOrder(), 2);
        EXPECT_EQ(tray->getScrollContentSize(), c.content);
        EXPECT_EQ(tray->getContentOffset(), Point(0, c.offsetY));
        EXPECT_EQ(tray->getContainer()->getPosition(), Point(0, -c.offsetY));
        EXPECT_EQ(tray->getTouchPriority(), -128);
        tray->removeFromParent();
    }
}

// A null array is logged once, but the caller still gets a usable pointer to a tray without items.
TEST_F(DragItemLayerTest, NullArrayIsReportedAndGivesAnEmptyTray) {
    LogCapture log;
    RefPtr<DragItemLayer> tray = DragItemLayer::createWithArray(kRow, nullptr);
    ASSERT_TRUE(tray);
    EXPECT_TRUE(tray->getItems().empty());
    EXPECT_EQ(log.count("初始化DragItemLayer对象时，传入的arr必须不能为空！"), 1);
}

TEST_F(DragItemLayerTest, DefaultRowFrameSitsMidScreenAndIsLogged) {
    LogCapture log;
    // The point (0, 0) counts as no position given. The frame then goes to (512, 120), and the
    // clip starts 20 points above that, at y 140.
    RefPtr<DragItemLayer> tray = makeTray(kRow, 5, Point(0, 0));
    EXPECT_EQ(log.count("(512.000000,120.000000)"), 1);
    EXPECT_EQ(tray->getClip()->getPosition(), Point(512, 140));
}

TEST_F(DragItemLayerTest, DragAcrossTheTrayLiftsTheItemAndAlongItScrolls) {
    // The row samples put the border between 25 and 35 degrees off the horizontal, on either side.
    // The column is not symmetric: 70 and -70 degrees lift the item, though they are 20 degrees
    // off the vertical, while -120 degrees, 30 off, still scrolls.
    const struct {
        Dir direction;
        int item;
        float degrees;
        bool pullOut;
    } cases[] = {
        {kRow, 2, 90, true},      {kRow, 2, 35, true},      {kRow, 2, -90, true},
        {kRow, 2, -145, true},    {kRow, 2, 25, false},     {kRow, 2, 0, false},
        {kRow, 2, 155, false},    {kRow, 2, 180, false},    {kColumn, 3, 0, true},
        {kColumn, 3, 70, true},   {kColumn, 3, -70, true},  {kColumn, 3, 80, false},
        {kColumn, 3, -90, false}, {kColumn, 3, 100, false}, {kColumn, 3, -120, false},
    };
    for (const auto& c : cases) {
        RefPtr<DragItemLayer> tray = makeTray(c.direction);
        const Point offsetBefore = tray->getContentOffset();
        // Drops the release reports of the previous case; an old "scene began" line would make
        // itemPicked true for a scroll.
        journal.clear();
        const Point start = c.direction == kRow ? rowItem(c.item) : columnItem(c.item);
        RefPtr<engine::Touch> touch = pressAndMove(start, c.degrees);
        const std::string label = std::to_string(c.direction) + " at " + std::to_string(c.degrees);
        EXPECT_EQ(itemPicked(), c.pullOut) << label;
        // Exactly one of the two outcomes may happen. A scroll changes the offset even at a bound,
        // because the tray lets itself be pulled some way past its ends.
        EXPECT_EQ(tray->getContentOffset() != offsetBefore, !c.pullOut) << label;
        // Whichever way the touch went, the priority must read as it did after creation, or the
        // next touch would be offered in a different order.
        EXPECT_EQ(tray->getTouchPriority(), -128) << label;
        if (c.pullOut) {
            const std::string tag = std::to_string(c.item);
            EXPECT_EQ(journal.front(), "scene began " + tag) << "the item under the finger: " << label;
            journal.clear();
            // After the lift the same touch belongs to the item: a further move yields item
            // reports and leaves the tray's offset alone.
            move(touch, touch->getLocation() + Point(5, 5));
            EXPECT_EQ(journal, (std::vector<std::string>{"scene moved " + tag, "scene itemDidMoved " + tag}))
                << label;
            EXPECT_EQ(tray->getContentOffset(), offsetBefore) << label;
        }
        up(touch);
        tray->removeFromParent();
    }
}

TEST_F(DragItemLayerTest, PulledOutItemLiftedOntoTheSceneFollowsTheFinger) {
    RefPtr<DragItemLayer> tray = makeTray(kRow);
    // As the drying game does: out of the container, same place on screen, onto the scene.
    owner.onBegan = [&](ItemBase* item) {
        RefPtr<ItemBase> hold(item);
        // Stored before the position is converted, so it holds the place inside the container,
        // (135, 0). The last check of this test relies on it.
        item->setStartPos(item->getPosition());
        item->removeFromParent(false);
        item->setPosition(tray->convertToWorld(item->getPosition()));
        scene->addChild(item, 10);
    };
    RefPtr<engine::Touch> touch = pressAndMove(rowItem(1), 90);
    // A lifted item stays in the tray's list at its old index. That entry also keeps it alive when
    // it is taken off the scene below.
    ItemBase* lifted = tray->getItems()[1].get();
    ASSERT_EQ(lifted->getParent(), scene.get());
    const Point liftedAt = lifted->getPosition();
    move(touch, touch->getLocation() + Point(30, 200));
    move(touch, touch->getLocation() + Point(10, 10));
    // The two moves add up: (30, 200) + (10, 10) = (40, 210). The item follows the finger far
    // outside the tray while the tray stays still.
    EXPECT_EQ(lifted->getPosition(), liftedAt + Point(40, 210));
    EXPECT_EQ(tray->getContentOffset(), Point(0, 0));
    up(touch);
    EXPECT_EQ(journal.back(), "scene back 1");
    lifted->removeFromParent(false);
    tray->addItemtoContainer(lifted);
    EXPECT_EQ(lifted->getPosition(), Point(135, 0));
}

TEST_F(DragItemLayerTest, ScrollingDecidedOnceKeepsScrollingWhenTheFingerTurns) {
    RefPtr<DragItemLayer> tray = makeTray(kRow);
    RefPtr<engine::Touch> touch = down(rowItem(2));
    // 20 degrees: scroll.
    move(touch, rowItem(2) + Point(-19, -7));
    EXPECT_FLOAT_EQ(tray->getContentOffset().x, 19);
    // Straight up by 47 points, a direction that would lift an item at the start of a touch. Here
    // it neither lifts nor changes x, since the touch is already a scroll.
    move(touch, rowItem(2) + Point(-19, 40));
    EXPECT_FALSE(itemPicked());
    EXPECT_FLOAT_EQ(tray->getContentOffset().x, 19);
    // Only the sideways part counts: from -19 to -40 adds 21 points to the offset of 19.
    move(touch, rowItem(2) + Point(-40, 60));
    EXPECT_FLOAT_EQ(tray->getContentOffset().x, 40);
    EXPECT_FLOAT_EQ(tray->getContainer()->getPositionX(), -40);
    up(touch);
}

TEST_F(DragItemLayerTest, ShortTapNeitherScrollsNorLifts) {
    RefPtr<DragItemLayer> tray = makeTray(kRow);
    RefPtr<engine::Touch> touch = down(rowItem(1));
    // The move is about 9.2 points long at 49 degrees. That angle would lift the item if the move
    // were longer, so it is the length that stops it.
    move(touch, rowItem(1) + Point(6, 7));
    up(touch);
    // Half a second, so that a glide started by the release would show in the offset.
    frames(30);
    EXPECT_FALSE(itemPicked());
    EXPECT_EQ(tray->getContentOffset(), Point(0, 0));
    EXPECT_EQ(tray->getContainer()->getPosition(), Point(0, 0));
}

TEST_F(DragItemLayerTest, HandOverOnAnEmptySpotComesBackToTheTrayAsANewTouch) {
    RefPtr<DragItemLayer> tray = makeTray(kRow);
    ClaimingHandler behind;
    dispatcher().addTargetedDelegate(&behind, 200, true);
    // The gap between items 0 and 1.
    const Point gap(382 + 87, 150);
    // Item 0 ends at x 462 and item 1 starts at x 477, so the press at x 469 hits neither. The
    // upward move asks for a lift, but there is nothing to pick up.
    RefPtr<engine::Touch> touch = pressAndMove(gap, 90);
    EXPECT_FALSE(itemPicked());
    EXPECT_EQ(behind.began, 0) << "the tray claimed the touch again";
    EXPECT_EQ(tray->getTouchPriority(), -128);
    // Its flags were cleared, so a flat move now scrolls.
    move(touch, gap + Point(-60, 14));
    EXPECT_FLOAT_EQ(tray->getContentOffset().x, 60);
    up(touch);
    // The handler lives on the test's stack and must leave the dispatcher before the body returns.
    dispatcher().removeDelegate(&behind);
}

TEST_F(DragItemLayerTest, TouchInTheBandOutsideTheClipIsSwallowedAndDoesNothing) {
    RefPtr<DragItemLayer> tray = makeTray(kRow);
    ClaimingHandler behind;
    dispatcher().addTargetedDelegate(&behind, 200, true);
    // A tap inside the clip first leaves its tracking behind; it must not make the next touch scroll.
    RefPtr<engine::Touch> tap = down(rowItem(1));
    up(tap);
    // Level with the clip (y 120..180) but far left of its edge at x 382. The tray takes the
    // touch, so the handler behind hears nothing, yet the 60-point move does not scroll.
    RefPtr<engine::Touch> touch = down({100, 150});
    move(touch, {40, 150});
    up(touch);
    EXPECT_EQ(behind.began, 0);
    EXPECT_EQ(tray->getContentOffset(), Point(0, 0));
    RefPtr<engine::Touch> above = down({500, 300});
    up(above);
    EXPECT_EQ(behind.began, 1) << "outside the band the touch passes";
    dispatcher().removeDelegate(&behind);
}

TEST_F(DragItemLayerTest, OverScrollStopsAtItsLimitsAndReleaseGlidesBackToTheBound) {
    // A step that would cross the limit is dropped whole and not shortened. At 30 points a step
    // the offset goes -30, -60, -90 and then stays, as -120 is past -100. At 60 a step it reaches
    // 360, as 420 is past 215 + 200 = 415.
    const struct {
        const char* name;
        float step;
        int steps;
        float heldOffset;
        float bound;
    } cases[] = {
        // Past the start: at most 100 points; back to 0.
        {"past the start", 30, 5, -90, 0},
        // Past the end (475 - 260 = 215): at most 200 points more; back to 215.
        {"past the end", -60, 8, 360, 215},
    };
    for (const auto& c : cases) {
        RefPtr<DragItemLayer> tray = makeTray(kRow);
        RefPtr<engine::Touch> touch = down(rowItem(1));
        for (int i = 1; i <= c.steps; ++i) {
            move(touch, rowItem(1) + Point(c.step * static_cast<float>(i), 0));
        }
        EXPECT_FLOAT_EQ(tray->getContentOffset().x, c.heldOffset) << c.name;
        up(touch);
        frames(12);
        const float midway = tray->getContentOffset().x;
        // Together the two checks place the tray strictly between its held offset and the bound,
        // so the release neither jumps nor stands still. Twelve more frames, 0.4 s in all, must
        // complete the glide.
        EXPECT_GT(std::fabs(midway - c.bound), 1) << c.name << ": still gliding after 0.2 s";
        EXPECT_LT(std::fabs(midway - c.bound), std::fabs(c.heldOffset - c.bound)) << c.name;
        frames(12);
        EXPECT_NEAR(tray->getContentOffset().x, c.bound, 1e-3) << c.name;
        EXPECT_NEAR(tray->getContainer()->getPositionX(), -c.bound, 1e-3) << c.name;
        tray->removeFromParent();
    }
}

TEST_F(DragItemLayerTest, TouchInTheClipStopsARunningGlide) {
    RefPtr<DragItemLayer> tray = makeTray(kRow);
    RefPtr<engine::Touch> touch = down(rowItem(1));
    move(touch, rowItem(1) + Point(60, 0));
    up(touch);
    frames(6);
    // Pressed 0.1 s into the glide from -60 back to 0 and kept down, so nothing but this touch can
    // have ended the glide.
    RefPtr<engine::Touch> hold = down(rowItem(2));
    frames(3);
    const float stopped = tray->getContentOffset().x;
    frames(30);
    EXPECT_FLOAT_EQ(tray->getContentOffset().x, stopped);
    // Shows that the tray stopped on the way; a finished glide would also stand still, but at 0.
    EXPECT_LT(stopped, -1);
    up(hold);
}

TEST_F(DragItemLayerTest, ScrollToEitherEndAtOnceOrGliding) {
    RefPtr<DragItemLayer> tray = makeTray(kRow);
    // The names tell which way the content moves: to the left brings the end into view at 475 -
    // 260 = 215, to the right brings back the start at 0. A time of 0 applies the offset within
    // the call.
    tray->scrolltoLeft(0);
    EXPECT_FLOAT_EQ(tray->getContentOffset().x, 215);
    EXPECT_FLOAT_EQ(tray->getContainer()->getPositionX(), -215);
    tray->scrolltoRight(0.3f);
    EXPECT_FLOAT_EQ(tray->getContentOffset().x, 215) << "a glide starts on the next step";
    frames(30);
    EXPECT_NEAR(tray->getContentOffset().x, 0, 1e-3);
    EXPECT_NEAR(tray->getContainer()->getPositionX(), 0, 1e-3);
    // Even with the argument 1 the glide must be over within these 30 frames, half a second.
    tray->scrolltoLeft(1);
    frames(30);
    EXPECT_NEAR(tray->getContentOffset().x, 215, 1e-3);
    tray->scrolltoRight(0);
    EXPECT_EQ(tray->getContentOffset().x, 0);
    EXPECT_EQ(tray->getContainer()->getPositionX(), 0);
}

TEST_F(DragItemLayerTest, ReloadClosesTheGapAndStartsOverAtOffsetZero) {
    RefPtr<DragItemLayer> tray = makeTray(kRow, 3);
    ItemBase* used = tray->getItems()[0].get();
    // Keeps the item alive once it has lost both its parent and its place in the tray's list.
    RefPtr<ItemBase> hold(used);
    for (const auto& item : tray->getItems()) {
        // Gives each item a start position other than the origin, so that the reset by
        // reloadChildren can be seen. Without that reset the items would keep their old places, as
        // setStartPos does not replace a point already set.
        item->setStartPos({1, 1});
    }
    used->removeFromParent(false);
    // Three items are 285 points wide, so this scrolls to 25 and gives the reload an offset to
    // clear.
    tray->scrolltoLeft(0);
    tray->reloadChildren(used);

    ASSERT_EQ(tray->getItems().size(), 2u);
    EXPECT_EQ(tray->getItems()[0]->getPosition(), Point(40, 0));
    EXPECT_EQ(tray->getItems()[1]->getPosition(), Point(135, 0));
    EXPECT_EQ(tray->getItems()[1]->getStartPos(), Point(0, 0));
    EXPECT_EQ(tray->getContainer()->getChildrenCount(), 2u);
    EXPECT_EQ(tray->getContentOffset(), Point(0, 0));
    EXPECT_EQ(tray->getContainer()->getPosition(), Point(0, 0));
    // 190 points of items in a 260-point clip: the content counts as the clip's width.
    EXPECT_EQ(tray->getScrollContentSize(), Size(260, 60));

    RefPtr<engine::Touch> touch = down(rowItem(0));
    // With the content as wide as the clip both bounds are 0, so the pull to offset 50 has to
    // glide back.
    move(touch, rowItem(0) + Point(-50, 0));
    up(touch);
    frames(24);
    EXPECT_NEAR(tray->getContentOffset().x, 0, 1e-3);
}

TEST_F(DragItemLayerTest, ItemPutBackReturnsToItsStartPositionInTheContainer) {
    RefPtr<DragItemLayer> tray = makeTray(kRow);
    RefPtr<ItemBase> item = tray->getItems()[2];
    const Point inTray = item->getPosition();
    item->setStartPos(inTray);
    item->removeFromParent(false);
    item->setPosition(tray->convertToWorld(inTray));
    EXPECT_EQ(item->getPosition(), Point(382 + 95 * 2 + 40, 120));
    scene->addChild(item, 10);
    item->removeFromParent(false);
    // Ignores where the item is on the scene and uses the stored start position, (230, 0), so the
    // caller need not convert the point back.
    tray->addItemtoContainer(item);
    EXPECT_EQ(item->getParent(), tray->getContainer());
    EXPECT_EQ(item->getPosition(), inTray);
}

} // namespace
