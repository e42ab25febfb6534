/*
 * Checks the main menu: where its buttons and logo stand on different screens, and what the play,
 * sound and more-games buttons and the back key do. The game is launched on the menu by
 * HubSession, which also records the sound calls. Most tests forget the earlier calls, tap a
 * button found by its tag, let time pass and read the calls, pictures or stored switches. More
 * games and quitting both lead through the grown-up gate, so their tests check that nothing
 * happens until it is answered.
 */
#include "hub/MainMenu.h"
#include "Director.h"
#include "GameController.h"
#include "HubSession.h"
#include "NotificationCenter.h"
#include "frame/GameLayerBase.h"
#include "platform/KeyValueStore.h"
#include "scene/MenuItemSprite.h"
#include "scene/Sprite.h"
#include "support/CasePrinters.h"
#include "support/GateAnswer.h"
#include "support/LogCapture.h"
#include "utils/MyItemSprite.h"
#include "utils/QVVisibleRect.h"

#include <gmock/gmock.h>

using engine::Director;
using engine::Point;
using namespaceQV::QVVisibleRect;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using test_cases::PrintTo;

constexpr const char* kSoundOn = "ui/home_btn_sound_on.png";
constexpr const char* kSoundOff = "ui/home_btn_sound_off.png";

// Null once another screen has replaced the menu, which is how the play test sees that it was
// left.
MainMenu* runningMenu() {
    return dynamic_cast<MainMenu*>(findInRunningScene("MainMenu"));
}

// Looks the button up anew on each call, so it gives the item that stands in the menu now. The
// result is null without a menu, or when the tagged child is no sprite item.
engine::MenuItemSprite* buttonOf(int tag) {
    engine::Node* menu = findInRunningScene("SMMenu");
    return menu ? dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(tag)) : nullptr;
}

std::string normalPicture(int tag) {
    // Needs a button with this tag to exist, as the lookup is not checked here.
    return buttonOf(tag)->getNormalImage()->pictureName();
}

class MenuTest : public HubSession {};

// A screen and the visible edges it gives in scene points.
struct Screen {
    const char* name;
    engine::Size pixels;
    // Scene points, not pixels; left and bottom need not be zero, because some screens show a part
    // of the scene that starts further in.
    float left, bottom, right, top;
};

class MenuOnScreen : public HubSession, public ::testing::WithParamInterface<Screen> {
protected:
    // Hands the pixel size to the launch, so the menu is laid out for this screen from the start.
    MenuOnScreen() : HubSession(GetParam().pixels) {}
};

