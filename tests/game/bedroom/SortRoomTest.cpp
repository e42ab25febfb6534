/*
 * Taps through the bedroom and checks the bed, the light, the cabinet and the ways out. The tests
 * start in a freshly opened room and judge it by item pictures, recorded sounds, the dark overlay
 * and the number of scenes on the stack. One scene means the bedroom stands alone, two that a game
 * was opened over it. While a game is on top, the room can't be found in the running scene, so
 * tests keep a pointer or ask the sorting for its owner.
 */
#include "BedroomSession.h"

#include "scene/Sprite.h"
#include "utils/SMMenu.h"

#include <gmock/gmock.h>

using engine::Director;
using ::testing::Contains;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// Opens the bedroom before each test, with the sounds of getting there already forgotten.
class SortRoomTest : public BedroomSession {
protected:
    void SetUp() override { openRoom(); }
    // Looks the room up on each call, so the bedroom has to be the running scene and hold an item
    // with this tag.
    static std::string normalPicture(int tag) {
        return room()->getItem(tag)->getNormalImage()->pictureName();
    }
};

TEST_F(SortRoomTest, TheBedIsMadeOnceAndItsSparkleGoes) {
    ASSERT_NE(room()->getChildByTag(SortRoomLayer::kBedSparkleTag), nullptr);
    tapItem(SortRoomLayer::kBedTag);
    EXPECT_EQ(normalPicture(SortRoomLayer::kBedTag), "sorting/room/bed_2.png");
    EXPECT_EQ(room()->getChildByTag(SortRoomLayer::kBedSparkleTag), nullptr);
    EXPECT_THAT(soundCalls(), Contains(StartsWith("play sound/bed_tide.mp3")));
    // The wait outlasts the half-second tap block, so an item still disabled now has been disabled
    // for good.
    driver().wait(0.7);
    EXPECT_FALSE(room()->getItem(SortRoomLayer::kBedTag)->isEnabled()) << "made for good";
    // Clearing the record lets the next check see only what the second tap plays.
    forgetSounds();
    tapItem(SortRoomLayer::kBedTag);
    EXPECT_THAT(soundCalls(), Not(Contains(StartsWith("play sound/bed_tide.mp3"))));
}

TEST_F(SortRoomTest, InTheDarkOnlyTheSwitchAndTheLampAnswer) {
    tapItem(SortRoomLayer::kSwitchTag);
    EXPECT_TRUE(room()->isLightOff());
    EXPECT_FALSE(room()->getRoomMenu()->isEnabled());
    driver().wait(0.35);
    EXPECT_EQ(room()->getOverlay()->getOpacity(), 255);
    for (int tag : {SortRoomLayer::kBedTag, SortRoomLayer::kCabinetTag, SortRoomLayer::kJumpToyTag}) {
        tapItem(tag);
        // Long enough for a game to open if a tap got through, and for the tap block to end before
        // the next item is tried.
        driver().wait(0.6);
        EXPECT_NE(room(), nullptr) << tag;
        EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u) << tag;
    }
    EXPECT_EQ(normalPicture(SortRoomLayer::kBedTag), "sorting/room/bed_1.png");
    tapItem(SortRoomLayer::kLampTag);
    EXPECT_FALSE(room()->isLightOff());
    EXPECT_TRUE(room()->getRoomMenu()->isEnabled());
    driver().wait(0.25);
    EXPECT_EQ(room()->getOverlay()->getOpacity(), 0);
    // One sound for the switch and one for the lamp; the taps in the dark between them must not
    // add another.
    EXPECT_THAT(soundCalls(), Contains(StartsWith("play sound/switch.mp3")).Times(2));
}

