/*
 * Tests single pets on an empty scene of their own: each test adds one or more, runs the frame
 * clock to chosen moments and reads the picture shown, the laughs played or the indices reported.
 * The fixture swaps the scene first and then forgets the sounds, so the laughs a test reads come
 * from its own touches. Timed tests call markTime close to the action they measure, because
 * waitUntil counts from that mark and runs no frames for a moment already past.
 */
#include "PetSession.h"
#include "hub/Baby.h"
#include "input/Touch.h"
#include "scene/Scene.h"

#include <gmock/gmock.h>

using engine::Point;
using engine::RefPtr;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr const char* kFolder = "select_figure/";

// Joins folder, pet and look into the full name a pet reports: "cat" with "_normal.png" gives
// "select_figure/cat_normal.png".
std::string picture(const std::string& pet, const char* look) {
    return kFolder + pet + look;
}

// A bare scene of its own in front of the launched game, for pets to stand in.
class PetStage : public PetSession {
protected:
    PetStage() : stage(engine::Scene::create()) {
        engine::Director::getInstance()->replaceScene(stage);
        driver().runFrames(1);
        forgetSounds();
    }

    // The returned pointer is not an owner: the stage keeps the pet alive as its child after the
    // local reference ends, so it is valid only while the pet stays on the stage.
    Baby* addPet(int index, Point at, BabyDelegate* delegate = nullptr) {
        RefPtr<Baby> pet = Baby::createWithParams(index, kFolder);
        EXPECT_NE(pet, nullptr);
        pet->setPosition(at);
        pet->setTouchDelegate(delegate);
        stage->addChild(pet);
        return pet.get();
    }

    RefPtr<engine::Scene> stage;
    ReportRecorder recorder;
};

TEST_F(PetStage, BlinkClosesTheEyesForAFifthOfASecondEveryFourPointTwoSeconds) {
    Baby* pet = addPet(0, {512, 384});
    markTime();
    pet->runAnimation();
    struct Sample {
        double at;
        const char* look;
    };
    // The eyes stay open for 4 s and closed for 0.2 s, so they close at 4.0 and again at 8.2. The
    // samples sit 0.05 s to either side of those edges, which leaves room for the rounding to
    // whole frames.
    const Sample samples[] = {{3.95, "_normal.png"}, {4.05, "_close_eye.png"}, {4.15, "_close_eye.png"},
                              {4.25, "_normal.png"}, {8.15, "_normal.png"},    {8.25, "_close_eye.png"},
                              {8.45, "_normal.png"}};
    for (const Sample& sample : samples) {
        waitUntil(sample.at);
        EXPECT_EQ(pet->pictureName(), picture("cat", sample.look)) << "at " << sample.at << " s";
    }
}

// The 2 s before addChild must not count. With the delay of 1 s and the 4 s of open eyes, the
// blink is due 5.0 s after the pet enters the stage. Had the clock started at the call, the eyes
// would have closed about 3 s after the mark and be open again at 5.05 s.
TEST_F(PetStage, DelayedBlinkCountsFromWhenThePetEntersAScene) {
    RefPtr<Baby> pet = Baby::createWithParams(1, kFolder);
    pet->runAnimtaion(1.0f);
    driver().wait(2.0);
    stage->addChild(pet);
    markTime();
    waitUntil(4.95);
    EXPECT_EQ(pet->pictureName(), picture("kitty", "_normal.png"));
    waitUntil(5.05);
    EXPECT_EQ(pet->pictureName(), picture("kitty", "_close_eye.png"));
}

TEST_F(PetStage, SmileShowsTwoFramesAndATouchDuringItIsSwallowed) {
    Baby* pet = addPet(2, {512, 384}, &recorder);
    markTime();
    driver().tap(pet->getPosition());
    EXPECT_FALSE(pet->isReady());
    waitUntil(0.15);
    EXPECT_EQ(pet->pictureName(), picture("dog", "_smile.png"));
    waitUntil(0.3);
    // This tap falls inside the 0.6 s smile, so it must neither laugh nor start a second report.
    driver().tap(pet->getPosition());
    waitUntil(0.45);
    EXPECT_EQ(pet->pictureName(), picture("dog", "_normal.png"));
    EXPECT_FALSE(pet->isReady()) << "the smile runs 0.6 s";
    waitUntil(0.65);
    EXPECT_TRUE(pet->isReady());
    // A report follows its touch by half a second, so one from the tap at 0.3 s would be due near
    // 0.8 s. Looking only at 1.2 s makes sure it is not merely late.
    waitUntil(1.2);
    EXPECT_THAT(laughs(), ElementsAre(kDogLaugh));
    EXPECT_THAT(recorder.reports, ElementsAre(2));

    // Once the smile is over the next touch laughs and reports again.
    driver().tap(pet->getPosition());
    driver().wait(0.6);
    EXPECT_THAT(laughs(), ElementsAre(kDogLaugh, kDogLaugh));
    EXPECT_THAT(recorder.reports, ElementsAre(2, 2));
}

