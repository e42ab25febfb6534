/*
 * Plays the clothes-washing scene from the house to its result overlay and registers moments on
 * the way. The clothes are sorted into two baskets, then each load goes through the same steps,
 * with the load's tag as parameter: drum, drawer, detergent, power, and back to its basket. Each
 * helper runs the step before it and returns false as soon as one fails. The coloured load is
 * washed first, then the white one. Waits on touchable or enabled items pace the play, as the
 * scene takes input only when it is ready.
 */
#include "states/SceneStates.h"
#include "states/StatePlayer.h"

#include "hub/HouseLayer.h"
#include "items/MovableItem.h"
#include "laundry/WashClothes.h"
#include "utils/MyItemSprite.h"
#include "utils/SMMenu.h"

namespace {

using engine::Point;

WashClothes* wash() {
    return dynamic_cast<WashClothes*>(findInRunningScene("WashClothes"));
}
MovableItem* item(int tag) {
    // Null when the scene is not running, no child has the tag, or the child is no MovableItem, so
    // wait conditions can poll it early.
    return wash() ? dynamic_cast<MovableItem*>(wash()->getChildByTag(tag)) : nullptr;
}
Point middle(const engine::Rect& r) {
    return {r.getMidX(), r.getMidY()};
}
Point worldOf(const engine::Node* node) {
    // Turns a position in the parent's space into the world point the driver taps; the node must
    // have a parent.
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

// The washing button of the house, tapped, and the intro under way.
bool opened(StatePlayer& play) {
    return play.tapInHouse(HouseLayer::kWashingRow) && play.waitForNode("WashClothes", 1) != nullptr;
}

bool clothesOnTheFloor(StatePlayer& play) {
    return opened(play) && play.waitFor(
                               [] {
                                   // The white clothe five tags after the first serves as the sign
                                   // that the clothes can be picked up.
                                   MovableItem* last = item(WashClothes::kFirstWhiteClotheTag + 5);
                                   return last && last->getTouchable();
                               },
                               8);
}

// Every clothe into its basket, the last laid out first so that the clothe under the finger is the one
// meant; the last one pictures both loads from the baskets, so that one is drawn.
bool sorted(StatePlayer& play) {
    if (!clothesOnTheFloor(play)) {
        return false;
    }
    // The white clothes go first, which makes the coloured one with i == 0 the very last to be
    // dropped.
    for (int first : {WashClothes::kFirstWhiteClotheTag, WashClothes::kFirstColouredClotheTag}) {
        const engine::Rect basket = first == WashClothes::kFirstWhiteClotheTag ? wash()->getWhiteBasketRect()
                                                                               : wash()->getColorBasketRect();
        for (int i = WashClothes::kClothesPerBasket - 1; i >= 0; --i) {
            const auto move = [&] {
                play.driver().drag(item(first + i)->getPosition(), middle(basket), 0.3);
                play.wait(0.3);
            };
            // Only this move ends the sorting, so it alone pays for drawn frames; without them the
            // loads' pictures would miss what the screen shows.
            if (first == WashClothes::kFirstColouredClotheTag && i == 0) {
                play.drawWhile(move);
            } else {
                move();
            }
        }
    }
    return item(WashClothes::kColouredLoadTag) != nullptr;
}

bool touchable(StatePlayer& play, int tag) {
    // Checks for the item as well as its state, since a load may not exist yet when the wait
    // begins.
    return play.waitFor([tag] { return item(tag) && item(tag)->getTouchable(); }, 30);
}

// The load dropped in the drum (held above the middle: the other load covers its lower part), the drawer
// opened.
bool loadedAndDrawerOpen(StatePlayer& play, int loadTag) {
    if (!touchable(play, loadTag)) {
        return false;
    }
    const Point grab = item(loadTag)->getPosition() + Point(0, 100);
    // Grab and drop are both 100 above their targets, so the load itself moves onto the drum's
    // middle. A load at (200, 150) is grabbed at (200, 250); with the drum's middle at (500, 300)
    // it is dropped at (500, 400), a shift of (300, 150) that brings it to (500, 300).
    play.driver().drag(grab, middle(wash()->getDrumRect()) + Point(0, 100), 0.3);
    if (!play.waitFor([] { return wash()->getDrawerItem()->isEnabled(); }, 10)) {
        return false;
    }
    play.driver().tap(worldOf(wash()->getDrawerItem()));
    play.wait(1);
    return true;
}

// Any tag other than the coloured load's gets the white detergent.
int detergentOf(int loadTag) {
    return loadTag == WashClothes::kColouredLoadTag ? WashClothes::kColouredDetergentTag
                                                    : WashClothes::kWhiteDetergentTag;
}

// Ends with the finger still down over the drawer, so the powder keeps falling for the frames that
// follow; washing() relies on this and does the release.
bool pouring(StatePlayer& play, int loadTag) {
    if (!loadedAndDrawerOpen(play, loadTag)) {
        return false;
    }
    play.driver().touchDown(item(detergentOf(loadTag))->getPosition());
    play.driver().touchMove(middle(wash()->getDrawerRect()));
    play.driver().runFrames(10);
    return wash()->getChildByTag(WashClothes::kPowderTag) != nullptr;
}

bool washing(StatePlayer& play, int loadTag) {
    if (!pouring(play, loadTag)) {
        return false;
    }
    // These frames come on top of the ten already run in pouring(), and the finger must stay down
    // through them before it lifts.
    play.driver().runFrames(WashClothes::kPouringFrames);
    play.driver().touchUp(middle(wash()->getDrawerRect()));
    // The power button is tapped only once the scene has enabled it.
    if (!play.waitFor([] { return wash()->getPowerItem()->isEnabled(); }, 10)) {
        return false;
    }
    play.driver().tap(worldOf(wash()->getPowerItem()));
    return play.waitFor([] { return wash()->getWashState() == WashClothes::kWashFoamy; }, 20);
}

// The clean load out of the drum, back into its basket.
bool washedAndReturned(StatePlayer& play, int loadTag, int cleanTag, const engine::Rect& basket) {
    // The clean load has its own tag, and becoming touchable marks the end of the wash.
    if (!washing(play, loadTag) || !touchable(play, cleanTag)) {
        return false;
    }
    play.drag(item(cleanTag), middle(basket));
    play.wait(1);
    return true;
}

// The && order matters: the basket's rectangle is asked for only after sorted() has succeeded,
// when wash() is known to be there. It ends with the white load foaming in the drum and the
// coloured one already returned.
bool secondWash(StatePlayer& play) {
    return sorted(play) &&
           washedAndReturned(play, WashClothes::kColouredLoadTag, WashClothes::kCleanColouredLoadTag,
                             wash()->getColorBasketRect()) &&
           washing(play, WashClothes::kWhiteLoadTag);
}

// Each moment plays its whole way from the launch, so none depends on another having run. The
// overlay stands last and passes through both washes.
const SceneStates::Registration washClothes(
    "WashClothes",
    {
        {"pet and hint",
         [](StatePlayer& play) { return opened(play) && play.waitForNode("TipLayer", 3) != nullptr; }},
        {"clothes on the floor", clothesOnTheFloor},
        {"machine and both loads",
         [](StatePlayer& play) { return sorted(play) && touchable(play, WashClothes::kColouredLoadTag); }},
        {"pouring",
         [](StatePlayer& play) { return sorted(play) && pouring(play, WashClothes::kColouredLoadTag); }},
        {"drum running",
         [](StatePlayer& play) { return sorted(play) && washing(play, WashClothes::kColouredLoadTag); }},
        {"drum running, clean load by it", secondWash},
        {"result overlay",
         [](StatePlayer& play) {
             if (!secondWash(play) || !touchable(play, WashClothes::kCleanWhiteLoadTag)) {
                 return false;
             }
             // Returning this second clean load is the last move before the overlay is awaited.
             play.drag(item(WashClothes::kCleanWhiteLoadTag), middle(wash()->getWhiteBasketRect()));
             if (!play.waitForNode("WellDoneLayer", 10)) {
                 return false;
             }
             // The overlay has dropped in and its glow turns.
             play.wait(1);
             return true;
         }},
    });

} // namespace
