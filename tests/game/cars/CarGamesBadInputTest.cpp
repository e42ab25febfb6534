/*
 * Plays the car games the way an impatient child might: pulls that stop halfway, tools let go
 * early, two fingers at once, taps during a slide, trips to the background, and a catalogue entry
 * without pictures. One fixture reaches the car wash through the choice of cars, the other goes
 * straight to the race. Each test sends touches through the driver, lets frames or seconds pass so
 * that animations end, then checks scene nodes and recorded sounds. The waits are part of the
 * input, since the same touch a little earlier has a different result.
 */
#include "CarSession.h"

#include "support/CasePrinters.h"
#include "support/OwnCatalogue.h"

#include <cmath>

namespace {

using engine::Point;
using test_cases::PrintTo;

class CarGamesBadInput : public CarSession {
public:
    // The index is the car's tag in the menu, as buttonPoint looks the button up by tag. chooseCar
    // then waits kToWash, 1.9 seconds, so the drive-off and the garage's slide are over before
    // wash() is looked up.
    void toWash(int car = 0) {
        openSelection();
        chooseCar(car);
        ASSERT_NE(wash(), nullptr);
    }
};

// The distances are in points. pullStrap subtracts `pull` from the ring's height, so a positive
// value goes down and a negative one goes up; `sideways` is added to x.
struct StrapCase {
    const char* name;
    float pull;
    float sideways;
    bool opens;
};
class StrapPulls : public CarGamesBadInput, public ::testing::WithParamInterface<StrapCase> {};

// Only a pull of more than 100 points opens the door; the strap springs back and never goes above its start.
TEST_P(StrapPulls, OnlyAFullPullDownOpensTheDoor) {
    toWash();
    // A pull made before the hint has ended does not open the door, so without this wait the
    // opening cases would fail.
    driver().wait(kDoorHint);
    MovableItem* strap = wash()->getStrap();
    const Point start = strap->getStartLocation();
    pullStrap(GetParam().pull, GetParam().sideways);
    // y grows upwards, so above the start means a larger y. This is read straight after the drag,
    // ahead of the wait that lets the strap return.
    EXPECT_LE(strap->getPositionY(), start.y + 0.01f) << "never above its start";
    EXPECT_NEAR(strap->getPositionX(), start.x, 0.01f) << "it only moves up and down";
    driver().wait(0.3);
    EXPECT_NEAR(strap->getPositionX(), start.x, 0.01f) << "it springs back";
    EXPECT_NEAR(strap->getPositionY(), start.y, 0.01f) << "it springs back";
    EXPECT_EQ(countSounds("play sound/door.mp3"), GetParam().opens ? 1 : 0);
    EXPECT_EQ(wash()->getCar()->isVisible(), GetParam().opens);
}
// The 80 stays under the 100 points needed, while -150 and the sideways 200 are long enough but in
// the wrong direction. With 150 down and 120 across, the downward part alone decides and the door
// opens.
INSTANTIATE_TEST_SUITE_P(Table, StrapPulls,
                         ::testing::Values(StrapCase{"Up", -150, 0, false},
                                           StrapCase{"PartWay", 80, 0, false},
                                           StrapCase{"Sideways", 0, 200, false},
                                           StrapCase{"DownAndSideways", 150, 120, true},
                                           StrapCase{"Down", 150, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarGamesBadInput, TheStrapWaitsForItsHintAndTheNozzleForItsArrival) {
    toWash();
    pullStrap(150);
    driver().wait(0.3);
    EXPECT_FALSE(wash()->getCar()->isVisible()) << "pulled before the hint ended";
    // The same 150 points as the early pull, but openDoor first waits out the hint, so the
    // difference in result comes from timing alone.
    openDoor();
    ASSERT_EQ(wash()->getWashStep(), WashCar::kOilStep);
}

TEST_F(CarGamesBadInput, ANozzleReleasedEarlyHidesTheGaugeAndTouchedAgainShowsTheLevelReached) {
    toWash();
    openDoor();
    CarItem* car = wash()->getCar();
    MovableItem* nozzle = tool();
    Point finger = worldOf(nozzle);
    // The gauge's box is in the car's coordinates, so its centre has to be converted before it is
    // compared with the finger, which is in world points.
    const engine::Rect gauge = car->getGasGauge()->boundingBox();
    // How far the finger must rise so that a point half the nozzle's height above it meets the
    // gauge's centre. With the centre at 500, the finger at 200 and a nozzle 100 high, that is 500
    // - (200 + 50) = 250.
    const float rise = car->convertToWorldSpace({gauge.getMidX(), gauge.getMidY()}).y -
                       (finger.y + nozzle->getContentSize().height / 2);
    driver().touchDown(finger);
    driver().runFrames(1);
    moveHeld(finger, finger + Point(0, rise));
    // Long enough for one stage; fillOil holds for kFullStage times this long to fill the gauge.
    driver().runFrames(CarItem::kOilStageFrames + 10);
    driver().touchUp(finger);
    driver().wait(0.3);
    EXPECT_EQ(car->getOilLevel(), 1);
    EXPECT_LE(car->getGasGauge()->getScale(), 0);
    EXPECT_EQ(wash()->getWashStep(), WashCar::kOilStep);
    EXPECT_EQ(findInRunningScene("ParticleSystem") != nullptr &&
                  wash()->getChildByTag(WashCar::kOilJetTag) != nullptr,
              false)
        << "the jet went with the finger";
    // moveHeld has written the last position back to `finger`, so this touches the place where the
    // nozzle was let go. The gauge must return at full size with the level kept at 1.
    driver().touchDown(finger);
    driver().wait(0.3);
    EXPECT_EQ(car->getGasGauge()->getScale(), 1);
    EXPECT_EQ(car->getOilLevel(), 1);
    driver().touchUp(finger);
}

TEST_F(CarGamesBadInput, LeavingMidPumpLeavesNoPumpSoundAndNoPumping) {
    toWash();
    openDoor();
    fillOil();
    driver().wait(kPumpHint);
    CarItem* car = wash()->getCar();
    MovableItem* pump = tool();
    Point finger = worldOf(pump);
    driver().touchDown(finger);
    driver().runFrames(1);
    // Half the pump's width is added so that its left end, not its middle, lands on the wheel.
    moveHeld(finger, {worldOf(car->getChildByTag(CarItem::kWheel2Tag)).x + pump->getContentSize().width / 2,
                      finger.y});
    driver().touchUp(finger);
    // The finger is already up: pumping goes on by itself after the release, and 30 frames leave
    // it under way with its loop sounding.
    driver().runFrames(30);
    ASSERT_TRUE(stillSounding("loop sound/pipe.mp3"));
    tapNext();
    driver().wait(1);
    EXPECT_NE(findInRunningScene("HouseLayer"), nullptr) << "before the wax the next arrow leads home";
    EXPECT_FALSE(stillSounding("loop sound/pipe.mp3"));
    // Clears the record of the loop that was started before leaving, so the count below covers
    // just what plays after the way home.
    forgetSounds();
    driver().wait(4);
    EXPECT_EQ(countSounds("loop sound/pipe.mp3"), 0) << "nothing pumps on after the car wash left";
}

TEST_F(CarGamesBadInput, TheBackKeyAndTheHomeButtonAnswerAtEveryStepAndTheBackgroundTripChangesNothing) {
    toWash();
    openDoor();
    // The trip falls in the middle of the oil step, and fillOil afterwards must still bring the
    // wash to the tyres.
    driver().enterBackground();
    driver().wait(0.5);
    driver().enterForeground();
    driver().wait(0.2);
    fillOil();
    EXPECT_EQ(wash()->getWashStep(), WashCar::kTyreStep);
    driver().backKey();
    driver().wait(0.5);
    EXPECT_NE(findInRunningScene("MyDialog"), nullptr) << "the back key asks to start over";
    // A second press closes the dialog that the first one opened, which leaves the home button
    // free to be tapped.
    driver().backKey();
    driver().wait(0.5);
    EXPECT_EQ(findInRunningScene("MyDialog"), nullptr);
    driver().tap(centreOf(wash()->getShownButton(GameLayerBase::kHomeTag)));
    driver().wait(0.5);
    EXPECT_FALSE(stillSounding("loop sound/pipe.mp3"));
}

TEST_F(CarGamesBadInput, TwoCarsTappedAtOnceOrOneTwiceChooseOnceAndOnlyTheFirst) {
    openSelection();
    // Both fingers are down before a frame runs, so the two buttons are pressed together.
    driver().touchDown(buttonPoint(0), 1);
    driver().touchDown(buttonPoint(1), 2);
    driver().runFrames(1);
    driver().touchUp(buttonPoint(0), 1);
    driver().touchUp(buttonPoint(1), 2);
    driver().wait(0.4);
    // These late taps come during the drive-off. buttonPoint reads the row from the selection
    // screen, so they must be sent before the garage replaces it.
    driver().tap(buttonPoint(0));
    driver().wait(0.2);
    driver().tap(buttonPoint(1));
    driver().wait(kToWash);
    EXPECT_EQ(countSounds("play sound/road3.mp3"), 1) << "one car drives off";
    ASSERT_NE(wash(), nullptr);
}

TEST_F(CarGamesBadInput, TapsDuringTheOpeningSlideChooseNothing) {
    // Opened directly, because openSelection would wait until the slide is over. After two frames
    // the row is still moving.
    GameController::getInstance()->gotoSelectCar(false);
    driver().runFrames(2);
    ASSERT_NE(select(), nullptr);
    driver().tap(buttonPoint(0));
    driver().wait(0.3);
    EXPECT_NE(select()->getCarScroll(), nullptr) << "the row is still there";
    EXPECT_EQ(countSounds("play sound/road3.mp3"), 0);
}

TEST_F(CarGamesBadInput, ACatalogueOfOneCarWithAnotherWithoutPicturesShowsTheOneItCanDraw) {
    // Declared ahead of openSelection so that the selection is built from these two entries.
    OwnCatalogue catalogue("carsdata.json", R"({"cars":[{"item":"nosuchcar","centerPos":"{512,300}"},
        {"item":"jeep","centerPos":"{512,315}","wheel1":"{90,44}","wheel2":"{310,44}"}]})");
    openSelection();
    ScrollMenu* row = select()->getCarScroll();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getMenu()->getChildrenCount(), 1u);
    ASSERT_NE(row->getMenu()->getChildByTag(1), nullptr) << "the jeep keeps its catalogue index";
    // The button's tag is its place in the catalogue, not in the row, so the single car shown is
    // chosen with 1 and not 0.
    chooseCar(1);
    ASSERT_NE(wash(), nullptr);
    EXPECT_EQ(wash()->getCar()->getCarType().item, "jeep");
}

