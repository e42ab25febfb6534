/*
 * Plays the car games from the choice of a car to play again, for three cars on three screen
 * shapes. Each run is one long chain: a wash step hands over the next tool when it is done, so the
 * steps must be played in order, and an ASSERT after each ends the run where the chain breaks. On
 * the way it compares the running paint counts with a full recount, and at the finish it measures
 * whether the road still covers the screen.
 */
#include "CarSession.h"

#include "DataContainer/DataContainer.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Screen {
    const char* name;
    engine::Size size;
};
// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as Screen.
// Failures then show the short name instead of raw bytes.
void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

// Points of the screen's width that no road tile covers.
float roadGapAcrossScreen() {
    std::vector<engine::Rect> tiles;
    for (const auto& child : CarSession::race()->getRoadLayer()->getChildren()) {
        // The road layer holds other children too, such as the finish line, so tiles are picked by
        // their picture.
        if (child->pictureName() == "washing_cars/garage/roadtitle.png") {
            tiles.push_back(child->worldBoundingBox());
        }
    }
    // The sweep below goes from left to right and needs the tiles in that order.
    std::sort(tiles.begin(), tiles.end(),
              [](const engine::Rect& a, const engine::Rect& b) { return a.getMinX() < b.getMinX(); });
    const engine::Rect screen = CarSession::visibleRect();
    float covered = screen.getMinX(), gap = 0;
    for (const engine::Rect& tile : tiles) {
        // Adds the stretch between what is covered so far and the next tile. On a screen from 0 to
        // 1024, tiles at -200 to 500 and 510 to 1200 add 0 and then 10. A tile that starts past
        // the right edge counts just up to that edge.
        gap += std::max(0.0f, std::min(tile.getMinX(), screen.getMaxX()) - covered);
        // The larger value is kept, so a tile lying inside an earlier one does not pull the
        // covered edge back.
        covered = std::max(covered, tile.getMaxX());
    }
    // Adds what is left to the right of the last tile; with no tiles at all this is the whole
    // width.
    return gap + std::max(0.0f, screen.getMaxX() - covered);
}

class CarGamesPlaythrough : public CarSession, public ::testing::WithParamInterface<std::tuple<Screen, int>> {
public:
    // GoogleTest sets the parameter before it builds the fixture, so GetParam can already be read
    // here to pick the screen.
    CarGamesPlaythrough() : CarSession(std::get<0>(GetParam()).size) { drawOneFrameIn(kDrawnFrameEvery); }
    // Frames enough to draw every stage, few enough for a full playthrough on a large screen.
    static constexpr int kDrawnFrameEvery = 10;
    static int carIndex() { return std::get<1>(GetParam()); }
};

