/*
 * Plays the washing activity wrongly on purpose and expects it to carry on: misplaced props fly
 * home, early taps do nothing, and a wash switched off can be resumed. The first test threads such
 * mistakes through one complete game, so each stage starts from the state the stage before it left
 * and the order of steps matters. The second lets one load enter the drum while the other is still
 * in flight, and the third compares the two ways a correctly sorted clothe may land. Sounds are
 * judged from a shared record, cleared before a move so that the counts cover that move alone.
 */
#include "WashSession.h"

#include "utils/QVVisibleRect.h"

#include <gmock/gmock.h>

using ::testing::Contains;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// A wide screen, drawn small: the layout is that of every 16:9 screen.
class WashBadInput : public WashSession {
public:
    WashBadInput() : WashSession({640, 360}) {}

    // The prop is dropped at the point and must be back where it started, as it was, a moment later.
    void expectComesBack(int tag, engine::Point dropAt, const char* what) {
        SCOPED_TRACE(what);
        MovableItem* prop = item(tag);
        ASSERT_NE(prop, nullptr);
        // The state is read before the drag because the drag itself changes the position. The
        // comparisons below then show that the drop neither sorted the prop nor moved the game to
        // another step.
        const engine::Point home = prop->getStartLocation();
        const int z = prop->startZorder;
        const int sorted = wash()->getSortedCount();
        const int step = wash()->getStep();
        forgetSounds();
        dragTo(prop, dropAt);
        EXPECT_FALSE(prop->getTouchable()) << "untouchable while it flies home";
        // The check above must come before this wait, as the prop is expected to land and become
        // touchable again within these 0.35 seconds.
        driver().wait(0.35);
        EXPECT_EQ(prop->getPosition(), home);
        EXPECT_EQ(prop->getZOrder(), z);
        EXPECT_TRUE(prop->getTouchable());
        EXPECT_EQ(prop->getTag(), tag);
        EXPECT_EQ(wash()->getSortedCount(), sorted);
        EXPECT_EQ(wash()->getStep(), step);
        EXPECT_EQ(countSounds("play sound/tap.mp3"), 0);
    }
    void tapPowerExpectingNothing(const char* when) {
        SCOPED_TRACE(when);
        // The record is cleared first, so a switch sound from an earlier, valid tap cannot be
        // counted here.
        forgetSounds();
        tapOn(wash()->getPowerItem());
        driver().runFrames(2);
        EXPECT_FALSE(wash()->isWasherOn());
        EXPECT_EQ(countSounds("play sound/switch.mp3"), 0);
    }
    bool waitForTicks(int ticks) {
        return waitFor([ticks] { return wash()->getWashTicks() >= ticks; }, 20);
    }
};

