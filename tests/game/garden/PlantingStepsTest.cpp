/*
 * Plays the garden's first steps with finger strokes and checks the opening layout, the raking,
 * and the digging up to the choice of seeds. A second group calls one bed's digging, growing and
 * insect methods directly and counts ticks instead of letting frames run. The last group lets the
 * offered goals carry the game to the insects on wide screens, then measures the pet against the
 * third plant. The stroke tests wait between steps, because the rake takes no touch before its
 * hint is over.
 */
#include "GardenSession.h"

#include "frame/TipLayer.h"
#include "paint/DaubSprite.h"
#include "scene/Sprite.h"
#include "support/CasePrinters.h"
#include "support/LogCapture.h"
#include "support/OpaqueOverlap.h"

#include <gmock/gmock.h>

using engine::Point;

namespace {

using test_cases::PrintTo;

using GardenTest = GardenSession;

// A null node is answered without being dereferenced, so a missing one shows up as a failed
// comparison.
std::string pictureOf(const engine::Node* node) {
    return node ? node->pictureName() : "";
}

TEST_F(GardenTest, LaysOutThreeBedsWithTheirMudThresholdsAndThePet) {
    openGarden();
    PlantingLayer* scene = garden();
    EXPECT_EQ(scene->getStep(), PlantingLayer::kRaking);
    const float thresholds[] = {0.7f, 0.8f, 0.7f};
    for (int k = 0; k < PlantingLayer::kBeds; ++k) {
        SCOPED_TRACE(k);
        Field* field = bed(k);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->getTag(), PlantingLayer::kFirstBedTag + k);
        EXPECT_FLOAT_EQ(field->getMudThreshold(), thresholds[k]);
        EXPECT_EQ(field->getContentSize(), engine::Size(448, 168));
        EXPECT_EQ(pictureOf(field->getMud()->getTarget()),
                  "planting/broken_mud_" + std::to_string(k + 1) + ".png");
        EXPECT_TRUE(namespaceQV::QVVisibleRect::getMovableRect().containsPoint(field->getPosition()))
            << "every bed shows whole enough to work on";
    }
    EXPECT_LT(bed(0)->getPosition().x, bed(1)->getPosition().x);
    EXPECT_LT(bed(1)->getPosition().x, bed(2)->getPosition().x);
    EXPECT_NE(scene->getChildByTag(PlantingLayer::kPetTag), nullptr);
    EXPECT_NE(scene->getChildByTag(PlantingLayer::kSunTag), nullptr);
    EXPECT_NE(scene->getShownButton(GameLayerBase::kNextTag), nullptr)
        << "the next button shows from the start";
}

TEST_F(GardenTest, TheRakeTakesTouchesOnlyAfterItsHint) {
    openGarden();
    driver().wait(2.0);
    MovableItem* rake = tool(PlantingLayer::kRakeTag);
    ASSERT_NE(rake, nullptr);
    EXPECT_FALSE(rake->getTouchable());
    driver().wait(kRakeReadySeconds - 2.0);
    EXPECT_TRUE(rake->getTouchable());
    EXPECT_EQ(rake->getPosition(), rake->getStartLocation());
}

TEST_F(GardenTest, RakingOneBedOnlyLeavesTheStepOpenAndRakingAllOpensTheDigging) {
    openGarden();
    driver().wait(kRakeReadySeconds);
    const Point c = bed(0)->getPosition();
    // The rows rakeAllBeds draws, here for bed 0 alone: four heights, each from 150 left to 150
    // right of the middle, eight points in one stroke.
    std::vector<Point> path;
    for (float dy : {-45.0f, -15.0f, 15.0f, 45.0f}) {
        path.push_back(c + Point(-150, dy));
        path.push_back(c + Point(150, dy));
    }
    forgetSounds();
    stroke(PlantingLayer::kRakeTag, path);
    EXPECT_TRUE(bed(0)->isMubStepFinished());
    EXPECT_FALSE(bed(1)->isMubStepFinished());
    EXPECT_EQ(garden()->getStep(), PlantingLayer::kRaking);
    EXPECT_THAT(soundCalls(), ::testing::Contains(::testing::HasSubstr("rake")));

    rakeAllBeds();
    EXPECT_EQ(garden()->getStep(), PlantingLayer::kDigging);
    driver().wait(2.0);
    EXPECT_EQ(tool(PlantingLayer::kRakeTag), nullptr) << "the rake has left";
    for (int k = 0; k < PlantingLayer::kBeds; ++k) {
        ASSERT_NE(bed(k)->getPit(), nullptr);
        // The pit is there but undug: -1 comes before stage 0, which the first stroke gives.
        EXPECT_EQ(bed(k)->getPitStage(), -1);
    }
}

TEST_F(GardenTest, FourStrokesDigEachPitAndTheLastReleaseOpensTheSowing) {
    openGarden();
    driver().wait(kRakeReadySeconds);
    rakeAllBeds();
    driver().wait(4.0);
    ASSERT_TRUE(tool(PlantingLayer::kDiggingShovelTag)->getTouchable());
    // A pit starts at stage -1 and each stroke adds one, so this inclusive loop gives four
    // strokes, through stages 0, 1, 2 and 3. The picture pit_3.png below is the last of them.
    for (int s = 0; s <= Field::kLastPitStage; ++s) {
        dig(0);
    }
    EXPECT_EQ(bed(0)->getHoleCount(), 0);
    EXPECT_EQ(pictureOf(bed(0)->getPit()), "planting/pit_3.png");
    EXPECT_EQ(garden()->getStep(), PlantingLayer::kDigging) << "two beds still to dig";
    dig(1);
    EXPECT_EQ(bed(1)->getPitStage(), 0);
    for (int s = 1; s <= Field::kLastPitStage; ++s) {
        dig(1);
    }
    for (int s = 0; s <= Field::kLastPitStage; ++s) {
        dig(2);
    }
    // The stroke rests half a second after the finger lifts, and by then the step has changed; the
    // tip layer and the seed hint get another 1.5 seconds to appear.
    EXPECT_EQ(garden()->getStep(), PlantingLayer::kSowing);
    driver().wait(1.5);
    EXPECT_NE(findInRunningScene("TipLayer"), nullptr) << "the seed bags to choose from";
    EXPECT_NE(garden()->getChildByTag(PlantingLayer::kSeedHintTag), nullptr);
}

