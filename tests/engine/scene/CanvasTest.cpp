#include "scene/Canvas.h"

#include "Director.h"
#include "platform/Renderer.h"
#include "platform/View.h"
#include "scene/Scene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

using engine::Canvas;
using engine::Color4;
using engine::Point;
using engine::RefPtr;

namespace {

// A 64 x 64 scene drawn by the software renderer into a surface, one pixel per point.
class CanvasDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        director()->getView().setFrameSize({64, 64});
        director()->getView().setDesignResolutionSize({64, 64});
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdlRenderer_, nullptr) << SDL_GetError();
        renderer_ = std::make_unique<engine::Renderer>(sdlRenderer_);
        director()->setRenderer(renderer_.get());
        scene = engine::Scene::create();
        director()->runWithScene(scene);
    }
    void TearDown() override {
        director()->reset();
        director()->setRenderer(nullptr);
        renderer_.reset();
        SDL_DestroyRenderer(sdlRenderer_);
        SDL_FreeSurface(surface_);
    }
    static engine::Director* director() { return engine::Director::getInstance(); }

    // The colour shown at a scene point after a frame (alpha left out: the frame is opaque).
    [[nodiscard]] Color4 shownAt(Point scenePoint) const {
        const auto* pixels = static_cast<const uint8_t*>(surface_->pixels);
        const uint8_t* p = pixels + (63 - static_cast<int>(scenePoint.y)) * surface_->pitch +
                           static_cast<int>(scenePoint.x) * 4;
        return {p[0], p[1], p[2], 255};
    }
    // A 4 x 4 block from (x, y) in drawing coordinates: sampling its middle stays clear of any resampling.
    static void paintBlock(Canvas& canvas, int x, int y, Color4 c) {
        uint8_t* pixels = canvas.editPixels();
        for (int dy = 0; dy < 4; ++dy) {
            for (int dx = 0; dx < 4; ++dx) {
                uint8_t* p = pixels + canvas.offsetOf(x + dx, y + dy);
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
        }
    }

    RefPtr<engine::Scene> scene;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
};

TEST_F(CanvasDrawing, ShowsItsPixelsCentredOnItsPositionWhateverTheAnchor) {
    RefPtr<Canvas> canvas = Canvas::create(20, 10);
    ASSERT_TRUE(canvas);
    canvas->setPosition({32, 32});
    canvas->setAnchorPoint({1, 1});
    scene->addChild(canvas);
    canvas->clear({0, 0, 255, 255});
    paintBlock(*canvas, 0, 0, {255, 0, 0, 255});
    director()->drawScene(1.0f / 60);
    // The picture covers x 22..42, y 27..37.
    EXPECT_EQ(shownAt({23, 28}), Color4(255, 0, 0, 255)) << "drawing coordinate (0, 0) is the bottom-left";
    EXPECT_EQ(shownAt({38, 34}), Color4(0, 0, 255, 255));
    EXPECT_EQ(shownAt({43, 32}), Color4(0, 0, 0, 255)) << "outside the picture";
    EXPECT_EQ(canvas->convertToCanvasSpace({22.5f, 27.5f}), Point(0.5f, 0.5f));
}

TEST_F(CanvasDrawing, ChangedPixelsShowAtTheNextFrame) {
    RefPtr<Canvas> canvas = Canvas::create(8, 8);
    canvas->setPosition({32, 32});
    scene->addChild(canvas);
    director()->drawScene(1.0f / 60);
    // The block covers x 30..34, y 30..34.
    EXPECT_EQ(shownAt({31, 31}), Color4(0, 0, 0, 255)) << "a new canvas is transparent";
    paintBlock(*canvas, 2, 2, {0, 255, 0, 255});
    director()->drawScene(1.0f / 60);
    EXPECT_EQ(shownAt({31, 31}), Color4(0, 255, 0, 255));
    canvas->clear({0, 0, 0, 0});
    director()->drawScene(1.0f / 60);
    EXPECT_EQ(shownAt({31, 31}), Color4(0, 0, 0, 255));
}

TEST(Canvas, EmptySizeGivesNoCanvas) {
    EXPECT_FALSE(Canvas::create(0, 10));
    EXPECT_FALSE(Canvas::create(10, -1));
}

} // namespace
