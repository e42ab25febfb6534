/*
 * Plays through the pet screen: where the row stands on different screen shapes, how it slides in
 * and blinks, and what a tap leads to. A tap makes the pet laugh at once; half a second later the
 * choice is reported, touch handling is switched off and the house replaces the screen. Tests
 * therefore step time to just before and just after such a moment. Pointers to the screen's nodes
 * are used before the house comes, because the screen goes away with the change.
 */
#include "PetSession.h"
#include "frame/GameLayerBase.h"
#include "frame/HomeTipDialog.h"
#include "frame/KeypadDispatchCenter.h"
#include "input/TouchDispatcher.h"
#include "scene/Sprite.h"
#include "support/CasePrinters.h"
#include "support/LogCapture.h"
#include "utils/QVVisibleRect.h"

#include <gmock/gmock.h>

using engine::Director;
using engine::Point;
using engine::Size;
using namespaceQV::QVVisibleRect;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using test_cases::PrintTo;

// A screen, the visible area it gives and where its row of pets starts.
struct Screen {
    const char* name;
    Size pixels;
    float visibleWidth;
    // Lower left corner of the visible area, which pets and corner pictures are shifted by.
    Point origin;
    // Distance of the first pet from the left edge of the visible area, without the origin.
    float firstX;
};

class PetScreenOn : public PetScreen, public ::testing::WithParamInterface<Screen> {
protected:
    // The shape goes to the base constructor, so it is in place before a screen is opened.
    PetScreenOn() : PetScreen(GetParam().pixels) {}
};

TEST_P(PetScreenOn, FourPetsStandInARowBetweenTheCornerPictures) {
    const Screen& shape = GetParam();
    ASSERT_NEAR(QVVisibleRect::getGlvisibleSize().width, shape.visibleWidth, 0.01);
    ASSERT_NEAR(QVVisibleRect::getOriginalPoint().x, shape.origin.x, 0.01);
    ASSERT_NEAR(QVVisibleRect::getOriginalPoint().y, shape.origin.y, 0.01);
    // The row is centred: four pets 242 apart span 726, so the first stands 363 left of the
    // middle. A width of 1024 gives 512 - 363 = 149, and 1365.333 gives 319.667.
    EXPECT_NEAR(ChooseRole::firstColumnX(shape.visibleWidth), shape.firstX, 0.01);
    openSettledPetScreen();
    ASSERT_NE(screen(), nullptr);
    const Size visible = QVVisibleRect::getGlvisibleSize();

    ASSERT_THAT(petIndices(), ElementsAre(0, 1, 2, 3));
    const char* names[] = {"cat", "kitty", "dog", "puppy"};
    for (int i = 0; i < 4; ++i) {
        // The first pet stands 17 points higher than the other three.
        const Point expected(shape.firstX + shape.origin.x + 242 * static_cast<float>(i),
                             shape.origin.y + (i == 0 ? 380 : 363));
        EXPECT_NEAR(pet(i)->getPosition().x, expected.x, 0.01) << i;
        EXPECT_NEAR(pet(i)->getPosition().y, expected.y, 0.01) << i;
        EXPECT_EQ(pet(i)->pictureName(), std::string("select_figure/") + names[i] + "_normal.png");
    }

    DRScrollView* view = screen()->getScrollView();
    EXPECT_EQ(view->getTouchPriority(), -129);
    EXPECT_EQ(view->getDirection(), engine::ScrollView::Direction::Horizontal);
    // The view's size includes the origin because the pets' places inside it do too: FiveByFour
    // makes it 34.13 + 1024 = 1058.13 wide.
    EXPECT_EQ(view->getViewSize(), Size(shape.origin.x + visible.width, shape.origin.y + visible.height));
    // The view clips at its own box: every pet shows whole.
    const engine::Rect clip = view->worldBoundingBox();
    for (int i = 0; i < 4; ++i) {
        const engine::Rect petBox = pet(i)->worldBoundingBox();
        EXPECT_TRUE(clip.containsPoint(petBox.origin) &&
                    clip.containsPoint({petBox.getMaxX(), petBox.getMaxY()}))
            << shape.name << ": pet " << i << " reaches out of the view";
    }
    // The content stays 1048 wide on all four shapes, so at a width of 1024 it has 24 points to
    // scroll.
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(1048, visible.height));
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));

    // The corner pictures come after the view, so they are drawn over the row.
    const auto& children = screen()->getChildren();
    // Stops the test before the fixed indices below could read past the end.
    ASSERT_GE(children.size(), 4u);
    EXPECT_EQ(children[0].get(), screen()->getBackground());
    EXPECT_EQ(children[1].get(), view);
    EXPECT_EQ(children[2]->pictureName(), "bg/bg_select_1.png");
    EXPECT_EQ(children[2]->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(children[2]->getPosition(), QVVisibleRect::getOriginalPoint());
    EXPECT_EQ(children[3]->pictureName(), "bg/bg_select_2.png");
    EXPECT_EQ(children[3]->getAnchorPoint(), Point(1, 0));
    EXPECT_EQ(children[3]->getPosition(), QVVisibleRect::getPointOfSceneRightBottom());
    // With equal z orders, the order of the children decides what is drawn on top.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(children[i]->getZOrder(), 0) << i;
    }
    EXPECT_NE(screen()->getChildByTag(GameLayerBase::kHomeTag), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PetScreenOn,
    ::testing::Values(Screen{"FourByThree", {1024, 768}, 1024, {0, 0}, 149},
                      Screen{"FiveByFour", {1280, 1024}, 1024, {34.1333f, 0}, 149},
                      Screen{"Wide", {1920, 1080}, 1365.333f, {0, 128}, 319.667f},
                      Screen{"TwentyByNine", {2400, 1080}, 1706.667f, {0, 256}, 490.333f}),
    [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

TEST(FirstColumn, NarrowScreensStartTheRowAtAFixedPlace) {
    // Centring would give 494 - 363 = 131 here; the fixed place is used instead. One point wider,
    // the centred 131.5 applies.
    EXPECT_FLOAT_EQ(ChooseRole::firstColumnX(988), 154.5f);
    EXPECT_FLOAT_EQ(ChooseRole::firstColumnX(989), 131.5f);
}

class PetSelection : public PetScreen {};

TEST_F(PetSelection, RowSlidesInFromTheRightInOneSecond) {
    openPetScreen();
    DRScrollView* view = screen()->getScrollView();
    // The row starts a screen width of 1024 to the right and has barely moved after one frame.
    EXPECT_GT(view->getContentOffset().x, 1000) << "one visible width to the right, one frame in";
    EXPECT_EQ(view->getContentOffset().y, 0);
    waitUntil(0.5);
    EXPECT_GT(view->getContentOffset().x, 0);
    EXPECT_LT(view->getContentOffset().x, 1024);
    waitUntil(1.05);
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));
}

