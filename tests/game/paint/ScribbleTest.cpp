/*
 * Checks the painter and its canvas by painting strokes and reading pixels back. A test builds
 * plain or generated pictures, hands them to a Scribble and a DaubSprite, and paints in scene
 * points. With a 100 x 80 target, scene point (500, 400) is canvas pixel (185, 185): canvas
 * coordinates are the scene's minus 315 and 215. Thresholds, the solid flag and the brush type
 * belong to the Scribble and may change between strokes on one canvas. Several tests also compare
 * the canvas's running count of covered pixels with a fresh recount.
 */
#include "PaintFixture.h"

#include "support/LogCapture.h"

#include <random>

using engine::Color4;
using engine::Point;
using engine::RefPtr;

namespace {

// What a pixel reads as before it is painted and after it is erased.
constexpr Color4 kClear{0, 0, 0, 0};
// Opaque, with four different channel values, so a copy that swapped two channels would not
// compare equal.
constexpr Color4 kTeal{20, 160, 170, 255};

class ScribbleTest : public PaintFixture {};

TEST_F(ScribbleTest, StampsEveryQuarterBrushWidthAndNeverAtTheEndPoint) {
    // An 8 x 1 brush steps 2 points: a 10-point stroke up from canvas row 165 stamps rows 165, 167 .. 173.
    auto scribble = painter(plain(8, 1, {255, 255, 255, 255}), kScribbleBrushPaint);
    RefPtr<DaubSprite> canvas = canvasFor(scribble.get(), plain(100, 80, kTeal));
    canvas->paint({500, 380}, {500, 390});
    // The rows checked reach two beyond the stroke at both ends. The end point is row 175 and must
    // stay clear: 10 points in steps of 2 give five stamps, at rows 165 to 173.
    for (int row = 163; row <= 177; ++row) {
        const bool stamped = row >= 165 && row <= 173 && row % 2 == 1;
        EXPECT_EQ(pixel(*canvas, 185, row), stamped ? kTeal : kClear) << "row " << row;
    }
    // Centred on column 185, the brush covers columns 181 to 188.
    EXPECT_EQ(pixel(*canvas, 181, 165), kTeal);
    EXPECT_EQ(pixel(*canvas, 188, 165), kTeal);
    EXPECT_EQ(pixel(*canvas, 189, 165), kClear) << "the brush is 8 pixels wide";
    // The stamps are one row high and two rows apart, so they do not overlap and the count is a
    // plain product.
    EXPECT_EQ(canvas->getCoveredCount(), 5 * 8);
}

// A brush stamps the shape it has as drawn, its scale and its turn included: a scaled brush paints a band as
// wide as it looks, without gaps between its stamps, and a turned one paints across the stroke.
TEST_F(ScribbleTest, AScaledOrTurnedBrushStampsItsShapeAsItIsDrawn) {
    // The painted rectangles stay half a point to two points inside the brush's outline, so
    // rounding at the edge cannot fail the test. At five times its size the 8 x 8 brush is 40 high
    // and covers y 380 to 420 around the stroke: 382 to 418 must be painted, 377 and 423 must be
    // clear.
    const struct {
        const char* brush;
        int width, height;
        float scale, rotation;
        Point from, to;
        // Scene points that must all be painted, and points that must stay clear.
        engine::Rect painted;
        std::vector<Point> clear;
    } cases[] = {
        {"8 x 8 at five times",
         8,
         8,
         5,
         0,
         {460, 400},
         {540, 400},
         {452, 382, 96, 36},
         {{500, 423}, {500, 377}}},
        {"8 x 8 at half size", 8, 8, 0.5f, 0, {460, 400}, {540, 400}, {461, 398.5f, 78, 3}, {{500, 403}}},
        {"40 x 4 turned upright", 40, 4, 1, 90, {500, 400}, {501, 400}, {498.5f, 381, 3, 38}, {{510, 400}}},
        {"40 x 4 turned and doubled", 40, 4, 2, 90, {500, 400}, {501, 400}, {497, 362, 6, 76}, {{515, 400}}},
    };
    for (const auto& c : cases) {
        RefPtr<engine::Sprite> brush = plain(c.width, c.height, {255, 255, 255, 255});
        brush->setScale(c.scale);
        // Turned by 90 degrees, the 40 x 4 brush is 4 wide and 40 high, so a stroke of one point
        // already paints from about y 380 to 420.
        brush->setRotation(c.rotation);
        auto scribble = painter(brush, kScribbleBrushPaint);
        RefPtr<DaubSprite> canvas = canvasFor(scribble.get(), plain(100, 80, kTeal));
        canvas->paint(c.from, c.to);
        // Reads the canvas pixel under a scene point; the casts drop the fraction, which picks the
        // pixel that contains the point.
        const auto at = [&](Point scene) {
            const Point p = canvas->convertToCanvasSpace(scene);
            return pixel(*canvas, static_cast<int>(p.x), static_cast<int>(p.y));
        };
        // Counting the misses gives one failure with a total instead of one message for each
        // unpainted sample.
        int gaps = 0;
        for (float y = c.painted.getMinY(); y <= c.painted.getMaxY(); y += 1) {
            for (float x = c.painted.getMinX(); x <= c.painted.getMaxX(); x += 1) {
                gaps += at({x, y}) != kTeal;
            }
        }
        EXPECT_EQ(gaps, 0) << c.brush;
        for (Point p : c.clear) {
            EXPECT_EQ(at(p), kClear) << c.brush << " at " << p.x << "," << p.y;
        }
        // Stamps along these strokes overlap, and a pixel painted twice must still count once.
        EXPECT_EQ(canvas->getCoveredCount(), canvas->calcute()) << c.brush;
    }
}

TEST_F(ScribbleTest, ZeroLengthStrokesStampNothing) {
    auto scribble = painter(plain(16, 16, {255, 255, 255, 255}), kScribbleBrushPaint);
    RefPtr<DaubSprite> canvas = canvasFor(scribble.get(), plain(100, 80, kTeal));
    canvas->paint({500, 400}, {500, 400});
    // This stroke goes 0.6 across and 0.7 up, about 0.92 points in all, and still stamps nothing.
    // The one-point strokes of the other tests do stamp.
    canvas->paint({500, 400}, {500.6f, 400.7f});
    EXPECT_EQ(canvas->getCoveredCount(), 0);
    EXPECT_EQ(canvas->calcute(), 0);
}

TEST_F(ScribbleTest, EachBrushTexelFollowsTheAlphaTestsTheSolidFlagAndTheBrushType) {
    // Alphas are compared as fractions of 255. The brush must be strictly above its threshold: 128
    // / 255 = 0.502 passes 0.5, 127 / 255 = 0.498 does not, and 102 / 255 = 0.4 fails at 0.4. For
    // the target, 20 / 255 = 0.078 fails at 0.1 and 26 / 255 = 0.102 passes.
    const struct {
        const char* name;
        // 0 paints and 1 erases.
        ScribbleBrushType type;
        uint8_t brushAlpha;
        float brushThreshold;
        uint8_t targetAlpha;
        float targetThreshold;
        // When true, the stamp keeps the target's own alpha; when false, the brush's alpha scales
        // it, as in 255 x 128 / 255 = 128.
        bool solid;
        Color4 expected;
    } cases[] = {
        {"paint copies the target texel", 0, 255, 0, 255, 0, true, {200, 100, 50, 255}},
        {"brush alpha above the threshold", 0, 128, 0.5f, 255, 0, true, {200, 100, 50, 255}},
        {"brush alpha below the threshold", 0, 127, 0.5f, 255, 0, true, kClear},
        {"brush alpha at the threshold", 0, 102, 0.4f, 255, 0, true, kClear},
        {"fully clear brush texel", 0, 0, 0, 255, 0, true, kClear},
        {"target alpha below the threshold", 0, 255, 0, 20, 0.1f, true, kClear},
        {"target alpha at or above the threshold", 0, 255, 0, 26, 0.1f, true, {200, 100, 50, 26}},
        {"not solid: the brush fades the copy", 0, 128, 0, 255, 0, false, {200, 100, 50, 128}},
        {"erase clears", 1, 255, 0, 255, 0, true, kClear},
        {"erase spares what the target alpha test leaves", 1, 255, 0, 20, 0.1f, true, {200, 100, 50, 20}},
        {"erase spares what the brush alpha test leaves", 1, 100, 0.5f, 255, 0, true, {200, 100, 50, 255}},
    };
    for (const auto& c : cases) {
        const Color4 targetColour(200, 100, 50, c.targetAlpha);
        auto scribble = painter(plain(4, 4, {255, 255, 255, c.brushAlpha}), c.type);
        // These calls must follow painter(), which sets the target threshold to 0 and the solid
        // flag to true and would overwrite them.
        scribble->setBrushAlphaTestValue(c.brushThreshold);
        scribble->setTargetAlphaTestValue(c.targetThreshold);
        scribble->setTargetSolid(c.solid);
        RefPtr<DaubSprite> canvas = canvasFor(scribble.get(), plain(100, 80, targetColour));
        // An eraser needs a filled canvas to work on; a paint case starts empty, so a rejected
        // texel reads as clear.
        if (c.type == kScribbleBrushErase) {
            canvas->show();
        }
        canvas->paint({500, 400}, {501, 400});
        EXPECT_EQ(pixel(*canvas, 185, 185), c.expected) << c.name;
        EXPECT_EQ(canvas->getCoveredCount(), canvas->calcute()) << c.name;
    }
}

TEST_F(ScribbleTest, BrushColourTintsTheCopyAndOtherTypesKeepTheLastStamp) {
    RefPtr<engine::Sprite> brush = plain(4, 4, {255, 255, 255, 255});
    brush->setColor({255, 0, 128});
    auto scribble = painter(brush, kScribbleBrushPaint);
    RefPtr<DaubSprite> canvas = canvasFor(scribble.get(), plain(100, 80, {200, 100, 50, 255}));
    canvas->paint({500, 400}, {501, 400});
    // Channels multiply as fractions of 255: red 200 x 255 / 255 = 200, green 100 x 0 = 0, blue 50
    // x 128 / 255 = 25.
    EXPECT_EQ(pixel(*canvas, 185, 185), Color4(200, 0, 25, 255));

    scribble->setBrushType(kScribbleBrushErase);
    // An unknown type is stored and returned, but stamping goes on as the last known type set.
    // Erase has to be set first, or the painted pixel would not show the difference.
    scribble->setBrushType(7);
    EXPECT_EQ(scribble->getBrushType(), 7);
    canvas->paint({500, 400}, {501, 400});
    EXPECT_EQ(pixel(*canvas, 185, 185), kClear) << "still erasing";
}

TEST_F(ScribbleTest, ThresholdsOutsideZeroToOneAreLoggedAndUsed) {
    LogCapture log;
    auto scribble = painter(plain(4, 4, {255, 255, 255, 0}), kScribbleBrushPaint);
    scribble->setBrushAlphaTestValue(-0.5f);
    scribble->setTargetAlphaTestValue(1.5f);
    // One message for each of the two setters; the values are kept as given, not clamped.
    EXPECT_EQ(log.count("Apha value must in [0.0,1.0]"), 2);
    EXPECT_FLOAT_EQ(scribble->getBrushAlphaTestValue(), -0.5f);
    RefPtr<DaubSprite> canvas = canvasFor(scribble.get(), plain(100, 80, kTeal));
    canvas->paint({500, 400}, {501, 400});
    EXPECT_EQ(pixel(*canvas, 185, 185), kClear) << "no target texel reaches an alpha of 1.5";
    // The brush threshold is still -0.5, so a brush alpha of 0 lies above it and the target test
    // alone was holding the stamp back.
    scribble->setTargetAlphaTestValue(0);
    canvas->paint({500, 400}, {501, 400});
    EXPECT_EQ(pixel(*canvas, 185, 185), kTeal) << "a clear brush texel stamps above a negative threshold";
    EXPECT_EQ(log.count("Apha value must in [0.0,1.0]"), 2);
}

TEST_F(ScribbleTest, SetBrushShaderRestoresTheStampSettingsOnlyOnce) {
    Scribble scribble(plain(4, 4, kTeal));
    scribble.setTargetAlphaTestValue(0.7f);
    scribble.setTargetSolid(false);
    // The first call replaces what was set before it: threshold 0.7 becomes 0.1 and the solid flag
    // turns true again. Settings meant to last therefore come after this call.
    scribble.setBrushShader();
    EXPECT_FLOAT_EQ(scribble.getTargetAlphaTestValue(), 0.1f);
    EXPECT_FLOAT_EQ(scribble.getBrushAlphaTestValue(), 0);
    EXPECT_TRUE(scribble.isTargetSolid());
    scribble.setTargetAlphaTestValue(0);
    scribble.setBrushShader();
    EXPECT_FLOAT_EQ(scribble.getTargetAlphaTestValue(), 0);
}

TEST_F(ScribbleTest, RunningCoverageCountMatchesARecountAfterManyRandomStrokes) {
    // A fixed seed, so a failing run can be repeated.
    std::mt19937 random(20240611);
    const auto byte = [&random](int low, int high) {
        return static_cast<uint8_t>(std::uniform_int_distribution<int>(low, high)(random));
    };
    // Texels of every kind: clear, faint, black, coloured; a brush with a soft, ragged edge.
    RefPtr<engine::Sprite> target = picture(180, 150, [&](int, int) {
        // One texel in five is nearly clear, one in five is black with some alpha, and the other
        // three are random in all channels.
        switch (byte(0, 4)) {
        case 0:
            return Color4(byte(0, 255), byte(0, 255), byte(0, 255), byte(0, 12));
        case 1:
            return Color4(0, 0, 0, byte(0, 255));
        default:
            return Color4(byte(0, 255), byte(0, 255), byte(0, 255), byte(0, 255));
        }
    });
    RefPtr<engine::Sprite> brush =
        picture(24, 20, [&](int, int) { return Color4(255, 255, 255, byte(0, 255)); });
    auto scribble = painter(brush, kScribbleBrushPaint);
    RefPtr<DaubSprite> canvas = canvasFor(scribble.get(), target);
    // The turn makes the strokes cross the canvas at an angle to its pixel rows.
    canvas->setRotation(30);
    // Starting from the full picture gives the erasing strokes something to remove from the
    // beginning.
    canvas->show();
    ASSERT_GT(canvas->getTotal(), 0);
    const auto scenePoint = [&] {
        return Point(std::uniform_real_distribution<float>(250, 750)(random),
                     std::uniform_real_distribution<float>(150, 650)(random));
    };
    for (int stroke = 0; stroke < 400; ++stroke) {
        // Settings change before each stroke, so the running count has to hold across any mix of
        // them on the same canvas.
        scribble->setBrushType(byte(0, 1));
        scribble->setTargetSolid(byte(0, 1) == 1);
        scribble->setBrushAlphaTestValue(static_cast<float>(byte(0, 3)) / 4);
        scribble->setTargetAlphaTestValue(static_cast<float>(byte(0, 2)) / 10);
        const Point from = scenePoint();
        // Going 0.3 of the way to a second random point keeps a stroke under about 213 points.
        canvas->paint(from, from + (scenePoint() - from) * 0.3f);
        // A recount after every 50th stroke, eight in all, narrows down where the counts first
        // part.
        if (stroke % 50 == 49) {
            ASSERT_EQ(canvas->getCoveredCount(), canvas->calcute()) << "after stroke " << stroke;
        }
    }
    // An empty or full canvas would make the matching counts prove little.
    EXPECT_GT(canvas->getCoveredCount(), 0);
    EXPECT_LT(canvas->getCoveredCount(), canvas->getTotal());
}

} // namespace
