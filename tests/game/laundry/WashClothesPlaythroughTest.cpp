/*
 * Plays the washing activity the way it is meant to go, from the house to the success overlay and
 * a restart, and then tries the ways out of it. In the long test every stage opens the next:
 * sorting brings the machine and the loads, a load in the drum leads to the drawer, a full drawer
 * to the power button, and a returned clean load to the other load. Pictures, z-orders and
 * recorded sounds are compared on the way. The other tests start afresh, leave by the next or home
 * button, and check what is left of the washing scene afterwards.
 */
#include "WashSession.h"

#include "frame/HomeTipDialog.h"
#include "frame/KeypadDispatchCenter.h"
#include "frame/MyDialog.h"
#include "frame/WellDoneLayer.h"
#include "scene/Sprite.h"
#include "utils/QVVisibleRect.h"

#include <gmock/gmock.h>

#include <set>

using ::testing::Contains;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

using WashPlaythrough = WashSession;

std::string pictureOf(const engine::Node* node) {
    // A missing node gives an empty name, so a comparison with a real picture fails with a
    // readable message instead of crashing the test.
    return node ? node->pictureName() : "";
}
std::string normalPictureOf(MyItemSprite* button) {
    return pictureOf(button->getNormalImage());
}

// Every clothe picture once, each clothe at the fixed place of its index.
void expectTwelveClothesLaidOut() {
    // In the order of clotheTags: the six coloured clothes first, then the six white ones. Index
    // 7, for instance, is the second white clothe, at 457, 141.
    const std::vector<engine::Point> places = {
        {213.5f, 307.5f}, {427, 158}, {399.5f, 292.5f}, {277.5f, 191.5f}, {471.5f, 260},    {154, 267},
        {476.5f, 255},    {457, 141}, {144, 192.5f},    {244, 139},       {368.5f, 356.5f}, {311, 233.5f}};
    // A set, because which clothe gets which picture is left open. A picture dealt twice would
    // leave only eleven entries and fail the comparison with the twelve expected names.
    std::set<std::string> pictures;
    const std::vector<int> tags = WashSession::clotheTags();
    for (size_t i = 0; i < tags.size(); ++i) {
        MovableItem* clothe = WashSession::item(tags[i]);
        ASSERT_NE(clothe, nullptr) << tags[i];
        EXPECT_TRUE(clothe->getTouchable()) << tags[i];
        EXPECT_EQ(clothe->getPosition(),
                  namespaceQV::QVVisibleRect::getPosition(places[i].x, places[i].y, false, false, false));
        EXPECT_EQ(clothe->getZOrder(), clothe->startZorder);
        pictures.insert(pictureOf(clothe));
    }
    std::set<std::string> expected;
    for (const char* kind : {"colours_", "white_"}) {
        for (int n = 1; n <= WashClothes::kClothesPerBasket; ++n) {
            expected.insert("washing_clothes/dirty_clothes/" + std::string(kind) + std::to_string(n) +
                            ".png");
        }
    }
    EXPECT_EQ(pictures, expected);
    // The last clothe of each basket gets the only picture left, drawn at z-order 0.
    EXPECT_EQ(WashSession::item(WashClothes::kFirstColouredClotheTag + 5)->getZOrder(), 0);
    EXPECT_EQ(WashSession::item(WashClothes::kFirstWhiteClotheTag + 5)->getZOrder(), 0);
}