TEST_F(PetSelection, PetsFirstCloseTheirEyesOneAndAHalfSecondsApart) {
    openPetScreen();
    for (int i = 0; i < 4; ++i) {
        // Gives 5, 6.5, 8 and 9.5 seconds. The times only rise, as the waits need, so the pets
        // have to be checked in this order.
        const double firstBlink = 1.0 + 1.5 * i + 4.0;
        // Read before the wait, since the name changes once the eyes close.
        const std::string name = pet(i)->pictureName();
        waitUntil(firstBlink - 0.05);
        EXPECT_EQ(pet(i)->pictureName(), name) << i;
        waitUntil(firstBlink + 0.05);
        EXPECT_TRUE(pet(i)->pictureName().ends_with("_close_eye.png")) << i;
    }
}

// A pet and the laugh it gives.
struct Choice {
    int index;
    const char* laugh;
};

// Makes a failing case print as its pet number instead of raw bytes.
void PrintTo(const Choice& choice, std::ostream* out) {
    *out << "pet " << choice.index;
}

class ChoosingAPet : public PetScreen, public ::testing::WithParamInterface<Choice> {};

TEST_P(ChoosingAPet, TapLaughsAndTheHouseFollowsHalfASecondLaterWithThatPet) {
    const int index = GetParam().index;
    // The controller outlives a single test, so it is first set to another pet; a leftover value
    // cannot pass for the choice.
    GameController::getInstance()->setChooseIndex((index + 1) % 4);
    openSettledPetScreen();
    const LogCapture log;
    // The waits below count from the tap, not from the opening of the screen.
    markTime();
    driver().tap(centreOf(pet(index)));
    EXPECT_THAT(laughs(), ElementsAre(GetParam().laugh));
    waitUntil(0.45);
    EXPECT_NE(screen(), nullptr);
    // The laugh comes at once, the report only after the delay: nothing at 0.45 seconds, one
    // message after 0.55.
    EXPECT_EQ(log.count("the baby been clicked"), 0);
    waitUntil(0.55);
    // The new scene takes over with the next frame, so one more has to run.
    driver().runFrames(1);
    EXPECT_TRUE(houseShown());
    EXPECT_EQ(GameController::getInstance()->getChooseIndex(), index);
    EXPECT_EQ(log.count("the baby been clicked"), 1);
}

INSTANTIATE_TEST_SUITE_P(Pets, ChoosingAPet,
                         ::testing::Values(Choice{0, PetSession::kCatLaugh}, Choice{1, PetSession::kCatLaugh},
                                           Choice{2, PetSession::kDogLaugh},
                                           Choice{3, PetSession::kDogLaugh}));

// How far along the row the finger goes between down and up, and whether that still picks the pet.
struct Slip {
    const char* name;
    float dx;
    bool picks;
};

class SlippingFinger : public PetScreen, public ::testing::WithParamInterface<Slip> {};

