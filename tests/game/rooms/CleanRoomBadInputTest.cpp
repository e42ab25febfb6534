/*
 * Disturbs the cleaning room with input that overlaps or breaks off, such as two fingers at once,
 * a drag far into a corner, a trip to the background or the back key with a tool held. The tests
 * note where the tools lie in the tray, cause the disturbance and then look for anything left
 * hanging: a tool outside its slot, a hidden tray, leftover fingers or a check still scheduled.
 * Several go on to use a tool afterwards, since a room can look at rest and yet refuse the next
 * pick-up.
 */
#include "RoomSession.h"

#include "utils/QVVisibleRect.h"

#include "input/TouchDispatcher.h"

#include <map>

namespace {

using Room = CleanRoomLayer;
using namespaceQV::QVVisibleRect;

class CleanRoomBadInput : public RoomSession {
public:
    CleanRoomBadInput() : RoomSession({640, 360}) {}

    static constexpr int kTools[] = {Room::kDusterTag, Room::kVacuumTag, Room::kSprayTag, Room::kBroomTag,
                                     Room::kMopTag};

    // Has to run before the first lift: the positions are relative to the tray's container, and a
    // lifted tool has the room as its parent instead.
    void openAndNoteSlots() {
        openCleanRoom();
        for (int tag : kTools) {
            slots[tag] = tool(tag)->getPosition();
        }
    }
    // Every tool in its slot of the tray, the tray shown, no finger, no check running.
    void expectAllPutAway() {
        // Parent and position are checked together, because the same coordinates under another
        // parent would be a different place on the screen.
        for (int tag : kTools) {
            MovableItem* held = tool(tag);
            EXPECT_EQ(held->getParent(), room()->getTray()->getContainer()) << tag;
            EXPECT_EQ(held->getPosition(), slots[tag]) << tag;
        }
        EXPECT_TRUE(room()->getTray()->isVisible());
        EXPECT_TRUE(room()->getFingers().empty());
        EXPECT_FALSE(room()->isScheduled(&Room::checkFourDusts));
        EXPECT_FALSE(room()->isScheduled(&Room::checkOneDust));
    }

