#include "AppDelegate.h"
#include "DataContainer/DataContainer.h"
#include "Director.h"
#include "harness/HeadlessDriver.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Settings go to a folder of this run, removed when the program ends.
class BenchDataDir {
public:
    BenchDataDir()
        : path_(std::filesystem::temp_directory_path() / ("pethouse-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~BenchDataDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    BenchDataDir(const BenchDataDir&) = delete;
    BenchDataDir& operator=(const BenchDataDir&) = delete;
    [[nodiscard]] std::string string() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// The whole game launched in the headless driver on the built assets, silent and without a display.
class HeadlessGame {
public:
    explicit HeadlessGame(engine::Size framePixels) {
        static const BenchDataDir dataDir;
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::FileUtils::getInstance()->setAssetRoot(PETHOUSE_ASSET_DIR);
        engine::KeyValueStore::getInstance()->setDirectory(dataDir.string());
        // Every launch reads the catalogue again, as a fresh process would.
        DataContainer::getInstance()->clear();
        driver_ = std::make_unique<engine::HeadlessDriver>(app_, framePixels);
    }
    engine::HeadlessDriver& driver() { return *driver_; }

private:
    AppDelegate app_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

engine::Size frameOf(const benchmark::State& state) {
    return {static_cast<float>(state.range(0)), static_cast<float>(state.range(1))};
}

void countFrames(benchmark::State& state) {
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// One frame of the splash; the game is launched again before the splash hands over at 0.5 s.
void BM_SplashFrame(benchmark::State& state) {
    constexpr int kSplashFrames = 25;
    auto game = std::make_unique<HeadlessGame>(frameOf(state));
    if (!game->driver().launched()) {
        state.SkipWithError("the game did not start");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        if (frames == kSplashFrames) {
            state.PauseTiming();
            game.reset();
            game = std::make_unique<HeadlessGame>(frameOf(state));
            frames = 0;
            state.ResumeTiming();
        }
        game->driver().runFrames(1);
        ++frames;
    }
    countFrames(state);
}
BENCHMARK(BM_SplashFrame)->Args({1024, 768})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

// One frame of the main menu, reached after the splash.
void BM_MainMenuFrame(benchmark::State& state) {
    HeadlessGame game(frameOf(state));
    game.driver().wait(0.6);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!game.driver().launched() || !scene || scene->getChildrenCount() == 0) {
        state.SkipWithError("the main menu is not running");
        return;
    }
    for (auto _ : state) {
        game.driver().runFrames(1);
    }
    countFrames(state);
}
BENCHMARK(BM_MainMenuFrame)->Args({1024, 768})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

// From nothing to the first drawn frame: launch (layout, folders, catalogue, splash) and one frame.
void BM_StartupToFirstFrame(benchmark::State& state) {
    std::unique_ptr<HeadlessGame> game;
    for (auto _ : state) {
        game = std::make_unique<HeadlessGame>(frameOf(state));
        game->driver().runFrames(1);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Args({1024, 768})->Unit(benchmark::kMillisecond);

} // namespace
