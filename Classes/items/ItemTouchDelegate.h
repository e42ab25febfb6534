#pragma once

namespace engine {
class Touch;
}

class ItemBase;

// Hears the whole life of every touch an item claims; the scenes that own the items implement it.
class ItemTouchDelegate {
public:
    virtual ~ItemTouchDelegate() = default;

    virtual void itemTouchDidBegan(ItemBase* /*item*/, engine::Touch* /*touch*/) {}
    virtual void itemTouchDidMoved(ItemBase* /*item*/, engine::Touch* /*touch*/) {}
    virtual void itemTouchDidEnded(ItemBase* /*item*/, engine::Touch* /*touch*/) {}
    virtual void itemTouchDidCancel(ItemBase* /*item*/, engine::Touch* /*touch*/) {}
};
