/*
 * Shows a menu item through up to three child nodes, one visible at a time. Each change of image
 * or state ends in showImageForState, which works out the choice afresh from the base class flags.
 * The three pointers do not own their images; the child list does.
 */
#include "scene/MenuItemSprite.h"

namespace engine {

RefPtr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                              Callback callback) {
    RefPtr<MenuItemSprite> item(new MenuItemSprite());
    if (!item->initWithImages(normal, selected, disabled, std::move(callback))) {
        return nullptr;
    }
    return item;
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!MenuItem::init()) {
        return false;
    }
    setCallback(std::move(callback));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The slot is one of the three members, passed by reference so that it can be reassigned here. A
// new image must not have a parent yet, because addChild refuses one that does; so one node cannot
// fill two slots.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (slot == image) {
        return;
    }
    if (slot) {
        removeChild(slot, true);
    }
    slot = image;
    if (image) {
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    showImageForState();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    setContentSize(image ? image->getContentSize() : Size());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selected_, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showImageForState();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showImageForState();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showImageForState();
}

// Selected wins over disabled: an item in both states with both images shows selected_. A disabled
// item without a disabled image shows normal_.
void MenuItemSprite::showImageForState() {
    // A disabled item can still be shown selected on purpose (a bar that marks the current step).
    Node* shown = normal_;
    if (isSelected() && selected_) {
        shown = selected_;
    } else if (!isEnabled() && disabled_) {
        shown = disabled_;
    }
    for (Node* image : {normal_, selected_, disabled_}) {
        if (image) {
            image->setVisible(image == shown);
        }
    }
}

} // namespace engine
