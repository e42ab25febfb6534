/*
 * Measures how long the clothes washing scene takes to update and to draw, with the game run
 * headless. Each benchmark builds a WashingGame, whose constructor starts the app and plays it by
 * simulated touches to the wanted stage. ready() then confirms the stage before the timed loop
 * begins, so the play leading up to it is not timed. Pouring and Washing share the sorting, the
 * loading and the start of the pouring, and part ways after that. The renderer is taken away from
 * the Director during most of the play and given back for one frame before measuring.
 */
#include "AppDelegate.h"
#include "DataContainer/DataContainer.h"
#include "Director.h"
#include "GameController.h"
#include "Scheduler.h"
#include "actions/ActionManager.h"
#include "harness/HeadlessDriver.h"
#include "items/MovableItem.h"
#include "laundry/WashClothes.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "platform/Renderer.h"
#include "platform/View.h"
#include "scene/Scene.h"
#include "utils/MyItemSprite.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using engine::Director;
using engine::Point;

constexpr engine::Size kFullHd{1920, 1080};

// The washing scene in the headless driver, played by touches up to one of its busy moments.
class WashingGame {
public:
    enum class Stage { ClothesOnTheFloor, Pouring, Washing };

    explicit WashingGame(Stage stage) : stage_(stage) {
        // The last argument 0 keeps a value already set in the environment, so a run can still
        // choose a real driver. Both must be set before the driver is created below.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::filesystem::create_directories(dataDir_);
        engine::FileUtils::getInstance()->setAssetRoot(PETHOUSE_ASSET_DIR);
        engine::KeyValueStore::getInstance()->setDirectory(dataDir_.string());
        DataContainer::getInstance()->clear();
        driver_ = std::make_unique<engine::HeadlessDriver>(app_, kFullHd);
        // Kept here because the Director is given a null renderer below; this pointer is what gets
        // it back, and draw() uses it directly.
        renderer_ = Director::getInstance()->getRenderer();
        driver_->wait(0.6);
        GameController::getInstance()->gotoWashClothes(false);
        // The way there is not drawn, except when the loads are pictured from the baskets.
        Director::getInstance()->setRenderer(nullptr);
        driver_->wait(5);
        if (stage != Stage::ClothesOnTheFloor) {
            sortClothes();
            loadColouredAndOpenDrawer();
            if (stage == Stage::Pouring) {
                startPouring();
            } else {
                pourAndSwitchOn();
            }
        }
        // One frame is run with the renderer back in place, so the first drawing after the undrawn
        // play is not part of the measurement.
        Director::getInstance()->setRenderer(renderer_);
        driver_->runFrames(1);
    }
    ~WashingGame() {
        // The driver was built on app_ and may still use the data directory, so it goes first,
        // before the directory is removed.
        driver_.reset();
        // The overload with an error code reports a failed removal here instead of throwing out of
        // a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
    WashingGame(const WashingGame&) = delete;
    WashingGame& operator=(const WashingGame&) = delete;

    // The scene runs and is in the moment asked for.
    [[nodiscard]] bool ready() const {
        // Checked first, because item() and the cases below use wash() without testing it for
        // null.
        if (!wash()) {
            return false;
        }
        switch (stage_) {
        case Stage::ClothesOnTheFloor:
            return item(WashClothes::kFirstColouredClotheTag) != nullptr;
        case Stage::Pouring:
            return wash()->getChildByTag(WashClothes::kPowderTag) != nullptr;
        case Stage::Washing:
            return wash()->getWashState() == WashClothes::kWashFoamy;
        }
        return false;
    }
    // What a frame does besides drawing: timers and per-frame updates, then actions.
    static void update() {
        Director* director = Director::getInstance();
        // The step is the nominal frame interval, not the time elapsed, so each iteration advances
        // the game equally however fast the machine is.
        const auto dt = static_cast<float>(director->getAnimationInterval());
        director->getScheduler().update(dt);
        director->getActionManager().update(dt);
    }
    // What a frame draws.
    void draw() const {
        Director* director = Director::getInstance();
        renderer_->setViewTransform(director->getView().pointsToPixels());
        renderer_->clear({0, 0, 0, 255});
        director->getRunningScene()->visit(*renderer_, engine::AffineTransform::identity());
    }

private:
    // Looked up anew at each call, since the running scene changes during play. The result is null
    // with no scene, an empty scene, or a first child of another type.
    static WashClothes* wash() {
        engine::Scene* scene = Director::getInstance()->getRunningScene();
        return scene && !scene->getChildren().empty()
                   ? dynamic_cast<WashClothes*>(scene->getChildren()[0].get())
                   : nullptr;
    }
    static MovableItem* item(int tag) { return dynamic_cast<MovableItem*>(wash()->getChildByTag(tag)); }
    static Point middle(const engine::Rect& r) { return {r.getMidX(), r.getMidY()}; }
    static Point worldOf(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // Tests the condition before each frame, so one that already holds costs no frame. It gives up
    // after 3600 frames without reporting it; ready() is what tells whether the stage was reached.
    void waitFor(const std::function<bool()>& condition) {
        for (int frame = 0; frame < 60 * 60 && !condition(); ++frame) {
            driver_->runFrames(1);
        }
    }
    void sortClothes() {
        // The last laid out first, so that the clothe under the finger is the one meant.
        for (int first : {WashClothes::kFirstWhiteClotheTag, WashClothes::kFirstColouredClotheTag}) {
            const engine::Rect basket = first == WashClothes::kFirstWhiteClotheTag
                                            ? wash()->getWhiteBasketRect()
                                            : wash()->getColorBasketRect();
            for (int i = WashClothes::kClothesPerBasket - 1; i >= 0; --i) {
                // True for the very last clothe of both rounds, as the white ones go first and
                // each round counts down to 0. Its drag and the wait after it are therefore drawn.
                if (first == WashClothes::kFirstColouredClotheTag && i == 0) {
                    Director::getInstance()->setRenderer(renderer_);
                }
                MovableItem* clothe = item(first + i);
                driver_->drag(clothe->getPosition(), middle(basket), 0.3);
                driver_->wait(0.3);
            }
        }
        Director::getInstance()->setRenderer(nullptr);
    }
    void loadColouredAndOpenDrawer() {
        waitFor([] { return item(WashClothes::kColouredLoadTag)->getTouchable(); });
        // Held above the white load, which covers its lower part.
        const Point grab = item(WashClothes::kColouredLoadTag)->getPosition() + Point(0, 100);
        // The drop point carries the same offset of 100 as the grab, so the finger travels exactly
        // the way from the load's position to the middle of the drum.
        driver_->drag(grab, middle(wash()->getDrumRect()) + Point(0, 100), 0.3);
        waitFor([] { return wash()->getDrawerItem()->isEnabled(); });
        driver_->tap(worldOf(wash()->getDrawerItem()));
        driver_->wait(1);
    }
    // Leaves the finger down over the drawer. In the Pouring stage it stays there while the
    // benchmark runs; pourAndSwitchOn() lifts it.
    void startPouring() {
        driver_->touchDown(item(WashClothes::kColouredDetergentTag)->getPosition());
        driver_->touchMove(middle(wash()->getDrawerRect()));
        driver_->runFrames(10);
    }
    void pourAndSwitchOn() {
        startPouring();
        driver_->runFrames(WashClothes::kPouringFrames);
        driver_->touchUp(middle(wash()->getDrawerRect()));
        waitFor([] { return wash()->getPowerItem()->isEnabled(); });
        driver_->tap(worldOf(wash()->getPowerItem()));
        waitFor([] { return wash()->getWashState() == WashClothes::kWashFoamy; });
    }

    Stage stage_;
    // The process id keeps benchmark processes running side by side from sharing, and deleting,
    // each other's data.
    std::filesystem::path dataDir_ =
        std::filesystem::temp_directory_path() / ("pethouse-wash-bench-" + std::to_string(::getpid()));
    // Declared before driver_, which is constructed with it, so that it is also destroyed after
    // it.
    AppDelegate app_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    engine::Renderer* renderer_ = nullptr;
};

void reportPeakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, so 204800 becomes 200 MiB. It is the peak of the whole
    // process, including the play before the loop and any benchmark run earlier.
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

template <WashingGame::Stage stage> void BM_WashUpdate(benchmark::State& state) {
    WashingGame game(stage);
    if (!game.ready()) {
        state.SkipWithError("the washing scene did not reach the moment");
        return;
    }
    // Every iteration moves the game one frame on, so a long enough loop leaves the stage; hence
    // the fixed iteration counts at the registrations.
    for (auto _ : state) {
        WashingGame::update();
    }
    reportPeakMemory(state);
}

template <WashingGame::Stage stage> void BM_WashDraw(benchmark::State& state) {
    WashingGame game(stage);
    if (!game.ready()) {
        state.SkipWithError("the washing scene did not reach the moment");
        return;
    }
    // Neither timers nor actions are stepped here, so the same moment is drawn each time and the
    // library may choose the iteration count.
    for (auto _ : state) {
        game.draw();
    }
    reportPeakMemory(state);
}

using Stage = WashingGame::Stage;
// Pouring ends after 100 frames over the drawer and a wash after a few hundred: their updates are measured
// within them.
BENCHMARK(BM_WashUpdate<Stage::ClothesOnTheFloor>)->Unit(benchmark::kMicrosecond);
// One frame in the constructor and 10 in startPouring() come before these 80, which makes 91 of
// the 100 frames.
BENCHMARK(BM_WashUpdate<Stage::Pouring>)->Iterations(80)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WashUpdate<Stage::Washing>)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WashDraw<Stage::ClothesOnTheFloor>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WashDraw<Stage::Pouring>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WashDraw<Stage::Washing>)->Unit(benchmark::kMicrosecond);

} // namespace
