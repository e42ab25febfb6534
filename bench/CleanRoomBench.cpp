#include "BenchedGame.h"

#include "Director.h"
#include "GameController.h"
#include "Scheduler.h"
#include "actions/ActionManager.h"
#include "items/MovableItem.h"
#include "paint/DaubSprite.h"
#include "rooms/CleanRoomLayer.h"
#include "rooms/WindowLayer.h"
#include "scene/Scene.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace {

using engine::Director;
using engine::Point;

// The frames a step of the way to the moment may take: ten seconds.
constexpr int kLongestWait = 60 * 10;

// The cleaning activity in the headless driver with a tool held over its mess; each frame the finger
// moves on, as a child's does while wiping: the strokes, the fades and the drawing of the changed canvas.
class WipingGame : public BenchedGame {
public:
    enum class Tool { Duster, Rag };

    WipingGame(Tool tool, engine::Size screen) : BenchedGame("clean-bench", screen) {
        GameController::getInstance()->gotoCleanRoom(false);
        drawFrames(false);
        driver().wait(4.5);
        if (tool == Tool::Duster) {
            holdDusterOverTheDust();
        } else {
            holdRagOverTheGrime();
        }
    }

    [[nodiscard]] bool ready() const { return ready_; }

    // One frame without its drawing: the finger's move (the stroke), timers and actions.
    void moveAndUpdate() {
        stepIndex_ = (stepIndex_ + 1) % 20;
        const float dx = stepIndex_ < 10 ? 20.0f : -20.0f;
        finger_ = finger_ + Point(dx, 0);
        driver().touchMove(finger_);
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
    Point lift(int tag) {
        const Point at = middle(room()->getTool(tag)->worldBoundingBox());
        driver().touchDown(at);
        finger_ = at + Point(20, 0);
        driver().touchMove(finger_);
        return at;
    }
    // Over the wall patch beside the pictures, its fingers bobbing.
    void holdDusterOverTheDust() {
        if (!room()) {
            return;
        }
        const Point grab = lift(CleanRoomLayer::kDusterTag);
        const Point patch = room()->getDustSurfaces()[3]->getPosition();
        finger_ = patch - Point(100, 0) + (finger_ - grab);
        driver().touchMove(finger_);
        drawFrames(true);
        ready_ = room()->getFingers().size() == 7;
    }
    // The bottle carried to the window, a long spray, then the rag held on the grime.
    void holdRagOverTheGrime() {
        if (!room()) {
            return;
        }
        lift(CleanRoomLayer::kSprayTag);
        MovableItem* bottle = room()->getTool(CleanRoomLayer::kSprayTag);
        driver().touchMove(finger_ + (room()->getWindowDust()->getPosition() - bottle->getPosition()) +
                           Point(10, 0));
        driver().touchUp(finger_);
        waitFor([] { return window() && window()->getChildByTag(WindowLayer::kSprayBottleTag); },
                kLongestWait);
        waitFor(
            [] {
                return window()->getChildByTag(WindowLayer::kSprayBottleTag)->numberOfRunningActions() == 0;
            },
            kLongestWait);
        const Point at = window()->getChildByTag(WindowLayer::kSprayBottleTag)->getPosition();
        driver().drag(at, at + Point(300, 0), 2);
        waitFor(
            [] {
                engine::Node* rag = window()->getChildByTag(WindowLayer::kRagTag);
                return rag && rag->numberOfRunningActions() == 0;
            },
            kLongestWait);
        engine::Node* rag = window()->getChildByTag(WindowLayer::kRagTag);
        if (!rag) {
            return;
        }
        driver().touchDown(rag->getPosition());
        finger_ = window()->getGrime()->getPosition() - Point(200, 0);
        driver().touchMove(finger_);
        drawFrames(true);
        ready_ = window()->getGrime() != nullptr;
    }

    Point finger_;
    int stepIndex_ = 0;
    bool ready_ = false;
};

// A frame of wiping on the screen of the benchmark's two arguments: the finger's move with the update it
// brings, or with `drawn` the drawing that follows it, timed apart.
template <WipingGame::Tool tool, bool drawn> void BM_Wipe(benchmark::State& state) {
    WipingGame game(tool, {static_cast<float>(state.range(0)), static_cast<float>(state.range(1))});
    if (!game.ready()) {
        state.SkipWithError("the tool could not be held over its mess");
        return;
    }
    // The driver's frames draw nothing; only the drawing measured is done.
    Director::getInstance()->setRenderer(nullptr);
    for (auto _ : state) {
        if constexpr (drawn) {
            state.PauseTiming();
            game.moveAndUpdate();
            state.ResumeTiming();
            game.draw();
        } else {
            game.moveAndUpdate();
        }
    }
    reportPeakMemory(state);
}

using Tool = WipingGame::Tool;
void screens(benchmark::internal::Benchmark* b) {
    b->Args({1920, 1080})->Args({2400, 1080})->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_Wipe<Tool::Duster, false>)->Name("Room duster over dust: update")->Apply(screens);
BENCHMARK(BM_Wipe<Tool::Duster, true>)->Name("Room duster over dust: draw")->Apply(screens);
BENCHMARK(BM_Wipe<Tool::Rag, false>)->Name("Window rag wiping: update")->Apply(screens);
BENCHMARK(BM_Wipe<Tool::Rag, true>)->Name("Window rag wiping: draw")->Apply(screens);

} // namespace
