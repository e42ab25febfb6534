/*
 * Checks which touches reach a movable item and what it does with them while it is dragged. Two
 * things have to agree: the touchable flag on the item and its registration with the dispatcher,
 * and several tests set one without the other to show the difference. Most tests press, move and
 * release through the fixture and then compare the journal, in which the order of the lines
 * matters. The last test needs no scene and covers the rule for storing a start position.
 */
#include "ItemFixture.h"

#include "support/LogCapture.h"

using engine::Point;
using engine::RefPtr;

namespace {

class MovableItemTouch : public ItemFixture {
protected:
    // Whether a touch down at the point is claimed by the item recorded as `name`; the touch is ended again.
    bool claims(Point at, const std::string& expectedBegan) {
        // Lines of the previous press, its end reports included, would otherwise sit at the front
        // and decide the answer.
        journal.clear();
        RefPtr<engine::Touch> touch = down(at);
        // Looks at the first line only, so a touch taken by another item counts as not claimed,
        // just like one that nobody took.
        const bool claimed = !journal.empty() && journal.front() == expectedBegan;
        up(touch);
        return claimed;
    }
};

TEST_F(MovableItemTouch, HitTestCoversTheWholeTransformedContentBox) {
    RecordingDelegate owner("scene", journal);
    RefPtr<MovableItem> item = addItem({500, 400}, 1, &owner);
    // 100 x 50 scaled twice and turned a quarter clockwise: x 450..550, y 300..500; the clear half is on top.
    item->setScale(2);
    item->setRotation(90);
    // (500, 480) falls on the clear half and must still hit, so the picture's alpha plays no part.
    // (570, 400) lies in the unturned box, x 400..600, and must miss because the turned one ends
    // at x 550.
    const struct {
        const char* name;
        Point point;
        bool hit;
    } cases[] = {
        {"centre", {500, 400}, true},
        {"transparent half of the picture", {500, 480}, true},
        {"near a corner", {545, 495}, true},
        {"inside the unturned box only", {570, 400}, false},
        {"just above the turned box", {500, 505}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(claims(c.point, "scene began 1"), c.hit) << c.name;
    }
}

TEST_F(MovableItemTouch, ItemMadeTouchableLastTakesAnOverlappingTouchAlone) {
    RecordingDelegate ownerA("a", journal), ownerB("b", journal);
    RefPtr<MovableItem> b = addItem({520, 400}, 2, &ownerB);
    // Added after b, so it is asked first where the two overlap, x 470..550. The claim keeps b
    // from hearing the touch.
    RefPtr<MovableItem> a = addItem({500, 400}, 1, &ownerA);
    journal.clear();
    RefPtr<engine::Touch> touch = down({510, 400});
    move(touch, {515, 405});
    up(touch);
    EXPECT_EQ(journal, (std::vector<std::string>{"a began 1", "a moved 1", "a itemDidMoved 1", "a ended 1",
                                                 "a back 1"}));

    // Taking b out and registering it again puts it ahead of a; its place on the scene does not
    // change.
    b->setTouchable(false);
    b->setTouchable(true);
    EXPECT_TRUE(claims({510, 400}, "b began 2"));
}

TEST_F(MovableItemTouch, OnlyTheDispatcherRegistrationMakesAnItemHearTouches) {
    RecordingDelegate owner("scene", journal);
    RefPtr<MovableItem> item = MovableItem::createWithTexture(halfClearTexture(100, 50));
    item->setPosition({500, 400});
    item->setTag(1);
    item->setMovableItemDelegate(&owner);
    scene->addChild(item);
    EXPECT_FALSE(claims({500, 400}, "scene began 1")) << "never made touchable";

    // The qualified call skips the override in MovableItem, so only the flag is set and the
    // dispatcher does not learn of the item.
    item->ItemBase::setTouchable(true);
    EXPECT_TRUE(item->getTouchable());
    EXPECT_FALSE(claims({500, 400}, "scene began 1")) << "flag set without registering";

    // The flag is already true at this point, yet the call must still register the item.
    item->setTouchable(true);
    EXPECT_TRUE(claims({500, 400}, "scene began 1"));
}

TEST_F(MovableItemTouch, RegistrationFollowsTheStageAfterTheFirstEntry) {
    LogCapture log;
    RefPtr<MovableItem> item = MovableItem::createWithTexture(halfClearTexture(100, 50));
    item->setTouchable(true);
    EXPECT_TRUE(dispatcher().hasDelegate(item)) << "registers at once, off stage";

    scene->addChild(item);
    EXPECT_TRUE(dispatcher().hasDelegate(item));
    // Leaving the scene ends the registration but keeps the flag, and the flag is what brings the
    // registration back on the next entry.
    item->removeFromParent(false);
    EXPECT_FALSE(dispatcher().hasDelegate(item));
    EXPECT_EQ(log.count("release the touch delegate"), 1);

    scene->addChild(item);
    EXPECT_TRUE(dispatcher().hasDelegate(item)) << "a later entry registers a touchable item again";

    item->setTouchable(false);
    EXPECT_FALSE(dispatcher().hasDelegate(item));
    item->removeFromParent(false);
    EXPECT_EQ(log.count("release the touch delegate"), 1) << "an untouchable item leaves quietly";
    scene->addChild(item);
    EXPECT_FALSE(dispatcher().hasDelegate(item));

    item->setTouchable(true);
    // Kept for its address only: after the reset below the object is gone and the pointer must not
    // be followed.
    MovableItem* raw = item.get();
    item->removeFromParent();
    // Registers the item again while it has no parent, so no exit from the scene can undo it.
    // Releasing the last reference has to.
    item->setTouchable(true);
    item.reset();
    EXPECT_FALSE(dispatcher().hasDelegate(raw)) << "a released item leaves the dispatcher";
}

TEST_F(MovableItemTouch, ItemMovedToAnotherParentWhileClaimingKeepsTheTouch) {
    RecordingDelegate owner("scene", journal);
    RefPtr<engine::Node> tray = engine::Node::create();
    tray->setPosition({100, 0});
    scene->addChild(tray);
    RefPtr<MovableItem> item = MovableItem::createWithTexture(halfClearTexture(100, 50));
    item->setTag(1);
    item->setPosition({400, 400});
    item->setMovableItemDelegate(&owner);
    tray->addChild(item);
    item->setTouchable(true);
    // Lift the item out of its tray onto the scene at the same place, as the room games do.
    owner.onBegan = [&](ItemBase* lifted) {
        RefPtr<engine::Node> hold(lifted);
        lifted->removeFromParent(false);
        // The position is still the one inside the tray, (400, 400), as removal does not change
        // it; the tray at x 100 turns it into (500, 400) on the scene.
        lifted->setPosition(tray->convertToWorldSpace(lifted->getPosition()));
        scene->addChild(lifted);
    };
    ClaimingHandler behind;
    dispatcher().addTargetedDelegate(&behind, 100, true);

    RefPtr<engine::Touch> touch = down({500, 400});
    // The lift took the item out of the dispatcher and put it back in the middle of the touch. The
    // move must still reach it, by (20, 10).
    move(touch, {520, 410});
    up(touch);
    EXPECT_EQ(item->getParent(), scene.get());
    EXPECT_EQ(item->getPosition(), Point(520, 410));
    EXPECT_EQ(journal, (std::vector<std::string>{"scene began 1", "scene moved 1", "scene itemDidMoved 1",
                                                 "scene ended 1", "scene back 1"}));
    EXPECT_EQ(behind.began, 0) << "the claim swallowed the touch";
    // A local handler must not stay registered after the test body ends.
    dispatcher().removeDelegate(&behind);
}

TEST_F(MovableItemTouch, ItemWithoutDelegateMovesItselfWhileItsCentreStaysInTheMovableRect) {
    LogCapture log;
    RefPtr<MovableItem> item = addItem({40, 400}, 1);
    RefPtr<engine::Touch> touch = down({40, 400});
    move(touch, {0, 400});
    EXPECT_EQ(item->getPosition(), Point(0, 400)) << "the rectangle's edge is inside";
    // A refused move leaves the item in place, but the touch itself has moved on to x -10.
    move(touch, {-10, 400});
    EXPECT_EQ(item->getPosition(), Point(0, 400));
    EXPECT_EQ(log.count("out of movable range"), 1);
    // The step is (20, 420) - (-10, 400) = (30, 20), which takes the item from (0, 400) to (30,
    // 420). It is now 10 points right of the finger and does not snap back to it.
    move(touch, {20, 420});
    EXPECT_EQ(item->getPosition(), Point(30, 420)) << "the drag goes on by the latest delta";
    up(touch);
}

TEST_F(MovableItemTouch, FlagClearedDuringADragTurnsEveryLaterMoveAndTheEndIntoReleases) {
    RecordingDelegate owner("scene", journal);
    RefPtr<MovableItem> item = addItem({500, 400}, 1, &owner);
    RefPtr<engine::Touch> touch = down({500, 400});
    // Clears the flag alone. The item stays registered and keeps its claim, so the dispatcher goes
    // on sending it this touch.
    item->ItemBase::setTouchable(false);
    journal.clear();
    move(touch, {510, 400});
    move(touch, {520, 400});
    up(touch);
    // Two moves and the end give three "back" lines, and no "moved" or "ended". A delegate must
    // therefore cope with several of them for one touch.
    EXPECT_EQ(journal, (std::vector<std::string>{"scene back 1", "scene back 1", "scene back 1"}));
    EXPECT_EQ(item->getPosition(), Point(500, 400));
}

TEST(ItemBase, FirstStartPositionWinsUnlessForced) {
    // The origin stands for "not set", so a start position of exactly (0, 0) is replaced by the
    // next call. Both coordinates must be 0 for that: (0, 5) is kept.
    const struct {
        const char* name;
        Point first, second, kept;
    } cases[] = {
        {"first point kept", {3, 4}, {5, 6}, {3, 4}},
        {"origin counts as none", {0, 0}, {5, 6}, {5, 6}},
        {"a zero x alone is a point", {0, 5}, {7, 7}, {0, 5}},
    };
    for (const auto& c : cases) {
        // A null texture is accepted here, as the test never draws the item.
        RefPtr<MovableItem> item = MovableItem::createWithTexture(nullptr);
        item->setStartPos(c.first);
        item->setStartPos(c.second);
        EXPECT_EQ(item->getStartPos(), c.kept) << c.name;
        // Replaces a point that is already set, which setStartPos would refuse.
        item->setStartPosForce({9, 9});
        EXPECT_EQ(item->getStartPos(), Point(9, 9)) << c.name;
    }
}

} // namespace
