/*
 * Checks how a view fits a design area into a window: one scale for both axes, large enough to
 * fill the frame, with the overhang cut equally on both sides. Each case sets the frame and the
 * design, compares the scale and the visible part, then sends a pixel to scene points and back
 * through the drawing transform. Pixels count down from the top and points up from the bottom, so
 * the conversions also have to flip y.
 */
#include "platform/View.h"

#include <gtest/gtest.h>

using engine::Point;
using engine::Size;
using engine::View;

namespace {

struct FrameCase {
    const char* name;
    Size frame;
    Size design;
    float scale;
    Point visibleOrigin;
    Size visibleSize;
    // Window pixels (origin top-left) and the scene point they show.
    Point pixel;
    Point point;
};

TEST(View, FitsTheDesignWithOneNoBorderScaleAndMapsPixelsToPoints) {
    // The wide case in numbers: 1920 / 1365.333 = 1.40625 beats 1080 / 1024 = 1.055, so the width
    // decides. 1080 / 1.40625 = 768 points of height stay visible, starting at (1024 - 768) / 2 =
    // 128, and the top pixel row shows y = 128 + 768 = 896.
    const FrameCase cases[] = {
        {"same size", {1024, 768}, {1024, 768}, 1, {0, 0}, {1024, 768}, {0, 0}, {0, 768}},
        {"twice as many pixels", {2048, 1536}, {1024, 768}, 2, {0, 0}, {1024, 768}, {1024, 768}, {512, 384}},
        {"wider screen: top and bottom cut",
         {1920, 1080},
         {1365.333f, 1024},
         1.40625f,
         {0, 128},
         {1365.333f, 768},
         {0, 0},
         {0, 896}},
        {"wider screen, its centre",
         {1920, 1080},
         {1365.333f, 1024},
         1.40625f,
         {0, 128},
         {1365.333f, 768},
         {960, 540},
         {682.667f, 512}},
        {"narrower screen: left and right cut",
         {1280, 1024},
         {1092.267f, 819.2f},
         1.25f,
         {34.133f, 0},
         {1024, 819.2f},
         {1280, 1024},
         {1058.133f, 0}},
        {"design not fitted to the aspect",
         {1024, 384},
         {1024, 768},
         1,
         {0, 192},
         {1024, 384},
         {0, 384},
         {0, 192}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        View view;
        view.setFrameSize(c.frame);
        view.setDesignResolutionSize(c.design);
        EXPECT_NEAR(view.getScale(), c.scale, 1e-4);
        // The wider tolerance covers design sizes that are rounded to three decimals in the table.
        EXPECT_NEAR(view.getVisibleOrigin().x, c.visibleOrigin.x, 0.01);
        EXPECT_NEAR(view.getVisibleOrigin().y, c.visibleOrigin.y, 0.01);
        EXPECT_NEAR(view.getVisibleSize().width, c.visibleSize.width, 0.01);
        EXPECT_NEAR(view.getVisibleSize().height, c.visibleSize.height, 0.01);
        const Point point = view.pixelsToPoints(c.pixel);
        EXPECT_NEAR(point.x, c.point.x, 0.01);
        EXPECT_NEAR(point.y, c.point.y, 0.01);
        // And back again, through the drawing transform.
        const Point pixel = view.pointsToPixels().apply(point);
        EXPECT_NEAR(pixel.x, c.pixel.x, 0.01);
        EXPECT_NEAR(pixel.y, c.pixel.y, 0.01);
    }
}

TEST(View, AFrameChangeRefitsTheSameDesign) {
    View view;
    view.setFrameSize({1024, 768});
    view.setDesignResolutionSize({1024, 768});
    // The design is not set again: the scale must follow the frame alone, 512 / 1024 = 0.5, and
    // pixel 256 then shows point 512.
    view.setFrameSize({512, 384});
    EXPECT_FLOAT_EQ(view.getScale(), 0.5f);
    EXPECT_EQ(view.getDesignResolutionSize(), Size(1024, 768));
    EXPECT_EQ(view.pixelsToPoints({256, 192}), Point(512, 384));
}

} // namespace
