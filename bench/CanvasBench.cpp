#include "paint/DaubSprite.h"
#include "paint/Scribble.h"

#include "scene/Sprite.h"
#include "scene/Texture.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using engine::Point;
using engine::RefPtr;

RefPtr<engine::Sprite> plainPicture(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(width * height * 4));
    for (int i = 0; i < width * height; ++i) {
        rgba.insert(rgba.end(), {r, g, b, 255});
    }
    return engine::Sprite::createWithTexture(engine::Texture::createWithPixels(width, height, rgba.data()));
}

// A full 370 x 370 dirt surface at the origin wiped by an 80 x 80 solid brush, as the room games set it up.
struct WipedSurface {
    WipedSurface() : painter(plainPicture(80, 80, 255, 255, 255)) {
        painter.setBrushShader();
        painter.setTargetSolid(true);
        painter.setTargetAlphaTestValue(0);
        surface = DaubSprite::create(&painter, plainPicture(370, 370, 120, 90, 60));
        surface->show();
    }
    Scribble painter;
    RefPtr<DaubSprite> surface;
};

// A 500-point diagonal across the surface, stamped every 20 points; paint and erase alternate so every
// stroke changes pixels.
void BM_StampSolidBrushAlong500PointStroke(benchmark::State& state) {
    WipedSurface wiped;
    const Point from(-175, -175), to = from + Point(353.5534f, 353.5534f);
    int stroke = 0;
    for (auto _ : state) {
        wiped.painter.setBrushType(stroke++ % 2 == 0 ? kScribbleBrushErase : kScribbleBrushPaint);
        wiped.surface->paint(from, to);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StampSolidBrushAlong500PointStroke);

// The running count a scene reads when a tool is released.
void BM_CoverageQuery(benchmark::State& state) {
    WipedSurface wiped;
    wiped.surface->paint({-175, 0}, {175, 0});
    for (auto _ : state) {
        benchmark::DoNotOptimize(wiped.surface->easePercent());
    }
}
BENCHMARK(BM_CoverageQuery);

// The same answer by walking all 136,900 pixels.
void BM_CoverageFullRecount(benchmark::State& state) {
    WipedSurface wiped;
    wiped.surface->paint({-175, 0}, {175, 0});
    for (auto _ : state) {
        benchmark::DoNotOptimize(wiped.surface->calcute());
    }
}
BENCHMARK(BM_CoverageFullRecount);

} // namespace
