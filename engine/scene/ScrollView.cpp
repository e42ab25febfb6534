/*
 * Moves a container child beneath a clipped view, following one tracked touch at a time. A drag
 * sets the container's position directly; its release either schedules coast(), which carries on
 * with velocity_ until it is slow, or calls relocateContainer() to spring back. Dragging, coasting
 * and animation all write that same position, so setting a new offset first stops the animation
 * and the coasting. The limits they work with come from the view's and the container's sizes and
 * are recomputed when the view changes either.
 */
#include "scene/ScrollView.h"

#include "Director.h"
#include "actions/ActionInterval.h"
#include "actions/Interpolate.h"
#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kOffsetAnimationTag = 0x5C011;
constexpr const char* kCoastKey = "ScrollView::coast";
// Share of the coasting speed kept from one frame to the next, inside and outside the content's ends.
constexpr float kCoastKeep = 0.95f;
constexpr float kCoastKeepOutside = 0.5f;
// Both axes must be slower than this, in points per frame, before coasting ends. Inside the
// content a speed of 10 gets there after 59 frames.
constexpr float kCoastStopSpeed = 0.5f;
// A release more frames than this after the last move does not throw the content.
constexpr unsigned kThrowFrames = 2;

// Slides the container of the scroll view it runs on from where it is to the target offset.
class OffsetAnimation : public ActionInterval {
public:
    static RefPtr<OffsetAnimation> create(float seconds, Point to) {
        return makeInitialised<OffsetAnimation>(seconds, to);
    }
    bool init(float seconds, Point to) {
        to_ = to;
        return initWithDuration(seconds);
    }

    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        Node* container = static_cast<ScrollView*>(target)->getContainer();
        // The start is read when the action begins, not when it is created, so the slide continues
        // from wherever the container is by then.
        from_ = container ? container->getPosition() : to_;
    }
    void update(float t) override {
        // Looked up at each step, because setContainer() may swap the container while the slide
        // runs.
        if (Node* container = static_cast<ScrollView*>(target_)->getContainer()) {
            container->setPosition(interpolate(from_, to_, t));
        }
    }
    [[nodiscard]] RefPtr<Action> clone() const override { return create(duration_, to_); }

private:
    Point from_;
    Point to_;
};

// Raises the upper bound to the lower one when they cross, since std::clamp is undefined for
// crossed bounds. Limits of 5 and 3 therefore give 5.
float clampAxis(float wanted, float lower, float upper) {
    return std::clamp(wanted, lower, std::max(lower, upper));
}

} // namespace

RefPtr<ScrollView> ScrollView::create(Size viewSize, Node* container) {
    RefPtr<ScrollView> view(new ScrollView());
    if (!view->initWithViewSize(viewSize, container)) {
        return nullptr;
    }
    return view;
}

bool ScrollView::init() {
    return initWithViewSize(Director::getInstance()->getWinSize());
}

bool ScrollView::initWithViewSize(Size viewSize, Node* container) {
    if (!Layer::init()) {
        return false;
    }
    // Calls the Node version on purpose: this class's own setContentSize() sizes the container
    // instead of the view.
    Node::setContentSize(viewSize);
    // Holds a container made here until setContainer() has added it as a child; container_ is a
    // plain pointer and keeps nothing alive.
    RefPtr<Node> made;
    if (!container) {
        made = Node::create();
        container = made.get();
    }
    setContainer(container);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(Size size) {
    Node::setContentSize(size);
    updateInset();
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) {
        // Null keeps the present container, and passing the present one again neither removes it
        // nor resets its offset.
        return;
    }
    if (container_) {
        removeChild(container_, true);
    }
    container_ = container;
    // The offset arithmetic takes the container's position to be its bottom-left corner, which
    // these anchor settings ensure.
    container->ignoreAnchorPointForPosition(false);
    container->setAnchorPoint({0, 0});
    container->setPosition(0, 0);
    addChild(container);
    updateInset();
}

void ScrollView::setContentSize(Size size) {
    if (!container_) {
        return;
    }
    container_->setContentSize(size);
    updateInset();
}