TEST_F(WashBadInput, WrongDropsComeBackAndTheGameStillFinishes) {
    openWashing();
    ASSERT_TRUE(waitForClothes());
    const engine::Point floor = namespaceQV::QVVisibleRect::getPosition(300, 600, false, false, false);
    // Only 20 points short of the right border but at the height of the coloured basket, so a
    // clothe centred here hangs partly off the screen.
    const engine::Point rightEdge(namespaceQV::QVVisibleRect::getPointOfSceneRightUp().x - 20,
                                  wash()->getColorBasketRect().getMidY());
    // Each kind has six clothes, tagged from its first tag upwards, so plus 5 is the last one. The
    // white one is also the clothe that waitForClothes waits for.
    const int colouredClothe = WashClothes::kFirstColouredClotheTag + 5;
    const int whiteClothe = WashClothes::kFirstWhiteClotheTag + 5;
    expectComesBack(colouredClothe, floor, "a coloured clothe on the floor");
    expectComesBack(colouredClothe, middle(wash()->getWhiteBasketRect()),
                    "a coloured clothe in the white basket");
    expectComesBack(colouredClothe, rightEdge, "a coloured clothe half off the screen");
    expectComesBack(whiteClothe, middle(wash()->getColorBasketRect()),
                    "a white clothe in the coloured basket");
    expectComesBack(whiteClothe, floor, "a white clothe on the floor");
    sortAllClothes();
    ASSERT_EQ(wash()->getSortedCount(), 12);

    // The machine is there but nothing of it answers yet.
    ASSERT_TRUE(waitUntilTouchable(WashClothes::kWhiteLoadTag));
    tapPowerExpectingNothing("before any load is in");
    tapOn(wash()->getDrawerItem());
    driver().runFrames(2);
    EXPECT_FALSE(item(WashClothes::kWhiteDetergentTag)->getTouchable()) << "the drawer is shut before a load";
    expectComesBack(WashClothes::kWhiteLoadTag, floor, "a load dropped beside the drum");

    // The white load first; the coloured one cannot be picked up meanwhile.
    loadAndOpenDrawer(WashClothes::kWhiteLoadTag);
    ASSERT_EQ(wash()->getStep(), WashClothes::kStepWashingWhite);
    MovableItem* colouredLoad = item(WashClothes::kColouredLoadTag);
    const engine::Point colouredAt = colouredLoad->getPosition();
    // A plain drag is used because expectComesBack would demand a touchable prop at the end, while
    // this load has to stay untouchable as long as the white one is being washed.
    driver().drag(worldOf(colouredLoad), floor, 0.3);
    EXPECT_EQ(colouredLoad->getPosition(), colouredAt);
    tapPowerExpectingNothing("before pouring");

    // Pouring counts only over the drawer, and keeps its count when the box is taken away.
    forgetSounds();
    holdDetergentAt(WashClothes::kWhiteDetergentTag, floor, 30);
    EXPECT_EQ(wash()->getPowderTicks(), 0);
    EXPECT_EQ(countSounds("loop sound/powder.mp3"), 0);
    // Lets the released box glide back before it is picked up again, since holdDetergentAt works
    // out its grab point from where the box is at that moment.
    driver().wait(0.3);
    holdDetergentAt(WashClothes::kWhiteDetergentTag, middle(wash()->getDrawerRect()), 40);
    const int pouredFirst = wash()->getPowderTicks();
    EXPECT_GT(pouredFirst, 0);
    // This upper bound matters for the rest of the test: had 40 frames filled the drawer, there
    // would be no partial count left to resume.
    EXPECT_LT(pouredFirst, WashClothes::kPouringFrames);
    driver().wait(0.3);
    MovableItem* detergent = item(WashClothes::kWhiteDetergentTag);
    EXPECT_EQ(detergent->getPosition(), detergent->getStartLocation()) << "glided back to the shelf";
    EXPECT_EQ(detergent->getRotation(), 0);
    EXPECT_EQ(wash()->getChildByTag(WashClothes::kPowderTag), nullptr);
    EXPECT_EQ(wash()->getPowderTicks(), pouredFirst);
    EXPECT_EQ(soundCalls().back(), "stopall");
    // Asks for just the missing frames plus 2 to spare. Had the count started again from zero,
    // this hold would be too short to fill the drawer whenever more than 2 ticks were poured
    // before; the exact comparison below also shows that the spare frames do not push it past the
    // limit.
    holdDetergentAt(WashClothes::kWhiteDetergentTag, middle(wash()->getDrawerRect()),
                    WashClothes::kPouringFrames - pouredFirst + 2);
    EXPECT_EQ(wash()->getPowderTicks(), WashClothes::kPouringFrames) << "the count went on from where it was";

    // Switched off mid-wash: the drum runs down, the wash waits; on again it goes on.
    ASSERT_TRUE(waitUntilEnabled(wash()->getPowerItem()));
    tapOn(wash()->getPowerItem());
    // 150 lies halfway through the foamy stage, which the playthrough test sees begin at 100 ticks
    // and end at 200, so switching off here is clear of both changes of state.
    ASSERT_TRUE(waitForTicks(150));
    ASSERT_EQ(wash()->getWashState(), WashClothes::kWashFoamy);
    forgetSounds();
    tapOn(wash()->getPowerItem());
    driver().wait(4);
    EXPECT_FALSE(wash()->isWasherOn());
    EXPECT_THAT(soundCalls(), Contains(StartsWith("stop ")));
    EXPECT_FALSE(washingLoopSounds());
    EXPECT_FLOAT_EQ(wash()->getDrumSpeed(), WashClothes::kSlowestDrumSpeed);
    EXPECT_EQ(wash()->getWashState(), WashClothes::kWashFoamy);
    const int pausedAt = wash()->getWashTicks();
    // The four seconds above would be some 240 frames. A count still under 160 therefore shows
    // that the ticks stood still while the machine was off, apart from a few at the very start.
    EXPECT_LT(pausedAt, 160);
    EXPECT_TRUE(wash()->getPowerItem()->isEnabled());
    ASSERT_NE(item(WashClothes::kWhiteLoadTag), nullptr) << "the wash has not ended";
    tapOn(wash()->getPowerItem());
    EXPECT_TRUE(washingLoopSounds());

    // Off and on again just before the clothes are clean: the button's tap block must not wake it after.
    ASSERT_TRUE(waitForTicks(198));
    tapOn(wash()->getPowerItem());
    driver().wait(0.55);
    tapOn(wash()->getPowerItem());
    ASSERT_TRUE(waitFor([] { return wash()->getWashState() == WashClothes::kWashClean; }, 1));
    // Slightly longer than the 0.55 seconds after which the button took a tap again above, so a
    // late release of its tap block would have shown itself by now.
    driver().wait(0.6);
    EXPECT_FALSE(wash()->getPowerItem()->isEnabled());
    tapPowerExpectingNothing("once the clothes are clean");
    ASSERT_TRUE(waitUntilTouchable(WashClothes::kCleanWhiteLoadTag, 10));
    EXPECT_FALSE(washingLoopSounds());

    // The clean load only goes into its own basket.
    const engine::Point drumCentre = middle(wash()->getDrumRect());
    expectComesBack(WashClothes::kCleanWhiteLoadTag, middle(wash()->getColorBasketRect()),
                    "a clean load in the wrong basket");
    // expectComesBack only proves that the load returned to its own start location; this pins that
    // location to the middle of the drum, no longer the place where the dirty load lay.
    EXPECT_EQ(item(WashClothes::kCleanWhiteLoadTag)->getPosition(), drumCentre);
    expectComesBack(WashClothes::kCleanWhiteLoadTag, floor, "a clean load on the floor");
    EXPECT_FALSE(wash()->isWhiteReturned());
    returnCleanLoad(WashClothes::kWhiteLoadTag);
    EXPECT_TRUE(wash()->isWhiteReturned());

    // No extra wait is needed although the coloured load was locked until now, because washLoad
    // begins by waiting until the load can be touched.
    washLoad(WashClothes::kColouredLoadTag);
    EXPECT_EQ(wash()->getStep(), WashClothes::kStepFinished);
    EXPECT_TRUE(waitFor([] { return findInRunningScene("WellDoneLayer") != nullptr; }, 3));
}

