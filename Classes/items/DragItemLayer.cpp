/*
 * Runs a scrolling tray of items, as a row or a column, and decides for each finger whether it
 * scrolls the tray or pulls an item out. Items sit in a container inside a clip, and
 * contentOffset_ is kept as the negative of the container's position along the scroll axis, so
 * both must change together. A pull hands the touch back to the dispatcher so that an item can
 * claim it; a scroll moves the container and, on release, springs back from beyond either end.
 * After creation, setFrame must be called to size the clip and attach it to the tray.
 */
#include "items/DragItemLayer.h"

#include "items/ClipLayer.h"
#include "utils/QVVisibleRect.h"

#include "Director.h"
#include "base/Log.h"
#include "input/TouchDispatcher.h"
#include "scene/Sprite.h"

#include <algorithm>
#include <cmath>

using engine::Point;
using engine::RefPtr;
using engine::Size;
using engine::Touch;
using namespaceQV::QVVisibleRect;

namespace {

constexpr float kGap = 15;
// Lower numbers are asked first, so the tray normally sees a touch before the items do.
constexpr int kTrayPriority = -128;
// While handing a touch over, the tray is asked after the items (priority 0).
constexpr int kHandOverPriority = 100;
// A finger must be this far from its starting point before its direction is judged; shorter
// movements give unreliable angles.
constexpr float kDecisionDistance = 10;
constexpr float kOverScrollBeforeStart = 100;
constexpr float kOverScrollAfterEnd = 200;
constexpr float kSpringInterval = 0.02f;
// Together with the first run this makes 15 steps, matching the fifteenth used in
// deaccelerateScrolling; change the two together.
constexpr unsigned kSpringRepeats = 14;
constexpr int kItemZOrder = 1;

} // namespace

RefPtr<DragItemLayer> DragItemLayer::createWithArray(Direction direction, const ItemArray* items) {
    RefPtr<DragItemLayer> tray(new DragItemLayer());
    if (!tray->initWithArray(direction, items)) {
        return nullptr;
    }
    return tray;
}

bool DragItemLayer::initWithArray(Direction direction, const ItemArray* items) {
    if (!Layer::init()) {
        return false;
    }
    // A null array is only logged and gives an empty tray, not a failure. Null entries are dropped
    // here because the later loops dereference each item without a check.
    if (!items) {
        engine::log("初始化DragItemLayer对象时，传入的arr必须不能为空！");
    } else {
        std::copy_if(items->begin(), items->end(), std::back_inserter(items_),
                     [](const RefPtr<ItemBase>& item) { return item != nullptr; });
    }
    // The direction and the container must be in place before layOutItems, which lays the items
    // along the one and adds them to the other.
    direction_ = direction;
    clip_ = ClipLayer::create();
    container_ = Layer::create();
    contentSize_ = layOutItems();
    container_->setContentSize(contentSize_);
    setTouchPriority(kTrayPriority);
    setTouchEnabled(true);
    return true;
}

// Places the items one after another and returns the length used, with the cross size left at 0
// for the caller to fill in. Two items 100 wide in a row get centres at 50 and 165 and a length of
// 230, which includes a gap after the last one.
Size DragItemLayer::layOutItems() {
    float extent = 0;
    for (const RefPtr<ItemBase>& item : items_) {
        const Size size = item->getContentSize();
        const Point slot =
            isRow() ? Point(extent + size.width * 0.5f, 0) : Point(0, extent + size.height * 0.5f);
        // Advanced before the check for held items, so an item out in the scene still has its room
        // reserved.
        extent += (isRow() ? size.width : size.height) + kGap;
        // An item a finger holds out in the scene stays there; it comes back into its new slot.
        if (isHeldOutside(item)) {
            item->setStartPosForce(slot);
            continue;
        }
        item->setAnchorPoint(isRow() ? Point(0.5f, 0) : Point(0, 0.5f));
        item->setPosition(slot);
        container_->addChild(item, kItemZOrder);
    }
    return isRow() ? Size(extent, 0) : Size(0, extent);
}

