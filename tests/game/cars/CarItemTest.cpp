/*
 * Tests the car itself by calling its methods directly, without fingers, tools or the car wash.
 * makeCar puts a car into the running scene, and each test feeds it points or steps the way a
 * screen would. Frames are run only where something has to animate, such as the pump, the bubble
 * or the turning wheels; elsewhere one call stands for one step, which lets the tests pin exact
 * counts.
 */
#include "CarSession.h"

#include "DataContainer/DataContainer.h"
#include "support/CasePrinters.h"

#include "Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

#include <cmath>

namespace {

using test_cases::PrintTo;

// A wash car or a race car of the chosen catalogue car on a plain layer of the running scene (no car wash
// around it, so a full wheel calls nobody back).
class CarItemTest : public CarSession {
public:
    // The index is set first because create takes none and reads the chosen car. The RefPtr holds
    // the new car until addChild gives the scene its own reference, so the raw pointer returned
    // stays valid while the car is in the scene. Gives null when no car could be made.
    CarItem* makeCar(bool washCar, int index = 0) {
        GameController::getInstance()->setSelectedCarIndex(index);
        engine::RefPtr<CarItem> made = CarItem::create(washCar);
        if (!made) {
            return nullptr;
        }
        engine::Director::getInstance()->getRunningScene()->addChild(made);
        return made;
    }
    // In the car's own coordinates, as the wheels are its children; checkTireToolin expects points
    // in that space.
    static engine::Point wheelPoint(CarItem* car, int tag) { return car->getChildByTag(tag)->getPosition(); }
};

TEST_F(CarItemTest, AWashCarIsMuddyOnFlatTyresTenPointsLowAndARaceCarStandsOnFullOnes) {
    CarItem* washCar = makeCar(true);
    ASSERT_NE(washCar, nullptr);
    // With a height of 200 and a drop of 10 the body is at 90 instead of 100.
    EXPECT_EQ(washCar->getCarBody()->getPositionY(),
              washCar->getContentSize().height / 2 - CarItem::kFlatDrop);
    // Stage 0 is the flat wheel and stage 4 the full one, which the race car below must show. The
    // taxi is the car at index 0, makeCar's default.
    EXPECT_EQ(washCar->getChildByTag(CarItem::kWheel1Tag)->pictureName(), CarItem::wheelPicture("taxi", 0));
    EXPECT_EQ(washCar->getChildByTag(CarItem::kWheel1Tag)->getZOrder(), 1);
    EXPECT_EQ(washCar->getChildByTag(CarItem::kWheel2Tag)->getZOrder(), 2);
    ASSERT_NE(washCar->getDirtyLayer(), nullptr);
    // Above both wheels, at 1 and 2, so the mud covers them as well.
    EXPECT_EQ(washCar->getDirtyLayer()->getZOrder(), 3);
    EXPECT_GT(washCar->getDirtyLayer()->paintPercent(), 0.99f) << "the mud starts fully shown";
    EXPECT_FALSE(washCar->getFoamSprite()->isVisible());
    EXPECT_EQ(washCar->getFoamSprite()->getZOrder(), CarItem::kFoamSpriteZ);

    CarItem* raceCar = makeCar(false);
    ASSERT_NE(raceCar, nullptr);
    EXPECT_EQ(raceCar->getChildByTag(CarItem::kWheel2Tag)->pictureName(), CarItem::wheelPicture("taxi", 4));
    EXPECT_EQ(raceCar->getDirtyLayer(), nullptr);
    EXPECT_EQ(raceCar->getTireSpeed(), 0) << "the wheels wait for the race to set their speed";
}

TEST_F(CarItemTest, EveryCatalogueCarHasItsPicturesAndItsWheelsInsideItsBody) {
    const std::vector<CarItemType> cars = DataContainer::getInstance()->getallCars();
    ASSERT_GE(cars.size(), 3u);
    for (size_t i = 0; i < cars.size(); ++i) {
        CarItem* car = makeCar(true, static_cast<int>(i));
        ASSERT_NE(car, nullptr) << cars[i].item;
        // Starts at 0,0 to match the wheel positions, which are relative to the car and not to the
        // scene.
        const engine::Rect body({0, 0}, car->getContentSize());
        for (int tag : {CarItem::kWheel1Tag, CarItem::kWheel2Tag}) {
            EXPECT_TRUE(body.containsPoint(wheelPoint(car, tag))) << cars[i].item;
            // Includes kFullStage, so each wheel needs five pictures, from 0 to 4.
            for (int stage = 0; stage <= CarItem::kFullStage; ++stage) {
                EXPECT_GT(engine::Sprite::create(CarItem::wheelPicture(cars[i].item, stage))
                              ->getContentSize()
                              .width,
                          0)
                    << cars[i].item << " " << stage;
            }
        }
        EXPECT_GT(car->getDirtyLayer()->getTotal(), 1) << cars[i].item << " has mud";
    }
}

// One index past the end and one below zero, tried on both kinds of car.
TEST_F(CarItemTest, AChosenIndexBeyondTheCatalogueMakesNoCar) {
    EXPECT_EQ(makeCar(true, 99), nullptr);
    EXPECT_EQ(makeCar(false, -1), nullptr);
}

struct OilCase {
    const char* name;
    int frames;
    int level;
    bool full;
};
class OilStages : public CarItemTest, public ::testing::WithParamInterface<OilCase> {};

// The gauge's corner counts as inside; each stage takes 101 frames of oil; the fourth fills it for good.
TEST_P(OilStages, FramesOfOilOnTheGaugeFillItInFourStages) {
    CarItem* car = makeCar(true);
    car->addGas();
    car->showGas();
    // The gauge opens with an animation, and its bounding box follows its scale, so the corner has
    // to be read after it has reached its size.
    driver().wait(0.3);
    const engine::Point corner = car->getGasGauge()->boundingBox().origin;
    // Each call counts as one frame of oil, although no frame of the game is run.
    for (int frame = 0; frame < GetParam().frames; ++frame) {
        car->judgeByPoint(corner);
    }
    // A point just outside the gauge ends the oil and must leave the level as it was.
    car->judgeByPoint(corner - engine::Point(1, 1));
    EXPECT_EQ(car->getOilLevel(), GetParam().level);
    EXPECT_EQ(car->getisFull(), GetParam().full);
}
// Four stages of 101 frames make 404. A thousand frames would be enough for nine stages, yet the
// level has to stay at 4.
INSTANTIATE_TEST_SUITE_P(Table, OilStages,
                         ::testing::Values(OilCase{"OneFrameShort", 100, 0, false},
                                           OilCase{"OneStage", 101, 1, false},
                                           OilCase{"ThreeStages", 303, 3, false},
                                           OilCase{"Full", 404, 4, true},
                                           OilCase{"LongAfter", 1000, 4, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarItemTest, EightPumpStagesLiftTheBodyBackAndAFullWheelIsNotPumpedAgain) {
    CarItem* car = makeCar(true);
    car->addTireTip();
    for (int tag : {CarItem::kWheel1Tag, CarItem::kWheel2Tag}) {
        // Putting the pump on the wheel selects it, and the pumping then advances with the frames
        // run below.
        car->checkTireToolin(wheelPoint(car, tag));
        ASSERT_TRUE(car->checkisSelected());
        // Enough for all four stages of one wheel, plus two frames to spare; two wheels make the
        // eight stages.
        driver().runFrames((CarItem::kPumpStageFrames + 1) * CarItem::kFullStage + 2);
        EXPECT_EQ(car->getChildByTag(tag)->pictureName(), CarItem::wheelPicture("taxi", 4));
        EXPECT_FALSE(stillSounding("loop sound/pipe.mp3")) << "the pump stops with the full wheel";
        car->checkTireToolin({-500, -500});
        driver().wait(0.2);
        EXPECT_LE(car->getTireTip()->getScale(), 0) << "off both wheels the bubble closes";
    }
    EXPECT_TRUE(car->isTire1Full());
    EXPECT_TRUE(car->isTire2Full());
    // The body rises in several small steps, so the comparison allows for rounding.
    EXPECT_FLOAT_EQ(car->getCarBody()->getPositionY(), car->getContentSize().height / 2);
    car->checkTireToolin(wheelPoint(car, CarItem::kWheel1Tag));
    EXPECT_EQ(car->getSelectedTire(), nullptr) << "a full wheel is shown but not selected";
    EXPECT_FALSE(car->checkisSelected());
}

// Stops one step short and then takes the last one, which pins both counts exactly: 256 steps to
// show the droplets and 255 to take them away. Finishing early would fail as surely as finishing
// late.
TEST_F(CarItemTest, DropletsTake256HoseStepsToShowAndThe255WaxStepsToGo) {
    CarItem* car = makeCar(true);
    car->addhoseBubble();
    for (int i = 0; i < 255; ++i) {
        car->changeBubbleState();
    }
    EXPECT_FALSE(car->isHoseStepFinished());
    car->changeBubbleState();
    EXPECT_TRUE(car->isHoseStepFinished());
    for (int i = 0; i < 254; ++i) {
        car->rechangeBubbleState();
    }
    EXPECT_FALSE(car->isWaxHasFinished());
    car->rechangeBubbleState();
    EXPECT_TRUE(car->isWaxHasFinished());
    EXPECT_EQ(car->getWaterBubble()->getOpacity(), 0);
}

TEST_F(CarItemTest, TheRinseTakesTheFoamPictureAwayTwoStepsOfOpacityAtATime) {
    CarItem* car = makeCar(true);
    // At two steps of opacity a call, 127 calls take away 254 of 255 and leave 1, so the 128th is
    // the one that finishes.
    for (int i = 0; i < 127; ++i) {
        car->changeDirtyLayer();
    }
    EXPECT_FALSE(car->isHose2Finished());
    car->changeDirtyLayer();
    EXPECT_TRUE(car->isHose2Finished());
}

TEST_F(CarItemTest, FoamCountsOnlyWhenTheSpongeIsLiftedAtNinetyPercentAndTheSqueegeeNeedsBothLayersWiped) {
    CarItem* car = makeCar(true);
    car->addspongePainter();
    const engine::Rect box = car->boundingBox();
    // Draws level strokes 30 points apart from the top of the car down to `toY`, each reaching 30
    // points past both sides. Sponge and squeegee share it by passing their own stroke function.
    const auto sweep = [&](auto stroke, float toY) {
        for (float y = box.getMaxY(); y >= toY; y -= 30) {
            stroke(engine::Point(box.getMinX() - 30, y), engine::Point(box.getMaxX() + 30, y));
        }
    };
    const auto sponge = [car](engine::Point a, engine::Point b) { car->spongePanit(a, b); };
    sweep(sponge, box.getMidY());
    car->spongeMoveEnd();
    EXPECT_FALSE(car->isPaintFinished()) << "half the foam";
    // Starts again from the top, over foam that is already there, and goes on below the car to
    // cover the rest. The share is judged in spongeMoveEnd, so full cover alone does not finish
    // the step.
    sweep(sponge, box.getMinY() - 30);
    EXPECT_FALSE(car->isPaintFinished()) << "not before the sponge is lifted";
    car->spongeMoveEnd();
    EXPECT_TRUE(car->isPaintFinished());
    EXPECT_TRUE(car->getFoamSprite()->isVisible());

    // Switches from laying foam on to wiping it off, and so has to come before the first squeegee
    // stroke.
    car->changePainttype();
    const auto squeegee = [car](engine::Point a, engine::Point b) { car->cleanByPosition(a, b); };
    sweep(squeegee, box.getMidY());
    car->caculatePercent();
    EXPECT_FALSE(car->isCleanHasFinished());
    sweep(squeegee, box.getMinY() - 40);
    // Does for the squeegee what spongeMoveEnd does for the sponge. Once the wipe counts as
    // finished the car lets go of both layers, so a layer pointer taken earlier must not be used
    // after this.
    car->caculatePercent();
    EXPECT_TRUE(car->isCleanHasFinished());
    EXPECT_EQ(car->getDirtyLayer(), nullptr);
    EXPECT_EQ(car->getFoamLayer(), nullptr);
}

TEST_F(CarItemTest, ARaceCarsWheelsTurnAtTheSpeedItIsGiven) {
    CarItem* car = makeCar(false);
    car->setSpeedforTire(2);
    engine::Node* wheel = car->getChildByTag(CarItem::kWheel1Tag);
    const float before = wheel->getRotation();
    driver().wait(0.25);
    // At two turns a second, 0.25 seconds make half a turn, 180 degrees. Adding 720 keeps the
    // value positive for fmod, so a wheel turning either way gives 180. The tolerance of 12
    // degrees is one frame of turning: 720 degrees a second over 60 frames.
    EXPECT_NEAR(std::fmod(wheel->getRotation() - before + 720, 360), 180, 12) << "two turns a second";
    car->stopTirecircle();
    const float stopped = wheel->getRotation();
    driver().wait(0.2);
    EXPECT_EQ(wheel->getRotation(), stopped);
}

} // namespace
