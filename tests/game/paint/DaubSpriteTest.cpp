/*
 * Checks DaubSprite, a canvas onto which brush strokes copy or wipe a target picture, and above
 * all how it counts covered pixels. Each test builds a target and a brush from generated pixels,
 * joins them through a painter in paint or erase mode, and then reads pixels and counts back. The
 * total comes from the first target and stays fixed; the running count follows the canvas, and the
 * paint and ease shares are worked out from the two. calcute counts the canvas again and serves as
 * the cross-check.
 */
#include "PaintFixture.h"

#include "support/LogCapture.h"

#include <algorithm>

using engine::Color4;
using engine::Point;
using engine::Rect;
using engine::RefPtr;
using engine::Size;

namespace {

constexpr Color4 kOrange{230, 120, 40, 255};

class DaubSpriteTest : public PaintFixture {};

TEST_F(DaubSpriteTest, CanvasIsAtLeast370PointsEachWayWithTheTargetInItsMiddle) {
    const struct {
        int width, height;
        int canvasWidth, canvasHeight;
        // Half the canvas in whole pixels: a width of 371 gives 185, not 185.5.
        Point targetPosition;
    } cases[] = {
        {100, 80, 370, 370, {185, 185}},
        {500, 300, 500, 370, {250, 185}},
        {371, 420, 371, 420, {185, 210}},
    };
    for (const auto& c : cases) {
        LogCapture log;
        RefPtr<engine::Sprite> target = plain(c.width, c.height, kOrange);
        auto scribble = painter(plain(4, 4, kOrange), kScribbleBrushPaint);
        RefPtr<DaubSprite> canvas = canvasFor(scribble.get(), target);
        const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
        EXPECT_EQ(canvas->getWidth(), c.canvasWidth) << size;
        EXPECT_EQ(canvas->getHeight(), c.canvasHeight) << size;
        EXPECT_EQ(canvas->getContentSize(), Size(0, 0)) << size;
        EXPECT_EQ(canvas->getRequestedSize(), Size(c.width, c.height)) << size;
        EXPECT_EQ(target->getPosition(), c.targetPosition) << size;
        // The total counts the target's pixels and not the canvas's, so the padding up to 370 does
        // not enter: 100 x 80 gives 8000.
        EXPECT_EQ(canvas->getTotal(), c.width * c.height) << size;
        // The canvas logs the target's size when it is made. The line is built with the same %f
        // format, and the capture is new for each case, so exactly one match is expected.
        char line[64];
        std::snprintf(line, sizeof line, "sprite->getContentSize(%f,%f)", float(c.width), float(c.height));
        EXPECT_EQ(log.count(line), 1) << size;
    }
}

TEST_F(DaubSpriteTest, OnlyVisibleNonBlackPixelsCount) {
    // Row 0 alpha 10, row 1 alpha 11, row 2 opaque black, rows 3..9 opaque orange.
    RefPtr<engine::Sprite> target = picture(10, 10, [](int, int y) {
        switch (y) {
        case 0:
            return Color4(230, 120, 40, 10);
        case 1:
            return Color4(230, 120, 40, 11);
        case 2:
            return Color4(0, 0, 0, 255);
        default:
            return kOrange;
        }
    });
    auto scribble = painter(plain(4, 4, kOrange), kScribbleBrushPaint);
    RefPtr<DaubSprite> canvas = canvasFor(scribble.get(), target);
    // Alpha has to be above 10 and the colour other than black. Rows 1 and 3 to 9 qualify, 8 rows
    // of 10 pixels.
    EXPECT_EQ(canvas->getTotal(), 80);
    EXPECT_EQ(canvas->getCoveredCount(), 0) << "a new canvas is empty";
    EXPECT_FLOAT_EQ(canvas->paintPercent(), 0);
    // The ease share is the part not covered, so it starts at 1 and mirrors the paint share.
    EXPECT_FLOAT_EQ(canvas->easePercent(), 1);

    canvas->show();
    EXPECT_EQ(canvas->getCoveredCount(), 80);
    EXPECT_EQ(canvas->calcute(), 80);
    EXPECT_FLOAT_EQ(canvas->paintPercent(), 1);
    // The 10 x 10 target is centred at 185, so its corner is at 180 and this pixel lies in its row
    // 1. The faint alpha of 11 must arrive unchanged, not blended.
    EXPECT_FLOAT_EQ(canvas->easePercent(), 0);
    EXPECT_EQ(pixel(*canvas, 185 - 5 + 3, 185 - 5 + 1), Color4(230, 120, 40, 11))
        << "shown texels are copied";
}

TEST_F(DaubSpriteTest, WipingAllOfTheTargetOrPaintingAllOfItReachesTheEnds) {
    // A 100 x 80 picture, opaque only inside x 20..79, y 10..69; the strokes go well past it.
    RefPtr<engine::Sprite> target = picture(100, 80, [](int x, int y) {
        return x >= 20 && x < 80 && y >= 10 && y < 70 ? kOrange : Color4(0, 0, 0, 0);
    });
    const Rect beyond(380, 300, 240, 200);
    RefPtr<engine::Sprite> brush = plain(16, 16, {255, 255, 255, 255});

    auto eraser = painter(brush, kScribbleBrushErase);
    RefPtr<DaubSprite> dirt = canvasFor(eraser.get(), target);
    // An eraser needs something to remove, so the canvas is filled with the target first. The foam
    // canvas below starts empty instead.
    dirt->show();
    strokeOver(*dirt, beyond, 4);
    EXPECT_FLOAT_EQ(dirt->easePercent(), 1);
    EXPECT_EQ(dirt->calcute(), 0);

    auto spreader = painter(brush, kScribbleBrushPaint);
    RefPtr<DaubSprite> foam = canvasFor(spreader.get(), target);
    strokeOver(*foam, beyond, 4);
    EXPECT_FLOAT_EQ(foam->paintPercent(), 1);
    // The opaque part is 60 x 60 = 3600 pixels, which is also the total, so the share reaches
    // exactly 1 although the strokes cover more.
    EXPECT_EQ(foam->calcute(), 60 * 60) << "the transparent texels copied outside do not count";
    // The 100 x 80 target has its corner at (135, 145) on the canvas, so this is its pixel (5, 5),
    // outside the opaque part.
    EXPECT_EQ(pixel(*foam, 135 + 5, 145 + 5), Color4(0, 0, 0, 0));
}

TEST_F(DaubSpriteTest, ChangingTheTargetKeepsTheTotalAndClearsOnlyWhenAsked) {
    auto scribble = painter(plain(8, 8, kOrange), kScribbleBrushPaint);
    RefPtr<engine::Sprite> first = plain(100, 80, kOrange);
    RefPtr<DaubSprite> canvas = canvasFor(scribble.get(), first);
    canvas->show();
    RefPtr<engine::Sprite> second = plain(50, 50, {10, 200, 10, 255});
    canvas->changeTarget(second, false);
    EXPECT_EQ(canvas->getTarget(), second.get());
    EXPECT_EQ(second->getPosition(), Point(185, 185));
    // Still the 100 x 80 pixels of the first target; the second has only 2500.
    EXPECT_EQ(canvas->getCoveredCount(), 8000) << "the pixels stay";
    canvas->paint({500, 400}, {510, 400});
    EXPECT_EQ(pixel(*canvas, 187, 185), Color4(10, 200, 10, 255)) << "strokes copy the new target";

    canvas->changeTarget(first, true);
    EXPECT_EQ(canvas->getCoveredCount(), 0);
    EXPECT_EQ(canvas->calcute(), 0);
    // The total is not taken again from a new target, so shares before and after a change are
    // measured against the same 8000.
    EXPECT_EQ(canvas->getTotal(), 8000);
}

TEST_F(DaubSpriteTest, MissingPicturesGiveAnEmptyCanvasThatPaintsNothingAndSaysSoOnce) {
    const struct {
        const char* name;
        bool brushPicture;
        bool targetPicture;
        const char* line;
    } cases[] = {
        {"brush without picture", false, true,
         "Scribble: the brush has no picture in memory; strokes paint nothing"},
        {"target without picture", true, false,
         "DaubSprite: the target has no picture in memory; the surface stays empty"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        // A sprite made without a texture stands for a picture that is not in memory.
        RefPtr<engine::Sprite> brush = c.brushPicture ? plain(16, 16, kOrange) : engine::Sprite::create();
        RefPtr<engine::Sprite> target = c.targetPicture ? plain(100, 80, kOrange) : engine::Sprite::create();
        auto scribble = painter(brush, kScribbleBrushPaint);
        RefPtr<DaubSprite> canvas = canvasFor(scribble.get(), target);
        ASSERT_TRUE(canvas) << c.name;
        strokeOver(*canvas, {400, 300, 200, 200}, 4);
        canvas->show();
        if (!c.targetPicture) {
            EXPECT_EQ(canvas->getWidth(), 370) << c.name;
            EXPECT_EQ(canvas->getHeight(), 370) << c.name;
            EXPECT_FLOAT_EQ(canvas->paintPercent(), 0) << c.name;
            // With a total of 0 there is nothing to divide by, and both shares are 0. The ease
            // share is therefore not 1 here, as it is on an empty canvas with a real target.
            EXPECT_FLOAT_EQ(canvas->easePercent(), 0) << c.name;
            EXPECT_EQ(canvas->calcute(), 0) << c.name;
        } else {
            // show copies the target without the brush, so it still fills all 8000 pixels when
            // strokes cannot paint.
            EXPECT_EQ(canvas->getCoveredCount(), 8000) << c.name << ": only show() drew";
        }
        // Once per canvas, although many strokes and a show have run since it was made.
        EXPECT_EQ(log.count(c.line), 1) << c.name;
    }
    // A null target behaves as a target without a picture.
    auto scribble = painter(plain(16, 16, kOrange), kScribbleBrushPaint);
    RefPtr<DaubSprite> canvas = canvasFor(scribble.get(), nullptr);
    ASSERT_TRUE(canvas);
    canvas->paint({500, 400}, {520, 400});
    EXPECT_EQ(canvas->getWidth(), 370);
    EXPECT_FLOAT_EQ(canvas->paintPercent(), 0);
}

TEST_F(DaubSpriteTest, AnchorPointOfTheCanvasChangesNothing) {
    auto scribble = painter(plain(8, 8, kOrange), kScribbleBrushPaint);
    RefPtr<engine::Sprite> target = plain(100, 80, kOrange);
    RefPtr<DaubSprite> plainCanvas = canvasFor(scribble.get(), target);
    RefPtr<DaubSprite> anchored = canvasFor(scribble.get(), target);
    anchored->setAnchorPoint({1, 0});
    for (DaubSprite* canvas : {plainCanvas.get(), anchored.get()}) {
        canvas->paint({460, 370}, {520, 420});
    }
    // Guards the comparison below, which two empty canvases would also pass.
    EXPECT_GT(plainCanvas->getCoveredCount(), 0);
    EXPECT_EQ(plainCanvas->getPixels(), anchored->getPixels());
}

// Whatever changes a surface's pixels, the running count agrees with a recount from scratch.
TEST_F(DaubSpriteTest, EveryWayOfChangingThePixelsKeepsTheCountRight) {
    const struct {
        const char* change;
        // Each change starts from a fresh canvas. The last two go through the texture and not
        // through the canvas's own methods, so the count has to follow those writes too.
        std::function<void(DaubSprite&)> apply;
    } cases[] = {
        {"clear to a counted colour", [](DaubSprite& c) { c.clear(kOrange); }},
        {"clear to nothing after show",
         [](DaubSprite& c) {
             c.show();
             c.clear({0, 0, 0, 0});
         }},
        {"edit the pixels in place",
         [](DaubSprite& c) {
             uint8_t* pixels = c.editPixels();
             for (int x = 0; x < 50; ++x) {
                 // Writes one pixel as four bytes, starting at the red one. offsetOf gives the
                 // byte position of that pixel in the buffer.
                 std::copy_n(&kOrange.r, 4, pixels + c.offsetOf(x, 7));
             }
         }},
        {"edit the pixels of its texture",
         [](DaubSprite& c) {
             c.show();
             std::fill_n(c.getTexture()->editPixels(), 4 * 100, uint8_t{0});
         }},
        {"replace the pixels of its texture",
         [](DaubSprite& c) {
             // The new buffer has to match the canvas in size, since updatePixels receives a bare
             // pointer without a length.
             const std::vector<uint8_t> white(c.getPixels().size(), 255);
             c.getTexture()->updatePixels(white.data());
         }},
    };
    for (const auto& c : cases) {
        RefPtr<engine::Sprite> target = plain(100, 80, kOrange);
        auto scribble = painter(plain(8, 8, kOrange), kScribbleBrushPaint);
        RefPtr<DaubSprite> canvas = canvasFor(scribble.get(), target);
        c.apply(*canvas);
        const int recount = canvas->calcute();
        EXPECT_EQ(canvas->getCoveredCount(), recount) << c.change;
        // The share is the count over the fixed total of 8000 and is not capped: a recount above
        // 8000 must give a share above 1.
        EXPECT_FLOAT_EQ(canvas->paintPercent(), static_cast<float>(recount) / 8000.0f) << c.change;
        // And painting on from there goes on counting right.
        canvas->paint({450, 400}, {550, 400});
        EXPECT_EQ(canvas->getCoveredCount(), canvas->calcute()) << c.change;
    }
}

} // namespace
