/*
 * Checks what a movable item does once the finger lets go: stay and report, stay silently, or fly
 * back to its start location and report on arrival. The release type set beforehand chooses the
 * path, and the item's state passes from moving through backing to still. Reports go to the
 * journal as "back" lines, so the tests count those lines after a given number of frames to tell
 * when a flight ended. The flight is over within 15 frames, a quarter of a second.
 */
#include "ItemFixture.h"

#include "support/LogCapture.h"

using engine::Point;
using engine::RefPtr;

namespace {

using Journal = std::vector<std::string>;

class MovableItemRelease : public ItemFixture {
protected:
    // Picks the item up at its place, drags it to `to` and lets go there.
    void dragAndRelease(MovableItem& item, Point to) {
        // Uses the item's position as a scene point, which holds only for an item placed directly
        // on the scene.
        RefPtr<engine::Touch> touch = down(item.getPosition());
        move(touch, to);
        up(touch);
    }
    static int reports(const Journal& journal) {
        // Counts finished returns, so it fits only tests with a delegate named "scene" and an item
        // tagged 1.
        return static_cast<int>(std::count(journal.begin(), journal.end(), "scene back 1"));
    }
};

TEST_F(MovableItemRelease, ReleaseTypesDecideWhatFollowsTheEndReports) {
    // The listener hears the end before the owner and gets no "back" line. The unknown type 7
    // behaves like kStayQuietly.
    const struct {
        int type;
        Journal afterRelease;
    } cases[] = {
        {MovableItem::kReportWhereItStays, {"listener ended 1", "scene ended 1", "scene back 1"}},
        {MovableItem::kStayQuietly, {"listener ended 1", "scene ended 1"}},
        {7, {"listener ended 1", "scene ended 1"}},
    };
    for (const auto& c : cases) {
        RecordingDelegate listener("listener", journal), owner("scene", journal);
        RefPtr<MovableItem> item = addItem({500, 400}, 1);
        item->addItemTouchDelegate(&listener);
        item->setMovableItemDelegate(&owner);
        item->setTouchEndHandleType(c.type);
        RefPtr<engine::Touch> touch = down({500, 400});
        move(touch, {600, 300});
        journal.clear();
        up(touch);
        EXPECT_EQ(journal, c.afterRelease) << "type " << c.type;
        frames(30);
        EXPECT_EQ(journal, c.afterRelease) << "type " << c.type << " sends nothing later";
        // Both delegates would move the item on a drag report. (600, 300), not (700, 200), shows
        // that just one of them received it.
        EXPECT_EQ(item->getPosition(), Point(600, 300)) << "type " << c.type;
        // The delegates end with this pass of the loop, so the item leaves the scene before they
        // do.
        item->removeFromParent();
    }
}

TEST_F(MovableItemRelease, BackToStartFliesHomeShowsTheStillPictureThenReports) {
    LogCapture log;
    RecordingDelegate owner("scene", journal);
    RefPtr<MovableItem> item = MovableItem::create(writePicture("toy.png", 40, 30).c_str());
    ASSERT_TRUE(item);
    item->setTag(1);
    item->setPosition({300, 300});
    item->setStartLocation({200, 100});
    item->setMovableItemDelegate(&owner);
    item->setTouchEndHandleType(MovableItem::kBackToStart);
    scene->addChild(item);
    item->setTouchable(true);
    Point reportedAt;
    std::string reportedPicture;
    // Copies the values at the moment of the report, which shows that place and picture are
    // restored before the delegate is called, not some time later.
    owner.onBack = [&](MovableItem* back) {
        reportedAt = back->getPosition();
        reportedPicture = back->pictureName();
    };

    RefPtr<engine::Touch> touch = down({300, 300});
    // Swapped during the drag, as a moving picture would be; the size check of 40 x 30 below
    // proves that the swap is undone.
    item->setTexture(halfClearTexture(60, 60));
    move(touch, {500, 500});
    up(touch);
    EXPECT_EQ(item->getState(), MovableItem::kBacking);
    EXPECT_EQ(log.count("MovableItem::backToStartLocation in. state:1"), 1);
    EXPECT_EQ(log.count("MovableItem::backToStartLocation start"), 1);

    // After 0.1 s x must lie between the release point at 500 and the start at 200.
    frames(6);
    EXPECT_EQ(reports(journal), 0) << "still flying after 0.1 s";
    EXPECT_GT(item->getPositionX(), 200);
    EXPECT_LT(item->getPositionX(), 500);

    frames(9);
    EXPECT_EQ(reports(journal), 1);
    EXPECT_EQ(reportedAt, Point(200, 100));
    EXPECT_EQ(reportedPicture, "toy.png") << "the still picture is back before the report";
    EXPECT_EQ(item->getContentSize(), engine::Size(40, 30));
    EXPECT_EQ(item->getState(), MovableItem::kStill);
}

TEST_F(MovableItemRelease, StartLocationLeftOfTheScreenReportsOnTheNextFrameWithoutMoving) {
    RecordingDelegate owner("scene", journal);
    RefPtr<MovableItem> item = addItem({500, 400}, 1, &owner);
    item->setTouchEndHandleType(MovableItem::kBackToStart);
    // A negative x means there is no place to fly to. The report still waits for a frame, so a
    // caller must not expect it within the release itself.
    item->setStartLocation({-1, 100});
    const engine::Texture* picture = item->getTexture();
    dragAndRelease(*item, {600, 300});
    EXPECT_EQ(reports(journal), 0);
    frames(1);
    EXPECT_EQ(reports(journal), 1);
    EXPECT_EQ(item->getPosition(), Point(600, 300));
    EXPECT_EQ(item->getTexture(), picture) << "an item made from a texture keeps its picture";
}

TEST_F(MovableItemRelease, GrabbingTheItemInFlightDoesNotStopTheFlight) {
    // With movesItems off, the drag cannot shift the item, so its position comes from the flight
    // alone.
    RecordingDelegate owner("scene", journal, false);
    RefPtr<MovableItem> item = addItem({500, 400}, 1, &owner);
    item->setTouchEndHandleType(MovableItem::kBackToStart);
    item->setStartLocation({200, 200});
    dragAndRelease(*item, {500, 400});

    frames(3);
    RefPtr<engine::Touch> grab = down(item->getPosition());
    // Grabbing changes the state but leaves the flight running. When it lands, the state turns to
    // still although the finger is down.
    EXPECT_EQ(item->getState(), MovableItem::kMoving);
    frames(12);
    EXPECT_EQ(reports(journal), 1) << "the flight ends as planned, held or not";
    EXPECT_EQ(item->getPosition(), Point(200, 200));
    EXPECT_EQ(item->getState(), MovableItem::kStill);

    move(grab, {400, 400});
    // The item already lies at its start location, yet the release goes through a full return and
    // reports a second time.
    up(grab);
    EXPECT_EQ(item->getState(), MovableItem::kBacking) << "the next release starts a new return";
    frames(15);
    EXPECT_EQ(reports(journal), 2);
}

TEST_F(MovableItemRelease, BackToStartIsIgnoredWhileBacking) {
    LogCapture log;
    RecordingDelegate owner("scene", journal);
    RefPtr<MovableItem> item = addItem({500, 400}, 1, &owner);
    item->setStartLocation({100, 100});
    item->backToStartLocation();
    // Entered in state 2, backing: the call is logged but starts nothing, so a single report
    // follows.
    item->backToStartLocation();
    EXPECT_EQ(log.count("MovableItem::backToStartLocation in. state:2"), 1);
    EXPECT_EQ(log.count("MovableItem::backToStartLocation start"), 1);
    frames(20);
    EXPECT_EQ(reports(journal), 1);
}

} // namespace