Point ScrollView::getContentOffset() const {
    return container_ ? container_->getPosition() : Point();
}

// A view 300 wide over content 1000 wide gives -700, or -200 with the container scaled to 0.5.
// Content smaller than the view gives 0, so that axis has no range to scroll.
Point ScrollView::minContainerOffset() const {
    if (!container_) {
        return {};
    }
    const Size view = getViewSize();
    const Size content = container_->getContentSize();
    return {std::min(0.0f, view.width - content.width * container_->getScaleX()),
            std::min(0.0f, view.height - content.height * container_->getScaleY())};
}

Point ScrollView::maxContainerOffset() const {
    return {};
}

void ScrollView::setBounceLimits(Point lower, Point upper) {
    lowerLimit_ = lower;
    upperLimit_ = upper;
}

void ScrollView::updateInset() {
    const Size view = getViewSize();
    // For a view 300 wide and a minimum offset of -700, the room is 60 and the limits become -760
    // and 60.
    const Point room(view.width * kInsetRatio, view.height * kInsetRatio);
    // This replaces limits set by hand, so custom ones must be set again after a size change or
    // come from an override of updateInset().
    setBounceLimits(minContainerOffset() - room, maxContainerOffset() + room);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kSpringBackSeconds);
        return;
    }
    // A slide or coast left running would move the container away from the new offset on its next
    // step.
    stopActionByTag(kOffsetAnimationTag);
    stopCoasting();
    if (container_) {
        container_->setPosition(offset);
    }
}

void ScrollView::setContentOffsetInDuration(Point offset, float seconds) {
    stopActionByTag(kOffsetAnimationTag);
    stopCoasting();
    RefPtr<OffsetAnimation> animation = OffsetAnimation::create(seconds, offset);
    // The tag is how isAnimatingOffset() and the next offset change find this action.
    animation->setTag(kOffsetAnimationTag);
    runAction(animation.get());
}

bool ScrollView::isAnimatingOffset() const {
    return getActionByTag(kOffsetAnimationTag) != nullptr;
}

bool ScrollView::isShownOnScreen() const {
    // A hidden ancestor hides the view while its own flag still says visible, so the whole chain
    // is checked.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return isRunning();
}

Point ScrollView::alongDirection(Point delta) const {
    switch (direction_) {
    case Direction::Horizontal:
        return {delta.x, 0};
    case Direction::Vertical:
        return {0, delta.y};
    case Direction::Both:
        break;
    }
    return delta;
}

// In a vertical view whose maximum is 0, an offset of (-30, 50) becomes (-30, 0).
Point ScrollView::clampToContent(Point offset) const {
    const Point lower = minContainerOffset(), upper = maxContainerOffset();
    const Point clamped(clampAxis(offset.x, lower.x, upper.x), clampAxis(offset.y, lower.y, upper.y));
    // Only the scrolling axes are put back; the other keeps whatever the owner set.
    return offset + alongDirection(clamped - offset);
}

void ScrollView::resetTouchTracking() {
    tracked_ = nullptr;
    touchMoved_ = false;
    velocity_ = {};
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // While one touch is tracked a second is refused, so two fingers cannot pull the container in
    // turn.
    if (tracked_ || !container_ || !isShownOnScreen()) {
        return false;
    }
    const Size view = getViewSize();
    if (!Rect(0, 0, view.width, view.height).containsPoint(convertToNodeSpace(touch->getLocation()))) {
        return false;
    }
    // A finger put down catches coasting content. An offset animation, in contrast, runs on.
    stopCoasting();
    resetTouchTracking();
    tracked_ = touch;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!tracked_ || touch != tracked_) {
        return;
    }
    // Both points are converted before subtracting, so the step is in the view's own units even
    // when the view is scaled.
    const Point delta = alongDirection(convertToNodeSpace(touch->getLocation()) -
                                       convertToNodeSpace(touch->getPreviousLocation()));
    if (delta == Point()) {
        return;
    }
    // Set before the animation check, so the touch counts as moved even if the container stays
    // put.
    touchMoved_ = true;
    // An offset animation in progress (an opening slide, a spring) keeps the container.
    if (isAnimatingOffset()) {
        return;
    }
    const Point from = getContentOffset();
    const Point lower = bounceable_ ? lowerLimit_ : minContainerOffset();
    const Point upper = bounceable_ ? upperLimit_ : maxContainerOffset();
    // With a lower limit of -760 and the container at -800, a step of -10 leaves it at -800 and a
    // step of +10 brings it to -790.
    const Point wanted = from + delta;
    // A container already outside the limits may move back in but not further out.
    const Point to(clampAxis(wanted.x, std::min(lower.x, from.x), std::max(upper.x, from.x)),
                   clampAxis(wanted.y, std::min(lower.y, from.y), std::max(upper.y, from.y)));
    container_->setPosition(to);
    // Records the step actually made, so an axis held at its limit has no speed to throw with.
    velocity_ = to - from;
    lastMoveFrame_ = Director::getInstance()->getTotalFrames();
}

