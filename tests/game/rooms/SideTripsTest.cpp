/*
 * Follows the two side trips out of the cleaning room, to the window and to the pictures, and
 * checks what the room records on return. A trip starts with openWindow() or openMurals(), is
 * worked with drags, and ends with backToRoom(), after which the room's status, done count and
 * tools are read. Parameterised tests leave a trip at different stages of completion or by the
 * back key. The last group sends the app to the background while a finger is still down and then
 * finishes the trip.
 */
#include "RoomSession.h"

#include "DataContainer/DataContainer.h"
#include "hub/MainMenu.h"
#include "scene/ParticleSystem.h"

#include <ostream>

namespace {

using Room = CleanRoomLayer;

class SideTrips : public RoomSession {
public:
    // Looks the child up afresh at every call, so null means it has left the window scene. The
    // window must be open, as window() is used without a check.
    static engine::Node* windowChild(int tag) { return window()->getChildByTag(tag); }
    void backToRoom() {
        tapNext();
        ASSERT_TRUE(waitFor([] { return room() != nullptr; }, 1));
        driver().runFrames(2);
    }
};

TEST_F(SideTrips, SprayingTakesMoreThanAHundredDragReportsOverAnyNumberOfPickUps) {
    openCleanRoom();
    openWindow();
    // Reports add up over separate drags: 60 and 40 make exactly 100, which is still too few, and
    // the single report of the third drag makes 101 and finishes the spraying.
    spray(60);
    EXPECT_EQ(window()->getSprayMoves(), 60);
    EXPECT_NE(windowChild(WindowLayer::kSprayBottleTag), nullptr) << "stays where it was dropped";
    EXPECT_EQ(windowChild(WindowLayer::kSprayTag), nullptr) << "the spray stops at the release";
    spray(40);
    EXPECT_EQ(window()->getSprayMoves(), 100);
    // The same wait that later sees the bottle replaced by the rag, so finding the bottle still
    // here means the change has not begun.
    driver().wait(0.6);
    EXPECT_NE(windowChild(WindowLayer::kSprayBottleTag), nullptr) << "a hundred is not enough";
    EXPECT_EQ(windowChild(WindowLayer::kRagTag), nullptr);
    spray(1);
    // The bottle is locked at once but stays a child until it has moved away, hence the check
    // before the wait and the other one after it.
    EXPECT_FALSE(dynamic_cast<MovableItem*>(windowChild(WindowLayer::kSprayBottleTag))->getTouchable());
    driver().wait(0.6);
    EXPECT_EQ(windowChild(WindowLayer::kSprayBottleTag), nullptr) << "the bottle has gone";
    EXPECT_NE(windowChild(WindowLayer::kRagTag), nullptr) << "the rag came";
}

TEST_F(SideTrips, TheSprayFollowsTheNozzleAndStopsAtTheRelease) {
    openCleanRoom();
    openWindow();
    ASSERT_TRUE(waitForWindowTool(WindowLayer::kSprayBottleTag));
    auto* bottle = dynamic_cast<MovableItem*>(windowChild(WindowLayer::kSprayBottleTag));
    forgetSounds();
    const engine::Point start = worldOf(bottle);
    driver().touchDown(start);
    driver().runFrames(1);
    EXPECT_EQ(countSounds("loop sound/spray.mp3"), 1);
    // Ten moves of (10, 5) end at (100, 50), which is where the finger lifts below. The spray is
    // compared after each frame, so it has to keep up with the bottle and not just arrive at the
    // end.
    for (int i = 1; i <= 10; ++i) {
        driver().touchMove(start + engine::Point(10.0f * i, 5.0f * i));
        driver().runFrames(1);
        const engine::Size size = bottle->getContentSize();
        ASSERT_NE(windowChild(WindowLayer::kSprayTag), nullptr);
        EXPECT_EQ(windowChild(WindowLayer::kSprayTag)->getPosition(),
                  bottle->getPosition() + engine::Point(size.width * 0.1f, size.height * 0.4f));
    }
    driver().touchUp(start + engine::Point(100, 50));
    driver().runFrames(1);
    EXPECT_EQ(windowChild(WindowLayer::kSprayTag), nullptr);
    EXPECT_EQ(soundCalls().back(), "stopall");
}

TEST_F(SideTrips, TheRagCompletesTheWindowOnlyAtNinetyPercent) {
    openCleanRoom();
    openWindow();
    spray(101);
    float share = 0;
    // The share is read while the rag is still held. The ASSERT after it guards the test's
    // premise: had these rows already reached 90 %, an unfinished window would be the wrong thing
    // to expect.
    wipeGrime(0.72f, [&share] { share = window()->getGrime()->easePercent(); });
    ASSERT_LT(share, 0.9f);
    EXPECT_FALSE(window()->isWindowClean());
    EXPECT_NE(window()->getGrime(), nullptr);
    EXPECT_NE(windowChild(WindowLayer::kRagTag), nullptr) << "the rag stays where it was dropped";
    forgetSounds();
    wipeGrime(1);
    EXPECT_TRUE(window()->isWindowClean());
    EXPECT_EQ(window()->getGrime(), nullptr);
    EXPECT_EQ(countSounds("play sound/wax.mp3"), 1);
    EXPECT_NE(findNodeOfType(window(), "ParticleSystem"), nullptr) << "the stars";
    driver().wait(0.6);
    EXPECT_EQ(windowChild(WindowLayer::kRagTag), nullptr) << "the rag slid away";

    // Emptied again so that only sounds made on the way back to the room are counted.
    forgetSounds();
    backToRoom();
    EXPECT_EQ(countSounds("play sound/"), 0) << "next goes back without the click";
    EXPECT_EQ(room()->getWindowStatues(), Room::kWindowRecorded);
    EXPECT_TRUE(room()->isTargetDone(Room::kWindowTask, 0));
    EXPECT_TRUE(hasCheckMark(Room::kSprayTag));
    EXPECT_EQ(room()->getDoneCount(), 1);
}

// How far a trip gets before it is left. Zero skips a step; wiped is the share of the grime's
// height given to wipeGrime(). A case that wipes needs more than 100 spray moves, because
// wipeGrime() waits for the rag, which comes only after them.
struct Unfinished {
    const char* name;
    int sprayMoves;
    float wiped;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failing case would be printed as raw bytes.
void PrintTo(const Unfinished& c, std::ostream* out) {
    *out << c.name;
}

class LeavingTheWindow : public SideTrips, public ::testing::WithParamInterface<Unfinished> {};

TEST_P(LeavingTheWindow, UnfinishedGivesTheBottleBackAndTheWindowStaysToDo) {
    const Unfinished& c = GetParam();
    openCleanRoom();
    openWindow();
    if (c.sprayMoves > 0) {
        spray(c.sprayMoves);
    }
    if (c.wiped > 0) {
        wipeGrime(c.wiped);
    }
    backToRoom();
    EXPECT_EQ(room()->getWindowStatues(), Room::kWindowDirty);
    MovableItem* bottle = tool(Room::kSprayTag);
    EXPECT_EQ(bottle->getParent(), room()->getTray()->getContainer()) << "back in the tray";
    EXPECT_TRUE(bottle->getTouchable());
    EXPECT_FALSE(hasCheckMark(Room::kSprayTag));
    EXPECT_TRUE(room()->getTray()->isVisible());
    EXPECT_EQ(room()->getDoneCount(), 0);
    // Opening the window again also proves that the returned bottle can be lifted and carried, and
    // the count of 0 that earlier spraying is not kept.
    openWindow();
    EXPECT_EQ(window()->getSprayMoves(), 0) << "a fresh window";
}

INSTANTIATE_TEST_SUITE_P(Trips, LeavingTheWindow,
                         ::testing::Values(Unfinished{"WithoutSpraying", 0, 0},
                                           Unfinished{"AfterSprayingOnly", 101, 0},
                                           Unfinished{"AfterWipingAPart", 101, 0.5f}),
                         [](const ::testing::TestParamInfo<Unfinished>& info) {
                             // Becomes the last part of the test's name, so each case needs a
                             // unique name made of letters, digits or underscores, without spaces.
                             return std::string(info.param.name);
                         });

TEST_F(SideTrips, APictureSnapsWithinFortyNinePointsAndFliesHalfWayBackFromFiftyOne) {
    openCleanRoom();
    openMurals();
    MovableItem* picture = murals()->getPicture(0);
    const DeltaPositioin place = DataContainer::getInstance()->getdeltaTypeAt(0);
    // The picture starts two stored offsets from its slot and tilted by twice the stored angle. A
    // miss leaves it one offset away, which is the half way of the test's name.
    EXPECT_EQ(picture->getPosition(), murals()->getSlot(0) + place.deltaPoint * 2);
    EXPECT_FLOAT_EQ(picture->getRotation(), place.deltaRoate * 2);
    forgetSounds();
    // hangPicture() waits 0.35 s after the drop, so the flight back is over before the exact
    // positions are compared.
    hangPicture(0, {51, 51});
    EXPECT_EQ(countSounds("play sound/tap_painting.mp3"), 1);
    EXPECT_EQ(picture->getPosition(), murals()->getSlot(0) + place.deltaPoint) << "one step closer";
    EXPECT_FLOAT_EQ(picture->getRotation(), place.deltaRoate * 2) << "still tilted";
    EXPECT_TRUE(picture->getTouchable());
    EXPECT_EQ(murals()->getCount(), 0);
    // The negative y drops the picture below its slot, so the snap has to work on that side as
    // well.
    hangPicture(0, {49, -49});
    EXPECT_EQ(picture->getPosition(), murals()->getSlot(0));
    EXPECT_FLOAT_EQ(picture->getRotation(), 0);
    EXPECT_FALSE(picture->getTouchable()) << "hung for good";
    EXPECT_EQ(picture->getZOrder(), SortMuralsLayer::kHeldZ);
    EXPECT_EQ(murals()->getCount(), 1);
}

struct Hung {
    const char* name;
    int pictures;
};

void PrintTo(const Hung& c, std::ostream* out) {
    *out << c.name;
}

class LeavingThePictures : public SideTrips, public ::testing::WithParamInterface<Hung> {};

TEST_P(LeavingThePictures, OnlyAllThreeHungStraightensTheRoomsPictures) {
    const int hung = GetParam().pictures;
    openCleanRoom();
    // Noted before the trip, to show afterwards that an incomplete one leaves each tilt as it was.
    std::vector<float> tilts;
    for (int i = 0; i < Room::kPictures; ++i) {
        tilts.push_back(room()->getPicture(i)->getRotation());
    }
    openMurals();
    for (int i = 0; i < hung; ++i) {
        hangPicture(i);
    }
    backToRoom();
    // Hanging is all or nothing for the room: with two of three hung, the done count stays 0 and
    // all three pictures, the two hung ones included, are still enabled and tilted as before.
    const bool all = hung == Room::kPictures;
    EXPECT_EQ(room()->getMuralsStatues(), all ? Room::kMuralsRecorded : Room::kMuralsCrooked);
    EXPECT_EQ(room()->getDoneCount(), all ? 1 : 0);
    for (int i = 0; i < Room::kPictures; ++i) {
        EXPECT_EQ(room()->getPicture(i)->isEnabled(), !all);
        EXPECT_FLOAT_EQ(room()->getPicture(i)->getRotation(), all ? 0 : tilts[i]);
    }
    if (!all) {
        openMurals();
        EXPECT_EQ(murals()->getCount(), 0) << "tapping a picture again opens the scene again";
    }
}

INSTANTIATE_TEST_SUITE_P(Trips, LeavingThePictures,
                         ::testing::Values(Hung{"None", 0}, Hung{"One", 1}, Hung{"Two", 2}, Hung{"All", 3}),
                         [](const ::testing::TestParamInfo<Hung>& info) {
                             return std::string(info.param.name);
                         });

class BackKeyInASideTrip : public SideTrips, public ::testing::WithParamInterface<const char*> {};

TEST_P(BackKeyInASideTrip, AsksAndYesLeavesForTheMenuWithNothingOfTheRoomLeft) {
    openCleanRoom();
    // Copied into a string so that the comparisons below compare text and not pointers.
    const std::string trip = GetParam();
    if (trip == "Window") {
        openWindow();
    } else {
        openMurals();
    }
    driver().backKey();
    driver().runFrames(2);
    ASSERT_NE(findInRunningScene("MyDialog"), nullptr) << "the start-over question";
    auto* base = dynamic_cast<GameLayerBase*>(trip == "Window" ? static_cast<GameLayerBase*>(window())
                                                               : static_cast<GameLayerBase*>(murals()));
    // Answers the question through its handler instead of tapping the dialog's button; true is the
    // yes.
    base->onClickTheconfirmButton(true);
    driver().runFrames(3);
    EXPECT_EQ(runningSceneType(), "Scene");
    EXPECT_NE(findInRunningScene("MainMenu"), nullptr);
    // A side trip runs on top of the room's scene, so leaving must take both away; a count of 2
    // would mean that one of them survived.
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u)
        << "the room is not left beneath the menu";
}

INSTANTIATE_TEST_SUITE_P(Trips, BackKeyInASideTrip, ::testing::Values("Window", "Murals"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// The app sent away and back: the loops that were sounding stay stopped and the scenes go on.
class BackgroundInASideTrip : public SideTrips {
public:
    // Sends no touch event, so a finger that was down before the trip still counts as held after
    // it.
    void awayAndBack() {
        driver().enterBackground();
        driver().runFrames(3);
        driver().enterForeground();
        driver().runFrames(1);
    }
    // The held finger moved by the steps, one a frame.
    void moveBy(engine::Point& finger, engine::Point stepBy, int steps) {
        for (int i = 0; i < steps; ++i) {
            finger = finger + stepBy;
            driver().touchMove(finger);
            driver().runFrames(1);
        }
    }
};

TEST_F(BackgroundInASideTrip, MidSprayAndMidWipeTheLoopStopsAndTheWindowIsCleanedAfter) {
    openCleanRoom();
    openWindow();
    ASSERT_TRUE(waitForWindowTool(WindowLayer::kSprayBottleTag));
    // The touches are sent by hand because spray() lifts the finger at its end, while here one
    // finger has to stay down through the trip.
    engine::Point finger = worldOf(windowChild(WindowLayer::kSprayBottleTag));
    driver().touchDown(finger);
    driver().runFrames(1);
    moveBy(finger, {4, 0}, 30);
    moveBy(finger, {-4, 0}, 30);
    ASSERT_TRUE(stillSounding("loop sound/spray.mp3"));
    awayAndBack();
    EXPECT_FALSE(stillSounding("loop sound/spray.mp3")) << "the spray stops with the trip";
    // 30 and 30 moves before the trip and 41 after it make 101, one more than kSprayMovesNeeded.
    // No new touch down is sent, so the held bottle must go on counting.
    moveBy(finger, {4, 0}, 41);
    driver().touchUp(finger);
    driver().runFrames(1);
    EXPECT_EQ(window()->getSprayMoves(), WindowLayer::kSprayMovesNeeded + 1) << "the moves go on counting";
    EXPECT_EQ(windowChild(WindowLayer::kSprayTag), nullptr) << "no spray left behind";
    driver().wait(0.6);
    EXPECT_EQ(windowChild(WindowLayer::kSprayBottleTag), nullptr) << "the bottle has gone";
    ASSERT_NE(windowChild(WindowLayer::kRagTag), nullptr) << "the rag came";

    bool wasSounding = false;
    // Runs with the rag still held. The loop's state is noted before the app goes away, since it
    // has to have been sounding for the later silence to mean anything.
    wipeGrime(0.5f, [&] {
        wasSounding = stillSounding("loop sound/glass.mp3");
        awayAndBack();
    });
    EXPECT_TRUE(wasSounding);
    EXPECT_FALSE(stillSounding("loop sound/glass.mp3")) << "the rag's loop stops with the trip";
    EXPECT_FALSE(window()->isWindowClean());
    wipeGrime(1);
    EXPECT_TRUE(window()->isWindowClean());
    backToRoom();
    EXPECT_EQ(room()->getWindowStatues(), Room::kWindowRecorded);
}

TEST_F(BackgroundInASideTrip, APictureHeldThroughTheTripIsHungAfterAndOneWhoseUpWasLostIsTakenAgain) {
    openCleanRoom();
    openMurals();
    MovableItem* picture = murals()->getPicture(0);
    const engine::Point slot = murals()->getSlot(0);
    engine::Point finger = worldOf(picture);
    driver().touchDown(finger);
    driver().runFrames(1);
    // A tenth of the way to the slot: five steps bring the picture half way before the trip, and
    // the five after it bring it to the slot.
    const engine::Point step = (slot - finger) * 0.1f;
    moveBy(finger, step, 5);
    awayAndBack();
    EXPECT_EQ(murals()->getCount(), 0);
    moveBy(finger, step, 5);
    driver().touchUp(finger);
    driver().wait(0.35);
    EXPECT_EQ(picture->getPosition(), slot);
    EXPECT_FALSE(picture->getTouchable()) << "hung";
    EXPECT_EQ(murals()->getCount(), 1);

    // The second picture's finger never lifts: the trip took its up away; a new finger hangs it.
    MovableItem* stranded = murals()->getPicture(1);
    const engine::Point lost = worldOf(stranded);
    driver().touchDown(lost, 2);
    driver().runFrames(1);
    driver().touchMove(lost + engine::Point(0, -30), 2);
    driver().runFrames(1);
    // No frame runs between leaving and returning, unlike in awayAndBack(), and the touch numbered
    // 2 gets no up afterwards.
    driver().enterBackground();
    driver().enterForeground();
    driver().runFrames(1);
    ASSERT_TRUE(stranded->getTouchable()) << "not left half-taken";
    // Together with the first picture these make three, the number the room needs to record the
    // pictures as done.
    hangPicture(1);
    hangPicture(2);
    EXPECT_EQ(murals()->getCount(), 3);
    backToRoom();
    EXPECT_EQ(room()->getMuralsStatues(), Room::kMuralsRecorded);
}

} // namespace
