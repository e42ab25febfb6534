#include "items/ClipLayer.h"

#include "Director.h"
#include "platform/Renderer.h"
#include "platform/View.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using engine::Point;
using engine::RefPtr;

namespace {

// A 200 x 100 scene drawn by the software renderer into a surface, one pixel per point.
class ClipLayerDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        director()->getView().setFrameSize({200, 100});
        director()->getView().setDesignResolutionSize({200, 100});
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32);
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

    // A white picture over the whole scene, as a child of the parent at the parent's local origin.
    static void addWhiteCover(engine::Node* parent, Point at = {0, 0}) {
        const std::vector<uint8_t> white(200 * 100 * 4, 255);
        RefPtr<engine::Sprite> cover =
            engine::Sprite::createWithTexture(engine::Texture::createWithPixels(200, 100, white.data()));
        cover->setAnchorPoint({0, 0});
        cover->setPosition(at);
        parent->addChild(cover);
    }
    static RefPtr<ClipLayer> clipAt(engine::Node* parent, Point origin, engine::Size size) {
        RefPtr<ClipLayer> clip = ClipLayer::create();
        clip->setPosition(origin);
        clip->setContentSize(size);
        parent->addChild(clip);
        return clip;
    }

    // Whether the scene point shows white after a frame.
    bool isWhite(Point scenePoint) const {
        const auto* pixels = static_cast<const uint8_t*>(surface_->pixels);
        const int x = static_cast<int>(scenePoint.x), y = 99 - static_cast<int>(scenePoint.y);
        return pixels[y * surface_->pitch + x * 4] == 255;
    }
    static void drawFrame() { director()->drawScene(1.0f / 60); }

    RefPtr<engine::Scene> scene;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
};

TEST_F(ClipLayerDrawing, ChildrenShowOnlyInsideTheBoxAndLaterSiblingsAreNotClipped) {
    RefPtr<ClipLayer> clip = clipAt(scene, {50, 20}, {60, 40});
    addWhiteCover(clip, {-50, -20});
    RefPtr<ClipLayer> unrelated = clipAt(scene, {0, 0}, {200, 100});
    drawFrame();
    EXPECT_TRUE(isWhite({80, 40}));
    EXPECT_FALSE(isWhite({40, 40}));
    EXPECT_FALSE(isWhite({80, 70}));
    EXPECT_FALSE(isWhite({115, 40}));

    addWhiteCover(scene);
    drawFrame();
    EXPECT_TRUE(isWhite({40, 40})) << "the clip ends with its own children";
}

TEST_F(ClipLayerDrawing, NestedClipsShowOnlyTheirOverlapAndFollowTheParentsScale) {
    const struct {
        const char* name;
        float parentScale;
        Point innerOrigin;
        std::vector<std::pair<Point, bool>> samples;
    } cases[] = {
        {"overlap",
         1,
         {40, 20},
         {{{100, 50}, true}, {{60, 30}, false}, {{130, 70}, false}, {{100, 65}, false}}},
        // Outer x 50..170, y 20..100; inner x 70..190, y 30..110.
        {"scaled twice",
         2,
         {10, 5},
         {{{75, 35}, true}, {{165, 95}, true}, {{60, 25}, false}, {{180, 50}, false}}},
        {"apart", 1, {80, 0}, {{{140, 30}, false}, {{80, 40}, false}}},
    };
    for (const auto& c : cases) {
        RefPtr<engine::Node> holder = engine::Node::create();
        holder->setScale(c.parentScale);
        scene->addChild(holder);
        // Outer clip: scene x 50..110, y 20..60 at scale 1.
        RefPtr<ClipLayer> outer = clipAt(holder, Point(50, 20) / c.parentScale, {60, 40});
        RefPtr<ClipLayer> inner = clipAt(outer, c.innerOrigin, {60, 40});
        addWhiteCover(inner, Point(-50, -20) / c.parentScale - c.innerOrigin);
        drawFrame();
        for (const auto& [point, white] : c.samples) {
            EXPECT_EQ(isWhite(point), white) << c.name << " at " << point.x << "," << point.y;
        }
        holder->removeFromParent();
    }
}

} // namespace