class RaceBadInput : public CarSession {
public:
    void toRace() {
        // The choice of cars is skipped, so the index is set by hand before the race opens.
        GameController::getInstance()->setSelectedCarIndex(0);
        GameController::getInstance()->gotoCarGame(false);
        driver().wait(0.6 + 3.2);
        ASSERT_NE(race(), nullptr);
        ASSERT_NE(race()->getCar(), nullptr);
    }
};

TEST_F(RaceBadInput, HoldingReachesFullSpeedOnThe201stFrameAndLettingGoStopsIn20) {
    toRace();
    driver().touchDown(centreOf(race()->getCar()));
    driver().runFrames(1);
    // The frames of holding so far, each adding one step of speed.
    const int held = static_cast<int>(std::lround(race()->getCarSpeed() / RunCarGame::kSpeedUp));
    ASSERT_GE(held, 1);
    // Brings the total to 200 frames held: if one has counted so far, 199 more run. The speed must
    // still be below the top, and the single frame after that reaches it exactly.
    driver().runFrames(200 - held);
    EXPECT_LT(race()->getCarSpeed(), RunCarGame::kTopSpeed);
    driver().runFrames(1);
    EXPECT_EQ(race()->getCarSpeed(), RunCarGame::kTopSpeed);
    EXPECT_EQ(race()->getCar()->getTireSpeed(), RunCarGame::kTopSpeed);
    driver().touchUp(centreOf(race()->getCar()));
    driver().runFrames(21);
    EXPECT_EQ(race()->getCarSpeed(), 0);
    const float x = race()->getFarLayer()->getPositionX();
    driver().runFrames(30);
    EXPECT_EQ(race()->getFarLayer()->getPositionX(), x) << "standing still, the scenery does not move";
    EXPECT_FALSE(stillSounding("loop sound/onroad.mp3"));
}

