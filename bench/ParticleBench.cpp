/*
 * Times updating and drawing a particle system that has reached its steady state. An EmitterFiles
 * object writes the emitter and its picture to a temporary asset root, fullSystem() loads them and
 * runs the system until it has settled, and the benchmark loops then repeat a single step on it.
 * The files object has to be declared before the system, so that its cleanup comes after the
 * system is gone.
 */
#include "Director.h"
#include "base/Random.h"
#include "platform/FileUtils.h"
#include "platform/Renderer.h"
#include "scene/ParticleSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A temporary asset root with a 500-particle emitter of the given mode and its 16 x 16 picture.
class EmitterFiles {
public:
    explicit EmitterFiles(int emitterType)
        : root_(std::filesystem::temp_directory_path() / ("particle-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root_);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before anything reads it.
        std::ofstream(root_ / "bench.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>duration</key><real>-1</real>
<key>maxParticles</key><integer>500</integer>
<key>particleLifespan</key><real>1.0</real><key>particleLifespanVariance</key><real>0.2</real>
<key>angle</key><real>90</real><key>angleVariance</key><real>60</real>
<key>speed</key><real>150</real><key>speedVariance</key><real>40</real>
<key>gravityx</key><real>0</real><key>gravityy</key><real>-200</real>
<key>radialAcceleration</key><real>10</real><key>tangentialAcceleration</key><real>20</real>
<key>maxRadius</key><real>120</real><key>minRadius</key><real>10</real><key>rotatePerSecond</key><real>90</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.8</real>
<key>startColorBlue</key><real>0.3</real><key>startColorAlpha</key><real>1</real>
<key>finishColorRed</key><real>1</real><key>finishColorAlpha</key><real>0</real>
<key>startParticleSize</key><real>24</real><key>startParticleSizeVariance</key><real>8</real>
<key>finishParticleSize</key><real>8</real>
<key>rotationStart</key><real>0</real><key>rotationEnd</key><real>360</real>
<key>sourcePositionVariancex</key><real>20</real>
<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
<key>emitterType</key><integer>)" << emitterType
                                             << R"(</integer>
<key>textureFileName</key><string>dot.png</string>
</dict></plist>
)";
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 255, 255, 255, 255));
        IMG_SavePNG(picture, (root_ / "dot.png").c_str());
        SDL_FreeSurface(picture);
        engine::FileUtils::getInstance()->setAssetRoot(root_.string());
        // The file has the same name for either emitter mode, so a cached copy from the previous
        // benchmark would bring back the old mode.
        engine::ParticleSystem::purgeCachedFiles();
        // A fixed seed gives repeated runs the same particles to work on.
        engine::Random::getInstance().seed(1);
    }
    ~EmitterFiles() {
        engine::Director::getInstance()->reset();
        engine::ParticleSystem::purgeCachedFiles();
        std::filesystem::remove_all(root_);
    }
    EmitterFiles(const EmitterFiles&) = delete;
    EmitterFiles& operator=(const EmitterFiles&) = delete;

    // A system whose pool has filled and settled.
    static engine::RefPtr<engine::ParticleSystem> fullSystem() {
        engine::RefPtr<engine::ParticleSystem> system = engine::ParticleSystem::create("bench.plist");
        system->setPosition(512, 384);
        // 180 frames are 3 s, more than twice the longest life of 1.0 + 0.2 s, so the particles of
        // the start-up have been replaced.
        for (int frame = 0; frame < 180; ++frame) {
            system->update(kFrame);
        }
        return system;
    }

private:
    std::filesystem::path root_;
};

// One frame's update of a full 500-particle system; the argument is the emitter mode (0 gravity, 1 radius).
void BM_ParticleUpdate(benchmark::State& state) {
    const EmitterFiles files(static_cast<int>(state.range(0)));
    engine::RefPtr<engine::ParticleSystem> system = EmitterFiles::fullSystem();
    for (auto _ : state) {
        system->update(kFrame);
        benchmark::DoNotOptimize(system->getParticleCount());
    }
    state.counters["particles"] = static_cast<double>(system->getParticleCount());
}
BENCHMARK(BM_ParticleUpdate)->Arg(0)->Arg(1);

// Drawing the full system into a 1024 x 768 frame with the software renderer the headless runs use.
void BM_ParticleDraw(benchmark::State& state) {
    const EmitterFiles files(0);
    engine::RefPtr<engine::ParticleSystem> system = EmitterFiles::fullSystem();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_RGBA32);
    // Draws into the surface, so the surface is freed after it.
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block ends this wrapper before the SDL renderer it uses is destroyed.
        engine::Renderer renderer(sdl);
        // Turns the scene's upward y into the surface's downward y: (100, 700) lands at (100, 768
        // - 700) = (100, 68).
        renderer.setViewTransform({1, 0, 0, -1, 0, 768});
        for (auto _ : state) {
            // There is no update between iterations, so the same particles are drawn again and
            // again.
            system->visit(renderer, engine::AffineTransform::identity());
            // Makes SDL carry out the queued drawing inside the timed loop.
            SDL_RenderFlush(sdl);
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    state.counters["particles"] = static_cast<double>(system->getParticleCount());
}
BENCHMARK(BM_ParticleDraw);

} // namespace
