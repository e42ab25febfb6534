#include "BenchedGame.h"

#include "Director.h"
#include "GameController.h"
#include "Scheduler.h"
#include "actions/ActionManager.h"
#include "items/MovableItem.h"
#include "laundry/WashClothes.h"
#include "scene/Scene.h"
#include "utils/MyItemSprite.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace {

using engine::Director;
using engine::Point;

// The frames a step of the way to the moment may take: a minute.
constexpr int kLongestWait = 60 * 60;

constexpr engine::Size kFullHd{1920, 1080};

// The washing scene in the headless driver, played by touches up to one of its busy moments.
class WashingGame : public BenchedGame {
public:
    enum class Stage { ClothesOnTheFloor, Pouring, Washing };

    explicit WashingGame(Stage stage) : BenchedGame("wash-bench", kFullHd), stage_(stage) {
        GameController::getInstance()->gotoWashClothes(false);
        // The way there is not drawn, except when the loads are pictured from the baskets.
        drawFrames(false);
        driver().wait(5);
        if (stage != Stage::ClothesOnTheFloor) {
            sortClothes();
            loadColouredAndOpenDrawer();
            if (stage == Stage::Pouring) {
                startPouring();
            } else {
                pourAndSwitchOn();
            }
        }
        drawFrames(true);
        driver().runFrames(1);
    }
    // The scene runs and is in the moment asked for.
    [[nodiscard]] bool ready() const {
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
        const auto dt = static_cast<float>(director->getAnimationInterval());
        director->getScheduler().update(dt);
        director->getActionManager().update(dt);
    }

private:
    static WashClothes* wash() {
        engine::Scene* scene = Director::getInstance()->getRunningScene();
        return scene && !scene->getChildren().empty()
                   ? dynamic_cast<WashClothes*>(scene->getChildren()[0].get())
                   : nullptr;
    }
    static MovableItem* item(int tag) { return dynamic_cast<MovableItem*>(wash()->getChildByTag(tag)); }
    static Point worldOf(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    void sortClothes() {
        // The last laid out first, so that the clothe under the finger is the one meant.
        for (int first : {WashClothes::kFirstWhiteClotheTag, WashClothes::kFirstColouredClotheTag}) {
            const engine::Rect basket = first == WashClothes::kFirstWhiteClotheTag
                                            ? wash()->getWhiteBasketRect()
                                            : wash()->getColorBasketRect();
            for (int i = WashClothes::kClothesPerBasket - 1; i >= 0; --i) {
                if (first == WashClothes::kFirstColouredClotheTag && i == 0) {
                    drawFrames(true);
                }
                MovableItem* clothe = item(first + i);
                driver().drag(clothe->getPosition(), middle(basket), 0.3);
                driver().wait(0.3);
            }
        }
        drawFrames(false);
    }
    void loadColouredAndOpenDrawer() {
        waitFor([] { return item(WashClothes::kColouredLoadTag)->getTouchable(); }, kLongestWait);
        // Held above the white load, which covers its lower part.
        const Point grab = item(WashClothes::kColouredLoadTag)->getPosition() + Point(0, 100);
        driver().drag(grab, middle(wash()->getDrumRect()) + Point(0, 100), 0.3);
        waitFor([] { return wash()->getDrawerItem()->isEnabled(); }, kLongestWait);
        driver().tap(worldOf(wash()->getDrawerItem()));
        driver().wait(1);
    }
    void startPouring() {
        driver().touchDown(item(WashClothes::kColouredDetergentTag)->getPosition());
        driver().touchMove(middle(wash()->getDrawerRect()));
        driver().runFrames(10);
    }
    void pourAndSwitchOn() {
        startPouring();
        driver().runFrames(WashClothes::kPouringFrames);
        driver().touchUp(middle(wash()->getDrawerRect()));
        waitFor([] { return wash()->getPowerItem()->isEnabled(); }, kLongestWait);
        driver().tap(worldOf(wash()->getPowerItem()));
        waitFor([] { return wash()->getWashState() == WashClothes::kWashFoamy; }, kLongestWait);
    }

    Stage stage_;
};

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
