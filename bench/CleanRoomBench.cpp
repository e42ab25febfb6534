/*
 * Measures the cost of a frame while a tool is wiping, with the update and the drawing timed apart
 * at two screen sizes. A WipingGame launches the app, steers it by simulated touches until the
 * duster or the rag is held over its mess, and says through ready() whether that worked. The
 * benchmarks then detach the director's renderer, so that moveAndUpdate() runs a frame without
 * drawing and draw() paints the scene through the renderer kept in renderer_.
 */
#include "AppDelegate.h"
#include "DataContainer/DataContainer.h"
#include "Director.h"
#include "GameController.h"
#include "Scheduler.h"
#include "actions/ActionManager.h"
#include "harness/HeadlessDriver.h"
#include "items/MovableItem.h"
#include "paint/DaubSprite.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "platform/Renderer.h"
#include "platform/View.h"
#include "rooms/CleanRoomLayer.h"
#include "rooms/WindowLayer.h"
#include "scene/Scene.h"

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

// The cleaning activity in the headless driver with a tool held over its mess; each frame the finger
// moves on, as a child's does while wiping: the strokes, the fades and the drawing of the changed canvas.
class WipingGame {
public:
    enum class Tool { Duster, Rag };

    // The folders are set before the driver starts the app, which reads its assets and settings
    // from them. The renderer is remembered and then detached after the first wait, so that the
    // long wait in the room goes by without drawing. The tool steps come last and decide ready_.
    WipingGame(Tool tool, engine::Size screen) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::filesystem::create_directories(dataDir_);
        engine::FileUtils::getInstance()->setAssetRoot(PETHOUSE_ASSET_DIR);
        engine::KeyValueStore::getInstance()->setDirectory(dataDir_.string());
        DataContainer::getInstance()->clear();
        driver_ = std::make_unique<engine::HeadlessDriver>(app_, screen);
        renderer_ = Director::getInstance()->getRenderer();
        // The splash hands over at 0.5 s, so the game is past it before the room is asked for.
        driver_->wait(0.6);
        GameController::getInstance()->gotoCleanRoom(false);
        Director::getInstance()->setRenderer(nullptr);
        driver_->wait(4.5);
        if (tool == Tool::Duster) {
            holdDusterOverTheDust();
        } else {
            holdRagOverTheGrime();
        }
    }
    // The renderer goes back before the driver is torn down, and the folder is removed after the
    // driver is gone. Taking an error code keeps a failed removal from throwing out of the
    // destructor.
    ~WipingGame() {
        Director::getInstance()->setRenderer(renderer_);
        driver_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
    WipingGame(const WipingGame&) = delete;
    WipingGame& operator=(const WipingGame&) = delete;

    [[nodiscard]] bool ready() const { return ready_; }

    // One frame without its drawing: the finger's move (the stroke), timers and actions.
    void moveAndUpdate() {
        // Ten steps to the right balance ten to the left, so the finger stays within a fixed
        // stretch: counting from 0, nine moves take it to +180, the next ten to -20, and the
        // twentieth back to 0.
        stepIndex_ = (stepIndex_ + 1) % 20;
        const float dx = stepIndex_ < 10 ? 20.0f : -20.0f;
        finger_ = finger_ + Point(dx, 0);
        driver_->touchMove(finger_);
    }
    // What the frame draws.
    void draw() const {
        Director* director = Director::getInstance();
        renderer_->setViewTransform(director->getView().pointsToPixels());
        renderer_->clear({0, 0, 0, 255});
        director->getRunningScene()->visit(*renderer_, engine::AffineTransform::identity());
    }

private:
    static CleanRoomLayer* room() { return dynamic_cast<CleanRoomLayer*>(findIn("CleanRoomLayer")); }
    static WindowLayer* window() { return dynamic_cast<WindowLayer*>(findIn("WindowLayer")); }
    static engine::Node* findIn(const std::string& type) {
        engine::Scene* scene = Director::getInstance()->getRunningScene();
        if (!scene) {
            return nullptr;
        }
        for (const auto& child : scene->getChildren()) {
            if (child->typeName() == type) {
                return child.get();
            }
        }
        return nullptr;
    }
    static Point middle(const engine::Rect& r) { return {r.getMidX(), r.getMidY()}; }
    // Returns the point of the grab, while finger_ ends 20 points to its right; the caller can
    // take the difference to keep the same grip. The room must exist.
    Point lift(int tag) {
        const Point at = middle(room()->getTool(tag)->worldBoundingBox());
        driver_->touchDown(at);
        finger_ = at + Point(20, 0);
        driver_->touchMove(finger_);
        return at;
    }
    // Gives up without a word after 600 frames, ten seconds at 60 a second, so the caller has to
    // check what it waited for.
    void waitFor(const std::function<bool()>& condition) {
        for (int frame = 0; frame < 60 * 10 && !condition(); ++frame) {
            driver_->runFrames(1);
        }
    }
    // Over the wall patch beside the pictures, its fingers bobbing.
    void holdDusterOverTheDust() {
        if (!room()) {
            return;
        }
        const Point grab = lift(CleanRoomLayer::kDusterTag);
        const Point patch = room()->getDustSurfaces()[3]->getPosition();
        // The grip adds 20 points, so the finger starts 80 left of the patch; with the patch at x
        // = 500 it starts at 420, and moveAndUpdate() then sweeps it between 400 and 600.
        finger_ = patch - Point(100, 0) + (finger_ - grab);
        driver_->touchMove(finger_);
        Director::getInstance()->setRenderer(renderer_);
        ready_ = room()->getFingers().size() == 7;
    }
    // The bottle carried to the window, a long spray, then the rag held on the grime.
    void holdRagOverTheGrime() {
        if (!room()) {
            return;
        }
        lift(CleanRoomLayer::kSprayTag);
        MovableItem* bottle = room()->getTool(CleanRoomLayer::kSprayTag);
        driver_->touchMove(finger_ + (room()->getWindowDust()->getPosition() - bottle->getPosition()) +
                           Point(10, 0));
        driver_->touchUp(finger_);
        waitFor([] { return window() && window()->getChildByTag(WindowLayer::kSprayBottleTag); });
        // The bottle's position is read below, so any action still moving it has to finish first.
        waitFor([] {
            return window()->getChildByTag(WindowLayer::kSprayBottleTag)->numberOfRunningActions() == 0;
        });
        const Point at = window()->getChildByTag(WindowLayer::kSprayBottleTag)->getPosition();
        driver_->drag(at, at + Point(300, 0), 2);
        waitFor([] {
            engine::Node* rag = window()->getChildByTag(WindowLayer::kRagTag);
            return rag && rag->numberOfRunningActions() == 0;
        });
        engine::Node* rag = window()->getChildByTag(WindowLayer::kRagTag);
        // The wait may have run out; ready_ then stays false and the benchmark reports an error
        // instead of timing an idle window.
        if (!rag) {
            return;
        }
        driver_->touchDown(rag->getPosition());
        finger_ = window()->getGrime()->getPosition() - Point(200, 0);
        driver_->touchMove(finger_);
        Director::getInstance()->setRenderer(renderer_);
        ready_ = window()->getGrime() != nullptr;
    }

    std::filesystem::path dataDir_ =
        std::filesystem::temp_directory_path() / ("pethouse-clean-bench-" + std::to_string(::getpid()));
    AppDelegate app_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    engine::Renderer* renderer_ = nullptr;
    Point finger_;
    int stepIndex_ = 0;
    bool ready_ = false;
};

