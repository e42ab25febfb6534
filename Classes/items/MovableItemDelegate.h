#pragma once

#include "items/ItemTouchDelegate.h"

#include "base/Geometry.h"

class MovableItem;

// The scene that owns a movable item: it moves the item on each drag report and decides what a release means.
class MovableItemDelegate : public ItemTouchDelegate {
public:
    // The drop report (release type 0) or the end of the flight home (release type 2).
    virtual void ItemDidBackToStartLocation(MovableItem* /*item*/) {}
    // Declared for a tap report; no item sends it.
    virtual void itemDidClicked(MovableItem* /*item*/) {}
    // Declared for an activation report; no item sends it.
    virtual void itemDidBecomActive(MovableItem* /*item*/) {}
    // The claimed touch moved by delta (scene points); the delegate moves the item.
    virtual void itemDidMoved(MovableItem* /*item*/, engine::Point /*delta*/) {}
};
