/*
 * Plays the freshly launched game into five moments of the room-cleaning scene and registers them.
 * The ways are chained: opened() enters from the house, hintGone() builds on it, and windowOpen(),
 * spraying() and wiping() each start by running the one before. A step that fails returns false,
 * which ends the chain. The finger is shared state: spraying() ends with it still down, and
 * wiping() goes on from that same touch.
 */
#include "states/SceneStates.h"
#include "states/StatePlayer.h"

#include "hub/HouseLayer.h"
#include "items/MovableItem.h"
#include "paint/DaubSprite.h"
#include "rooms/CleanRoomLayer.h"
#include "rooms/WindowLayer.h"
#include "utils/MyItemSprite.h"
#include "utils/SMMenu.h"

namespace {

using engine::Point;

// Looked up afresh at each use and null when the scene has no such layer, so callers dereference
// it only after opened() has succeeded.
CleanRoomLayer* room() {
    return dynamic_cast<CleanRoomLayer*>(findInRunningScene("CleanRoomLayer"));
}
WindowLayer* window() {
    return dynamic_cast<WindowLayer*>(findInRunningScene("WindowLayer"));
}
Point middle(const engine::Rect& r) {
    return {r.getMidX(), r.getMidY()};
}

// The cleaning button of the house, tapped.
bool opened(StatePlayer& play) {
    // The && keeps the order: the wait for the layer starts only once the button has been tapped.
    return play.tapInHouse(HouseLayer::kCleaningRow) && play.waitForNode("CleanRoomLayer", 1) != nullptr;
}

bool hintGone(StatePlayer& play) {
    return opened(play) && play.waitFor([] { return findInRunningScene("TipLayer") == nullptr; }, 5);
}

// A finger on the tool, pulled out of the tray; the finger stays down where it is returned.
Point lift(StatePlayer& play, int tag) {
    // The middle is read before the touch, while the tool still rests in its place.
    const Point at = middle(room()->getTool(tag)->worldBoundingBox());
    play.driver().touchDown(at);
    play.driver().touchMove(at + Point(20, 0));
    return at + Point(20, 0);
}

// The duster held over the patch beside the pictures, half wiped, the fingers bobbing at every mess.
bool dusting(StatePlayer& play) {
    if (!hintGone(play)) {
        return false;
    }
    Point finger = lift(play, CleanRoomLayer::kDusterTag);
    const Point patch = room()->getDustSurfaces()[3]->getPosition();
    // How far the finger stands from the duster's middle after the lift. Adding it to a target
    // puts the duster, not the finger, on that target. With an offset of (20, 0) and a patch at
    // (300, 200), the finger goes to x = 260, 380 and 260 again.
    const Point offset = finger - middle(room()->getTool(CleanRoomLayer::kDusterTag)->worldBoundingBox());
    for (float dx : {-60.0f, 60.0f, -60.0f}) {
        finger = patch + offset + Point(dx, 0);
        play.driver().touchMove(finger);
    }
    // Only a count of exactly seven fingers passes as the moment; the touch is still down here.
    return room()->getFingers().size() == 7;
}

// The spray bottle carried onto the window: the window scene, its bottle brought in.
bool windowOpen(StatePlayer& play) {
    if (!hintGone(play)) {
        return false;
    }
    const Point finger = lift(play, CleanRoomLayer::kSprayTag);
    MovableItem* bottle = room()->getTool(CleanRoomLayer::kSprayTag);
    const Point glass = room()->getWindowDust()->getPosition();
    // Moves the finger by the distance the bottle still lacks to the glass, plus 10 to the right.
    // With the finger at (120, 80), the bottle at (110, 70) and the glass at (400, 300), the
    // finger goes to (420, 310).
    play.driver().touchMove(finger + (glass - bottle->getPosition()) + Point(10, 0));
    play.driver().touchUp(finger);
    // The first wait proves that the window and its bottle exist, which lets the second one
    // dereference them unchecked while the bottle's entry action runs out.
    return play.waitFor([] { return window() && window()->getChildByTag(WindowLayer::kSprayBottleTag); },
                        3) &&
           play.waitFor(
               [] {
                   return window()->getChildByTag(WindowLayer::kSprayBottleTag)->numberOfRunningActions() ==
                          0;
               },
               2);
}

// The bottle held and moved about: the spray follows its nozzle.
bool spraying(StatePlayer& play) {
    if (!windowOpen(play)) {
        return false;
    }
    const Point at = window()->getChildByTag(WindowLayer::kSprayBottleTag)->getPosition();
    play.driver().touchDown(at);
    // Thirty small moves, ending 300 to the right and 90 up; they also count towards the drag
    // reports that wiping() needs.
    for (int i = 1; i <= 30; ++i) {
        play.driver().touchMove(at + Point(10.0f * i, 3.0f * i));
    }
    return window()->getChildByTag(WindowLayer::kSprayTag) != nullptr;
}

// The rag held over the grime, its top third wiped.
bool wiping(StatePlayer& play) {
    if (!spraying(play)) {
        return false;
    }
    // More than a hundred drag reports in all send the bottle away at the release.
    const Point at = window()->getChildByTag(WindowLayer::kSprayBottleTag)->getPosition();
    // Odd steps go 10 to the right and even ones back, so each report differs from the last. These
    // 80 and the 30 from spraying() make 110, and step 80 ends on the very point where the finger
    // is released.
    for (int i = 1; i <= 80; ++i) {
        play.driver().touchMove(at + Point(static_cast<float>(i % 2) * 10, 0));
    }
    play.driver().touchUp(at);
    if (!play.waitFor(
            [] {
                engine::Node* rag = window()->getChildByTag(WindowLayer::kRagTag);
                return rag && rag->numberOfRunningActions() == 0;
            },
            3)) {
        return false;
    }
    const DaubSprite* grime = window()->getGrime();
    const Point centre = grime->getPosition();
    // Half the grime's size as scaled: a 400 by 300 target at scale 2 gives (400, 300).
    const engine::Size half = grime->getTarget()->getContentSize() * (grime->getScale() * 0.5f);
    play.driver().touchDown(window()->getChildByTag(WindowLayer::kRagTag)->getPosition());
    // Each row runs from 40 beyond the left edge to 40 beyond the right. With a half height of
    // 300, y goes 320, 290 and so on down to 110, eight rows, and stops before 80, which is below
    // 300 / 3.
    for (float y = half.height + 20; y >= half.height / 3; y -= 30) {
        play.driver().touchMove(centre + Point(-half.width - 40, y));
        play.driver().touchMove(centre + Point(half.width + 40, y));
    }
    // Asked of the window again rather than through the earlier pointer, since the wiping may have
    // changed what it holds; the moment needs grime that is still there.
    return window()->getGrime() != nullptr;
}

// Wiping stands last, so SceneStates::lastOfEachScene() picks it for this scene.
const SceneStates::Registration
    cleanRoom("CleanRoom", {
                               {"hint",
                                [](StatePlayer& play) {
                                    return opened(play) && play.waitForNode("TipLayer", 3) != nullptr;
                                }},
                               {"duster over the dust", dusting},
                               {"pictures",
                                [](StatePlayer& play) {
                                    if (!hintGone(play)) {
                                        return false;
                                    }
                                    play.tap(room()->getPicture(1));
                                    // After the slide.
                                    play.wait(0.6);
                                    return play.waitForNode("SortMuralsLayer", 2) != nullptr;
                                }},
                               {"window, spraying", spraying},
                               {"window, wiping", wiping},
                           });

} // namespace
