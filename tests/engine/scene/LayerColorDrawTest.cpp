#include "Director.h"
#include "platform/Renderer.h"
#include "platform/View.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

using engine::Color4;
using engine::LayerColor;
using engine::Point;
using engine::RefPtr;

namespace {

// A 64 x 64 scene on a grey ground, drawn by the software renderer, one pixel per point.
class SolidDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        director()->getView().setFrameSize({64, 64});
        director()->getView().setDesignResolutionSize({64, 64});
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
        renderer_ = std::make_unique<engine::Renderer>(sdl_);
        director()->setRenderer(renderer_.get());
        scene = engine::Scene::create();
        RefPtr<LayerColor> ground = LayerColor::create({100, 100, 100, 255});
        scene->addChild(ground, -10);
        director()->runWithScene(scene);
    }
    void TearDown() override {
        director()->reset();
        director()->setRenderer(nullptr);
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    RefPtr<LayerColor> layer(Color4 colour, float width, float height, Point at) {
        RefPtr<LayerColor> made = LayerColor::create(colour, width, height);
        made->setPosition(at);
        scene->addChild(made);
        return made;
    }
    void frame() { director()->drawScene(1.0f / 60); }
    // The colour at a scene point (y up), within a unit of rounding.
    void expectShown(Point p, Color4 expected) const {
        const auto* pixels = static_cast<const uint8_t*>(surface_->pixels);
        const uint8_t* at =
            pixels + (63 - static_cast<int>(p.y)) * surface_->pitch + static_cast<int>(p.x) * 4;
        EXPECT_NEAR(at[0], expected.r, 1) << "at " << p.x << "," << p.y;
        EXPECT_NEAR(at[1], expected.g, 1) << "at " << p.x << "," << p.y;
        EXPECT_NEAR(at[2], expected.b, 1) << "at " << p.x << "," << p.y;
    }

    RefPtr<engine::Scene> scene;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
};

constexpr Color4 kGround{100, 100, 100, 255};

TEST_F(SolidDrawing, AnOpaqueLayerFillsExactlyItsBox) {
    layer({255, 0, 0, 255}, 20, 10, {8, 4});
    frame();
    expectShown({8, 4}, {255, 0, 0, 255});
    expectShown({27, 13}, {255, 0, 0, 255});
    expectShown({7, 8}, kGround);
    expectShown({28, 8}, kGround);
    expectShown({16, 3}, kGround);
    expectShown({16, 14}, kGround);
}

TEST_F(SolidDrawing, ATranslucentOrAdditiveLayerMixesWithWhatIsUnder) {
    layer({0, 0, 255, 128}, 10, 10, {0, 0});
    RefPtr<LayerColor> glow = layer({50, 0, 0, 255}, 10, 10, {20, 0});
    glow->setBlendMode(engine::BlendMode::Additive);
    RefPtr<LayerColor> faded = layer({255, 255, 255, 255}, 10, 10, {40, 0});
    faded->setOpacity(0);
    frame();
    expectShown({5, 5}, {50, 50, 177, 255});
    expectShown({25, 5}, {150, 100, 100, 255});
    expectShown({45, 5}, kGround);
}

TEST_F(SolidDrawing, AQuarterTurnedLayerFillsItsTurnedBox) {
    RefPtr<LayerColor> turned = layer({0, 255, 0, 255}, 20, 10, {10, 40});
    turned->setRotation(90);
    frame();
    // A layer turns about its centre (20, 45): now 10 wide and 20 high around it.
    expectShown({15, 35}, {0, 255, 0, 255});
    expectShown({24, 54}, {0, 255, 0, 255});
    expectShown({26, 45}, kGround);
    expectShown({14, 45}, kGround);
    expectShown({20, 56}, kGround);
    expectShown({20, 34}, kGround);
}

} // namespace
