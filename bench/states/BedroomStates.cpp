/*
 * Plays the game by touches into the moments registered for the bedroom, the toy sorting and the
 * jump game. The steps build on each other: the room is opened from the house, a tap in it leads
 * on to a game, and the later moments continue from the earlier ones. Each step returns false when
 * its moment is not reached, and the && chains then stop before anything looks up a layer that is
 * not there.
 */
#include "states/SceneStates.h"
#include "states/StatePlayer.h"

#include "hub/HouseLayer.h"
#include "items/MovableItem.h"
#include "jump/JumpPanda.h"
#include "rooms/SortRoomLayer.h"
#include "rooms/SortToys.h"
#include "utils/MyItemSprite.h"
#include "utils/SMMenu.h"

namespace {

// Looked up anew at each call, as the running scene changes along the way; null while no such
// layer is found.
SortRoomLayer* room() {
    return dynamic_cast<SortRoomLayer*>(findInRunningScene("SortRoomLayer"));
}
SortToys* toys() {
    return dynamic_cast<SortToys*>(findInRunningScene("SortToys"));
}
JumpPanda* jump() {
    return dynamic_cast<JumpPanda*>(findInRunningScene("JumpPanda"));
}

// The sorting button of the house, tapped, and the bedroom slid in.
bool opened(StatePlayer& play) {
    return play.tapInHouse(HouseLayer::kSortingRow) &&
           play.waitFor([] { return room() && !findInRunningScene("TransitionMoveInR"); }, 2);
}

// Needs the room to be open, as room() is not checked here. It returns true whatever the tap did,
// to fit in an && chain; the wait after it tells whether the tap worked.
bool tapped(StatePlayer& play, int tag) {
    play.tap(room()->getItem(tag));
    return true;
}

// The toy sorting with its hint gone.
bool toysWaiting(StatePlayer& play) {
    return opened(play) && tapped(play, SortRoomLayer::kCabinetTag) &&
           play.waitFor([] { return toys() && !findInRunningScene("TipLayer"); }, 5);
}

// Every toy but the last put away, the last one dropped over its box: it shrinks and slides in.
bool lastToyInFlight(StatePlayer& play) {
    if (!toysWaiting(play)) {
        return false;
    }
    for (SortToys::Kind kind : {SortToys::kBlocks, SortToys::kCars, SortToys::kDolls}) {
        const engine::Rect box = toys()->getDropArea(kind);
        for (int i = 0; i < toys()->getToyCount(kind); ++i) {
            play.drag(toys()->getToy(kind, i), {box.getMidX(), box.getMidY()});
            // The dolls come last in the list, so the last doll is the last toy: with three dolls,
            // i = 2 waits 0 and the function returns while it is still moving. The other toys get
            // 0.4 to settle.
            play.wait(kind == SortToys::kDolls && i == toys()->getToyCount(kind) - 1 ? 0 : 0.4);
        }
    }
    // The toy in flight still counts as left; any other number means the drags did not go as
    // planned.
    return toys()->getToysLeft() == 1;
}

// The jump game running, its countdown's skulls and a returning panda's skull falling at once.
bool skullsFalling(StatePlayer& play) {
    if (!(opened(play) && tapped(play, SortRoomLayer::kJumpToyTag) &&
          play.waitFor([] { return jump() && jump()->getTrampoline()->getTouchable(); }, 3))) {
        return false;
    }
    play.wait(4.1);
    // No frame is run between these calls, so all five skulls start together.
    for (int i = 0; i < 4; ++i) {
        jump()->addSkull(true);
    }
    jump()->addSkull(false);
    // A game that ended during the wait above is no use for either moment.
    return !jump()->getGameFinished();
}

const SceneStates::Registration
    bedroom("SortRoomLayer",
            {
                {"room", opened},
                {"light off",
                 [](StatePlayer& play) {
                     // Full opacity means that the overlay has finished darkening the room.
                     return opened(play) && tapped(play, SortRoomLayer::kSwitchTag) &&
                            play.waitFor([] { return room()->getOverlay()->getOpacity() == 255; }, 1);
                 }},
            });

const SceneStates::Registration sorting("SortToys", {
                                                        {"toys on the floor", toysWaiting},
                                                        {"a toy in flight", lastToyInFlight},
                                                        {"all put away",
                                                         [](StatePlayer& play) {
                                                             return lastToyInFlight(play) &&
                                                                    play.waitForNode("WellDoneLayer", 1);
                                                         }},
                                                    });

const SceneStates::Registration jumping("JumpPanda", {
                                                         {"skulls falling", skullsFalling},
                                                         {"lost",
                                                          [](StatePlayer& play) {
                                                              // No touch follows the skulls: the game is left to
                                                              // run until its result shows.
                                                              return skullsFalling(play) &&
                                                                     play.waitForNode("WellDoneLayer", 5);
                                                          }},
                                                     });

} // namespace