// An item without a parent does not count as held; that is the state of new items and of those
// just removed from the container.
bool DragItemLayer::isHeldOutside(const ItemBase* item) const {
    return item->getParent() && item->getParent() != container_.get();
}

void DragItemLayer::setFrame(const char* file, float marginX, float marginY, Point position) {
    RefPtr<engine::Sprite> frame = engine::Sprite::create(file ? file : "");
    clip_->ignoreAnchorPointForPosition(false);
    const Point anchor = isRow() ? Point(0.5f, 0) : Point(0, 0.5f);
    frame->setAnchorPoint(anchor);
    clip_->setAnchorPoint(anchor);
    const Size frameSize = frame->getContentSize();
    // A frame of 600 by 120 with margins 20 and 10 gives a clip of 560 by 100.
    clip_->setContentSize({frameSize.width - 2 * marginX, frameSize.height - 2 * marginY});

    Point framePosition = position;
    // A position of exactly (0, 0) asks for the default place: bottom centre for a row, the left
    // edge at mid height for a column.
    if (position == Point(0, 0)) {
        const Size visible = QVVisibleRect::getGlvisibleSize();
        if (isRow()) {
            framePosition = {visible.width * 0.5f, 120};
            engine::log("(%f,%f)", framePosition.x, framePosition.y);
        } else {
            framePosition = {QVVisibleRect::getOriginalPoint().x + 10, visible.height * 0.5f};
        }
    }
    frame->setPosition(framePosition);
    // The anchor already centres the clip along the scroll axis, so only the margin across it has
    // to be added.
    clip_->setPosition(framePosition + (isRow() ? Point(0, marginY) : Point(marginX, 0)));

    const Size clipSize = clip_->getContentSize();
    if (isRow()) {
        contentSize_.height = clipSize.height;
    } else {
        contentSize_.width = clipSize.width;
        // A column first shows its top end.
        contentOffset_.y = contentSize_.height - clipSize.height;
        // With content 500 high and a clip of 300 the offset is 200; the container moves down by
        // 200 and its top edge meets the clip's.
        container_->setPositionY(-contentOffset_.y);
        engine::log("the off set is (%.2f, %.2f)", contentOffset_.x, contentOffset_.y);
    }
    container_->setContentSize(contentSize_);

    // The container first joins the visible tree here, so no item in it is drawn before this call.
    clip_->addChild(container_);
    addChild(frame, 1);
    addChild(clip_, 2);
}

// Takes a point in the container's coordinates, so the result includes the current scroll
// position.
Point DragItemLayer::convertToWorld(Point p) const {
    return container_->convertToWorldSpace(p);
}

// Puts an item back at the start position recorded for it, which layOutItems refreshes for items
// held outside.
void DragItemLayer::addItemtoContainer(ItemBase* item) {
    item->setPosition(item->getStartPos());
    container_->addChild(item);
}

// Drops one item and closes the gap it leaves. A null argument matches nothing and merely lays the
// tray out afresh. The others survive the emptying of the container because items_ holds
// references to them.
void DragItemLayer::reloadChildren(ItemBase* used) {
    std::erase_if(items_, [used](const RefPtr<ItemBase>& item) { return item.get() == used; });
    // Must come before the layout: it leaves the tray's own items without a parent, so that only
    // those out in the scene count as held.
    container_->removeAllChildren(true);
    contentOffset_ = {};
    contentSize_ = layOutItems();
    for (const RefPtr<ItemBase>& item : items_) {
        // A held item must keep the slot it was just given, since addItemtoContainer will return
        // it there.
        if (!isHeldOutside(item)) {
            item->setStartPosForce({0, 0});
        }
    }
    const Size clipSize = clip_->getContentSize();
    // Never smaller than the clip, so the far bound cannot be negative: content of 230 in a clip
    // of 560 counts as 560 and rests at its start.
    contentSize_ = {std::max(contentSize_.width, clipSize.width),
                    std::max(contentSize_.height, clipSize.height)};
    container_->setPosition({0, 0});
    container_->setContentSize(contentSize_);
}

