/*
 * Matches touches to a pictured item and passes the claimed ones on to its listeners. onTouchBegan
 * claims a touch by testing it against the item's outline in the scene; from then on heldTouch_
 * decides which moves, ends and cancels count. Ending or cancelling clears it, so a later event
 * for that touch is dropped.
 */
#include "items/ItemBase.h"

#include "items/ItemTouchDelegate.h"

#include <algorithm>

using engine::Point;
using engine::Touch;

Polygon ItemBase::getPolygon() {
    const engine::Size size = getContentSize();
    const engine::AffineTransform toScene = nodeToWorldTransform();
    Polygon polygon;
    // The corners run round the box in order; swapping two would make the outline cross itself and
    // spoil the hit test.
    for (Point corner :
         {Point(0, 0), Point(size.width, 0), Point(size.width, size.height), Point(0, size.height)}) {
        polygon.addVec(toScene.apply(corner));
    }
    return polygon;
}

bool ItemBase::onTouchBegan(Touch* touch) {
    if (!touchable_ || !ptInPolygon(touch->getLocation(), getPolygon())) {
        return false;
    }
    notifyTouchDelegates([this, touch](ItemTouchDelegate& d) { d.itemTouchDidBegan(this, touch); });
    // A finger that held it before would otherwise move it too, twice as fast, and release it twice.
    heldTouch_ = touch;
    return true;
}

void ItemBase::onTouchMoved(Touch* touch) {
    if (!isHeldBy(touch)) {
        return;
    }
    notifyTouchDelegates([this, touch](ItemTouchDelegate& d) { d.itemTouchDidMoved(this, touch); });
}

void ItemBase::onTouchEnded(Touch* touch) {
    if (!isHeldBy(touch)) {
        return;
    }
    // Cleared before the listeners are told, and even when untouchable, so a finished touch does
    // not keep holding the item.
    heldTouch_ = nullptr;
    if (touchable_) {
        notifyTouchDelegates([this, touch](ItemTouchDelegate& d) { d.itemTouchDidEnded(this, touch); });
    }
}

void ItemBase::onTouchCancelled(Touch* touch) {
    if (!isHeldBy(touch)) {
        return;
    }
    heldTouch_ = nullptr;
    notifyTouchDelegates([this, touch](ItemTouchDelegate& d) { d.itemTouchDidCancel(this, touch); });
}

void ItemBase::addItemTouchDelegate(ItemTouchDelegate* delegate) {
    if (delegate &&
        std::find(touchDelegates_.begin(), touchDelegates_.end(), delegate) == touchDelegates_.end()) {
        touchDelegates_.push_back(delegate);
    }
}

// (0, 0) doubles as "nothing stored": after (0, 0), a call with (40, 10) is still taken, and (90,
// 10) after that is ignored.
void ItemBase::setStartPos(Point position) {
    if (startPos_.x == 0 && startPos_.y == 0) {
        startPos_ = position;
    }
}
