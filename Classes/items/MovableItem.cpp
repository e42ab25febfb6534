/*
 * Turns touches on an item into a drag and carries out what its release type asks for. A claimed
 * touch sets kMoving, each move goes to the movable delegate or, without one, straight to the
 * item's position, and the release runs _touchEndDoing(). A flight home goes through kBacking and
 * ends in arrive(), which sets kStill again. Registration with the dispatcher follows both the
 * touchable flag and the stage: onExit drops it and a later onEnter brings it back.
 */
#include "items/MovableItem.h"

#include "items/MovableItemDelegate.h"
#include "utils/QVVisibleRect.h"

#include "Director.h"
#include "actions/Actions.h"
#include "base/Log.h"
#include "input/TouchDispatcher.h"
#include "platform/FileUtils.h"
#include "scene/SpriteFrame.h"

using engine::Point;
using engine::RefPtr;
using engine::Touch;

namespace {

constexpr float kFlightSeconds = 0.2f;

engine::TouchDispatcher& dispatcher() {
    return engine::Director::getInstance()->getTouchDispatcher();
}

} // namespace

RefPtr<MovableItem> MovableItem::create(const char* file) {
    RefPtr<MovableItem> item(new MovableItem());
    if (!file || !item->initWithFile(file)) {
        return nullptr;
    }
    return item;
}

RefPtr<MovableItem> MovableItem::createWithTexture(engine::Texture* texture) {
    RefPtr<MovableItem> item(new MovableItem());
    if (!item->initWithTexture(texture)) {
        return nullptr;
    }
    return item;
}

bool MovableItem::initWithFile(const std::string& file) {
    return Sprite::initWithFile(file) && initCommon(file);
}

bool MovableItem::initWithTexture(engine::Texture* texture) {
    const engine::Rect whole = texture ? engine::Rect({0, 0}, texture->getContentSize()) : engine::Rect();
    return Sprite::initWithTexture(texture, whole) && initCommon("movable");
}

bool MovableItem::initCommon(std::string stillPicture) {
    stillPicture_ = std::move(stillPicture);
    state_ = kStill;
    movableRect_ = namespaceQV::QVVisibleRect::getMovableRect();
    return true;
}

MovableItem::~MovableItem() {
    // A registered item may be released without ever leaving a stage; the dispatcher must not keep it.
    leaveDispatcher();
}

// Null adds no listener but clears movableDelegate_, and the item then moves itself within
// movableRect_. A delegate that is set hears a move as itemTouchDidMoved first and as itemDidMoved
// after it.
void MovableItem::setMovableItemDelegate(MovableItemDelegate* delegate) {
    addItemTouchDelegate(delegate);
    movableDelegate_ = delegate;
}

void MovableItem::setTouchable(bool touchable) {
    ItemBase::setTouchable(touchable);
    if (touchable) {
        registerWithDispatcher();
    } else {
        leaveDispatcher();
    }
}

void MovableItem::registerWithDispatcher() {
    dispatcher().addTargetedDelegate(this, getTouchPriority(), true);
}

// Also reached by items that never registered, such as one destroyed after a failed create, so the
// dispatcher has to accept the removal of a delegate it does not know.
void MovableItem::leaveDispatcher() {
    dispatcher().removeDelegate(this);
}

bool MovableItem::onTouchBegan(Touch* touch) {
    if (!ItemBase::onTouchBegan(touch)) {
        return false;
    }
    // The listeners have been told by now, so inside itemTouchDidBegan they still read the
    // previous state.
    state_ = kMoving;
    return true;
}

void MovableItem::onTouchMoved(Touch* touch) {
    if (!isHeldBy(touch)) {
        return;
    }
    // Only a holder that cleared the flag through ItemBase gets here untouchable: the drag counts as
    // released.
    if (!getTouchable()) {
        _touchEndDoing();
        return;
    }
    ItemBase::onTouchMoved(touch);
    const Point delta = touch->getDelta();
    if (movableDelegate_) {
        movableDelegate_->itemDidMoved(this, delta);
        return;
    }
    const engine::Size size = getContentSize();
    // The centre is tested, not the anchor, and a move that would leave the rect is dropped whole:
    // with a right edge at 1000, a centre at 990 and a delta of 20, the item stays at 990.
    const Point movedCentre = convertToWorldSpace({size.width * 0.5f, size.height * 0.5f}) + delta;
    if (movableRect_.containsPoint(movedCentre)) {
        setPosition(getPosition() + delta);
    } else {
        engine::log("out of movable range");
    }
}

void MovableItem::onTouchEnded(Touch* touch) {
    // Checked before the base call, which clears the held touch and returns nothing that would
    // tell a foreign touch from the item's own.
    if (!isHeldBy(touch)) {
        return;
    }
    ItemBase::onTouchEnded(touch);
    _touchEndDoing();
}

void MovableItem::onTouchCancelled(Touch* touch) {
    if (!isHeldBy(touch)) {
        return;
    }
    ItemBase::onTouchCancelled(touch);
    _touchEndDoing();
}

void MovableItem::_touchEndDoing() {
    switch (touchEndHandleType_) {
    case kReportWhereItStays:
        if (movableDelegate_) {
            movableDelegate_->ItemDidBackToStartLocation(this);
        }
        break;
    case kBackToStart:
        backToStartLocation();
        break;
    default:
        break;
    }
}

void MovableItem::backToStartLocation() {
    engine::log("MovableItem::backToStartLocation in. state:%d", state_);
    // A second call during the flight would start another one and report the landing twice.
    if (state_ == kBacking) {
        return;
    }
    state_ = kBacking;
    engine::log("MovableItem::backToStartLocation start");
    RefPtr<engine::CallFunc> arrival = engine::CallFunc::create([this] { arrive(); });
    // A start location left of the screen means "stay here": only the arrival step, on the next frame.
    if (startLocation_.x < 0) {
        runAction(arrival);
        return;
    }
    runAction(engine::Sequence::create(engine::MoveTo::create(kFlightSeconds, startLocation_), arrival));
}

void MovableItem::arrive() {
    if (state_ != kStill) {
        state_ = kStill;
        // An item made from a texture has "movable" here, so it keeps its current picture unless a
        // file of that name exists.
        if (engine::FileUtils::getInstance()->isFileExist(stillPicture_)) {
            if (RefPtr<engine::SpriteFrame> picture = engine::SpriteFrame::create(stillPicture_)) {
                setDisplayFrame(picture);
            }
        }
    }
    // The report comes last, so the delegate finds the state at kStill and can start another
    // flight from inside the callback.
    if (movableDelegate_) {
        movableDelegate_->ItemDidBackToStartLocation(this);
    }
}

void MovableItem::onEnter() {
    ItemBase::onEnter();
    // The first entry leaves registration to setTouchable; later entries restore it.
    if (!firstEntry_ && getTouchable()) {
        registerWithDispatcher();
    }
    firstEntry_ = false;
}

void MovableItem::onExit() {
    // The touchable flag stays set, which is what lets the next onEnter register again.
    if (getTouchable()) {
        engine::log("release the touch delegate");
        leaveDispatcher();
    }
    ItemBase::onExit();
}
