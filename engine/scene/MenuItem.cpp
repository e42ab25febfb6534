#include "scene/MenuItem.h"

namespace engine {

RefPtr<MenuItem> MenuItem::create(Callback callback) {
    RefPtr<MenuItem> item = makeInitialised<MenuItem>();
    if (item) {
        item->setCallback(std::move(callback));
    }
    return item;
}

bool MenuItem::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) {
        return;
    }
    // The target may drop the item (a scene change) or replace the callback while it runs.
    RefPtr<MenuItem> self(this);
    const Callback callback = callback_;
    callback(this);
}

bool MenuItem::containsWorldPoint(Point world) const {
    const Size size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(world));
}

} // namespace engine
