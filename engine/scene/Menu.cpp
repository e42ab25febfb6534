/*
 * Turns one touch at a time into a press on a menu item. onTouchBegan claims the touch and selects
 * the item under it, onTouchMoved shifts the selection, and onTouchEnded activates what is still
 * selected. tracked_ and selectedItem_ carry the press between these calls, and stopTracking
 * clears both.
 */
#include "scene/Menu.h"

namespace engine {

RefPtr<Menu> Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return build<Menu>(items);
}

bool Menu::init() {
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) {
        return false;
    }
    for (MenuItem* item : items) {
        addChild(item);
    }
    setTouchPriority(kDefaultTouchPriority);
    setTouchEnabled(true);
    return true;
}

bool Menu::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return isRunning();
}

MenuItem* Menu::itemForTouch(const Touch* touch) {
    sortChildrenIfNeeded();
    const auto& children = getChildren();
    // Topmost first: the last child drawn is the one the finger sees.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() &&
            item->containsWorldPoint(touch->getLocation())) {
            return item;
        }
    }
    return nullptr;
}

// A null touch matches whatever is tracked, but gives false when nothing is.
bool Menu::tracks(const Touch* touch) const {
    return tracked_ && (!touch || touch == tracked_);
}

bool Menu::onTouchBegan(Touch* touch) {
    if (tracked_ || !enabled_ || !isShownOnScreen()) {
        return false;
    }
    MenuItem* item = itemForTouch(touch);
    if (!item) {
        return false;
    }
    tracked_ = touch;
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!touch || !tracks(touch)) {
        return;
    }
    // Null when the finger slides off the items: the selection clears but the touch stays tracked,
    // so sliding back selects again.
    MenuItem* item = itemForTouch(touch);
    if (item == selectedItem_.get()) {
        return;
    }
    if (selectedItem_) {
        selectedItem_->unselected();
    }
    selectedItem_ = item;
    if (item) {
        item->selected();
    }
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracks(touch)) {
        return;
    }
    // Taken before stopTracking clears the member. Tracking ends before the callback runs, so the
    // callback finds the menu free for a new touch.
    RefPtr<MenuItem> item = selectedItem_;
    stopTracking();
    // The item may have left the menu while the finger was down.
    if (item && item->getParent() == this) {
        // The callback may remove this menu from the scene, which could drop the last other
        // reference.
        RefPtr<Menu> self(this);
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch* touch) {
    if (tracks(touch)) {
        stopTracking();
    }
}

void Menu::stopTracking() {
    if (selectedItem_) {
        selectedItem_->unselected();
    }
    selectedItem_ = nullptr;
    tracked_ = nullptr;
}

void Menu::onExit() {
    stopTracking();
    Layer::onExit();
}

} // namespace engine
