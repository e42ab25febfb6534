/*
 * Puts a short block on a button after its target has run. The block is two timers on the item,
 * one for the menu and one for the item itself, so cancelMenuEnable can drop the first and the
 * item still recovers.
 */
#include "utils/MyItemSprite.h"

#include "scene/Menu.h"
#include "scene/Sprite.h"

namespace {

engine::Menu* menuOf(engine::Node* item) {
    return dynamic_cast<engine::Menu*>(item->getParent());
}

} // namespace

engine::RefPtr<MyItemSprite> MyItemSprite::menuItems(const char* file, bool changeEnabler) {
    // Two sprites of one picture, because the tint must colour the pressed one alone.
    engine::RefPtr<engine::Sprite> normal = engine::Sprite::create(file);
    engine::RefPtr<engine::Sprite> pressed = engine::Sprite::create(file);
    if (!normal || !pressed) {
        return nullptr;
    }
    pressed->setColor(kPressedTint);
    engine::RefPtr<MyItemSprite> item(new MyItemSprite());
    if (!item->initWithImages(normal, pressed, nullptr, {})) {
        return nullptr;
    }
    item->setChangeEnabler(changeEnabler);
    return item;
}

void MyItemSprite::activate() {
    if (!isEnabled()) {
        return;
    }
    // The target may take the item out of its menu, or out of the scene.
    engine::RefPtr<MyItemSprite> self(this);
    engine::MenuItemSprite::activate();
    if (!changeEnabler_) {
        return;
    }
    // Looked up only after the target has run, and again when the timer fires, since the item may
    // have lost its menu by then.
    if (engine::Menu* menu = menuOf(this)) {
        menu->setEnabled(false);
        scheduleOnce(
            "setMenuEnable", [this](float) { setMenuEnable(); }, kTapBlockSeconds);
    }
    setEnabled(false);
    scheduleOnce(
        "setEnbleTrue", [this](float) { setEnbleTrue(); }, kTapBlockSeconds);
}

void MyItemSprite::setMenuEnable() {
    if (engine::Menu* menu = menuOf(this)) {
        menu->setEnabled(true);
    }
}

void MyItemSprite::setEnbleTrue() {
    setEnabled(true);
}
