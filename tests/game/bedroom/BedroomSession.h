#pragma once

#include "Director.h"
#include "items/MovableItem.h"
#include "jump/JumpPanda.h"
#include "rooms/SortRoomLayer.h"
#include "rooms/SortToys.h"
#include "support/ActivitySession.h"
#include "utils/MyItemSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// The game launched headless with the bedroom opened from the house, every sound call recorded.
class BedroomSession : public ActivitySession {
public:
    explicit BedroomSession(engine::Size screen = {1024, 768})
        : ActivitySession(HouseLayer::kSortingRow, screen) {}

    void openRoom() {
        ASSERT_NO_FATAL_FAILURE(tapInHouse());
        driver().wait(1);
        ASSERT_NE(room(), nullptr);
        forgetSounds();
    }
    // The toy sorting opened from the cabinet, its hint waited out.
    void openToys() {
        openRoom();
        tapItem(SortRoomLayer::kCabinetTag);
        ASSERT_TRUE(waitFor([] { return toys() && !findInRunningScene("TipLayer"); }, 5));
        forgetSounds();
    }
    // The jump game opened from the jumping toy; the trampoline answers from its hint on.
    void openJump() {
        openRoom();
        tapItem(SortRoomLayer::kJumpToyTag);
        ASSERT_TRUE(waitFor([] { return jump() && jump()->getTrampoline()->getTouchable(); }, 3));
        forgetSounds();
    }

    static SortRoomLayer* room() { return dynamic_cast<SortRoomLayer*>(findInRunningScene("SortRoomLayer")); }
    static SortToys* toys() { return dynamic_cast<SortToys*>(findInRunningScene("SortToys")); }
    static JumpPanda* jump() { return dynamic_cast<JumpPanda*>(findInRunningScene("JumpPanda")); }

    void tapItem(int tag) {
        MyItemSprite* item = room()->getItem(tag);
        ASSERT_NE(item, nullptr);
        driver().tap(centreOf(item));
        driver().runFrames(1);
    }

    // A finger on the middle of the prop carries it, in steps of at most 20 points a frame, so that its
    // position lands on the point; the finger lifts there.
    void carry(engine::Node* prop, engine::Point to) {
        engine::Point finger = centreOf(prop);
        driver().touchDown(finger);
        driver().runFrames(1);
        moveFinger(finger, to - prop->getPosition());
        driver().touchUp(finger);
        driver().runFrames(1);
    }
};