TEST_F(WashPlaythrough, SortsBothBasketsWashesBothLoadsShowsTheResultAndPlaysAgain) {
    openWashing();
    WashClothes* scene = wash();
    EXPECT_EQ(scene->getStep(), WashClothes::kStepSorting);
    EXPECT_NE(findInRunningScene("Baby"), nullptr);
    EXPECT_EQ(item(WashClothes::kFirstColouredClotheTag), nullptr) << "clothes come after the intro";
    for (int tag : {WashClothes::kColouredDetergentTag, WashClothes::kWhiteDetergentTag}) {
        ASSERT_NE(item(tag), nullptr);
        EXPECT_FALSE(item(tag)->getTouchable());
    }
    driver().wait(1.7);
    EXPECT_NE(findInRunningScene("TipLayer"), nullptr);

    ASSERT_TRUE(waitForClothes());
    expectTwelveClothesLaidOut();
    driver().wait(0.6);
    EXPECT_EQ(findInRunningScene("Baby"), nullptr) << "the pet has walked out";

    // Sorting: eleven clothes leave the machine away, the twelfth brings it.
    forgetSounds();
    const std::vector<int> tags = clotheTags();
    // Goes through the tags backwards, as sortAllClothes does, but is written out here so that
    // each landing can be checked. The first tag therefore comes last, and the checks for eleven
    // sorted clothes run just before the final drag.
    for (auto tag = tags.rbegin(); tag != tags.rend(); ++tag) {
        if (*tag == tags.front()) {
            EXPECT_EQ(scene->getSortedCount(), 11);
            EXPECT_EQ(scene->getWasher(), nullptr);
        }
        dragTo(item(*tag), middle(basketOf(*tag)));
        // Dropped on the middle of the basket, a clothe may still glide for a moment, so its
        // disappearance is checked only after this pause.
        driver().wait(0.3);
        EXPECT_EQ(item(*tag), nullptr) << *tag << " is in its basket";
    }
    EXPECT_EQ(scene->getSortedCount(), 12);
    EXPECT_EQ(countSounds("play sound/tap.mp3"), 12);
    ASSERT_NE(scene->getWasher(), nullptr);
    // The same two z-orders, 7 and 10, are expected again further down, when the clean loads are
    // back in their baskets.
    for (auto [tag, z] :
         {std::pair{WashClothes::kColouredLoadTag, 7}, std::pair{WashClothes::kWhiteLoadTag, 10}}) {
        ASSERT_NE(item(tag), nullptr);
        EXPECT_EQ(item(tag)->getZOrder(), z);
        EXPECT_FALSE(item(tag)->getTouchable()) << "until its hand has gone";
    }
    ASSERT_TRUE(waitUntilTouchable(WashClothes::kColouredLoadTag));
    EXPECT_TRUE(item(WashClothes::kWhiteLoadTag)->getTouchable());
    EXPECT_EQ(pictureOf(scene->getDoor()), "washing_clothes/door_close2.png") << "the door stands open";

    // The coloured load: drum, drawer, detergent.
    loadAndOpenDrawer(WashClothes::kColouredLoadTag);
    EXPECT_EQ(scene->getStep(), WashClothes::kStepWashingColoured);
    // Both loads were free a moment ago. Putting one into the drum has to lock the other, and in
    // the same way only the detergent that matches the load is unlocked.
    EXPECT_FALSE(item(WashClothes::kWhiteLoadTag)->getTouchable());
    EXPECT_EQ(item(WashClothes::kColouredLoadTag)->getScale(), 0.7407407f);
    EXPECT_EQ(pictureOf(scene->getDoor()), "washing_clothes/door_close0.png");
    EXPECT_EQ(normalPictureOf(scene->getDrawerItem()), "washing_clothes/drawer_empty.png");
    EXPECT_FALSE(scene->getDrawerItem()->isEnabled());
    EXPECT_TRUE(item(WashClothes::kColouredDetergentTag)->getTouchable());
    EXPECT_FALSE(item(WashClothes::kWhiteDetergentTag)->getTouchable());

    forgetSounds();
    pourIntoDrawer(WashClothes::kColouredDetergentTag);
    EXPECT_EQ(scene->getPowderTicks(), WashClothes::kPouringFrames);
    // The loop must be started once for the whole pouring and not again on each frame that adds
    // powder.
    EXPECT_EQ(countSounds("loop sound/powder.mp3"), 1);
    EXPECT_EQ(soundCalls().back(), "stopall") << "the full drawer silences the powder";
    EXPECT_EQ(scene->getChildByTag(WashClothes::kPowderTag), nullptr);
    EXPECT_EQ(normalPictureOf(scene->getDrawerItem()), "washing_clothes/drawer_open_c.png");
    // The box leaves and the drawer shuts only after the pouring has ended, so the open, filled
    // drawer had to be checked before this second passes.
    driver().wait(1.0);
    EXPECT_EQ(item(WashClothes::kColouredDetergentTag), nullptr) << "the empty box has gone";
    EXPECT_EQ(normalPictureOf(scene->getDrawerItem()), "washing_clothes/drawer_close.png");
    EXPECT_EQ(scene->getWashState(), WashClothes::kWashDirty);
    EXPECT_FLOAT_EQ(scene->getDrumSpeed(), WashClothes::kSlowestDrumSpeed);

    // The machine: on, foam, clean, the drum runs down, the door opens.
    forgetSounds();
    ASSERT_TRUE(waitUntilEnabled(scene->getPowerItem()));
    tapOn(scene->getPowerItem());
    driver().runFrames(1);
    EXPECT_TRUE(scene->isWasherOn());
    EXPECT_EQ(countSounds("play sound/switch.mp3"), 1);
    EXPECT_EQ(countSounds("loop sound/washmachine.mp3"), 1);
    EXPECT_EQ(normalPictureOf(scene->getPowerItem()), "washing_clothes/washer_btn_on.png");
    // The pointer is kept because the same node is used for the whole wash and gets the clean tag
    // at its end, after which a lookup by the old tag would find nothing.
    MovableItem* load = item(WashClothes::kColouredLoadTag);
    ASSERT_TRUE(waitFor([scene] { return scene->getWashState() == WashClothes::kWashFoamy; }, 20));
    // The exact count can be expected because waitFor tests its condition before each single frame
    // and so stops at the first frame in the new state. The same holds for the 200 ticks below.
    EXPECT_EQ(scene->getWashTicks(), 100);
    EXPECT_GT(scene->getDrumSpeed(), 2.0f);
    EXPECT_EQ(pictureOf(load), "washing_clothes/door_clothes.png");
    ASSERT_TRUE(waitFor([scene] { return scene->getWashState() == WashClothes::kWashClean; }, 10));
    EXPECT_EQ(scene->getWashTicks(), 200);
    EXPECT_EQ(pictureOf(load), "washing_clothes/door_clothes_clean.png");
    EXPECT_FALSE(scene->isWasherOn());
    EXPECT_FALSE(scene->getPowerItem()->isEnabled());
    EXPECT_EQ(normalPictureOf(scene->getPowerItem()), "washing_clothes/washer_btn_off.png");
    EXPECT_TRUE(washingLoopSounds()) << "the loop plays on while the drum runs down";
    // The change of tag marks the end of the run-down, not the end of the washing: the state was
    // already clean and the power off while the drum still turned and the loop still played.
    ASSERT_TRUE(waitFor([load] { return load->getTag() == WashClothes::kCleanColouredLoadTag; }, 10));
    EXPECT_FALSE(washingLoopSounds());
    EXPECT_EQ(scene->getDrumSpeed(), 0) << "the drum action is released";
    // Two readings 0.3 seconds apart show that the drum has really stopped; a single angle would
    // say nothing about it.
    const float stoppedAt = load->getRotation();
    driver().wait(0.3);
    EXPECT_EQ(load->getRotation(), stoppedAt);
    EXPECT_EQ(pictureOf(scene->getDoor()), "washing_clothes/door_close2.png");

    // The clean coloured load back; the hand then frees the white load.
    ASSERT_TRUE(waitUntilTouchable(WashClothes::kCleanColouredLoadTag));
    forgetSounds();
    returnCleanLoad(WashClothes::kColouredLoadTag);
    EXPECT_TRUE(scene->isColorReturned());
    EXPECT_EQ(countSounds("play sound/tap.mp3"), 1);
    EXPECT_FALSE(item(WashClothes::kCleanColouredLoadTag)->getTouchable());
    EXPECT_EQ(item(WashClothes::kCleanColouredLoadTag)->getZOrder(), 7);
    // Returning the coloured load does not move the game on by itself while the white one is still
    // unwashed.
    EXPECT_EQ(scene->getStep(), WashClothes::kStepWashingColoured);

    washLoad(WashClothes::kWhiteLoadTag);
    EXPECT_TRUE(scene->isWhiteReturned());
    EXPECT_EQ(scene->getStep(), WashClothes::kStepFinished);
    EXPECT_EQ(item(WashClothes::kCleanWhiteLoadTag)->getZOrder(), 10);

    // The machine leaves, the pet comes back, the overlay drops in with the success sound.
    forgetSounds();
    ASSERT_TRUE(waitFor([] { return findInRunningScene("WellDoneLayer") != nullptr; }, 3));
    EXPECT_EQ(scene->getWasher(), nullptr);
    EXPECT_NE(findInRunningScene("Baby"), nullptr);
    // Gives the overlay time to drop in, so that its success sound is on record and its reset
    // button can be tapped where it comes to rest.
    driver().wait(1.5);
    EXPECT_EQ(countSounds("play sound/complete.mp3"), 1);

    auto* overlay = dynamic_cast<WellDoneLayer*>(findInRunningScene("WellDoneLayer"));
    ASSERT_NE(overlay, nullptr);
    // Clears the record so that the click below is counted from the tap on the reset button
    // onwards.
    forgetSounds();
    driver().tap(centreOf(overlay->getResetItem()));
    driver().runFrames(3);
    WashClothes* again = wash();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, scene) << "a fresh scene";
    EXPECT_EQ(again->getStep(), WashClothes::kStepSorting);
    EXPECT_EQ(again->getSortedCount(), 0);
    EXPECT_EQ(countSounds("play sound/studio basic/reset.mp3"), 1);
    EXPECT_TRUE(stillSounding("play sound/studio basic/reset.mp3")) << "the click plays out over the restart";
    EXPECT_EQ(findInRunningScene("WellDoneLayer"), nullptr);
}