    std::map<int, engine::Point> slots;
};

// Touches go straight to the dispatcher here, so that a release and the next pull-out fall between the
// same two frames, as two quick fingers do on a real screen.
TEST_F(CleanRoomBadInput, APickUpWhileTheTrayTakesAToolBackLeavesTheSecondToolInItsSlot) {
    openAndNoteSlots();
    engine::TouchDispatcher& dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    const engine::Point dusterAt = middle(tool(Room::kDusterTag)->worldBoundingBox());
    engine::Touch first(101, dusterAt);
    dispatcher.touchBegan(&first);
    first.moveTo(dusterAt + engine::Point(kPull, 0));
    dispatcher.touchMoved(&first);
    driver().runFrames(1);
    first.moveTo(dusterAt + engine::Point(kPull + 100, 0));
    dispatcher.touchMoved(&first);
    driver().runFrames(1);
    ASSERT_EQ(tool(Room::kDusterTag)->getParent(), room());

    MovableItem* vacuum = tool(Room::kVacuumTag);
    // Measured while the duster is still out, so that nothing has to happen between the release
    // and the second touch.
    const engine::Point grab = middle(vacuum->worldBoundingBox());
    // No frame may run from here until the second pull is over. The tray still has its actions
    // running at that point, which is the state under test; a frame in between could finish the
    // return and turn this into an ordinary pick-up.
    dispatcher.touchEnded(&first);
    ASSERT_GT(room()->getTray()->numberOfRunningActions(), 0u) << "the release is being processed";
    engine::Touch second(102, grab);
    dispatcher.touchBegan(&second);
    second.moveTo(grab + engine::Point(kPull, 0));
    dispatcher.touchMoved(&second);
    EXPECT_EQ(vacuum->getParent(), room()->getTray()->getContainer()) << "not lifted";
    EXPECT_TRUE(room()->getFingers().empty()) << "no fingers for it";
    driver().runFrames(1);
    // The refused finger keeps dragging, from 10 to 50 units past the pull, while the tray
    // finishes its work. A pull refused once must not turn into a pick-up later in the same drag.
    for (int i = 1; i <= 5; ++i) {
        second.moveTo(grab + engine::Point(kPull + 10.0f * i, 0));
        dispatcher.touchMoved(&second);
        driver().runFrames(1);
    }
    dispatcher.touchEnded(&second);
    driver().runFrames(2);
    EXPECT_EQ(vacuum->getPosition(), slots[Room::kVacuumTag]) << "back in its own slot";
    expectAllPutAway();
    EXPECT_TRUE(vacuum->getTouchable());
    // A fresh touch must succeed, which shows that the refusal ended with the second finger's drag
    // and did not lock the vacuum.
    lift(Room::kVacuumTag);
    EXPECT_EQ(vacuum->getParent(), room()) << "it can be picked up as usual afterwards";
    release();
}

TEST_F(CleanRoomBadInput, AToolsMiddleNeverLeavesTheScreenAndItStillWorksAtTheEdge) {
    openAndNoteSlots();
    lift(Room::kMopTag);
    MovableItem* mop = tool(Room::kMopTag);
    // Forty steps of 30 ask for 1200 units to the left and down, so the finger pushes on after the
    // mop has been stopped at the corner.
    for (int i = 0; i < 40; ++i) {
        step({-30, -30});
    }
    const engine::Point middleOfMop = worldOf(mop) + engine::Point(mop->getContentSize().width * 0.5f, 0);
    EXPECT_TRUE(QVVisibleRect::getMovableRect().containsPoint(middleOfMop));
    const int puddle = 1;
    engine::Node* corner = room()->getTarget(Room::kMopTask, puddle);
    // Read after the long drag, because the mop may already have faded the puddle on its way. One
    // more step is one drag event and takes 5 off, so 255 would become 250.
    const uint8_t before = corner->getOpacity();
    // Checked only when the mop's head really covers the puddle at the place where the mop was
    // stopped.
    if (Room::headRect(mop).containsPoint(corner->getPosition())) {
        step({-10, 0});
        EXPECT_EQ(corner->getOpacity(), before - 5) << "the mop works where it stays";
    }
    release();
    expectAllPutAway();
}

TEST_F(CleanRoomBadInput, TwoToolsAtOnceBothGoBackAndNothingKeepsRunning) {
    openAndNoteSlots();
    lift(Room::kDusterTag);
    step({150, 0});
    MovableItem* broom = tool(Room::kBroomTag);
    const engine::Point grab = middle(broom->worldBoundingBox());
    // The second finger has its own number, 2, and pulls at the broom while the duster is held, so
    // the tray it reaches into is hidden.
    driver().touchDown(grab, 2);
    driver().runFrames(1);
    driver().touchMove(grab + engine::Point(kPull, 0), 2);
    driver().runFrames(1);
    driver().touchMove(grab + engine::Point(kPull + 100, 0), 2);
    step({10, 0});
    // The first finger lets go while the second is still dragging. Each release is given two
    // frames, as the tray shows itself again only on the second one.
    driver().touchUp(finger);
    driver().runFrames(2);
    driver().touchUp(grab + engine::Point(kPull + 100, 0), 2);
    driver().runFrames(2);
    expectAllPutAway();
    // A complete task afterwards shows that the two drags left the room's own bookkeeping in
    // order, which positions alone would not tell.
    cleanWithVacuum();
    EXPECT_EQ(room()->getDoneCount(), 1) << "the room still plays";
}

TEST_F(CleanRoomBadInput, TheBackgroundMidWipeAndTheBackKeyWithAToolHeldLeaveNothingStuck) {
    openAndNoteSlots();
    lift(Room::kDusterTag);
    wipeBox(Room::kDusterTag, pictureBox(room()->getDustSurfaces()[1]));
    driver().enterBackground();
    driver().runFrames(2);
    driver().enterForeground();
    driver().runFrames(2);
    // The drag goes on and ends after the return from the background. Whether the tool is still
    // held by then does not matter here; only the state at the end counts.
    step({10, 0});
    release();
    expectAllPutAway();

    lift(Room::kBroomTag);
    driver().backKey();
    driver().runFrames(2);
    ASSERT_NE(findInRunningScene("MyDialog"), nullptr);
    // The answer is given by calling the room's handler directly, and the finger is still down on
    // the broom at this time.
    room()->onClickTheconfirmButton(true);
    driver().runFrames(3);
    EXPECT_NE(findInRunningScene("MainMenu"), nullptr);
    EXPECT_EQ(room(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u);
    // The release arrives when the room is already gone, so it must not reach the broom that this
    // finger was holding.
    driver().touchUp(finger);
    driver().runFrames(2);
}

TEST_F(CleanRoomBadInput, ACleanWindowsBottleStaysInTheTrayAndTheWindowCountsOnce) {
    openAndNoteSlots();
    cleanWindow();
    ASSERT_EQ(room()->getWindowStatues(), Room::kWindowRecorded);
    MovableItem* bottle = tool(Room::kSprayTag);
    EXPECT_FALSE(bottle->getTouchable()) << "done: the bottle wears its check mark";
    lift(Room::kSprayTag);
    // A long drag and 40 frames give a bottle that did come out the time to open the window again,
    // which could then be counted twice.
    driver().touchMove(finger + engine::Point(600, 200));
    driver().runFrames(40);
    EXPECT_EQ(bottle->getParent(), room()->getTray()->getContainer()) << "it cannot be taken out again";
    EXPECT_EQ(window(), nullptr);
    release();
    EXPECT_EQ(room()->getDoneCount(), 1) << "the window counts once";
}

} // namespace