TEST_F(WashBadInput, ALoadFlyingHomeStaysUntouchableOnceTheOtherIsInTheDrum) {
    openWashing();
    ASSERT_TRUE(waitForClothes());
    sortAllClothes();
    ASSERT_TRUE(waitUntilTouchable(WashClothes::kWhiteLoadTag));
    MovableItem* whiteLoad = item(WashClothes::kWhiteLoadTag);
    const engine::Point whiteHome = whiteLoad->getStartLocation();
    const engine::Point drum = middle(wash()->getDrumRect());

    // The white load is dropped beside the drum; while it flies home the coloured one goes in quickly.
    dragTo(whiteLoad, namespaceQV::QVVisibleRect::getPosition(300, 600, false, false, false));
    // The drag takes only 0.1 seconds instead of the usual 0.3 so that the coloured load reaches
    // the drum before the white one has landed. With a slower drag the landing would come first
    // and the case would not be tested.
    dragTo(item(WashClothes::kColouredLoadTag), drum, 0.1);
    ASSERT_EQ(wash()->getStep(), WashClothes::kStepWashingColoured);
    driver().wait(0.4);
    ASSERT_EQ(whiteLoad->getPosition(), whiteHome) << "the white load has landed at home";
    // Landing normally makes a prop touchable again, as expectComesBack checks. Here it must not,
    // because the drum was taken during the flight.
    EXPECT_FALSE(whiteLoad->getTouchable());
    driver().drag(worldOf(whiteLoad), drum, 0.3);
    driver().wait(0.5);
    EXPECT_EQ(whiteLoad->getPosition(), whiteHome) << "one load in the drum at a time";
    EXPECT_EQ(wash()->getStep(), WashClothes::kStepWashingColoured);

    // Once the clean coloured load is back, the white load's hand frees it.
    ASSERT_TRUE(waitUntilEnabled(wash()->getDrawerItem()));
    tapOn(wash()->getDrawerItem());
    driver().wait(1.0);
    pourIntoDrawer(WashClothes::kColouredDetergentTag);
    runMachineUntilClean(WashClothes::kColouredLoadTag);
    returnCleanLoad(WashClothes::kColouredLoadTag);
    EXPECT_FALSE(whiteLoad->getTouchable()) << "until its hand has gone";
    EXPECT_TRUE(waitUntilTouchable(WashClothes::kWhiteLoadTag));
}