// Brings the far end of a row into view. The argument works as a switch, not a duration: anything
// but 0 glides. With content 1000, clip 560 and offset 100 the glide covers -340, taking the
// container from -100 to -440.
void DragItemLayer::scrolltoLeft(float animated) {
    const float clipWidth = clip_->getContentSize().width;
    if (animated != 0) {
        startSpring({clipWidth - contentSize_.width + contentOffset_.x, 0});
        return;
    }
    container_->setPositionX(clipWidth - contentSize_.width);
    contentOffset_.x = contentSize_.width - clipWidth;
}

void DragItemLayer::scrolltoRight(float animated) {
    if (animated != 0) {
        startSpring({contentOffset_.x, 0});
        return;
    }
    container_->setPositionX(0);
    contentOffset_.x = 0;
}

bool DragItemLayer::onTouchBegan(Touch* touch) {
    const Point begin = convertTouchToNodeSpace(touch);
    const engine::Rect clipBox = clip_->boundingBox();
    // Only a touch that begins inside the clip is tracked.
    HeldTouch held;
    held.tracking = clipBox.containsPoint(begin);
    if (held.tracking) {
        container_->stopAllActions();
        stopSpring_ = true;
    }
    // The band has the clip's height but the full visible width. A touch beside the clip is
    // claimed, yet its moves are ignored because it is not tracked.
    const engine::Rect band(QVVisibleRect::getOriginalPoint().x, clipBox.getMinY(),
                            QVVisibleRect::getGlvisibleSize().width, clipBox.size.height);
    if (!band.containsPoint(begin)) {
        return false;
    }
    // Each finger on the tray is judged on its own: another finger's pull or scroll must not decide this one.
    touches_[touch->getId()] = held;
    return true;
}

// Angles are in degrees from the positive x axis. In a row, a move of (10, 10) is 45 and pulls,
// while (10, 5) is about 27 and scrolls. In a column only a drag towards the right pulls; one to
// the left scrolls.
bool DragItemLayer::isPullOut(float angle) const {
    if (isRow()) {
        return (angle > 30 && angle < 150) || (angle > -150 && angle < -30);
    }
    return angle >= -75 && angle <= 75;
}

void DragItemLayer::onTouchMoved(Touch* touch) {
    const auto found = touches_.find(touch->getId());
    if (found == touches_.end() || !found->second.tracking) {
        return;
    }
    HeldTouch& held = found->second;
    // Set even for movement too short to be judged, so that moveEnd still checks the bounds after
    // it.
    held.moved = true;
    const Point fromStart = touch->getLocation() - touch->getStartLocation();
    const float distance = fromStart.length();
    engine::log("dis=%.2f", distance);
    if (distance < kDecisionDistance) {
        return;
    }
    const float angle = std::atan2(fromStart.y, fromStart.x) * 57.29578f;
    engine::log("angle:%.2f", angle);
    if (!held.directionDecided && isPullOut(angle)) {
        _dispatchTouch(touch);
        // The entry behind held has been erased by the hand-over, so it must not be used after
        // this point.
        return;
    }
    // From here on this finger only scrolls, even if it later turns in a pulling direction.
    held.directionDecided = true;
    scrollBy(convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation()));
}

void DragItemLayer::scrollBy(Point delta) {
    const Size clipSize = clip_->getContentSize();
    const float along = isRow() ? delta.x : delta.y;
    const float current = isRow() ? contentOffset_.x : contentOffset_.y;
    const float farBound =
        isRow() ? contentSize_.width - clipSize.width : contentSize_.height - clipSize.height;
    // With content 1000 and clip 560 the offset may run from -100 to 640. A move that would cross
    // a limit is dropped whole, not shortened: 30 more from 620 leaves it at 620.
    const float offset = current - along;
    // Past the over-scroll limits the content stops while the finger goes on.
    if (offset < -kOverScrollBeforeStart || offset > farBound + kOverScrollAfterEnd) {
        return;
    }
    if (isRow()) {
        contentOffset_.x = offset;
        container_->setPositionX(container_->getPositionX() + along);
    } else {
        contentOffset_.y = offset;
        container_->setPositionY(container_->getPositionY() + along);
    }
    engine::log("cctouchmove---->the layer content offset is (%.2f, %.2f)", contentOffset_.x,
                contentOffset_.y);
}

