#include "Director.h"
#include "HubSession.h"
#include "hub/MainMenu.h"
#include "scene/MenuItemSprite.h"
#include "support/CasePrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using test_cases::PrintTo;

constexpr engine::Size kLaunchFrame{1024, 768};
constexpr engine::Point kDog{633, 363};

// Where a scene point of the 1024 x 768 launch frame shows in a window of the size: the frame scaled to
// fit, centred between bars.
engine::Point shownAt(engine::Point scenePoint, engine::Size window) {
    const float scale = std::min(window.width / kLaunchFrame.width, window.height / kLaunchFrame.height);
    return {(window.width - kLaunchFrame.width * scale) / 2 + scenePoint.x * scale,
            (window.height - kLaunchFrame.height * scale) / 2 + (kLaunchFrame.height - scenePoint.y) * scale};
}

engine::Point playButton() {
    const engine::Node* menu = findInRunningScene("SMMenu");
    return centreOf(menu ? menu->getChildByTag(MainMenu::kPlayTag) : nullptr);
}

bool onThePetSelection() {
    return HubSession::runningSceneShows("bg/bg_select_figure.jpg");
}

class WindowTest : public HubSession {};

// A window size, and the finger or the mouse that taps.
struct Window {
    const char* name;
    engine::Size pixels;
    bool mouse;
};

class ResizedWindow : public HubSession, public ::testing::WithParamInterface<Window> {
public:
    void tapAt(engine::Point scenePoint) {
        const engine::Point window = shownAt(scenePoint, GetParam().pixels);
        if (GetParam().mouse) {
            driver().clickWindow(window);
        } else {
            driver().tapWindow(window);
        }
    }
};

// Resized on the menu and again while the pets slide in: the play button and then the dog take the taps
// where the window shows them, and the window shows the launch frame scaled.
TEST_P(ResizedWindow, TouchesLandOnThePropsWhereTheyShow) {
    const engine::Size pixels = GetParam().pixels;
    driver().resizeWindow(pixels);
    driver().runFrames(1);
    EXPECT_EQ(driver().windowSize(), pixels);
    const engine::Point shown = driver().windowPointOf(playButton());
    const engine::Point expected = shownAt(playButton(), pixels);
    EXPECT_NEAR(shown.x, expected.x, 1.5f);
    EXPECT_NEAR(shown.y, expected.y, 1.5f);

    tapAt(playButton());
    driver().wait(0.3);
    ASSERT_TRUE(onThePetSelection());
    // Mid-slide: back to the launch size and out again.
    driver().resizeWindow(kLaunchFrame);
    driver().wait(0.3);
    driver().resizeWindow(pixels);
    driver().wait(1.2);
    tapAt(kDog);
    driver().wait(1.0);
    EXPECT_NE(findInRunningScene("HouseLayer"), nullptr) << "the dog took the tap";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ResizedWindow,
    ::testing::Values(Window{"Wider", {2048, 768}, false}, Window{"Taller", {600, 1400}, false},
                      Window{"HalfTheSize", {512, 384}, false}, Window{"FullHd", {1920, 1080}, false},
                      Window{"WiderClicked", {2048, 768}, true}, Window{"TallerClicked", {600, 1400}, true},
                      Window{"DoubleDensityClicked", {2048, 1536}, true}));

// A touch on a bar is held to the picture's edge, as SDL holds a window's touches, and reaches nothing there.
TEST_F(WindowTest, ATouchOnABarTouchesThePicturesEdge) {
    driver().resizeWindow({2048, 768});
    driver().runFrames(1);
    // The play button's height, on the left bar.
    driver().tapWindow({100, shownAt(playButton(), {2048, 768}).y});
    driver().wait(0.3);
    EXPECT_FALSE(onThePetSelection());
    EXPECT_NE(findInRunningScene("MainMenu"), nullptr);
}

// Sizes no window should have, and toggles faster than any hand: the game runs on and taps still land.
struct BadResize {
    const char* name;
    void (*abuse)(engine::HeadlessDriver&);
    engine::Size windowAfter;
};

class BadResizes : public HubSession, public ::testing::WithParamInterface<BadResize> {};

TEST_P(BadResizes, LeaveTheGamePlayable) {
    GetParam().abuse(driver());
    driver().wait(0.5);
    EXPECT_EQ(driver().windowSize(), GetParam().windowAfter);
    driver().resizeWindow(kLaunchFrame);
    driver().runFrames(1);
    driver().tapWindow(driver().windowPointOf(playButton()));
    driver().wait(0.3);
    EXPECT_TRUE(onThePetSelection());
}

INSTANTIATE_TEST_SUITE_P(
    Abuse, BadResizes,
    ::testing::Values(BadResize{"OnePixel",
                                [](engine::HeadlessDriver& d) {
                                    d.resizeWindow({1, 1});
                                },
                                {1, 1}},
                      BadResize{"NoPixels",
                                [](engine::HeadlessDriver& d) {
                                    d.resizeWindow({0, -5});
                                },
                                {1, 1}},
                      BadResize{"VeryWide",
                                [](engine::HeadlessDriver& d) {
                                    d.resizeWindow({100000, 100});
                                },
                                {8192, 100}},
                      BadResize{"VeryTall",
                                [](engine::HeadlessDriver& d) {
                                    d.resizeWindow({100, 1e30f});
                                },
                                {100, 8192}},
                      BadResize{
                          "ManySizesInOneFrame",
                          [](engine::HeadlessDriver& d) {
                              for (int side = 1; side <= 2048; side *= 2) {
                                  d.resizeWindow({static_cast<float>(side), static_cast<float>(2049 - side)});
                              }
                          },
                          {2048, 1}},
                      BadResize{"RapidFullScreenToggles",
                                [](engine::HeadlessDriver& d) {
                                    for (int toggle = 0; toggle < 15; ++toggle) {
                                        d.pressKey(SDLK_F11);
                                        d.pressKey(SDLK_RETURN, KMOD_LALT);
                                    }
                                    d.pressKey(SDLK_F11);
                                },
                                engine::HeadlessDriver::kDisplaySize}));

// F11 and Alt+Enter go to full screen and back while the pets slide in; the slide and the taps go on.
TEST_F(WindowTest, FullScreenAndBackMidSlide) {
    driver().tap(playButton());
    driver().wait(0.3);
    driver().pressKey(SDLK_F11);
    EXPECT_TRUE(driver().fullScreen());
    EXPECT_EQ(driver().windowSize(), engine::HeadlessDriver::kDisplaySize);
    driver().wait(0.3);
    driver().pressKey(SDLK_KP_ENTER, KMOD_RALT);
    EXPECT_FALSE(driver().fullScreen());
    EXPECT_EQ(driver().windowSize(), kLaunchFrame);
    driver().pressKey(SDLK_RETURN);
    EXPECT_FALSE(driver().fullScreen()) << "Enter alone is no toggle";
    driver().pressKey(SDLK_F11);
    driver().wait(1.2);
    driver().tapWindow(driver().windowPointOf(kDog));
    driver().wait(1.0);
    EXPECT_NE(findInRunningScene("HouseLayer"), nullptr);
}

} // namespace