void ScrollView::onTouchEnded(Touch* touch) {
    finishTouch(touch);
}

void ScrollView::onTouchCancelled(Touch* touch) {
    finishTouch(touch);
}

void ScrollView::finishTouch(Touch* touch) {
    if (!tracked_ || touch != tracked_) {
        return;
    }
    // touchMoved_ is left alone, so isTouchMoved() still answers for the finished touch until the
    // next one begins or the view exits.
    tracked_ = nullptr;
    if (isAnimatingOffset() || !container_) {
        return;
    }
    // A finger that rests before lifting does not throw: a last move in frame 100 and a release in
    // frame 103 are 3 frames apart, over the limit of 2.
    const bool thrown = touchMoved_ && velocity_ != Point() &&
                        Director::getInstance()->getTotalFrames() - lastMoveFrame_ <= kThrowFrames;
    if (thrown) {
        schedule(kCoastKey, [this](float) { coast(); });
    } else {
        relocateContainer();
    }
}

void ScrollView::coast() {
    if (!container_) {
        stopCoasting();
        return;
    }
    Point offset = getContentOffset() + velocity_;
    // The step has already been added to the offset; only the next step is slowed. An offset that
    // clamping would change lies past an end and brakes harder.
    velocity_ = velocity_ * (clampToContent(offset) == offset ? kCoastKeep : kCoastKeepOutside);
    const Point lower = bounceable_ ? lowerLimit_ : minContainerOffset();
    const Point upper = bounceable_ ? upperLimit_ : maxContainerOffset();
    const Point limited(clampAxis(offset.x, lower.x, upper.x), clampAxis(offset.y, lower.y, upper.y));
    // Hitting a limit stops this axis at once while the other may coast on.
    if (limited.x != offset.x) {
        velocity_.x = 0;
    }
    if (limited.y != offset.y) {
        velocity_.y = 0;
    }
    container_->setPosition(limited);
    // Coasting can come to rest between an end and its bounce limit, hence the spring-back
    // afterwards.
    if (std::fabs(velocity_.x) < kCoastStopSpeed && std::fabs(velocity_.y) < kCoastStopSpeed) {
        stopCoasting();
        relocateContainer();
    }
}

void ScrollView::stopCoasting() {
    velocity_ = {};
    unschedule(kCoastKey);
}

void ScrollView::relocateContainer() {
    const Point offset = getContentOffset();
    const Point inside = clampToContent(offset);
    if (inside != offset) {
        setContentOffsetInDuration(inside, kSpringBackSeconds);
    }
}

void ScrollView::onExit() {
    // The end of a touch may not reach a view that has left the stage, and a leftover tracked_
    // would make onTouchBegan() refuse later touches.
    resetTouchTracking();
    Layer::onExit();
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) {
        return;
    }
    const Size view = getViewSize();
    const AffineTransform toWorld = parentToWorld * nodeToParentTransform();
    // Pushed around the whole visit so that the container's subtree is clipped too. The early
    // return above comes before the push, which keeps push and pop paired.
    renderer.pushClip(toWorld.applyToRect({0, 0, view.width, view.height}));
    Layer::visit(renderer, parentToWorld);
    renderer.popClip();
}

} // namespace engine
