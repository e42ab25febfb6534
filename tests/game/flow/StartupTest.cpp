/*
 * Checks the game's start and its trips to the background. The splash must show its logo and hand
 * over to the menu, but wait as long as assets are still on their way. Other tests check the
 * design size and the asset folders, and that time and sound stop in the background and resume
 * after it. Each test builds a session and moves its clock by hand, so the waits are measured
 * against a splash that is gone after 0.6 s.
 */
#include "Director.h"
#include "LoadingLayer.h"
#include "SoundPlayer.h"
#include "harness/SoundLog.h"
#include "platform/AssetArrival.h"
#include "platform/FileUtils.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "support/CasePrinters.h"
#include "support/GameSession.h"
#include "utils/QVVisibleRect.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Director;
using namespaceQV::QVVisibleRect;

namespace {

// The frame is the window's size, while the centre is in design points: a 1920 x 1080 window has a
// design area of 1365.33 x 1024, whose middle is (682.67, 512).
struct ScreenCase {
    engine::Size frame;
    engine::Point expectedCentre;
};

// GoogleTest finds this by its name and argument type and uses it to print the case; the frame
// alone tells the cases apart.
void PrintTo(const ScreenCase& screen, std::ostream* out) {
    engine::PrintTo(screen.frame, out);
}

// The instantiation's prefix names this suite Screens/Splash, so the plain TEST under Splash is a
// suite of its own and does not use this fixture.
class Splash : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(Splash, ShowsTheLogoCentredOnBlueThenHandsOverToTheMenu) {
    GameSession session(GetParam().frame);
    session.driver().wait(0.25);

    auto* splash = findInRunningScene("LoadingLayer");
    ASSERT_NE(splash, nullptr);
    auto* logo = splash->getChildByTag(0);
    ASSERT_NE(logo, nullptr);
    EXPECT_STREQ(logo->typeName(), "Sprite");
    // The box is taken in world coordinates, so the offsets of the logo's parents count as well.
    const engine::Rect box = logo->worldBoundingBox();
    EXPECT_NEAR(box.getMidX(), GetParam().expectedCentre.x, 0.01);
    EXPECT_NEAR(box.getMidY(), GetParam().expectedCentre.y, 0.01);
    EXPECT_EQ(logo->pictureName(), "logo_android.png");

    auto* blue = findNodeOfType(splash, "LayerColor");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->getPosition(), engine::Point(0, 0));
    // Larger than the design area in both cases, so the blue starting at the origin reaches past
    // the right and top edges.
    EXPECT_EQ(blue->getContentSize(), engine::Size(2000, 2000));
    EXPECT_EQ(static_cast<engine::LayerColor*>(blue)->getColor(), (engine::Color3{0x55, 0xB2, 0xF5}));

    // Brings the total to 0.6 s, by which time the menu must have replaced the splash and not been
    // pushed over it.
    session.driver().wait(0.35);
    EXPECT_EQ(findInRunningScene("LoadingLayer"), nullptr);
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Screens, Splash,
                         ::testing::Values(ScreenCase{{1024, 768}, {512, 384}},
                                           ScreenCase{{1920, 1080}, {682.67f, 512}}));

TEST(Splash, StaysUntilTheAssetsOnTheirWayHaveArrived) {
    // Ties the pending flag to an object's lifetime, so the flag is cleared even if the test ends
    // early and cannot hold up the splash of a later test.
    struct Pending {
        Pending() { engine::setAssetsPending(true); }
        ~Pending() { engine::setAssetsPending(false); }
    };
    // Set before the session starts, and held by a pointer so that the test can end it midway.
    auto pending = std::make_unique<Pending>();
    GameSession session;
    // More than three times the usual splash, so the pending flag is what keeps it up.
    session.driver().wait(2);
    EXPECT_NE(findInRunningScene("LoadingLayer"), nullptr);

    pending.reset();
    session.driver().wait(0.15);
    EXPECT_EQ(findInRunningScene("LoadingLayer"), nullptr);
    EXPECT_NE(findInRunningScene("MainMenu"), nullptr);
}

TEST(Startup, FitsTheDesignAreaAndSearchesTheFoldersInOrder) {
    GameSession session({1920, 1080});
    EXPECT_NEAR(QVVisibleRect::getRealDesignSize().width, 1365.33, 0.01);
    EXPECT_FLOAT_EQ(QVVisibleRect::getRealDesignSize().height, 1024);
    EXPECT_EQ(Director::getInstance()->getWinSize(), QVVisibleRect::getRealDesignSize());

    // The whole list is compared, so the order counts, and so does the second BMfont entry.
    const std::vector<std::string> expected = {
        "BMfont",      "bg",      "burshes", "cleaning",  "datas",        "dialog",
        "drying",      "fonts",   "BMfont",  "particles", "planting",     "select_figure",
        "select_game", "sorting", "sound",   "ui",        "washing_cars", "washing_clothes"};
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), expected);
}

TEST(Lifecycle, NothingMovesWhileInTheBackground) {
    GameSession session;
    session.driver().wait(0.1);
    session.driver().enterBackground();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    // A second would be ample to finish the splash if time went on. It has run 0.1 s so far, and
    // the 0.5 s after the return complete it.
    session.driver().wait(1.0);
    EXPECT_NE(findInRunningScene("LoadingLayer"), nullptr);

    session.driver().enterForeground();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    session.driver().wait(0.5);
    EXPECT_EQ(findInRunningScene("LoadingLayer"), nullptr);
}

// Keeps the calls in order in one text, so a smaller offset in it means an earlier call.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(Lifecycle, BackgroundSilencesEverythingAndForegroundRestartsTheTrack) {
    engine::SoundLog& sounds = engine::SoundLog::getInstance();
    // The log is shared by the whole process, so it is switched on here and off again at the end.
    sounds.setEnabled(true);
    GameSession session;
    session.driver().wait(0.6);
    SoundPlayer::getInstance()->playBackGroundMusic("sound/startmusic.mp3");
    // Drops the calls made by the start and by the track, leaving the log to what going to the
    // background does.
    sounds.clear();

    session.driver().enterBackground();
    const std::string away = joined(sounds.lines());
    EXPECT_NE(away.find("stopmusic"), std::string::npos) << away;
    EXPECT_LT(away.find("stopmusic"), away.find("stopall")) << away;

    sounds.clear();
    session.driver().enterForeground();
    const std::string back = joined(sounds.lines());
    EXPECT_NE(back.find("sound/startmusic.mp3"), std::string::npos) << back;
    sounds.setEnabled(false);
}

} // namespace
