#pragma once

#include "Director.h"
#include "items/MovableItem.h"
#include "laundry/WashClothes.h"
#include "scene/Scene.h"
#include "support/ActivitySession.h"
#include "utils/MyItemSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

// The game launched headless with the washing activity opened from the house, every sound call recorded.
// Moves are made as a child makes them: real touches on the props where they show.
class WashSession : public ActivitySession {
public:
    explicit WashSession(engine::Size screen = {1024, 768})
        : ActivitySession(HouseLayer::kWashingRow, screen) {}

    // The house's washing button, tapped.
    void openWashing() {
        ASSERT_NO_FATAL_FAILURE(tapInHouse());
        driver().runFrames(2);
        ASSERT_NE(wash(), nullptr);
    }
    static WashClothes* wash() { return dynamic_cast<WashClothes*>(findInRunningScene("WashClothes")); }
    static MovableItem* item(int tag) {
        WashClothes* scene = wash();
        return scene ? dynamic_cast<MovableItem*>(scene->getChildByTag(tag)) : nullptr;
    }

    bool waitUntilTouchable(int tag, double limitSeconds = 5) {
        return waitFor(
            [tag] {
                MovableItem* found = item(tag);
                return found && found->getTouchable();
            },
            limitSeconds);
    }
    bool waitUntilEnabled(MyItemSprite* button, double limitSeconds = 5) {
        return waitFor([button] { return button->isEnabled(); }, limitSeconds);
    }

    // A point of the prop that no other touchable prop covers, nearest its centre: where a child picks it.
    static engine::Point grabPoint(const engine::Node* prop) {
        const engine::Rect box = prop->worldBoundingBox();
        const engine::Point centre = middle(box);
        auto coveredByOther = [prop](engine::Point p) {
            for (const auto& child : wash()->getChildren()) {
                auto* other = dynamic_cast<MovableItem*>(child.get());
                if (other && other != prop && other->getTouchable() &&
                    other->worldBoundingBox().containsPoint(p)) {
                    return true;
                }
            }
            return false;
        };
        engine::Point best = centre;
        float bestDistance = -1;
        constexpr int kSteps = 10;
        for (int i = 1; i < kSteps; ++i) {
            for (int j = 1; j < kSteps; ++j) {
                const engine::Point p(box.origin.x + box.size.width * i / kSteps,
                                      box.origin.y + box.size.height * j / kSteps);
                const float distance = std::hypot(p.x - centre.x, p.y - centre.y);
                if (!coveredByOther(p) && (bestDistance < 0 || distance < bestDistance)) {
                    best = p;
                    bestDistance = distance;
                }
            }
        }
        return best;
    }

    // Picks the prop up where it shows and carries it so that its centre lands on the point.
    void dragTo(const engine::Node* prop, engine::Point to, double seconds = 0.3) {
        const engine::Point grab = grabPoint(prop);
        driver().drag(grab, to + (grab - worldOf(prop)), seconds);
    }
    void tapOn(const engine::Node* node) { driver().tap(worldOf(node)); }

    static std::vector<int> clotheTags() {
        std::vector<int> tags;
        for (int first : {WashClothes::kFirstColouredClotheTag, WashClothes::kFirstWhiteClotheTag}) {
            for (int i = 0; i < WashClothes::kClothesPerBasket; ++i) {
                tags.push_back(first + i);
            }
        }
        return tags;
    }
    static engine::Rect basketOf(int clotheTag) {
        return clotheTag < WashClothes::kFirstWhiteClotheTag ? wash()->getColorBasketRect()
                                                             : wash()->getWhiteBasketRect();
    }
    static int detergentFor(int loadTag) {
        return loadTag == WashClothes::kColouredLoadTag ? WashClothes::kColouredDetergentTag
                                                        : WashClothes::kWhiteDetergentTag;
    }
    static int cleanTagOf(int loadTag) {
        return loadTag == WashClothes::kColouredLoadTag ? WashClothes::kCleanColouredLoadTag
                                                        : WashClothes::kCleanWhiteLoadTag;
    }

    bool waitForClothes() { return waitUntilTouchable(WashClothes::kFirstWhiteClotheTag + 5, 6); }
    // Sorts every clothe into its basket, the last laid out first, so that the clothe under the finger is
    // always the one meant.
    void sortAllClothes() {
        std::vector<int> tags = clotheTags();
        for (auto tag = tags.rbegin(); tag != tags.rend(); ++tag) {
            dragTo(item(*tag), middle(basketOf(*tag)));
            driver().wait(0.3);
        }
    }

    // The load into the drum, then the drawer tapped once its hand has gone.
    void loadAndOpenDrawer(int loadTag) {
        ASSERT_TRUE(waitUntilTouchable(loadTag));
        dragTo(item(loadTag), middle(wash()->getDrumRect()));
        ASSERT_TRUE(waitUntilEnabled(wash()->getDrawerItem()));
        tapOn(wash()->getDrawerItem());
        driver().wait(1.0);
    }
    // Holds the detergent at the point for the frames, then lets go there.
    void holdDetergentAt(int detergentTag, engine::Point at, int frames) {
        MovableItem* detergent = item(detergentTag);
        ASSERT_NE(detergent, nullptr);
        const engine::Point grab = grabPoint(detergent);
        const engine::Point held = at + (grab - worldOf(detergent));
        driver().touchDown(grab);
        driver().runFrames(1);
        driver().touchMove(held);
        driver().runFrames(frames);
        driver().touchUp(held);
        driver().runFrames(1);
    }
    void pourIntoDrawer(int detergentTag) {
        holdDetergentAt(detergentTag, middle(wash()->getDrawerRect()), WashClothes::kPouringFrames + 2);
    }
    // Power on once the power button's hand has gone, then waits for the door to open on the clean load.
    void runMachineUntilClean(int loadTag) {
        ASSERT_TRUE(waitUntilEnabled(wash()->getPowerItem()));
        tapOn(wash()->getPowerItem());
        ASSERT_TRUE(waitUntilTouchable(cleanTagOf(loadTag), 30));
    }
    void returnCleanLoad(int loadTag) {
        const engine::Rect basket = loadTag == WashClothes::kColouredLoadTag ? wash()->getColorBasketRect()
                                                                             : wash()->getWhiteBasketRect();
        dragTo(item(cleanTagOf(loadTag)), middle(basket));
    }
    // One whole wash, as a child does it right.
    void washLoad(int loadTag) {
        loadAndOpenDrawer(loadTag);
        pourIntoDrawer(detergentFor(loadTag));
        runMachineUntilClean(loadTag);
        returnCleanLoad(loadTag);
    }

    // Whether the washing loop is still sounding: started last and neither stopped nor cut off since.
    static bool washingLoopSounds() { return stillSounding("loop sound/washmachine.mp3"); }
};
