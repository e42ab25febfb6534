#pragma once

#include "items/ClipLayer.h"
#include "items/DragItemLayer.h"
#include "items/MovableItem.h"
#include "laundry/DryClothes.h"
#include "laundry/LittleClothe.h"
#include "scene/ScrollView.h"
#include "support/ActivitySession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The game launched headless with the drying activity opened from the house, every sound call recorded.
// Clothes are moved as a child moves them: a finger on the clothe in the tray, up out of it, across to the
// line, and off.
class DrySession : public ActivitySession {
public:
    static constexpr int kCarrySteps = 6;
    // The hint leaves and the line and the tray have panned to their starts.
    static constexpr double kSettleSeconds = DryClothes::kPanDelay + DryClothes::kPanSeconds + 0.1;

    explicit DrySession(engine::Size screen = {1024, 768})
        : ActivitySession(HouseLayer::kDryingRow, screen) {}

    // The house's drying button, tapped.
    void openDrying() {
        ASSERT_NO_FATAL_FAILURE(tapInHouse());
        driver().runFrames(2);
        ASSERT_NE(dry(), nullptr);
    }
    void openAndSettle() {
        openDrying();
        driver().wait(kSettleSeconds);
    }
    static DryClothes* dry() { return dynamic_cast<DryClothes*>(findInRunningScene("DryClothes")); }
    static DragItemLayer* tray() { return dry()->getItemTray(); }
    // The tray clothe of the model index 1..12, wherever it is (in the tray or held), or null.
    static MovableItem* clothe(int modelIndex) {
        const int tag = DryClothes::kFirstTrayClotheTag + modelIndex - 1;
        if (auto* held = dynamic_cast<MovableItem*>(dry()->getChildByTag(tag))) {
            return held;
        }
        return tray() ? dynamic_cast<MovableItem*>(tray()->getContainer()->getChildByTag(tag)) : nullptr;
    }
    static LittleClothe* outline(int modelIndex) {
        return dynamic_cast<LittleClothe*>(
            dry()->getLineContainer()->getChildByTag(DryClothes::kFirstOutlineTag + modelIndex - 1));
    }
    // Where a drop is judged: the middle of the clothe as it would be unscaled.
    static engine::Point dropPoint(const MovableItem* item) {
        return item->getPosition() + engine::Point(0, item->getContentSize().height * 0.5f);
    }

    // Scrolls the tray with a slow sideways drag until the clothe shows whole in its window.
    void bringIntoTray(int modelIndex) {
        for (int tries = 0; tries < 20; ++tries) {
            const engine::Rect window = tray()->getClip()->worldBoundingBox();
            const engine::Rect box = clothe(modelIndex)->worldBoundingBox();
            if (box.getMinX() >= window.getMinX() && box.getMaxX() <= window.getMaxX()) {
                return;
            }
            const float along = box.getMinX() < window.getMinX() ? 150.0f : -150.0f;
            const engine::Point from(window.getMidX(), window.getMidY());
            slowDrag(from, from + engine::Point(along, 0));
            driver().wait(0.4);
        }
        FAIL() << "clothe " << modelIndex << " never showed in the tray";
    }
    // Scrolls the line with a slow sideways drag until the outline shows whole on screen.
    void bringIntoLine(int modelIndex) {
        const engine::Rect screen = visibleRect();
        for (int tries = 0; tries < 20; ++tries) {
            const engine::Rect place = outline(modelIndex)->getclotheBouning();
            if (place.getMinX() >= screen.getMinX() && place.getMaxX() <= screen.getMaxX()) {
                return;
            }
            const float along = place.getMinX() < screen.getMinX() ? 300.0f : -300.0f;
            const engine::Point from(screen.getMidX(), middle(lineBand()).y);
            slowDrag(from, from + engine::Point(along, 0));
            driver().wait(0.4);
        }
        FAIL() << "outline " << modelIndex << " never showed on the line";
    }
    // The line's window on screen.
    static engine::Rect lineBand() { return dry()->getLineScrollView()->worldBoundingBox(); }
    // A drag that lifts no finger while it still moves, so nothing is thrown.
    void slowDrag(engine::Point from, engine::Point to) {
        driver().touchDown(from);
        driver().runFrames(1);
        constexpr int kSteps = 10;
        for (int i = 1; i <= kSteps; ++i) {
            driver().touchMove(from + (to - from) * (static_cast<float>(i) / kSteps));
            driver().runFrames(1);
        }
        driver().runFrames(4);
        driver().touchUp(to);
        driver().runFrames(1);
    }