// Offers a touch to the items as if it had just begun. The tray's entry goes first, because the
// new round may reach onTouchBegan again and store one under the same id; erasing afterwards would
// lose it. The normal priority returns once the round is over.
void DragItemLayer::_dispatchTouch(Touch* touch) {
    engine::TouchDispatcher& dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    setTouchPriority(kHandOverPriority);
    // The tray is out of this touch, unless it claims it again as a new one.
    touches_.erase(touch->getId());
    dispatcher.releaseTouch(this, touch);
    dispatcher.touchBegan(touch);
    setTouchPriority(kTrayPriority);
}

void DragItemLayer::onTouchEnded(Touch* touch) {
    moveEnd(touch);
}

void DragItemLayer::onTouchCancelled(Touch* touch) {
    moveEnd(touch);
}

void DragItemLayer::moveEnd(Touch* touch) {
    engine::log("cctouchend----->the layer content offset is (%.2f, %.2f)", contentOffset_.x,
                contentOffset_.y);
    const auto found = touches_.find(touch->getId());
    const bool moved = found != touches_.end() && found->second.moved;
    if (found != touches_.end()) {
        touches_.erase(found);
    }
    // A finger that never moved starts no spring and leaves the content where it is.
    if (!moved) {
        return;
    }
    sprung_ = {};
    stopSpring_ = false;
    const Size clipSize = clip_->getContentSize();
    const float offset = isRow() ? contentOffset_.x : contentOffset_.y;
    const float farBound =
        isRow() ? contentSize_.width - clipSize.width : contentSize_.height - clipSize.height;
    const auto along = [this](float distance) { return isRow() ? Size(distance, 0) : Size(0, distance); };
    // With a far bound of 440, an offset of -50 springs by -50 back to 0, and one of 500 springs
    // by 60 back to 440. If both tests hold, the second call replaces the first glide.
    if (offset < 0) {
        startSpring(along(offset));
    }
    // Checked second: content shorter than the clip springs to its far end.
    if (offset > farBound) {
        startSpring(along(offset - farBound));
        if (!isRow()) {
            engine::log("the distance size is %.2f, %.2f", springDistance_.width, springDistance_.height);
        }
    }
}

// Takes the signed distance the container is to travel. The running timer is removed first, so a
// new glide gets its full number of steps.
void DragItemLayer::startSpring(Size distance) {
    springDistance_ = distance;
    sprung_ = {};
    // A new glide is not stopped by a finger that touched the clip before it started.
    stopSpring_ = false;
    unschedule(&DragItemLayer::deaccelerateScrolling);
    schedule(&DragItemLayer::deaccelerateScrolling, kSpringInterval, kSpringRepeats, 0);
}

void DragItemLayer::deaccelerateScrolling(float /*dt*/) {
    if (stopSpring_) {
        unschedule(&DragItemLayer::deaccelerateScrolling);
    }
    // Steps are equal in size, with no slowing down: a distance of 60 moves 4 at a time and takes
    // about 0.3 seconds.
    const Point step = Point(springDistance_.width, springDistance_.height) * (1.0f / 15);
    sprung_ += step;
    container_->setPosition(container_->getPosition() + step);
    contentOffset_ -= step;
    // The tolerance absorbs rounding in the summed fifteenths. It can also end a short glide
    // early: a distance of 5 stops after 14 steps, a third of a unit short.
    if (std::fabs(springDistance_.width - sprung_.x) <= 0.5f &&
        std::fabs(springDistance_.height - sprung_.y) <= 0.5f) {
        unschedule(&DragItemLayer::deaccelerateScrolling);
    }
}