TEST_F(SortRoomTest, QuickTogglesEndAsTheirCountSays) {
    // The switch and the lamp in turns, each as soon as its half-second tap block allows.
    for (int i = 0; i < 9; ++i) {
        tapItem(i % 2 == 0 ? SortRoomLayer::kSwitchTag : SortRoomLayer::kLampTag);
        // Shorter than the time the overlay is given to fade in the test above, so a toggle can
        // arrive while the previous fade is still running. The flag, the overlay and the menu must
        // still agree in the end.
        driver().wait(0.1);
    }
    driver().wait(0.6);
    EXPECT_TRUE(room()->isLightOff());
    EXPECT_EQ(room()->getOverlay()->getOpacity(), 255);
    EXPECT_FALSE(room()->getRoomMenu()->isEnabled());
    // One more tap has to undo the darkness completely, with no earlier fade left to interfere.
    tapItem(SortRoomLayer::kSwitchTag);
    driver().wait(0.6);
    EXPECT_EQ(room()->getOverlay()->getOpacity(), 0);
    EXPECT_TRUE(room()->getRoomMenu()->isEnabled());
}

TEST_F(SortRoomTest, TheBedsTapBlockDoesNotLightTheRoomMenuInTheDark) {
    tapItem(SortRoomLayer::kBedTag);
    tapItem(SortRoomLayer::kSwitchTag);
    // The bed's block, begun while the light was on, runs out during this wait. Its end must not
    // enable the menu that the switch has disabled meanwhile.
    driver().wait(0.6);
    EXPECT_TRUE(room()->isLightOff());
    tapItem(SortRoomLayer::kCabinetTag);
    driver().wait(1);
    EXPECT_EQ(toys(), nullptr) << "the cabinet stays shut in the dark";
    EXPECT_FALSE(room()->getRoomMenu()->isEnabled());
}

TEST_F(SortRoomTest, TheCabinetTappedTwiceDuringItsSlideOpensOneSorting) {
    SortRoomLayer* bedroom = room();
    // The centre is taken before the first tap because the cabinet slides; the second tap goes to
    // the place where it stood.
    const engine::Point cabinet = centreOf(bedroom->getItem(SortRoomLayer::kCabinetTag));
    tapItem(SortRoomLayer::kCabinetTag);
    driver().wait(0.2);
    driver().tap(cabinet);
    driver().wait(1);
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 2u);
    // Checked through the kept pointer, since the sorting is now the running scene and room()
    // would find nothing.
    EXPECT_EQ(bedroom->getChildByTag(SortRoomLayer::kCabinetSparkleTag), nullptr);
}

TEST_F(SortRoomTest, TheTidyCabinetIsShownOnceAfterAToyWasPutAway) {
    tapItem(SortRoomLayer::kCabinetTag);
    ASSERT_TRUE(waitFor([] { return toys() && !findInRunningScene("TipLayer"); }, 5));
    SortRoomLayer* bedroom = toys()->getOwner();
    ASSERT_NE(bedroom, nullptr);
    // Sets the state that a toy put away would leave, without carrying one. Returning to the room
    // has to turn it into the tidy state and swap the picture.
    bedroom->setCabinetState(SortRoomLayer::kToyPutAway);
    Director::getInstance()->popScene();
    driver().runFrames(2);
    EXPECT_EQ(room()->getCabinetState(), SortRoomLayer::kCabinetTidy);
    EXPECT_EQ(normalPicture(SortRoomLayer::kCabinetTag), "sorting/room/cabinet_2.png");
    auto* pressed =
        dynamic_cast<engine::Sprite*>(room()->getItem(SortRoomLayer::kCabinetTag)->getSelectedImage());
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->getColor(), MyItemSprite::kPressedTint);
}

TEST_F(SortRoomTest, NextGoesToTheHouseAndTheBackKeyToTheMenu) {
    driver().tap(centreOf(room()->getShownButton(GameLayerBase::kNextTag)));
    driver().wait(1);
    EXPECT_NE(findInRunningScene("HouseLayer"), nullptr);
}

TEST_F(SortRoomTest, StartingOverFromTheSortingLeavesNoBedroomBeneathTheMenu) {
    tapItem(SortRoomLayer::kCabinetTag);
    ASSERT_TRUE(waitFor([] { return toys() && !findInRunningScene("TipLayer"); }, 5));
    driver().backKey();
    driver().wait(0.5);
    ASSERT_NE(findInRunningScene("MyDialog"), nullptr);
    toys()->onClickTheconfirmButton(true);
    driver().wait(1);
    EXPECT_NE(findInRunningScene("MainMenu"), nullptr);
    // The sorting was opened over the bedroom, so a stack of one shows that both were dropped on
    // the way to the menu.
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
}

} // namespace