TEST_P(MenuOnScreen, ButtonsAndLogoStandWhereTheirTagsSay) {
    const Screen& screen = GetParam();
    ASSERT_NE(runningMenu(), nullptr);
    auto* menu = dynamic_cast<engine::Menu*>(findInRunningScene("SMMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getZOrder(), 10);
    EXPECT_EQ(menu->getTouchPriority(), engine::Menu::kDefaultTouchPriority);
    std::vector<int> tags;
    for (const auto& item : menu->getChildren()) {
        tags.push_back(item->getTag());
    }
    // Fixes the number of items and their order, not just that the three tags are present.
    EXPECT_THAT(tags, ElementsAre(MainMenu::kPlayTag, MainMenu::kSoundTag, MainMenu::kMoreGamesTag));

    // Derived from the visible edges: on the five by four screen it is (546.133, 409.6), not the
    // middle of a 1024 by 768 area.
    const Point centre{(screen.left + screen.right) / 2, (screen.bottom + screen.top) / 2};
    EXPECT_NEAR(buttonOf(MainMenu::kPlayTag)->getPosition().x, centre.x, 0.01);
    EXPECT_NEAR(buttonOf(MainMenu::kPlayTag)->getPosition().y, centre.y, 0.01);
    // Both corners keep the sound button's width: the pair is symmetric about the centre line.
    const float inset = 200 + 1.5f * buttonOf(MainMenu::kSoundTag)->getContentSize().width;
    // With a button 100 wide the inset would be 200 + 150 = 350. On the four by three screen the
    // pair would then stand at 350 and 674, equally far from the centre at 512.
    EXPECT_NEAR(buttonOf(MainMenu::kSoundTag)->getPosition().x, screen.left + inset, 0.01);
    EXPECT_NEAR(buttonOf(MainMenu::kMoreGamesTag)->getPosition().x, screen.right - inset, 0.01);
    EXPECT_NEAR(buttonOf(MainMenu::kSoundTag)->getPosition().y, screen.bottom + 80, 0.01);
    EXPECT_NEAR(buttonOf(MainMenu::kMoreGamesTag)->getPosition().y, screen.bottom + 80, 0.01);

    // The logo is searched for by its picture among the menu's direct children.
    const engine::Node* logo = nullptr;
    for (const auto& child : runningMenu()->getChildren()) {
        if (child->pictureName() == "ui/home_logo_1.png") {
            logo = child;
        }
    }
    ASSERT_NE(logo, nullptr);
    // One below the button menu's 10, so the buttons are drawn over the logo where they meet.
    EXPECT_EQ(logo->getZOrder(), 9);
    // Measures the edges of the drawn box in world space, so the check does not depend on the
    // logo's anchor point.
    EXPECT_NEAR(logo->worldBoundingBox().getMinX(), screen.left + 150, 0.01);
    EXPECT_NEAR(logo->worldBoundingBox().getMaxY(), screen.top - 20, 0.01);

    EXPECT_TRUE(shows(runningMenu()->getBackground(), "bg/bg_play.jpg"));
    EXPECT_EQ(runningMenu()->getChildByTag(GameLayerBase::kHomeTag), nullptr)
        << "the menu has no home button";
}

// The edges follow from fitting 1024 by 768 points into the screen with one scale, the smaller of
// the two ratios. For 1920 by 1080 these are 1.875 and 1.40625, so 1365.333 by 768 points are
// visible. For 1280 by 1024 the smaller is 1.25, which gives 1024 by 819.2.
INSTANTIATE_TEST_SUITE_P(Shapes, MenuOnScreen,
                         ::testing::Values(Screen{"FourByThree", {1024, 768}, 0, 0, 1024, 768},
                                           Screen{"SixteenByNine", {1920, 1080}, 0, 128, 1365.333f, 896},
                                           Screen{"TwentyByNine", {2400, 1080}, 0, 256, 1706.667f, 1024},
                                           Screen{"FiveByFour", {1280, 1024}, 34.133f, 0, 1058.133f, 819.2f}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MenuTest, PlayButtonPulsesBetweenFullAndFourFifthsSize) {
    engine::Node* play = buttonOf(MainMenu::kPlayTag);
    // Taken as the reference instead of assuming a scale of 1, since the pulse may have begun
    // before the test looks.
    const float startedAt = play->getScale();
    driver().wait(1.0);
    // Halfway through the two-second pulse, where the button is smallest; a second later it is
    // back at its starting size. The tolerance allows for samples that fall a little beside the
    // turning points.
    const float small = play->getScale();
    driver().wait(1.0);
    EXPECT_LT(small, startedAt);
    EXPECT_NEAR(small, 0.8f, 0.02f);
    EXPECT_NEAR(play->getScale(), startedAt, 0.02f) << "one pulse lasts two seconds";
}

TEST_F(MenuTest, PlayClicksAndGoesToThePetSelection) {
    forgetSounds();
    driver().tap(centreOf(buttonOf(MainMenu::kPlayTag)));
    driver().runFrames(1);
    EXPECT_THAT(soundCalls(), Contains(testing::StartsWith("play sound/studio basic/start.mp3")));
    EXPECT_EQ(runningMenu(), nullptr);
    EXPECT_TRUE(runningSceneShows("bg/bg_select_figure.jpg"));
    // The recorded call shows that the click was started; this shows that the scene switch did not
    // cut it off.
    EXPECT_TRUE(stillSounding("play sound/studio basic/start.mp3")) << "the click plays out over the move";
}

TEST_F(MenuTest, SoundButtonFlipsBothStoredSwitchesAndItsPictures) {
    ASSERT_EQ(normalPicture(MainMenu::kSoundTag), kSoundOn);
    // One point serves all three taps, as the button keeps its place when its pictures change.
    const Point sound = centreOf(buttonOf(MainMenu::kSoundTag));
    forgetSounds();
    driver().tap(sound);
    // Were this tap accepted, two more volume calls would follow and the pictures would be back to
    // the sound-on ones.
    driver().tap(sound);
    EXPECT_THAT(soundCalls(), ElementsAre("volume music 0", "volume effects 0"))
        << "both switches flip at once; a second tap within half a second is ignored; the music runs on "
           "silently";

    engine::MenuItemSprite* button = buttonOf(MainMenu::kSoundTag);
    EXPECT_EQ(button->getTag(), MainMenu::kSoundTag);
    EXPECT_EQ(button->getNormalImage()->pictureName(), kSoundOff);
    // The pressed look has no picture of its own: it is the same one with a tint, so both images
    // must change on a flip.
    EXPECT_EQ(button->getSelectedImage()->pictureName(), kSoundOff);
    EXPECT_EQ(static_cast<engine::Sprite*>(button->getSelectedImage())->getColor(),
              MyItemSprite::kPressedTint);

    // The store read again from its file, and a player built on it, as after a restart.
    engine::KeyValueStore::getInstance()->setDirectory(session->dataDir().string());
    // The default given is true, so false can come only from a value that was really stored.
    EXPECT_FALSE(engine::KeyValueStore::getInstance()->getBoolForKey("isMusicOpen", true));
    EXPECT_FALSE(engine::KeyValueStore::getInstance()->getBoolForKey("isSoundOpen", true));
    // A temporary second player takes the switch from the store, while the shared one would merely
    // repeat what it holds in memory.
    EXPECT_FALSE(SoundPlayer().isMusicOpen());

    // Longer than the half second in which further taps are ignored.
    driver().wait(0.6);
    forgetSounds();
    driver().tap(sound);
    // Music returns to 0.8 and not to full volume, while the effects return to 1.
    EXPECT_THAT(soundCalls(), ElementsAre("volume music 0.8", "volume effects 1"));
    EXPECT_EQ(normalPicture(MainMenu::kSoundTag), kSoundOn);
}

TEST_F(MenuTest, ANewMenuShowsTheStoredSwitch) {
    // Flipped through the player instead of the button, so the picture can be right only if the
    // new menu reads the switch when it is built.
    SoundPlayer::getInstance()->switchVolume();
    GameController::getInstance()->gotoMainMenu(false);
    driver().runFrames(1);
    EXPECT_EQ(normalPicture(MainMenu::kSoundTag), kSoundOff);
}

TEST_F(MenuTest, MoreGamesOnlyAsksTheHostBehindTheGrownUpGate) {
    const LogCapture log;
    // Kept to show later that the request leaves the same scene running.
    engine::Scene* before = Director::getInstance()->getRunningScene();
    forgetSounds();
    driver().tap(centreOf(buttonOf(MainMenu::kMoreGamesTag)));
    driver().wait(0.6);
    EXPECT_EQ(log.count("host services: no host app, no more-games page to show"), 0)
        << "the gate asks first";
    ASSERT_TRUE(answerGrownUpGate(driver()));
    driver().wait(0.1);
    EXPECT_EQ(GrownUpGate::current(), nullptr);
    // The host is asked exactly once, and only after the right answer; the log line stands for the
    // request, as no host is attached in the test.
    EXPECT_EQ(log.count("host services: no host app, no more-games page to show"), 1);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), before);
    EXPECT_EQ(findInRunningScene("MyDialog"), nullptr);
    // Covers all since the tap on the button, so neither the button nor the gate's keys make a
    // sound.
    EXPECT_THAT(soundCalls(), IsEmpty());
}

// How the quit dialog is answered, and whether the game ends.
struct QuitAnswer {
    const char* name;
    void (*answer)(MenuTest&);
    bool quits;
};

// Derives from MenuTest so that the answers in the table can be written against that simpler
// fixture.
class QuitDialog : public MenuTest, public ::testing::WithParamInterface<QuitAnswer> {};

TEST_P(QuitDialog, BackKeyAsksBeforeQuitting) {
    int paused = 0;
    // The callback refers to a local counter, so the observer is removed right after the key and
    // cannot outlive it.
    engine::NotificationCenter::getInstance()->addObserver(this, "InstertialShown", [&] { ++paused; });
    driver().backKey();
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    EXPECT_EQ(paused, 0) << "the menu posts no pause notification";
    ASSERT_TRUE(runningSceneShows("Are you sure you want to quit the game?"));

    // Starts after the dialog has opened, so the lines counted below belong to the answer.
    const LogCapture log;
    GetParam().answer(*this);
    EXPECT_EQ(Director::getInstance()->isEnded(), GetParam().quits);
    // The analytics end once when the game quits and not at all when the player stays.
    EXPECT_EQ(log.count("void QVSystemFunction::endAnalytics()"), GetParam().quits ? 1 : 0);
    if (!GetParam().quits) {
        EXPECT_EQ(findInRunningScene("MyDialog"), nullptr);
        // A dialog or gate left over the menu would take this tap, so reaching the pet selection
        // proves that both are gone.
        driver().tap(centreOf(buttonOf(MainMenu::kPlayTag)));
        driver().runFrames(1);
        EXPECT_TRUE(runningSceneShows("bg/bg_select_figure.jpg")) << "the menu is still usable";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, QuitDialog,
    ::testing::Values(QuitAnswer{"No", [](MenuTest& t) { t.answerDialog(MyDialog::kNoButton); }, false},
                      QuitAnswer{"BackKeyAgain",
                                 [](MenuTest& t) {
                                     // The same waits as in answerDialog: the dialog first pops
                                     // up, then the key closes it and it shrinks away.
                                     t.driver().wait(0.4);
                                     t.driver().backKey();
                                     t.driver().wait(0.5);
                                 },
                                 false},
                      QuitAnswer{"YesThenHome",
                                 [](MenuTest& t) {
                                     t.answerDialog(MyDialog::kYesButton);
                                     // A failure here leaves just the lambda, and the checks of
                                     // the test body still run.
                                     ASSERT_NE(GrownUpGate::current(), nullptr);
                                     // Yes in the dialog merely opens the gate, so closing the
                                     // gate gives up quitting and returns to the menu.
                                     t.driver().tap(centreOf(GrownUpGate::current()->closeButton()));
                                     t.driver().wait(0.1);
                                 },
                                 false},
                      QuitAnswer{"YesThenTheGate",
                                 [](MenuTest& t) {
                                     t.answerDialog(MyDialog::kYesButton);
                                     // Checked between the two steps, since the final check alone
                                     // would also pass if Yes had ended the game at once.
                                     EXPECT_FALSE(Director::getInstance()->isEnded())
                                         << "the gate asks first";
                                     ASSERT_TRUE(answerGrownUpGate(t.driver()));
                                 },
                                 true}),
    [](const ::testing::TestParamInfo<QuitAnswer>& info) { return std::string(info.param.name); });

} // namespace
