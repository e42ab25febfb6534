/*
 * Plays the garden from the weather step to its end, and checks the sunshine meter's answers on
 * their own. Both tests first run all the earlier steps through the session's helpers, because a
 * step opens only when the one before it is finished. The waits let animations and timed arrivals
 * happen in simulated time, so a check placed earlier may find its node not there yet or not yet
 * gone.
 */
#include "GardenSession.h"

#include "frame/WellDoneLayer.h"
#include "garden/SunSprite.h"
#include "scene/Sprite.h"
#include "support/CasePrinters.h"

#include <gmock/gmock.h>

using engine::Point;

namespace {

using test_cases::PrintTo;

using GardenLaterTest = GardenSession;

// The snails on the beds that the child can drag now.
std::vector<MovableItem*> readySnails() {
    std::vector<MovableItem*> snails;
    for (const auto& child : GardenSession::garden()->getChildren()) {
        auto* snail = dynamic_cast<MovableItem*>(child.get());
        // The cast gives null for children of other types, and the tag alone is not enough: a
        // snail that does not take touches at the moment is left out.
        if (snail && snail->getTag() == PlantingLayer::kSnailTag && snail->getTouchable()) {
            snails.push_back(snail);
        }
    }
    return snails;
}

TEST_F(GardenLaterTest, FromTheInsectsThroughTheWeatherAndTheSnailsToTheBloomAndTheOverlay) {
    playToWeather();
    PlantingLayer* scene = garden();
    ASSERT_EQ(scene->getStep(), PlantingLayer::kWeather) << "six insects swatted";
    EXPECT_EQ(scene->getInsectsLeft(), 0);
    driver().wait(0.6);
    ASSERT_NE(scene->getMeterBar(), nullptr);
    EXPECT_TRUE(scene->isSunShown());
    EXPECT_NE(scene->getChildByTag(PlantingLayer::kMeterFrameTag), nullptr);
    EXPECT_NE(scene->getChildByTag(PlantingLayer::kMeterIconTag), nullptr);

    driver().wait(6.0);
    EXPECT_NE(scene->getChildByTag(LittleSun::kSunTag), nullptr) << "the big sun sends little suns";
    EXPECT_NE(scene->getChildByTag(LittleSun::kCloudTag), nullptr) << "and clouds";
    // Gives up after a fixed number of tries, so the percentage is checked afterwards instead of
    // being taken for granted.
    fillTheMeter();
    ASSERT_NE(scene->getMeterBar(), nullptr);
    EXPECT_EQ(scene->getMeterBar()->getPercentage(), 100);
    driver().wait(1.0);
    EXPECT_EQ(scene->getChildByTag(LittleSun::kSunTag), nullptr) << "every little sun left is cleared";
    EXPECT_EQ(scene->getChildByTag(LittleSun::kCloudTag), nullptr);
    EXPECT_EQ(scene->getSun(), nullptr) << "the big sun has gone";
    driver().wait(6.0);
    EXPECT_EQ(scene->getMeterBar(), nullptr);
    EXPECT_EQ(bed(0)->getPlant()->pictureName(), "planting/rose_2.png") << "grown by the sunshine";
    ASSERT_EQ(scene->getStep(), PlantingLayer::kSnails);

    driver().wait(3.5);
    ASSERT_NE(scene->getSnailLayer(), nullptr);
    // Each snail is let go 60 right of and 100 above this rectangle's origin.
    const engine::Rect drop = scene->getSnailLayer()->getConfilctRect();
    int dropped = 0;
    // Snails turn up over time, so each round takes those that are ready and then waits half a
    // second. The limit of 60 rounds turns a missing snail into a failed count instead of an
    // endless loop.
    for (int tries = 0; tries < 60 && dropped < PlantingLayer::kSnailsToCatch; ++tries) {
        // The list is a copy made before the first drag, so changes to the garden's children
        // during the drags do not disturb this loop.
        for (MovableItem* snail : readySnails()) {
            const Point target = drop.origin + Point(60, 100);
            driver().touchDown(snail->getPosition());
            driver().runFrames(1);
            driver().touchMove(target);
            driver().runFrames(1);
            driver().touchUp(target);
            driver().runFrames(2);
            // Counts releases, not catches; the step check after the loop shows that the scene
            // accepted them.
            ++dropped;
        }
        driver().wait(0.5);
    }
    EXPECT_EQ(dropped, PlantingLayer::kSnailsToCatch);
    EXPECT_EQ(scene->getStep(), PlantingLayer::kBlooming);
    driver().wait(5.5);
    water(2.7);
    EXPECT_EQ(bed(2)->getPlant()->pictureName(), "planting/rose_3.png");
    EXPECT_EQ(scene->getStep(), PlantingLayer::kDone);
    driver().wait(1.0);
    EXPECT_NE(findInRunningScene("WellDoneLayer"), nullptr);
}

// The meter's answers to taps, set straight to the share each case starts from.
struct MeterCase {
    const char* name;
    float before;
    // True for a tapped sun, false for a tapped cloud.
    bool sun;
    float after;
};

TEST_F(GardenLaterTest, TheMeterAnswersSunsAndCloudsAsItsTableSays) {
    playToWeather();
    driver().wait(4.0);
    PlantingLayer* scene = garden();
    ASSERT_NE(scene->getMeterBar(), nullptr);
    // The filling case last: a full meter sends the suns to the plants, which empties it.
    const MeterCase cases[] = {{"a sun at 0", 0, true, 5},
                               {"a cloud at 0 does nothing", 0, false, 0},
                               {"a cloud at 5 empties it", 5, false, 0},
                               {"a cloud at 50", 50, false, 40},
                               {"a cloud at 96 shakes it", 96, false, 96},
                               {"a sun at 100 shakes it", 100, true, 100},
                               {"a sun at 95 fills it", 95, true, 100}};
    for (const MeterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set directly, so a case does not depend on what the one before it left behind.
        scene->getMeterBar()->setPercentage(c.before);
        c.sun ? scene->onSunClicked() : scene->onCloudeClicked();
        driver().wait(0.4);
        EXPECT_EQ(scene->getMeterBar()->getPercentage(), c.after);
    }
    ASSERT_NE(scene->getSun(), nullptr);
    // Holds because the last case took the meter from 95 to 100.
    EXPECT_TRUE(scene->getSun()->isFinished()) << "the full meter stops the big sun";
}

} // namespace
