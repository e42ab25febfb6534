/*
 * Measures how long engine::Renderer takes to draw a batch of small quads that are not upright
 * squares. The surface, the picture and the transforms are prepared once, so a timed iteration
 * holds just the draw calls and the flush that carries them out. Both arguments use the same grid
 * of positions and differ in transform and draw call.
 */
#include "platform/Renderer.h"
#include "scene/Texture.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kQuads = 200;
constexpr int kPicture = 16;

// Small quads drawn as triangles, one draw each, into a 1024 x 768 frame on the software renderer the
// headless runs use: skewed pictures (argument 0) or turned solid fills (argument 1).
void BM_QuadsDrawnAsTriangles(benchmark::State& state) {
    const bool solid = state.range(0) == 1;
    const std::vector<uint8_t> pixels(static_cast<size_t>(kPicture * kPicture) * 4, 200);
    engine::RefPtr<engine::Texture> picture =
        engine::Texture::createWithPixels(kPicture, kPicture, pixels.data());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        engine::Renderer renderer(sdl);
        // Turns the y axis over, since SDL counts rows from the top: y = 40 lands on row 728.
        renderer.setViewTransform({1, 0, 0, -1, 0, 768});
        std::vector<engine::AffineTransform> places;
        for (int i = 0; i < kQuads; ++i) {
            const float turn = static_cast<float>(i) * 0.1f;
            // Twenty columns and ten rows: the last quad, i = 199, sits at (952, 670), so none is
            // clipped by the frame's edge.
            const float x = static_cast<float>(40 + (i % 20) * 48),
                        y = static_cast<float>(40 + (i / 20) * 70);
            // A skew leans the quad's sides; a turn alone keeps them square.
            places.push_back(solid ? engine::AffineTransform{std::cos(turn), std::sin(turn), -std::sin(turn),
                                                             std::cos(turn), x, y}
                                   : engine::AffineTransform{1, 0, 0.5f, 1, x, y});
        }
        const engine::Rect quad(0, 0, kPicture, kPicture);
        const engine::Rect source(0, 0, kPicture, kPicture);
        for (auto _ : state) {
            for (const engine::AffineTransform& place : places) {
                if (solid) {
                    renderer.drawSolidQuad(quad, place, {255, 120, 60, 200});
                } else {
                    renderer.drawTexturedQuad(picture.get(), source, quad, place, {255, 255, 255, 255});
                }
            }
            // SDL queues draw commands; without the flush the loop could time the queueing and not
            // the filling.
            SDL_RenderFlush(sdl);
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_QuadsDrawnAsTriangles)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
