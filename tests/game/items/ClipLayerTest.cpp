/*
 * Draws white pictures under clip layers with the software renderer and reads single pixels back
 * to see what the clip boxes let through. Each test places clips with clipAt, adds covers with
 * addWhiteCover, draws with frame and only then asks isWhite. The covers span the whole scene on
 * purpose, so a sample that is not white was cut by a clip and did not merely miss the picture.
 */
#include "items/ClipLayer.h"

#include "scene/Sprite.h"
#include "scene/Texture.h"
#include "support/SoftwareScene.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Point;
using engine::RefPtr;

namespace {

// A 200 x 100 scene drawn by the software renderer, one pixel per point.
class ClipLayerDrawing : public SoftwareScene {
protected:
    ClipLayerDrawing() : SoftwareScene(200, 100) {}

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
    bool isWhite(Point scenePoint) const { return shownAt(scenePoint).r == 255; }
};

TEST_F(ClipLayerDrawing, ChildrenShowOnlyInsideTheBoxAndLaterSiblingsAreNotClipped) {
    RefPtr<ClipLayer> clip = clipAt(scene, {50, 20}, {60, 40});
    addWhiteCover(clip, {-50, -20});
    // Spans the whole scene but has no children, so drawing it must not change what the earlier
    // clip shows.
    RefPtr<ClipLayer> unrelated = clipAt(scene, {0, 0}, {200, 100});
    frame();
    EXPECT_TRUE(isWhite({80, 40}));
    EXPECT_FALSE(isWhite({40, 40}));
    EXPECT_FALSE(isWhite({80, 70}));
    EXPECT_FALSE(isWhite({115, 40}));

    addWhiteCover(scene);
    frame();
    EXPECT_TRUE(isWhite({40, 40})) << "the clip ends with its own children";
}

TEST_F(ClipLayerDrawing, NestedClipsShowOnlyTheirOverlapAndFollowTheParentsScale) {
    // In the overlap case the inner box is x 90..150, y 40..80, so both boxes share x 90..110, y
    // 40..60. (60, 30) lies in the outer box alone, (100, 65) in the inner box alone.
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
        // Cancels both clip origins so that the cover starts at the scene's corner. At scale 2
        // this gives (-25, -10) - (10, 5) = (-35, -15) inside a clip that sits at scene (70, 30),
        // and 70 - 35 * 2 = 0.
        addWhiteCover(inner, Point(-50, -20) / c.parentScale - c.innerOrigin);
        frame();
        for (const auto& [point, white] : c.samples) {
            EXPECT_EQ(isWhite(point), white) << c.name << " at " << point.x << "," << point.y;
        }
        // Left in place, the white of the scaled case would show at (80, 40) and spoil the last
        // case.
        holder->removeFromParent();
    }
}

} // namespace
