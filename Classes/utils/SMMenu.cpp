/*
 * Watches for the focus-loss notification while the menu is on stage and answers it by cancelling
 * whatever touch the menu is tracking.
 */
#include "utils/SMMenu.h"

#include "NotificationCenter.h"
#include "platform/EventPump.h"

void SMMenu::onEnter() {
    engine::Menu::onEnter();
    engine::NotificationCenter::getInstance()->addObserver(
        this, engine::EventPump::kWillLoseFocusNotification, [this] { _loseFocus(this); });
}

void SMMenu::onExit() {
    engine::NotificationCenter::getInstance()->removeObserver(this,
                                                              engine::EventPump::kWillLoseFocusNotification);
    engine::Menu::onExit();
}

void SMMenu::_loseFocus(engine::Node* /*sender*/) {
    // Between touches there is nothing to cancel, so the notification is ignored.
    if (isTrackingTouch()) {
        onTouchCancelled(nullptr);
    }
}
