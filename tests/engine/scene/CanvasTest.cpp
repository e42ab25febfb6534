/*
 * Checks a node whose pixels are edited in memory, by drawing it and reading colours back from the
 * rendered frame. The tests paint small blocks into a canvas, run a frame and sample scene points,
 * which covers placement, the direction of y and the pick-up of later edits. An edit is judged
 * only after the next frame.
 */
#include "scene/Canvas.h"

#include "support/SoftwareScene.h"

#include <gtest/gtest.h>

using engine::Canvas;
using engine::Color4;
using engine::Point;
using engine::RefPtr;

namespace {

// A 64 x 64 scene drawn by the software renderer, one pixel per point.
class CanvasDrawing : public SoftwareScene {
protected:
    CanvasDrawing() : SoftwareScene(64, 64) {}

    // A 4 x 4 block from (x, y) in drawing coordinates: sampling its middle stays clear of any resampling.
    static void paintBlock(Canvas& canvas, int x, int y, Color4 c) {
        // offsetOf turns a drawing coordinate into the byte index of a pixel of four bytes, in the
        // order r, g, b, a. Nothing here checks bounds, so the whole 4 x 4 block must lie inside
        // the canvas.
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
};

TEST_F(CanvasDrawing, ShowsItsPixelsCentredOnItsPositionWhateverTheAnchor) {
    RefPtr<Canvas> canvas = Canvas::create(20, 10);
    ASSERT_TRUE(canvas);
    canvas->setPosition({32, 32});
    // If this anchor counted, the picture would end at (32, 32) instead of being centred there.
    canvas->setAnchorPoint({1, 1});
    scene->addChild(canvas);
    canvas->clear({0, 0, 255, 255});
    paintBlock(*canvas, 0, 0, {255, 0, 0, 255});
    frame();
    // The picture covers x 22..42, y 27..37.
    EXPECT_EQ(shownAt({23, 28}), Color4(255, 0, 0, 255)) << "drawing coordinate (0, 0) is the bottom-left";
    EXPECT_EQ(shownAt({38, 34}), Color4(0, 0, 255, 255));
    EXPECT_EQ(shownAt({43, 32}), Color4(0, 0, 0, 255)) << "outside the picture";
    // The picture's corner is (32 - 10, 32 - 5) = (22, 27), which leaves (0.5, 0.5).
    EXPECT_EQ(canvas->convertToCanvasSpace({22.5f, 27.5f}), Point(0.5f, 0.5f));
}

TEST_F(CanvasDrawing, ChangedPixelsShowAtTheNextFrame) {
    RefPtr<Canvas> canvas = Canvas::create(8, 8);
    canvas->setPosition({32, 32});
    scene->addChild(canvas);
    // Drawing once before painting means that the edit has to replace pixels that were already
    // shown.
    frame();
    // The block covers x 30..34, y 30..34.
    EXPECT_EQ(shownAt({31, 31}), Color4(0, 0, 0, 255)) << "a new canvas is transparent";
    paintBlock(*canvas, 2, 2, {0, 255, 0, 255});
    frame();
    EXPECT_EQ(shownAt({31, 31}), Color4(0, 255, 0, 255));
    canvas->clear({0, 0, 0, 0});
    frame();
    EXPECT_EQ(shownAt({31, 31}), Color4(0, 0, 0, 255));
}

TEST(Canvas, EmptySizeGivesNoCanvas) {
    EXPECT_FALSE(Canvas::create(0, 10));
    EXPECT_FALSE(Canvas::create(10, -1));
}

} // namespace