TEST_F(WashPlaythrough, NextLeadsToTheHouseMidWashAndTheMachineStaysSilentAfterwards) {
    openWashing();
    ASSERT_TRUE(waitForClothes());
    sortAllClothes();
    loadAndOpenDrawer(WashClothes::kWhiteLoadTag);
    pourIntoDrawer(WashClothes::kWhiteDetergentTag);
    ASSERT_TRUE(waitUntilEnabled(wash()->getPowerItem()));
    tapOn(wash()->getPowerItem());
    driver().wait(1);
    // The loop has to be playing at this point, otherwise the silence expected after leaving would
    // prove nothing.
    ASSERT_TRUE(washingLoopSounds());

    auto* next = wash()->getChildByTag(GameLayerBase::kNextTag);
    ASSERT_NE(next, nullptr);
    // This also drops the start of the washing loop from the record. Any loop call found at the
    // end of the test must therefore have been made after the next button was tapped.
    forgetSounds();
    driver().tap(centreOf(next->getChildren().front()));
    driver().runFrames(3);
    EXPECT_NE(findInRunningScene("HouseLayer"), nullptr);
    EXPECT_EQ(countSounds("play sound/studio basic/next.mp3"), 1);
    EXPECT_THAT(soundCalls(), Contains(StartsWith("stop ")));
    EXPECT_FALSE(washingLoopSounds());
    EXPECT_TRUE(stillSounding("play sound/studio basic/next.mp3")) << "the click plays out in the house";
    // Going to the background and back is the moment at which paused sounds could be resumed, so a
    // loop that was merely paused on leaving would be heard again here.
    driver().enterBackground();
    driver().runFrames(2);
    driver().enterForeground();
    driver().runFrames(2);
    EXPECT_THAT(soundCalls(), Not(Contains(StartsWith("loop sound/washmachine.mp3"))))
        << "the loop must not come back with the foreground";
}

