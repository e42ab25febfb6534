/*
 * Sorts touches on a scrolling menu into drags and taps by passing them to the scroll view first
 * and replaying a tap to the menu afterwards. onTouchBegan() notes the start and shuts off the
 * menu's own touch handling; onTouchEnded() measures the distance and, for a tap, calls the menu's
 * onTouchBegan() directly; the scheduled touchEnd() then completes that press. menu_ is a plain
 * pointer, so it must point to the menu that sits in the container.
 */
#include "utils/ScrollMenu.h"

#include "Director.h"
#include "base/Log.h"
#include "input/TouchDispatcher.h"
#include "scene/Layer.h"
#include "scene/Menu.h"

#include <cmath>

engine::RefPtr<ScrollMenu> ScrollMenu::create() {
    return engine::makeInitialised<ScrollMenu>();
}

bool ScrollMenu::init() {
    if (!engine::ScrollView::init()) {
        return false;
    }
    engine::RefPtr<engine::Layer> container = engine::Layer::create();
    container->setAnchorPoint({0, 0});
    setContainer(container);
    engine::RefPtr<engine::Menu> menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu_ = menu.get();
    menu_->setTouchEnabled(true);
    getContainer()->addChild(menu);
    setTouchPriority(engine::Menu::kDefaultTouchPriority);
    return true;
}

void ScrollMenu::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
}

void ScrollMenu::setMenu(engine::Menu* newMenu) {
    if (!menu_ || !newMenu) {
        return;
    }
    // Hold the new menu while it moves from wherever it was into the container.
    engine::RefPtr<engine::Menu> held(newMenu);
    newMenu->setTouchEnabled(false);
    newMenu->setTouchPriority(engine::Menu::kDefaultTouchPriority);
    // The old menu may die here, as menu_ does not own it, so nothing touches it after this line.
    menu_->removeFromParent();
    newMenu->removeFromParent();
    menu_ = newMenu;
    menu_->setTouchEnabled(true);
    menu_->setPosition(0, 0);
    getContainer()->addChild(menu_);
}

bool ScrollMenu::onTouchBegan(engine::Touch* touch) {
    menu_->setTouchEnabled(false);
    touchBeganAt_ = touch->getLocation();
    return engine::ScrollView::onTouchBegan(touch);
}

void ScrollMenu::onTouchMoved(engine::Touch* touch) {
    if (scrollEnable_) {
        engine::ScrollView::onTouchMoved(touch);
    }
}

void ScrollMenu::onTouchEnded(engine::Touch* touch) {
    menu_->setTouchEnabled(false);
    engine::ScrollView::onTouchEnded(touch);
    touchEndedAt_ = touch->getLocation();
    float distance = 0;
    // Counts movement along the scroll axis alone: in a horizontal view, going from (100, 50) to
    // (108, 90) gives 8, still a tap, while ending at x = 110 gives 10 and is not.
    switch (getDirection()) {
    case Direction::Horizontal:
        distance = std::fabs(touchBeganAt_.x - touchEndedAt_.x);
        break;
    case Direction::Vertical:
        distance = std::fabs(touchBeganAt_.y - touchEndedAt_.y);
        break;
    case Direction::Both:
        engine::log("assertion: ScrollMenu supports only the horizontal and the vertical direction");
        return;
    }
    if (distance < kTapDistance && menu_->onTouchBegan(touch)) {
        scheduleOnce(&ScrollMenu::touchEnd, kPressedSeconds);
    }
}

void ScrollMenu::onTouchCancelled(engine::Touch* touch) {
    engine::ScrollView::onTouchCancelled(touch);
}

void ScrollMenu::touchEnd(float /*dt*/) {
    menu_->onTouchEnded(nullptr);
}