// Choose the car, open the door, all seven steps, the race to its overlay and play again, once per car of
// the catalogue on each screen shape.
TEST_P(CarGamesPlaythrough, ChoosesWashesAndRacesTheCarAndPlaysAgain) {
    // The catalogue is indexed with carIndex() further down, so a shorter one must stop the test
    // here.
    ASSERT_GT(static_cast<int>(DataContainer::getInstance()->getallCars().size()), carIndex());
    openSelection();
    chooseCar(carIndex());
    ASSERT_NE(wash(), nullptr) << "the car wash follows the choice";
    EXPECT_EQ(GameController::getInstance()->getSelectCarIndex(), carIndex());
    CarItem* car = wash()->getCar();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->getCarType().item, DataContainer::getInstance()->getallCars()[carIndex()].item);
    EXPECT_EQ(countSounds("play sound/road3.mp3"), 1) << "the chosen car drove off";

    openDoor();
    ASSERT_EQ(wash()->getWashStep(), WashCar::kOilStep) << "the door opened and the car drove in";
    ASSERT_NE(tool(), nullptr);
    EXPECT_TRUE(tool()->getTouchable()) << "the nozzle has come up";
    fillOil();
    ASSERT_EQ(wash()->getWashStep(), WashCar::kTyreStep);
    pumpTyres();
    EXPECT_TRUE(car->isTire1Full());
    EXPECT_TRUE(car->isTire2Full());
    ASSERT_EQ(wash()->getWashStep(), WashCar::kHoseStep);
    EXPECT_EQ(car->getCarBody()->getPositionY(), car->getContentSize().height / 2) << "back on full tyres";
    EXPECT_FALSE(stillSounding("loop sound/pipe.mp3"));
    hoseUntil([car] { return car->isHoseStepFinished(); });
    ASSERT_EQ(wash()->getWashStep(), WashCar::kSpongeStep);
    // The counts kept stroke by stroke agree with a full recount of the canvas.
    const auto recount = [car] {
        for (DaubSprite* layer : {car->getFoamLayer(), car->getDirtyLayer()}) {
            // Either layer can be null, as the mud layer is once the squeegee step is done.
            if (layer) {
                EXPECT_EQ(layer->getCoveredCount(), layer->calcute()) << layer->getTarget()->pictureName();
                // The percent is a fraction of 1: 50 covered out of 200 gives 0.25.
                EXPECT_FLOAT_EQ(layer->paintPercent(),
                                static_cast<float>(layer->calcute()) / static_cast<float>(layer->getTotal()));
            }
        }
    };
    rubUntil([car] { return car->isPaintFinished(); }, 40, recount);
    ASSERT_EQ(wash()->getWashStep(), WashCar::kSqueegeeStep);
    EXPECT_TRUE(car->getFoamSprite()->isVisible());
    // The margin decides how far strokes pass the car's box, less 20 points. For a box from 200 to
    // 800, a margin of 60 gives strokes from 160 to 840.
    rubUntil([car] { return car->isCleanHasFinished(); }, 60, recount);
    ASSERT_EQ(wash()->getWashStep(), WashCar::kRinseStep);
    EXPECT_EQ(car->getDirtyLayer(), nullptr) << "the mud is gone";
    hoseUntil([car] { return car->isHose2Finished(); });
    ASSERT_EQ(wash()->getWashStep(), WashCar::kWaxStep);
    // A negative margin keeps the strokes inside the box: from 280 to 720 for a box from 200 to
    // 800.
    rubUntil([car] { return car->isWaxHasFinished(); }, -60);
    ASSERT_EQ(wash()->getWashStep(), WashCar::kDoneStep);
    EXPECT_EQ(countSounds("play sound/wax.mp3"), 1);

    // The same arrow leads home when tapped before the wax, so the wash has to be complete at this
    // point.
    tapNext();
    ASSERT_NE(race(), nullptr) << "after the wax the next arrow leads to the race";
    driver().wait(0.6 + 3.2);
    ASSERT_NE(race()->getCar(), nullptr);
    driver().touchDown(centreOf(race()->getCar()));
    driver().runFrames(1);
    EXPECT_TRUE(race()->isAccelerating());
    // The finger stays on the car for up to 20 seconds, and the loop ends early once the overlay
    // shows.
    for (int second = 0; second < 20 && !findInRunningScene("WellDoneLayer"); ++second) {
        driver().wait(1);
    }
    driver().touchUp(centreOf(race()->getCar()));
    driver().wait(1);
    auto* overlay = dynamic_cast<WellDoneLayer*>(findInRunningScene("WellDoneLayer"));
    ASSERT_NE(overlay, nullptr) << "the race ends in the result overlay";
    EXPECT_NE(race()->getRoadLayer()->getChildByTag(RunCarGame::kFinishLineTag), nullptr);
    EXPECT_LT(roadGapAcrossScreen(), 0.01f) << "the road runs on under the finish line";
    EXPECT_FALSE(stillSounding("loop sound/onroad.mp3"));

    driver().wait(1);
    driver().tap(centreOf(overlay->getResetItem()));
    driver().wait(0.5);
    EXPECT_NE(select(), nullptr) << "play again leads back to the choice of cars";
}

// Three screens times three cars make nine runs, named like 4x3_car0. Test names may hold letters,
// digits and underscores, which is why the shapes are written with an x.
INSTANTIATE_TEST_SUITE_P(EveryCarOnThreeScreens, CarGamesPlaythrough,
                         ::testing::Combine(::testing::Values(Screen{"4x3", {1024, 768}},
                                                              Screen{"16x9", {1920, 1080}},
                                                              Screen{"5x3", {800, 480}}),
                                            ::testing::Values(0, 1, 2)),
                         [](const ::testing::TestParamInfo<std::tuple<Screen, int>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_car" +
                                    std::to_string(std::get<1>(info.param));
                         });

} // namespace
