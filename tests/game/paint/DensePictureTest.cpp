#include "PaintFixture.h"

#include <cmath>

using engine::Color4;
using engine::RefPtr;

namespace {

// A disc with a soft rim whose colour changes across it, as a cleaning target or a round brush looks.
Color4 softDisc(int x, int y, int side) {
    const double centre = side / 2.0, radius = side / 2.0 - 1;
    const double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
    const double alpha = std::clamp((radius - distance) * 90.0, 0.0, 255.0);
    return {static_cast<uint8_t>(40 + 3 * x), static_cast<uint8_t>(200 - 2 * y), 90,
            static_cast<uint8_t>(alpha)};
}

// The picture the texel function gives, drawn at `density` pixels per point (each texel repeated).
RefPtr<engine::Sprite> pictureAt(int density, int side) {
    const int pixels = side * density;
    std::vector<uint8_t> rgba(static_cast<size_t>(pixels * pixels * 4));
    for (int row = 0; row < pixels; ++row) {
        for (int column = 0; column < pixels; ++column) {
            const Color4 c = softDisc(column / density, side - 1 - row / density, side);
            uint8_t* p = &rgba[static_cast<size_t>((row * pixels + column) * 4)];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    RefPtr<engine::Texture> texture = engine::Texture::createWithPixels(pixels, pixels, rgba.data());
    texture->setContentScale(static_cast<float>(density));
    return engine::Sprite::createWithTexture(texture);
}

// The canvas keeps one pixel per point, so a target and a brush drawn twice as dense count, paint and wipe
// exactly as the same pictures at one pixel per point.
class DensePicture : public PaintFixture, public ::testing::WithParamInterface<ScribbleBrushType> {};

TEST_P(DensePicture, CountsPaintsAndWipesAsThePictureAtOnePixelPerPoint) {
    struct Surface {
        std::unique_ptr<Scribble> painter;
        RefPtr<DaubSprite> canvas;
    };
    const auto surfaceAt = [this](int density) {
        Surface made{painter(pictureAt(density, 14), GetParam()), nullptr};
        made.canvas = canvasFor(made.painter.get(), pictureAt(density, 90));
        if (GetParam() == kScribbleBrushErase) {
            made.canvas->show();
        }
        return made;
    };
    Surface single = surfaceAt(1), dense = surfaceAt(2);
    EXPECT_EQ(dense.canvas->getRequestedSize(), engine::Size(90, 90));
    EXPECT_EQ(dense.canvas->getTotal(), single.canvas->getTotal());
    EXPECT_EQ(dense.canvas->getPixels(), single.canvas->getPixels());

    for (Surface* surface : {&single, &dense}) {
        strokeOver(*surface->canvas, {455, 355, 60, 50}, 11);
    }
    EXPECT_GT(single.canvas->paintPercent(), 0.2f);
    EXPECT_LT(single.canvas->paintPercent(), 0.9f);
    EXPECT_EQ(dense.canvas->getCoveredCount(), single.canvas->getCoveredCount());
    EXPECT_EQ(dense.canvas->paintPercent(), single.canvas->paintPercent());
    EXPECT_EQ(dense.canvas->getPixels(), single.canvas->getPixels());
}

INSTANTIATE_TEST_SUITE_P(BrushTypes, DensePicture,
                         ::testing::Values(kScribbleBrushPaint, kScribbleBrushErase), [](const auto& info) {
                             return info.param == kScribbleBrushPaint ? "Paint" : "Erase";
                         });

} // namespace