using WashSorting = WashSession;

TEST_F(WashSorting, AClotheWellInsideItsBasketLandsAtOnceAndOneNearItsRimGlidesIn) {
    openWashing();
    ASSERT_TRUE(waitForClothes());
    struct Case {
        int tag;
        bool deepInside;
    };
    // The inner part of a basket is its drop rectangle less its top 200 points; only a low clothe fits.
    auto lowestClothe = [](int firstTag) {
        int lowest = firstTag;
        for (int i = 0; i < WashClothes::kClothesPerBasket; ++i) {
            if (item(firstTag + i)->getContentSize().height < item(lowest)->getContentSize().height) {
                lowest = firstTag + i;
            }
        }
        return lowest;
    };
    const int lowColoured = lowestClothe(WashClothes::kFirstColouredClotheTag);
    // Takes the last coloured clothe, or the one before it if the last is the lowest. A clothe
    // listed twice would be gone from the scene by its second turn.
    const int otherColoured = lowColoured == WashClothes::kFirstColouredClotheTag + 5
                                  ? WashClothes::kFirstColouredClotheTag + 4
                                  : WashClothes::kFirstColouredClotheTag + 5;
    const std::vector<Case> cases = {
        {lowColoured, true}, {lowestClothe(WashClothes::kFirstWhiteClotheTag), true}, {otherColoured, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const engine::Rect basket = basketOf(c.tag);
        // In a basket 300 points high, for example, the inner part would be the lowest 100. A deep
        // drop would aim 50 above the bottom, while the middle of the basket, at 150, would lie
        // above the inner part.
        const float innerHeight = basket.size.height - 200;
        ASSERT_TRUE(!c.deepInside || item(c.tag)->getContentSize().height < innerHeight);
        const engine::Point dropAt = c.deepInside
                                         ? engine::Point(basket.getMidX(), basket.origin.y + innerHeight / 2)
                                         : middle(basket);
        const int sorted = wash()->getSortedCount();
        forgetSounds();
        dragTo(item(c.tag), dropAt);
        // Checked before any further frames run: a deep drop removes the clothe on release, while
        // the other clothe still exists until its glide ends within the 0.25 seconds below.
        EXPECT_EQ(item(c.tag) == nullptr, c.deepInside) << "a clothe near the rim first glides in";
        driver().wait(0.25);
        EXPECT_EQ(item(c.tag), nullptr);
        EXPECT_EQ(wash()->getSortedCount(), sorted + 1);
        EXPECT_EQ(countSounds("play sound/tap.mp3"), 1);
    }
}

} // namespace
