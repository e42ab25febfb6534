#include "harness/HeadlessDriver.h"
#include "Director.h"
#include "platform/Application.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "support/LogCapture.h"
#include "support/TempAssets.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

namespace {

using engine::Color4;
using engine::Director;
using engine::RefPtr;
using engine::Scene;

constexpr Color4 kBlue{0, 0, 255, 255};
constexpr Color4 kRed{255, 0, 0, 255};
constexpr int kSide = 256;

struct LaunchCountingApp : engine::Application {
    bool applicationDidFinishLaunching() override {
        ++launches;
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    int launches = 0;
};

// Nothing could be drawn, dumped or screenshot: the game is not started and the driver says so.
TEST(HeadlessDriver, AFrameThatCannotBeMadeLaunchesNothing) {
    LaunchCountingApp app;
    const LogCapture log;
    const engine::HeadlessDriver driver(app, {-1, -1});
    EXPECT_FALSE(driver.launched());
    EXPECT_EQ(app.launches, 0);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"HeadlessDriver: cannot make a -1x-1 frame"});
}

// A scene of one colour at launch; the test brings in the next.
struct OneSceneApp : engine::Application {
    bool applicationDidFinishLaunching() override {
        RefPtr<Scene> scene = Scene::create();
        scene->addChild(engine::LayerColor::create(kBlue, kSide, kSide));
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

Color4 middleOf(const std::string& png) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!rgba) {
        return {};
    }
    const auto* p =
        static_cast<const uint8_t*>(rgba->pixels) + (rgba->h / 2) * rgba->pitch + (rgba->w / 2) * 4;
    const Color4 colour{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    return colour;
}

// The window resized again and again while a new scene waits for a large picture to decode: every
// screenshot, right after a resize and after each frame, shows a whole scene, the old one or the new.
TEST(HeadlessDriver, AResizeWhileANewSceneWaitsShowsAWholeScene) {
    TempAssets assets;
    assets.writePicture("large.png", 4096, 4096, kRed);
    OneSceneApp app;
    engine::HeadlessDriver driver(app, {kSide, kSide});
    ASSERT_TRUE(driver.launched());
    driver.runFrames(1);
    RefPtr<Scene> next = Scene::create();
    RefPtr<engine::Sprite> picture = engine::Sprite::create("large.png");
    picture->setPosition(kSide / 2.0f, kSide / 2.0f);
    next->addChild(picture);
    Director::getInstance()->replaceScene(next);
    driver.runFrames(1);
    ASSERT_TRUE(Director::getInstance()->hasPendingScene()) << "the picture is still decoding";
    const std::string shot = (assets.root() / "shot.png").string();
    const auto expectWhole = [&](const char* when, int frame) {
        ASSERT_TRUE(driver.screenshot(shot));
        const Color4 shown = middleOf(shot);
        EXPECT_TRUE(shown == kBlue || shown == kRed) << when << " at frame " << frame;
    };
    int frames = 0;
    do {
        driver.resizeWindow(frames % 2 == 0 ? engine::Size{320, 200} : engine::Size{200, 320});
        expectWhole("just resized", frames);
        driver.runFrames(1);
        ++frames;
        expectWhole("a frame after the resize", frames);
    } while (Director::getInstance()->hasPendingScene() &&
             frames <= 2 * Director::getInstance()->getShowFrames());
    EXPECT_FALSE(Director::getInstance()->hasPendingScene());
    EXPECT_EQ(middleOf(shot), kRed);
}

} // namespace
