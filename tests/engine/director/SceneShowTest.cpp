/*
 * Steps the shared director frame by frame on a software screen and reads pixels back, to check
 * when a replaced scene becomes visible. The fixture gives the director a 256 by 256 view and the
 * screen's renderer, and a pixel is read only after the frame's drawing has been flushed. Two
 * tests replace a blue scene with a red picture and step until nothing is pending; the last visits
 * a scene itself between beginPreparing and endPreparing. Only pure blue and pure red are
 * accepted, so a half-made frame shows as some third colour.
 */
#include "Director.h"
#include "platform/View.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/Texture.h"
#include "scene/TextureCache.h"
#include "support/SoftwareScreen.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using engine::Color4;
using engine::Director;
using engine::RefPtr;
using engine::Scene;

namespace {

constexpr Color4 kBlue{0, 0, 255, 255};
constexpr Color4 kRed{255, 0, 0, 255};
constexpr int kSide = 256;

// A software screen driven by the director, and scenes of one colour: a fill, or a picture from a file.
class SceneShow : public ::testing::Test {
protected:
    void SetUp() override {
        // The director is one instance for the whole process, so it is reset before this test's
        // view and renderer are put in.
        director->reset();
        director->getView().setFrameSize({kSide, kSide});
        director->getView().setDesignResolutionSize({kSide, kSide});
        director->setRenderer(&screen.renderer());
        assets.writePicture("red.png", kSide, kSide, kRed);
    }
    void TearDown() override {
        // This runs before the fixture's members are destroyed: the director outlives the screen
        // and must not keep its renderer.
        director->reset();
        director->setRenderer(nullptr);
    }
    static RefPtr<Scene> filled(Color4 colour) {
        RefPtr<Scene> scene = Scene::create();
        scene->addChild(engine::LayerColor::create(colour, kSide, kSide));
        return scene;
    }
    static RefPtr<Scene> pictured(const char* file, float scale = 1) {
        RefPtr<Scene> scene = Scene::create();
        RefPtr<engine::Sprite> sprite = engine::Sprite::create(file);
        // Centred at (128, 128), a 256-pixel picture at scale 1 covers the view; a 600-pixel one
        // needs the scale 256/600.
        sprite->setPosition(kSide / 2.0f, kSide / 2.0f);
        sprite->setScale(scale);
        scene->addChild(sprite);
        return scene;
    }
    void frame() {
        director->drawScene(static_cast<float>(director->getAnimationInterval()));
        // SDL may hold drawing commands back in a batch; without the flush the pixels read next
        // could be those of an earlier frame.
        SDL_RenderFlush(screen.renderer().getSDLRenderer());
    }
    Color4 shown() const { return screen.colourAt({kSide / 2.0f, kSide / 2.0f}); }

    Director* director = Director::getInstance();
    SoftwareScreen screen{kSide, kSide};
    TempAssets assets;
};

TEST_F(SceneShow, ANewSceneRunsAtOnceButShowsOnlyWholeAndWithinItsFrames) {
    director->runWithScene(filled(kBlue));
    frame();
    ASSERT_EQ(shown(), kBlue) << "the first scene shows at its first frame";
    EXPECT_TRUE(director->drewFrame());

    RefPtr<Scene> next = pictured("red.png");
    director->replaceScene(next);
    int frames = 0;
    do {
        frame();
        ++frames;
        EXPECT_EQ(director->getRunningScene(), next.get()) << "the new scene runs from the next frame";
        EXPECT_EQ(director->drewFrame(), !director->hasPendingScene()) << "a frame that waits draws nothing";
        const Color4 colour = shown();
        EXPECT_TRUE(colour == kBlue || colour == kRed)
            << "frame " << frames << ": the last scene or the new one, whole";
    } while (director->hasPendingScene() && frames <= director->getShowFrames());
    EXPECT_LE(frames, director->getShowFrames());
    EXPECT_EQ(shown(), kRed);
}

TEST_F(SceneShow, APictureStillBeingStretchedIsShownLaterWholeAndNothingHalfReadyBefore) {
    director->runWithScene(filled(kBlue));
    frame();
    // Large enough to be written on another thread, and stretched down to the screen's density as it is.
    constexpr int kLarge = 600;
    assets.writePicture("large.png", kLarge, kLarge, kRed);
    // Set before the sprite is made, since making it is what brings the picture into the cache.
    director->getTextureCache().setScreenPixelsPerPoint(0.75f);
    director->replaceScene(pictured("large.png", static_cast<float>(kSide) / kLarge));
    engine::Texture* picture = director->getTextureCache().textureForKey("large.png");
    ASSERT_NE(picture, nullptr);
    bool sawStretching = false;
    int frames = 0;
    do {
        frame();
        ++frames;
        // Read after the frame: a picture still filling now was not ready while the frame was
        // made. One that has finished may have done so at any moment, so that case claims nothing
        // about drewFrame.
        if (picture->filling()) {
            sawStretching = true;
            EXPECT_FALSE(director->drewFrame())
                << "frame " << frames << " drew a picture still being written";
        }
        // Both ends of a diagonal and the middle, because a partly written picture could be right
        // at one point and wrong at another.
        for (const engine::Point at : {engine::Point{2, 2}, engine::Point{kSide / 2.0f, kSide / 2.0f},
                                       engine::Point{kSide - 2.0f, kSide - 2.0f}}) {
            const Color4 colour = screen.colourAt(at);
            EXPECT_TRUE(colour == kBlue || colour == kRed)
                << "frame " << frames << ": the last scene or the new one";
        }
        // As a window's frames come, so that the other threads get on.
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    } while (director->hasPendingScene() && frames <= director->getShowFrames());
    // Without this the test could pass with a picture that was ready at once, never having met the
    // wait.
    EXPECT_TRUE(sawStretching) << "the picture was left unready at least one frame";
    EXPECT_LE(frames, director->getShowFrames());
    EXPECT_FALSE(picture->filling());
    for (const engine::Point at : {engine::Point{2, 2}, engine::Point{kSide / 2.0f, kSide / 2.0f},
                                   engine::Point{kSide - 2.0f, kSide - 2.0f}}) {
        EXPECT_EQ(screen.colourAt(at), kRed) << "the whole picture shows, at " << at.x << "," << at.y;
    }
}

TEST_F(SceneShow, PreparingDrawsNothingAndTellsWhetherItWasDoneInTime) {
    // Blue lies under all the cases, so anything red drawn by the visit would be seen.
    screen.draw(*filled(kBlue));
    struct Case {
        const char* name;
        bool pictured;
        bool late;
        bool ready;
    };
    const Case cases[] = {
        {"a fill needs nothing", false, true, true},
        {"a picture with no deadline", true, false, true},
        {"a picture past the deadline", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads its picture anew; a texture made ready by the second case would
        // otherwise let the third finish in time.
        director->getTextureCache().removeAllTextures();
        RefPtr<Scene> scene = c.pictured ? pictured("red.png") : filled(kRed);
        engine::Renderer& renderer = screen.renderer();
        // A deadline of now has passed by the time the visit starts. The fill is given one too and
        // must still be ready, as it has nothing to prepare.
        renderer.beginPreparing(c.late ? std::optional(std::chrono::steady_clock::now()) : std::nullopt);
        scene->visit(renderer, engine::AffineTransform::identity());
        EXPECT_EQ(renderer.endPreparing(), c.ready);
        // Pushes out anything that was queued by mistake, so that the pixel check can catch it.
        SDL_RenderFlush(renderer.getSDLRenderer());
        EXPECT_EQ(shown(), kBlue) << "nothing was drawn";
    }
}

} // namespace