// One field, driven as the scene drives it.
class FieldTest : public GardenSession {
protected:
    void SetUp() override {
        // The bed gets no parent and the garden is not opened, so no frame drives it: the tests
        // call its methods themselves, and the reference keeps it alive between calls.
        field = Field::create(2);
        ASSERT_NE(field, nullptr);
    }
    engine::RefPtr<Field> field;
};

TEST_F(FieldTest, DiggingStrokesReturnTrueUntilTheFinishingOneAndNothingAfter) {
    field->addhole();
    EXPECT_EQ(field->getHoleCount(), 1);
    // False comes from the fourth stroke, which finishes the pit, and again from the fifth. The
    // hole count falls from 1 to 0 at the fourth and stays there.
    const bool expected[] = {true, true, true, false, false};
    for (int s = 0; s < 5; ++s) {
        SCOPED_TRACE(s);
        if (s == 1) {
            // No frame runs in this test, so no animation can bring the pit to full size; its
            // scale is set by hand before the second stroke.
            field->getPit()->setScale(1);
        }
        EXPECT_EQ(field->changeHole(), expected[s]);
        EXPECT_EQ(field->getHoleCount(), s >= 3 ? 0 : 1);
    }
    EXPECT_EQ(field->getPit()->pictureName(), "planting/pit_3.png") << "a fifth stroke changes nothing";
}

TEST_F(FieldTest, TheFirstGrowthShowsSoilAtTheThirtiethTickAndIsDoneAfterOneHundredFifty) {
    field->addhole();
    field->setSelectSeed(2);
    field->addTree();
    for (int t = 0; t < 29; ++t) {
        field->firstGrowUp();
    }
    EXPECT_EQ(field->getPit()->pictureName(), "planting/pit_0.png");
    field->firstGrowUp();
    EXPECT_EQ(field->getPit()->pictureName(), "planting/soil_1.png");
    // From 30 up to 148 is 119 calls, which with the 30 before makes 149, one short of the end.
    for (int t = 30; t < 149; ++t) {
        field->firstGrowUp();
    }
    EXPECT_FALSE(field->firstGrowthDone);
    EXPECT_GT(field->getPlant()->getContentSize().height, 0);
    field->firstGrowUp();
    EXPECT_TRUE(field->firstGrowthDone);
    EXPECT_EQ(field->getPlant()->pictureName(), "planting/tomato_1.png");
}

TEST_F(FieldTest, TheLastBloomTakesExactlyFiftyTicks) {
    field->setSelectSeed(1);
    field->secondGrow();
    EXPECT_EQ(field->getPlant()->pictureName(), "planting/rose_2.png");
    // Stops one tick short, so with fifty ticks the flag is read after the 49th and again after
    // the 50th.
    for (int t = 0; t < Field::kLastGrowthTicks - 1; ++t) {
        field->lastGrowUp();
    }
    EXPECT_FALSE(field->lastGrowthDone);
    field->lastGrowUp();
    EXPECT_TRUE(field->lastGrowthDone);
    EXPECT_EQ(field->getPlant()->pictureName(), "planting/rose_3.png");
}

TEST_F(FieldTest, AHitPrefersTheFirstInsect) {
    field->addInsects(0);
    const engine::Node* first = field->getChildByTag(Field::kFirstInsectTag);
    ASSERT_NE(first, nullptr);
    // The insect's position is in the bed's own coordinates, and the hit test takes its point in
    // the same ones, so nothing is converted here.
    EXPECT_TRUE(field->checkHaspad(first->getPosition()));
    EXPECT_EQ(field->getLastHitInsect(), Field::kFirstInsectTag);
    EXPECT_FALSE(field->checkHaspad({-10, -10}));
}

class PetPlace : public GardenSession, public ::testing::WithParamInterface<engine::Size> {
public:
    PetPlace() : GardenSession(GetParam()) {}
};

// On screens wider than 4:3 there is room right of the third bed: its plant hides none of the pet, which
// shows whole.
TEST_P(PetPlace, TheThirdPlantHidesNoneOfThePetOnAWideScreen) {
    openGarden();
    ASSERT_TRUE(reachStep(PlantingLayer::kInsects));
    const engine::Node* pet = garden()->getChildByTag(PlantingLayer::kPetTag);
    ASSERT_NE(pet, nullptr);
    const engine::Rect standing = pet->worldBoundingBox();
    ASSERT_NE(bed(2)->getPlant(), nullptr);
    // Only the plant's opaque points count, so the transparent margin of its picture may overlap
    // the pet's box.
    EXPECT_EQ(opaquePointsInside(*bed(2)->getPlant(), standing), 0);
    EXPECT_LE(standing.getMaxX(), namespaceQV::QVVisibleRect::getPointOfSceneRightBottom().x);
}

INSTANTIATE_TEST_SUITE_P(WideScreens, PetPlace,
                         ::testing::Values(engine::Size{320, 180}, engine::Size{400, 240},
                                           engine::Size{480, 216}),
                         [](const auto& info) {
                             // Whole numbers keep a decimal point out of the test's name, which
                             // GoogleTest would refuse: 320 by 180 becomes 320x180.
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

} // namespace
