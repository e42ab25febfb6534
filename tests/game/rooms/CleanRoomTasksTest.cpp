/*
 * Plays the six cleaning tasks with the gestures of RoomSession and reads the outcome from the
 * room: check marks, done count, removed mess and the overlay. Each test opens the room first,
 * because the helpers look the room up in the running scene. Task results are read once the tool
 * is released or, for the window and the pictures, once their own scene has led back to the room.
 * Further tests watch the surfaces' counts, the checks scheduled while a tool is held, and the
 * reset.
 */
#include "RoomSession.h"

#include "frame/WellDoneLayer.h"

namespace {

using Room = CleanRoomLayer;

// A wide screen, drawn small: the layout of every 16:9 screen.
class CleanRoomTasks : public RoomSession {
public:
    CleanRoomTasks() : RoomSession({640, 360}) {}
};

TEST_F(CleanRoomTasks, EachTaskMarksItsToolRemovesItsMessAndTheSixthBringsTheOverlay) {
    openCleanRoom();
    cleanWithDuster();
    EXPECT_TRUE(hasCheckMark(Room::kDusterTag));
    EXPECT_FALSE(tool(Room::kDusterTag)->getTouchable());
    // The duster helper wipes surfaces 0 to 3 and works on web targets 4 to 6; a target that has
    // been removed reads as null.
    for (int i = 0; i < room()->getTargetCount(Room::kDusterTask); ++i) {
        EXPECT_EQ(room()->getTarget(Room::kDusterTask, i), nullptr) << "dust and webs removed";
    }
    EXPECT_EQ(room()->getDoneCount(), 1);

    cleanWithVacuum();
    cleanWithBroom();
    cleanWithMop();
    for (int tag : {Room::kVacuumTag, Room::kBroomTag, Room::kMopTag}) {
        EXPECT_TRUE(hasCheckMark(tag)) << tag;
    }
    EXPECT_EQ(room()->getDoneCount(), 4);
    cleanWindow();
    EXPECT_EQ(room()->getWindowStatues(), Room::kWindowRecorded);
    EXPECT_EQ(room()->getWindowDust(), nullptr);
    EXPECT_TRUE(hasCheckMark(Room::kSprayTag));
    EXPECT_EQ(room()->getDoneCount(), 5);
    // Five tasks must not be enough, or seeing the overlay after the sixth would prove nothing.
    EXPECT_FALSE(overlayShown());

    straightenPictures();
    EXPECT_EQ(room()->getMuralsStatues(), Room::kMuralsRecorded);
    for (int i = 0; i < Room::kPictures; ++i) {
        EXPECT_FALSE(room()->getPicture(i)->isEnabled());
        EXPECT_EQ(room()->getPicture(i)->getRotation(), 0);
    }
    EXPECT_EQ(room()->getDoneCount(), 6);
    EXPECT_TRUE(overlayShown());
}

// The surfaces keep their count stroke by stroke; after all the strokes of a whole game it must still be
// what a full recount of the canvas finds.
TEST_F(CleanRoomTasks, EveryDustSurfacesCoverageMatchesAFullRecountAfterTheStrokes) {
    openCleanRoom();
    // A failed ASSERT leaves only this lambda, so a missing surface is reported and the test goes
    // on. The last comparison makes sure the strokes took something off, since an untouched
    // surface could match its recount too.
    auto expectRecounted = [](DaubSprite* surface, const char* what) {
        ASSERT_NE(surface, nullptr) << what;
        EXPECT_EQ(surface->getCoveredCount(), surface->calcute()) << what;
        EXPECT_LT(surface->getCoveredCount(), surface->getTotal()) << what << " was wiped";
    };
    cleanWithDuster([&expectRecounted] {
        const char* names[] = {"D0", "D1", "D2", "D3"};
        for (int i = 0; i < 4; ++i) {
            expectRecounted(room()->getDustSurfaces()[i], names[i]);
        }
    });
    cleanWithBroom([&expectRecounted] { expectRecounted(room()->getDustSurfaces()[4], "B0"); });
    openWindow();
    spray(WindowLayer::kSprayMovesNeeded + 1);
    // The check runs before the finger lifts, while the grime can still be counted; once the
    // window is clean, getGrime() is null.
    wipeGrime(0.95f, [&expectRecounted] { expectRecounted(window()->getGrime(), "the window's grime"); });
}

TEST_F(CleanRoomTasks, TheOverlayComesWithTheSixthTaskWhicheverItIs) {
    openCleanRoom();
    // The two side trips come first and the vacuum last, whereas the first test ends with the
    // pictures, so the overlay must depend on the count and not on a particular task.
    straightenPictures();
    cleanWindow();
    cleanWithMop();
    cleanWithBroom();
    cleanWithDuster();
    EXPECT_FALSE(overlayShown());
    cleanWithVacuum();
    EXPECT_TRUE(overlayShown());
}

TEST_F(CleanRoomTasks, APatchWipedCleanStaysMarkedAndATaskLeftOpenLeavesItsToolFree) {
    openCleanRoom();
    lift(Room::kDusterTag);
    DaubSprite* d0 = room()->getDustSurfaces()[0];
    wipeBox(Room::kDusterTag, pictureBox(d0));
    release();
    EXPECT_TRUE(d0->getDoneMark()) << "wiped past 85 % at a release";
    EXPECT_FALSE(room()->getDustSurfaces()[1]->getDoneMark());
    EXPECT_TRUE(tool(Room::kDusterTag)->getTouchable()) << "three patches and the webs are left";
    EXPECT_EQ(room()->getDoneCount(), 0);
    d0->show();
    cleanWithDuster();
    EXPECT_TRUE(hasCheckMark(Room::kDusterTag)) << "the mark of D0 stays though it was dirtied again";
}

TEST_F(CleanRoomTasks, TheDustChecksRunEverySecondOnlyWhileTheirToolIsHeld) {
    openCleanRoom();
    lift(Room::kDusterTag);
    EXPECT_TRUE(room()->isScheduled(&Room::checkFourDusts));
    wipeBox(Room::kDusterTag, pictureBox(room()->getDustSurfaces()[1]));
    // Just over the one-second interval, so the check has run at least once; the duster is still
    // held, so no release can have marked the patch.
    driver().wait(1.05);
    EXPECT_EQ(room()->getFingers()[1]->getScale(), 0) << "the check found D1 clean";
    EXPECT_TRUE(room()->isTargetDone(Room::kDusterTask, 1));
    EXPECT_NE(room()->getFingers()[2]->getScale(), 0);
    release();
    EXPECT_FALSE(room()->isScheduled(&Room::checkFourDusts));
    lift(Room::kBroomTag);
    EXPECT_TRUE(room()->isScheduled(&Room::checkOneDust));
    EXPECT_FALSE(room()->isScheduled(&Room::checkFourDusts));
    release();
    EXPECT_FALSE(room()->isScheduled(&Room::checkOneDust));

    // A finger on a picture while the duster is held: the room is covered, its checks stop.
    lift(Room::kDusterTag);
    // Kept before the tap, because room() searches the running scene and the pictures' scene is
    // about to take its place.
    CleanRoomLayer* covered = room();
    driver().tap(worldOf(covered->getPicture(1)));
    ASSERT_TRUE(waitFor([] { return murals() != nullptr; }, 1));
    EXPECT_FALSE(covered->isScheduled(&Room::checkFourDusts));
}

TEST_F(CleanRoomTasks, ResetGivesAFreshRoomWithItsOwnTilts) {
    openCleanRoom();
    // One finished task first, so that the zero count and the free vacuum below can only come from
    // the reset.
    cleanWithVacuum();
    CleanRoomLayer* first = room();
    first->onResetButtonClicked();
    driver().runFrames(2);
    ASSERT_NE(room(), nullptr);
    EXPECT_NE(room(), first);
    EXPECT_EQ(room()->getDoneCount(), 0);
    EXPECT_TRUE(tool(Room::kVacuumTag)->getTouchable());
}

} // namespace