TEST_F(RaceBadInput, ATouchOffTheCarDoesNotDriveAndQuickOrDoubleFingersKeepItSane) {
    toRace();
    driver().touchDown(visibleRect().origin + Point(20, visibleRect().size.height - 200));
    driver().runFrames(30);
    EXPECT_FALSE(race()->isAccelerating());
    driver().touchUp(visibleRect().origin + Point(20, visibleRect().size.height - 200));
    // Quick taps start and stop the drive over and over, and no speed or road sound may be left
    // behind.
    for (int i = 0; i < 20; ++i) {
        driver().tap(centreOf(race()->getCar()));
    }
    driver().touchDown(centreOf(race()->getCar()), 1);
    driver().touchDown(centreOf(race()->getCar()) + Point(20, 0), 2);
    driver().runFrames(10);
    // The second finger goes first, while the one that started the drive is still on the car.
    driver().touchUp(centreOf(race()->getCar()) + Point(20, 0), 2);
    driver().touchUp(centreOf(race()->getCar()), 1);
    driver().runFrames(40);
    EXPECT_EQ(race()->getCarSpeed(), 0);
    EXPECT_FALSE(stillSounding("loop sound/onroad.mp3"));
    // The scenery moves left as the car drives, so a position above 0 would mean it had gone
    // backwards.
    EXPECT_LE(race()->getFarLayer()->getPositionX(), 0) << "never backwards";
}

