/*
 * Slides a hint over a dimmed layer in steps of one visible screen height. initWithTipNode() parks
 * the hint above the screen, then addToNode() or showInNode() attaches the overlay and starts the
 * slide; only addToNode() also schedules removeFromNode(). Touches are claimed from onEnter() to
 * onExit().
 */
#include "frame/TipLayer.h"

#include "Director.h"
#include "NotificationCenter.h"
#include "actions/Actions.h"
#include "input/TouchDispatcher.h"
#include "utils/QVVisibleRect.h"

using namespaceQV::QVVisibleRect;

namespace {
constexpr uint8_t kDimOpacity = 150;
constexpr int kOverlayZ = 190;
constexpr int kTouchPriority = -129;
constexpr float kSlideSeconds = 0.5f;
constexpr float kShowSeconds = 2.0f;

float visibleHeight() {
    return QVVisibleRect::getGlvisibleSize().height;
}
} // namespace

engine::RefPtr<TipLayer> TipLayer::createWithNode(engine::Node* hint) {
    return engine::makeInitialisedWith(&TipLayer::initWithTipNode, hint);
}

bool TipLayer::initWithTipNode(engine::Node* hint) {
    if (!hint || !initWithColor({0, 0, 0, kDimOpacity})) {
        return false;
    }
    hint->ignoreAnchorPointForPosition(false);
    hint->setPosition(QVVisibleRect::getCenterOfScene() + engine::Point(0, visibleHeight()));
    // The tag is the only way back to the hint: both show methods look it up by this number.
    addChild(hint, 0, kHintTag);
    return true;
}

bool TipLayer::attachTo(engine::Node* parent) {
    if (!parent) {
        return false;
    }
    parent->addChild(this, kOverlayZ);
    return true;
}

void TipLayer::addToNode(engine::Node* parent) {
    if (!attachTo(parent)) {
        return;
    }
    // With a visible height of 960 the hint waits 960 above the centre, the first move brings it
    // to the centre and the second takes it 960 below. Removal follows after 0.5 + 2 + 0.5 = 3
    // seconds.
    const engine::Point down(0, -visibleHeight());
    getChildByTag(kHintTag)->runAction(engine::Sequence::create(
        engine::MoveBy::create(kSlideSeconds, down), engine::DelayTime::create(kShowSeconds),
        engine::MoveBy::create(kSlideSeconds, down), engine::CallFunc::create([this] { removeFromNode(); })));
}

void TipLayer::showInNode(engine::Node* parent) {
    if (attachTo(parent)) {
        getChildByTag(kHintTag)->runAction(engine::MoveBy::create(kSlideSeconds, {0, -visibleHeight()}));
    }
}

void TipLayer::removeFromNode() {
    engine::Director::getInstance()->getTouchDispatcher().removeDelegate(this);
    // Keep this overlay alive until the notification is out.
    engine::RefPtr<TipLayer> self(this);
    removeFromParent(true);
    engine::NotificationCenter::getInstance()->postNotification("AddLittleSun");
}

void TipLayer::onEnter() {
    // The last argument makes the dispatcher swallow claimed touches, and onTouchBegan() claims
    // each one.
    engine::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
    LayerColor::onEnter();
}

void TipLayer::onExit() {
    engine::Director::getInstance()->getTouchDispatcher().removeDelegate(this);
    LayerColor::onExit();
}