TEST_F(PetStage, CatsLaughLikeCatsAndDogsLikeDogs) {
    std::vector<Baby*> pets;
    for (int index = 0; index < 4; ++index) {
        pets.push_back(addPet(index, {150 + 240 * static_cast<float>(index), 384}));
    }
    // No waiting is needed between the taps, since a laugh starts with the touch itself and a
    // smiling pet blocks only its own next touch.
    for (Baby* pet : pets) {
        driver().tap(pet->getPosition());
    }
    EXPECT_THAT(laughs(), ElementsAre(kCatLaugh, kCatLaugh, kDogLaugh, kDogLaugh));
}

TEST_F(PetStage, ReportComesHalfASecondAfterTheTouch) {
    Baby* pet = addPet(3, {512, 384}, &recorder);
    markTime();
    // The finger stays down until after the report, which shows that the half second runs from the
    // touch and not from the release.
    driver().touchDown(pet->getPosition());
    waitUntil(0.45);
    EXPECT_THAT(recorder.reports, IsEmpty());
    waitUntil(0.55);
    EXPECT_THAT(recorder.reports, ElementsAre(3));
    driver().touchUp(pet->getPosition());
}

TEST_F(PetStage, PetWithoutDelegateLaughsAndReportsNothing) {
    Baby* pet = addPet(1, {512, 384}, &recorder);
    // The recorder is set first and then taken away, so an empty list proves that clearing the
    // delegate works. The wait of 1 s is twice the delay of a report.
    pet->setTouchDelegate(nullptr);
    driver().tap(pet->getPosition());
    driver().wait(1.0);
    EXPECT_THAT(laughs(), ElementsAre(kCatLaugh));
    EXPECT_THAT(recorder.reports, IsEmpty());
}

TEST_F(PetStage, TouchOutsideTheBoxInItsParentIsRefused) {
    // Shrunk and standing on its bottom-right corner, as the garden shows it.
    Baby* pet = addPet(0, {700, 200});
    pet->setAnchorPoint({1, 0});
    pet->setScale(0.7f);
    const engine::Rect box = pet->boundingBox();
    ASSERT_NEAR(box.getMaxX(), 700, 0.01);
    ASSERT_NEAR(box.size.width, pet->getContentSize().width * 0.7f, 0.01);

    struct Probe {
        Point at;
        bool accepted;
    };
    // One unit outside each of the four sides is refused, one unit inside two opposite corners is
    // accepted. The last probe arrives while the pet still smiles from the one before:
    // onTouchBegan returns true for it as well, but without a second laugh.
    const Probe probes[] = {
        {{box.getMinX() - 1, box.getMidY()}, false},    {{box.getMaxX() + 1, box.getMidY()}, false},
        {{box.getMidX(), box.getMinY() - 1}, false},    {{box.getMidX(), box.getMaxY() + 1}, false},
        {{box.getMinX() + 1, box.getMinY() + 1}, true}, {{box.getMaxX() - 1, box.getMaxY() - 1}, true},
    };
    for (const Probe& probe : probes) {
        RefPtr<engine::Touch> touch(new engine::Touch(7, probe.at));
        EXPECT_EQ(pet->onTouchBegan(touch), probe.accepted) << probe.at.x << "," << probe.at.y;
    }
    EXPECT_THAT(laughs(), ElementsAre(kCatLaugh)) << "only the first touch inside laughs";
}

TEST_F(PetStage, PetWithoutItsNormalPictureIsNotCreated) {
    struct Missing {
        int index;
        const char* folder;
    };
    // The first case has a known index in a folder without pictures, the second an index without a
    // picture in the right folder. Both must give null instead of a pet that shows nothing.
    for (const Missing& missing : {Missing{0, "nowhere/"}, Missing{9, kFolder}}) {
        EXPECT_EQ(Baby::createWithParams(missing.index, missing.folder), nullptr)
            << missing.index << " in " << missing.folder;
    }
}

} // namespace