TEST_F(WashPlaythrough, HomeAsksFirstAndOnlyYesLeavesForTheMainMenu) {
    openWashing();
    ASSERT_TRUE(waitForClothes());
    auto* home = wash()->getChildByTag(GameLayerBase::kHomeTag);
    ASSERT_NE(home, nullptr);
    struct Answer {
        intptr_t button;
        const char* sceneAfter;
    };
    // No has to come first: it keeps the washing scene, so the home button fetched above can be
    // tapped again, whereas Yes replaces the scene that owns it.
    for (const Answer& answer :
         {Answer{MyDialog::kNoButton, "WashClothes"}, Answer{MyDialog::kYesButton, "MainMenu"}}) {
        // Cleared in each round, so that the home click is counted once per tap and not added up
        // over both answers.
        forgetSounds();
        driver().tap(centreOf(home->getChildren().front()));
        driver().wait(0.6);
        EXPECT_EQ(countSounds("play sound/studio basic/home.mp3"), 1);
        auto* dialog = dynamic_cast<MyDialog*>(findInRunningScene("MyDialog"));
        ASSERT_NE(dialog, nullptr);
        engine::Node* button = nullptr;
        for (const auto& candidate : dialog->getButtonMenu()->getChildren()) {
            // The dialog buttons carry their number in the user data pointer, which is why the
            // number is held as intptr_t and cast before comparing. This finds the right button
            // whatever the order of the menu's children.
            if (candidate->getUserData() == reinterpret_cast<void*>(answer.button)) {
                button = candidate;
            }
        }
        ASSERT_NE(button, nullptr);
        driver().tap(centreOf(button));
        driver().wait(0.6);
        EXPECT_NE(findInRunningScene(answer.sceneAfter), nullptr) << answer.sceneAfter;
    }
    EXPECT_EQ(wash(), nullptr);
}

TEST_F(WashPlaythrough, NextUnderAnOpenStartOverDialogLeavesTheDialogBehindForGood) {
    openWashing();
    ASSERT_TRUE(waitForClothes());
    driver().tap(centreOf(wash()->getChildByTag(GameLayerBase::kHomeTag)->getChildren().front()));
    driver().wait(0.4);
    ASSERT_NE(findInRunningScene("MyDialog"), nullptr);
    // The next button is tapped while the dialog is still open, so the scene is left without the
    // question ever being answered.
    driver().tap(centreOf(wash()->getChildByTag(GameLayerBase::kNextTag)->getChildren().front()));
    driver().runFrames(3);
    ASSERT_NE(findInRunningScene("HouseLayer"), nullptr);

    // Were the dialog or the washing scene still registered, the count would be higher than one
    // and the back key below could reach a receiver that belongs to the scene just left.
    EXPECT_EQ(KeypadDispatchCenter::getInstance()->receiverCount(), 1u) << "only the house takes the key";
    EXPECT_EQ(HomeTipDialog::getInstance()->getDelegate(), nullptr) << "the washing scene has gone";
    // With the house as the only receiver left, the dialog expected next has to be one opened by
    // the house.
    driver().backKey();
    EXPECT_NE(findInRunningScene("MyDialog"), nullptr) << "the house asks for itself";
}

} // namespace