TEST_P(SlippingFinger, UnderTenPointsStillPicksThePet) {
    openSettledPetScreen();
    const Point at = centreOf(pet(1));
    driver().touchDown(at);
    driver().touchMove(at + Point(GetParam().dx, 0));
    driver().touchUp(at + Point(GetParam().dx, 0));
    // Covers both outcomes: the half second before the house comes and the time the row needs to
    // settle.
    driver().wait(1.0);
    EXPECT_EQ(laughs().size(), GetParam().picks ? 1u : 0u);
    EXPECT_EQ(houseShown(), GetParam().picks);
    // When the pet was picked the screen has been replaced, so the row can be read only in the
    // other case.
    if (!GetParam().picks) {
        // The row is 24 points wider than the screen: it comes to rest anywhere along those.
        const float offset = screen()->getScrollView()->getContentOffset().x;
        EXPECT_GE(offset, -24);
        EXPECT_LE(offset, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, SlippingFinger,
                         ::testing::Values(Slip{"RightNine", 9, true}, Slip{"LeftNine", -9, true},
                                           Slip{"RightTen", 10, false}, Slip{"LeftTen", -10, false},
                                           Slip{"Drag", -60, false}),
                         [](const ::testing::TestParamInfo<Slip>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PetSelection, DoubleTapLaughsAndReportsOnce) {
    openSettledPetScreen();
    const LogCapture log;
    driver().tap(centreOf(pet(2)));
    // The second tap falls inside the half second of the first one and must start neither another
    // laugh nor another report.
    driver().wait(0.2);
    driver().tap(centreOf(pet(2)));
    driver().wait(1.0);
    EXPECT_THAT(laughs(), ElementsAre(kDogLaugh));
    EXPECT_EQ(log.count("the baby been clicked"), 1);
    EXPECT_TRUE(houseShown());
    EXPECT_TRUE(stillSounding(std::string("play ") + kDogLaugh)) << "the laugh plays out in the house";
}

TEST_F(PetSelection, FirstPetTappedWinsOverASecondOneDuringItsLaugh) {
    openSettledPetScreen();
    driver().tap(centreOf(pet(1)));
    driver().wait(0.1);
    driver().tap(centreOf(pet(3)));
    driver().wait(1.0);
    // A second pet still laughs when tapped, unlike the same pet tapped twice, but the choice was
    // made by the first.
    EXPECT_THAT(laughs(), ElementsAre(kCatLaugh, kDogLaugh));
    EXPECT_TRUE(houseShown());
    EXPECT_EQ(GameController::getInstance()->getChooseIndex(), 1);
}

TEST_F(PetSelection, ChoosingSilencesEveryTouchHandlerBeforeTheHouseComes) {
    openSettledPetScreen();
    engine::TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
    DRScrollView* view = screen()->getScrollView();
    Baby* firstPet = pet(0);
    // The dispatcher knows handlers as touch delegates, so the node has to be cast; a null result
    // fails the assertion below.
    auto* home = dynamic_cast<engine::TouchDelegate*>(screen()->getChildByTag(GameLayerBase::kHomeTag));
    ASSERT_TRUE(touches.hasDelegate(view));
    ASSERT_TRUE(touches.hasDelegate(firstPet));
    ASSERT_TRUE(home && touches.hasDelegate(home));

    // Called directly, this skips the laugh and its delay. The handlers must be gone as soon as it
    // returns, before a frame has run, so that no touch can reach a screen about to be replaced.
    screen()->onBabyClicked(3);
    EXPECT_FALSE(view->isTouchEnabled());
    EXPECT_FALSE(touches.hasDelegate(view));
    EXPECT_FALSE(touches.hasDelegate(firstPet));
    EXPECT_FALSE(touches.hasDelegate(home));
    driver().runFrames(1);
    EXPECT_TRUE(houseShown());
    EXPECT_EQ(GameController::getInstance()->getChooseIndex(), 3);
}

TEST_F(PetSelection, BackKeyDuringTheLaughLeavesNoDialogBehindInTheHouse) {
    openSettledPetScreen();
    driver().tap(centreOf(pet(0)));
    driver().wait(0.2);
    // Pressed 0.2 seconds into the laugh. The open dialog does not stop the delay: by 0.6 seconds
    // the house has come.
    driver().backKey();
    ASSERT_NE(findInRunningScene("MyDialog"), nullptr);
    driver().wait(0.4);
    ASSERT_TRUE(houseShown());

    EXPECT_EQ(KeypadDispatchCenter::getInstance()->receiverCount(), 1u) << "only the house takes the key";
    // The tip dialog is shared and outlives the pet screen, so a delegate left in it would point
    // to a screen that is gone.
    EXPECT_EQ(HomeTipDialog::getInstance()->getDelegate(), nullptr) << "the pet screen has gone";
    EXPECT_EQ(HomeTipDialog::getInstance()->getRequestCode(), -1);
    driver().backKey();
    EXPECT_NE(findInRunningScene("MyDialog"), nullptr) << "the house asks for itself";
}

} // namespace
