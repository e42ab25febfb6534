#pragma once

#include "GameController.h"
#include "garden/Field.h"
#include "garden/PlantingLayer.h"
#include "items/MovableItem.h"
#include "support/GameSession.h"
#include "support/LaunchedGame.h"
#include "utils/QVVisibleRect.h"

#include <gtest/gtest.h>

// The game launched headless with the garden opened, every sound call recorded. Tools are moved as a child
// moves them: a finger down on the tool, moves to where the tool's working point must go, and off.
class GardenSession : public LaunchedGame {
public:
    // From the scene's start to the end of the rake's hint.
    static constexpr double kRakeReadySeconds = 6.0;

    explicit GardenSession(engine::Size screen = {1024, 768}) : LaunchedGame(screen) {}

    void openGarden() {
        GameController::getInstance()->gotoPlanting(false);
        driver().runFrames(2);
        ASSERT_NE(garden(), nullptr);
    }
    static PlantingLayer* garden() {
        return dynamic_cast<PlantingLayer*>(findInRunningScene("PlantingLayer"));
    }
    static MovableItem* tool(int tag) { return dynamic_cast<MovableItem*>(garden()->getChildByTag(tag)); }
    static Field* bed(int index) { return garden()->getBed(index); }

    // Down on the tool's middle, then the tool's working point (its position) through each point, and up.
    void stroke(int tag, const std::vector<engine::Point>& workingPoints, double restSeconds = 0.5) {
        MovableItem* item = tool(tag);
        ASSERT_NE(item, nullptr);
        const engine::Point grip = centreOf(item);
        const engine::Point offset = grip - item->getPosition();
        driver().touchDown(grip);
        driver().runFrames(1);
        engine::Point last = grip;
        for (engine::Point p : workingPoints) {
            last = p + offset;
            driver().touchMove(last);
            driver().runFrames(1);
        }
        driver().touchUp(last);
        driver().wait(restSeconds);
    }
    // Three rows over every bed's mud.
    void rakeAllBeds() {
        std::vector<engine::Point> path;
        for (int k = 0; k < PlantingLayer::kBeds; ++k) {
            const engine::Point c = bed(k)->getPosition();
            for (float dy : {-45.0f, -15.0f, 15.0f, 45.0f}) {
                path.push_back(c + engine::Point(-150, dy));
                path.push_back(c + engine::Point(150, dy));
            }
        }
        stroke(PlantingLayer::kRakeTag, path);
    }
    // One digging stroke into the bed.
    void dig(int k) { stroke(PlantingLayer::kDiggingShovelTag, {bed(k)->getPosition()}); }
    void digAllBeds() {
        for (int k = 0; k < PlantingLayer::kBeds; ++k) {
            for (int s = 0; s <= Field::kLastPitStage; ++s) {
                dig(k);
            }
        }
    }
};
