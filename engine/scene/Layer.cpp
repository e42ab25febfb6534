/*
 * Keeps a window-sized node's touch registration in step with its enabled and running state. While
 * the layer is not running, setTouchEnabled just records the wish, and onEnter acts on it later.
 * onExit withdraws the registration but leaves touchEnabled_ alone, so entering again restores it.
 * registered_ guards each removal, including the one in the destructor.
 */
#include "scene/Layer.h"

#include "Director.h"
#include "input/TouchDispatcher.h"

namespace engine {

RefPtr<Layer> Layer::create() {
    return makeInitialised<Layer>();
}

Layer::~Layer() {
    if (registered_) {
        Director::getInstance()->getTouchDispatcher().removeDelegate(this);
    }
}

bool Layer::init() {
    // Position now places the bottom-left corner, while scale and rotation still work around the
    // centre set on the next line.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, touchPriority_, swallowsTouches_);
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) {
        return;
    }
    touchEnabled_ = enabled;
    if (!isRunning()) {
        return;
    }
    auto& dispatcher = Director::getInstance()->getTouchDispatcher();
    if (enabled) {
        registerWithTouchDispatcher();
        registered_ = true;
    } else if (registered_) {
        dispatcher.removeDelegate(this);
        registered_ = false;
    }
}

void Layer::setTouchPriority(int priority) {
    touchPriority_ = priority;
    if (registered_) {
        Director::getInstance()->getTouchDispatcher().setPriority(priority, this);
    }
}

void Layer::onEnter() {
    if (touchEnabled_ && !registered_) {
        registerWithTouchDispatcher();
        registered_ = true;
    }
    Node::onEnter();
}

void Layer::onExit() {
    if (registered_) {
        Director::getInstance()->getTouchDispatcher().removeDelegate(this);
        registered_ = false;
    }
    Node::onExit();
}

} // namespace engine