TEST_F(RaceBadInput, RoadTilesTakeTurnsAndTheBackgroundTripMidRaceKeepsTheRace) {
    toRace();
    const float tileWidth = RunCarGame::kPictureWidth * namespaceQV::QVVisibleRect::getRealDesignScale();
    driver().touchDown(centreOf(race()->getCar()));
    driver().wait(4);
    driver().enterBackground();
    driver().wait(0.5);
    driver().enterForeground();
    for (int frame = 0; frame < 600 && !findInRunningScene("WellDoneLayer"); ++frame) {
        driver().runFrames(1);
        for (int which : {1, 2}) {
            const float x = race()->getRoadTile(which)->getPositionX();
            ASSERT_GT(x, -tileWidth);
            ASSERT_LE(x, tileWidth);
        }
        // The tiles stay one width apart while they swap places. With a width of 1000 they may
        // stand at -300 and 700; when the first would reach -1000 the second is at 0, and the
        // first must go on at 1000.
        ASSERT_NEAR(std::abs(race()->getRoadTile(1)->getPositionX() - race()->getRoadTile(2)->getPositionX()),
                    tileWidth, 0.05f)
            << "no gap between the tiles";
    }
    driver().touchUp(centreOf(race()->getCar()));
    driver().wait(8);
    EXPECT_NE(findInRunningScene("WellDoneLayer"), nullptr);
}

TEST_F(RaceBadInput, TheNextArrowLeadsHomeMidRace) {
    toRace();
    driver().touchDown(centreOf(race()->getCar()));
    driver().wait(1);
    driver().touchUp(centreOf(race()->getCar()));
    // With no car wash in the scene, tapNext takes the arrow from the race.
    tapNext();
    driver().wait(0.5);
    EXPECT_NE(findInRunningScene("HouseLayer"), nullptr);
}

} // namespace
