#pragma once

#include "cars/CarItem.h"
#include "cars/RunCarGame.h"
#include "cars/SelectCar.h"
#include "cars/WashCar.h"
#include "frame/WellDoneLayer.h"
#include "items/MovableItem.h"
#include "paint/DaubSprite.h"
#include "support/ActivitySession.h"
#include "utils/MyItemSprite.h"
#include "utils/ScrollMenu.h"

#include "scene/Menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

// The game launched headless with the car games opened from the house, every sound call recorded. The tools
// are used as a child uses them: a finger on the tool, moved in small steps over the car, and lifted.
class CarSession : public ActivitySession {
public:
    // The row's opening slide, the drive-off and the garage's slide.
    static constexpr double kSelectSettle = SelectCar::kSlideSeconds + 0.2;
    static constexpr double kToWash = 1.2 + 0.5 + 0.2;
    // The door hint plays, then the strap can be pulled.
    static constexpr double kDoorHint = 1.6;
    // The bar drops and the nozzle comes up.
    static constexpr double kToOil = WashCar::kDriveInSeconds + 0.5 + 0.5 + 0.2;
    static constexpr double kToolArrives = 0.5 + 0.5 + 0.2;
    static constexpr double kPumpHint = 1.4;
    static constexpr int kMaxStrokes = 40;

    explicit CarSession(engine::Size screen = {1024, 768}) : ActivitySession(HouseLayer::kCarsRow, screen) {}