// Linux gives ru_maxrss in KiB, hence the division. It is the peak of the whole process so far, so
// a later benchmark also reports the peak of the earlier ones.
void reportPeakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

template <WipingGame::Tool tool> void BM_WipeUpdate(benchmark::State& state) {
    WipingGame game(tool, {static_cast<float>(state.range(0)), static_cast<float>(state.range(1))});
    if (!game.ready()) {
        state.SkipWithError("the tool could not be held over its mess");
        return;
    }
    // The frame's own drawing is left out here and measured apart.
    Director::getInstance()->setRenderer(nullptr);
    for (auto _ : state) {
        game.moveAndUpdate();
    }
    reportPeakMemory(state);
}

template <WipingGame::Tool tool> void BM_WipeDraw(benchmark::State& state) {
    WipingGame game(tool, {static_cast<float>(state.range(0)), static_cast<float>(state.range(1))});
    if (!game.ready()) {
        state.SkipWithError("the tool could not be held over its mess");
        return;
    }
    Director::getInstance()->setRenderer(nullptr);
    for (auto _ : state) {
        // The stroke changes the canvas before each drawing but stays outside the timed part.
        state.PauseTiming();
        game.moveAndUpdate();
        state.ResumeTiming();
        game.draw();
    }
    reportPeakMemory(state);
}

using Tool = WipingGame::Tool;
void screens(benchmark::internal::Benchmark* b) {
    b->Args({1920, 1080})->Args({2400, 1080})->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_WipeUpdate<Tool::Duster>)->Name("Room duster over dust: update")->Apply(screens);
BENCHMARK(BM_WipeDraw<Tool::Duster>)->Name("Room duster over dust: draw")->Apply(screens);
BENCHMARK(BM_WipeUpdate<Tool::Rag>)->Name("Window rag wiping: update")->Apply(screens);
BENCHMARK(BM_WipeDraw<Tool::Rag>)->Name("Window rag wiping: draw")->Apply(screens);

} // namespace
