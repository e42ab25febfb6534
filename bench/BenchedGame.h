#pragma once

#include "AppDelegate.h"
#include "DataContainer/DataContainer.h"
#include "Director.h"
#include "harness/HeadlessDriver.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "platform/Renderer.h"
#include "platform/View.h"
#include "scene/Scene.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// The game launched in the headless driver on the built assets and on its main menu, its settings in a
// temporary folder named after the benchmark, for a benchmark to play up to a busy moment of a scene.
class BenchedGame {
public:
    BenchedGame(const std::string& name, engine::Size screen)
        : dataDir_(std::filesystem::temp_directory_path() /
                   ("pethouse-" + name + "-" + std::to_string(::getpid()))) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::filesystem::create_directories(dataDir_);
        engine::FileUtils::getInstance()->setAssetRoot(PETHOUSE_ASSET_DIR);
        engine::KeyValueStore::getInstance()->setDirectory(dataDir_.string());
        DataContainer::getInstance()->clear();
        driver_ = std::make_unique<engine::HeadlessDriver>(app_, screen);
        renderer_ = engine::Director::getInstance()->getRenderer();
        driver_->wait(0.6);
    }
    ~BenchedGame() {
        engine::Director::getInstance()->setRenderer(renderer_);
        driver_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
    BenchedGame(const BenchedGame&) = delete;
    BenchedGame& operator=(const BenchedGame&) = delete;

    // What a frame draws.
    void draw() const {
        engine::Director* director = engine::Director::getInstance();
        renderer_->setViewTransform(director->getView().pointsToPixels());
        renderer_->clear({0, 0, 0, 255});
        director->getRunningScene()->visit(*renderer_, engine::AffineTransform::identity());
    }

protected:
    engine::HeadlessDriver& driver() { return *driver_; }
    // The frames draw again, or (with false) run without drawing, as on the way to the moment measured.
    void drawFrames(bool draw) { engine::Director::getInstance()->setRenderer(draw ? renderer_ : nullptr); }
    // Runs frames until the condition holds, at most the number.
    void waitFor(const std::function<bool()>& condition, int mostFrames) {
        for (int frame = 0; frame < mostFrames && !condition(); ++frame) {
            driver_->runFrames(1);
        }
    }
    static engine::Point middle(const engine::Rect& r) { return {r.getMidX(), r.getMidY()}; }

private:
    std::filesystem::path dataDir_;
    AppDelegate app_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    engine::Renderer* renderer_ = nullptr;
};

// The process's peak resident memory so far, as the benchmark's counter.
inline void reportPeakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