    // A finger on the clothe in the tray, pulled straight up out of it; the clothe is then held.
    void pickUp(int modelIndex, int finger = 1) {
        MovableItem* item = clothe(modelIndex);
        ASSERT_NE(item, nullptr) << modelIndex;
        const engine::Rect box = item->worldBoundingBox();
        const engine::Point grab(box.getMidX(), box.getMinY() + box.size.height * 0.4f);
        driver().touchDown(grab, finger);
        driver().runFrames(1);
        fingerAt(finger) = grab + engine::Point(0, 15);
        driver().touchMove(fingerAt(finger), finger);
        driver().runFrames(1);
        ASSERT_EQ(item->getParent(), dry()) << "clothe " << modelIndex << " was lifted out of the tray";
    }
    // Carries the held clothe in small steps, first up or down, then sideways, until its drop point is at
    // the point, and lets go there; where the clothe may go no further it stays behind the finger.
    void carryAndDrop(int modelIndex, engine::Point to, int finger = 1) {
        const engine::Point way = to - dropPoint(clothe(modelIndex));
        for (const engine::Point leg : {engine::Point(0, way.y), engine::Point(way.x, 0)}) {
            for (int i = 0; i < kCarrySteps; ++i) {
                fingerAt(finger) = fingerAt(finger) + leg * (1.0f / kCarrySteps);
                driver().touchMove(fingerAt(finger), finger);
                driver().runFrames(1);
            }
        }
        driver().touchUp(fingerAt(finger), finger);
        driver().runFrames(1);
    }
    // A pull on the clothe that must leave it in the tray.
    void pickUpExpectingNothing(const char* when, int modelIndex = 1) {
        SCOPED_TRACE(when);
        MovableItem* item = clothe(modelIndex);
        const engine::Rect box = item->worldBoundingBox();
        slowDrag(middle(box), middle(box) + engine::Point(0, 200));
        EXPECT_EQ(item->getParent(), tray()->getContainer());
    }
    void dropAt(int modelIndex, engine::Point to) {
        pickUp(modelIndex);
        carryAndDrop(modelIndex, to);
    }
    // The clothe onto its own outline, both scrolled into view first: onto the middle, or as near it as
    // the clothe may go on an outline at the screen's left edge.
    void hang(int modelIndex) {
        bringIntoTray(modelIndex);
        bringIntoLine(modelIndex);
        dropAt(modelIndex, reachableMiddle(modelIndex));
    }
    static engine::Point reachableMiddle(int modelIndex) {
        const engine::Point target = middle(outline(modelIndex)->getclotheBouning());
        const float halfHeld = clothe(modelIndex)->getContentSize().width * DryClothes::kLiftedScale * 0.5f;
        return {std::max(target.x, visibleRect().getMinX() + halfHeld + 2), target.y};
    }
    void hangAll() {
        for (int m = 1; m <= DryClothes::kClothesCount; ++m) {
            hang(m);
            driver().wait(0.5);
        }
    }

    static constexpr const char* kRight = "play sound/puzzle_right.mp3";
    static constexpr const char* kWrong = "play sound/puzzle_wrong.mp3";

    // Where each finger on the screen is.
    engine::Point& fingerAt(int finger = 1) { return fingers_[finger]; }

private:
    std::map<int, engine::Point> fingers_;
};