    void openSelection() {
        ASSERT_NO_FATAL_FAILURE(tapInHouse());
        driver().runFrames(2);
        ASSERT_NE(select(), nullptr);
        driver().wait(kSelectSettle);
    }
    static SelectCar* select() { return dynamic_cast<SelectCar*>(findInRunningScene("SelectCar")); }
    static WashCar* wash() { return dynamic_cast<WashCar*>(findInRunningScene("WashCar")); }
    static RunCarGame* race() { return dynamic_cast<RunCarGame*>(findInRunningScene("RunCarGame")); }
    // Where a finger taps the car's button: on the part of it the screen shows.
    static engine::Point buttonPoint(int index) {
        engine::Node* button = select()->getCarScroll()->getMenu()->getChildByTag(index);
        const engine::Point centre = centreOf(button);
        const engine::Rect screen = visibleRect();
        return {std::clamp(centre.x, screen.getMinX() + 30, screen.getMaxX() - 30), centre.y};
    }
    void chooseCar(int index) {
        driver().tap(buttonPoint(index));
        driver().wait(kToWash);
    }
    // A finger on the strap's ring pulls it down by `pull` points.
    void pullStrap(float pull, float sideways = 0) {
        MovableItem* strap = wash()->getStrap();
        const engine::Point ring =
            worldOf(strap) - engine::Point(0, strap->boundingBox().size.height / 2 - 38);
        driver().drag(ring, ring + engine::Point(sideways, -pull), 0.5);
    }
    void openDoor() {
        driver().wait(kDoorHint);
        pullStrap(150);
        driver().wait(kToOil);
    }
    static MovableItem* tool() { return wash()->currentTool(); }
    // Holds the finger on the tool while it moves to `to` in steps of at most 10 points.
    void moveHeld(engine::Point& finger, engine::Point to) {
        const engine::Point step = to - finger;
        const int steps = std::max(1, static_cast<int>(std::max(std::abs(step.x), std::abs(step.y)) / 10));
        for (int i = 1; i <= steps; ++i) {
            driver().touchMove(finger + step * (static_cast<float>(i) / static_cast<float>(steps)));
            driver().runFrames(1);
        }
        finger = to;
    }
    void fillOil() {
        CarItem* car = wash()->getCar();
        MovableItem* nozzle = tool();
        engine::Point finger = worldOf(nozzle);
        const engine::Rect gauge = car->getGasGauge()->boundingBox();
        const engine::Point gaugeCentre = car->convertToWorldSpace({gauge.getMidX(), gauge.getMidY()});
        const float rise = gaugeCentre.y - (finger.y + nozzle->getContentSize().height / 2);
        driver().touchDown(finger);
        driver().runFrames(1);
        moveHeld(finger, finger + engine::Point(0, rise));
        driver().runFrames((CarItem::kOilStageFrames + 1) * CarItem::kFullStage + 10);
        driver().touchUp(finger);
        driver().runFrames(1);
        driver().wait(kToolArrives);
    }
    // The pump's left end onto the wheel, released, and the four stages pumped.
    void pumpWheel(int tag) {
        CarItem* car = wash()->getCar();
        MovableItem* pump = tool();
        engine::Point finger = worldOf(pump);
        const engine::Point wheel = worldOf(car->getChildByTag(tag));
        const float x = wheel.x + pump->getContentSize().width / 2;
        driver().touchDown(finger);
        driver().runFrames(1);
        moveHeld(finger, {x, finger.y});
        driver().touchUp(finger);
        driver().runFrames((CarItem::kPumpStageFrames + 1) * CarItem::kFullStage + 10);
    }
    void pumpTyres() {
        driver().wait(kPumpHint);
        pumpWheel(CarItem::kWheel2Tag);
        driver().wait(kPumpHint);
        pumpWheel(CarItem::kWheel1Tag);
        driver().wait(kToolArrives);
    }
    // Back and forth with the hose's water on the middle of the car until `done`.
    template <class Done> void hoseUntil(Done done) {
        CarItem* car = wash()->getCar();
        MovableItem* hose = tool();
        engine::Point finger = worldOf(hose);
        const engine::Point nozzle = hose->convertToWorldSpace({0, hose->getContentSize().height - 6});
        const engine::Point jetToCentre = worldOf(car) - (nozzle + engine::Point(-100, 50));
        driver().touchDown(finger);
        driver().runFrames(1);
        moveHeld(finger, finger + jetToCentre);
        for (int stroke = 0; stroke < kMaxStrokes && !done(); ++stroke) {
            moveHeld(finger, finger + engine::Point(stroke % 2 ? -60 : 60, 0));
        }
        driver().touchUp(finger);
        driver().runFrames(1);
        driver().wait(kToolArrives);
    }
    // Row after row across the car's box with the tool, lifting it after each pass, until `done`.
    // `beforeLifting` runs at the end of each pass, the finger still down.
    template <class Done>
    void rubUntil(Done done, float margin = 40, const std::function<void()>& beforeLifting = {}) {
        for (int pass = 0; pass < 4 && !done(); ++pass) {
            rubPass(margin, {}, beforeLifting);
        }
        driver().wait(kToolArrives);
    }
    // One pass of the tool across the car's box, row by row from the top, and the finger lifted. `atRow`
    // runs before each row (given its height) and `beforeLifting` after the last, the finger still down.
    void rubPass(float margin, const std::function<void(float row)>& atRow = {},
                 const std::function<void()>& beforeLifting = {}) {
        CarItem* car = wash()->getCar();
        const engine::Rect box = car->boundingBox();
        const float left = box.getMinX() - margin + 20, right = box.getMaxX() + margin - 20;
        engine::Point finger = worldOf(tool());
        driver().touchDown(finger);
        driver().runFrames(1);
        for (float y = box.getMaxY(); y >= box.getMinY() - 10; y -= 35) {
            if (atRow) {
                atRow(y);
            }
            moveHeld(finger, {finger.x < box.getMidX() ? left : right, y});
            moveHeld(finger, {finger.x < box.getMidX() ? right : left, y});
        }
        if (beforeLifting) {
            beforeLifting();
        }
        driver().touchUp(finger);
        driver().runFrames(1);
    }
    void washAll() {
        fillOil();
        pumpTyres();
        CarItem* car = wash()->getCar();
        hoseUntil([car] { return car->isHoseStepFinished(); });
        rubUntil([car] { return car->isPaintFinished(); });
        rubUntil([car] { return car->isCleanHasFinished(); }, 60);
        hoseUntil([car] { return car->isHose2Finished(); });
        rubUntil([car] { return car->isWaxHasFinished(); }, -60);
    }
    void tapNext() {
        GameLayerBase* layer = wash() ? static_cast<GameLayerBase*>(wash()) : race();
        driver().tap(centreOf(layer->getShownButton(GameLayerBase::kNextTag)));
        driver().runFrames(2);
    }
};
