#pragma once

#include "GameController.h"
#include "hub/HouseLayer.h"
#include "support/GameSession.h"
#include "support/LaunchedGame.h"
#include "utils/QVVisibleRect.h"
#include "utils/SMMenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

// The game launched headless, every sound call recorded, for the activity behind the house's button
// `houseRow`; what its tests share to open it, to wait, to move a finger and to count the sounds.
class ActivitySession : public LaunchedGame {
public:
    static constexpr double kFrame = 1.0 / 60;

    ActivitySession(int houseRow, engine::Size screen) : LaunchedGame(screen), houseRow_(houseRow) {}

    // The house shown and the activity's button in it tapped; the activity's scene is on its way.
    void tapInHouse() {
        GameController::getInstance()->gotoHouseLayer(false);
        driver().runFrames(2);
        auto* house = dynamic_cast<HouseLayer*>(findInRunningScene("HouseLayer"));
        ASSERT_NE(house, nullptr);
        driver().tap(centreOf(house->getHouseMenu()->getChildByTag(houseRow_)));
    }

    // Runs frames until the condition holds; false when it still does not after the limit.
    bool waitFor(const std::function<bool()>& condition, double limitSeconds) {
        for (double waited = 0; waited <= limitSeconds; waited += kFrame) {
            if (condition()) {
                return true;
            }
            driver().runFrames(1);
        }
        return condition();
    }

    // Moves the finger held down by `way`, in steps of at most `stride` points, one a frame.
    void moveFinger(engine::Point& finger, engine::Point way, float stride = 20) {
        while (std::abs(way.x) > 0.01f || std::abs(way.y) > 0.01f) {
            const float length = std::hypot(way.x, way.y);
            const engine::Point move = length > stride ? way * (stride / length) : way;
            finger = finger + move;
            driver().touchMove(finger);
            driver().runFrames(1);
            way = way - move;
        }
    }

    static bool overlayShown() { return findInRunningScene("WellDoneLayer") != nullptr; }
    static engine::Point worldOf(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    static engine::Point middle(const engine::Rect& r) { return {r.getMidX(), r.getMidY()}; }
    // The part of the scene the screen shows.
    static engine::Rect visibleRect() {
        return {namespaceQV::QVVisibleRect::getOriginalPoint(),
                namespaceQV::QVVisibleRect::getGlvisibleSize()};
    }
    // How many sound calls since the sounds were last forgotten begin so.
    static long countSounds(const std::string& prefix) {
        long count = 0;
        for (const std::string& call : soundCalls()) {
            count += call.starts_with(prefix) ? 1 : 0;
        }
        return count;
    }

private:
    int houseRow_;
};
