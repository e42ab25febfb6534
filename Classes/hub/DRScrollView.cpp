/*
 * Adds tap recognition and delegate notices to the engine scroll view, which still does the
 * scrolling itself. A touch's start point is recorded when it begins, and later moves and the end
 * are measured against it along the scroll axis. A short overall distance sends the touch on to a
 * child of the container. The delegate is optional and hears only of touches the base view has
 * claimed.
 */
#include "hub/DRScrollView.h"

#include "base/Log.h"
#include "hub/DRScrollViewDelegate.h"
#include "hub/TouchNode.h"

#include <cmath>
#include <vector>

using engine::Point;
using engine::Size;

engine::RefPtr<DRScrollView> DRScrollView::create(Size viewSize) {
    engine::RefPtr<DRScrollView> view(new DRScrollView());
    view->initWithSize(viewSize);
    return view;
}

bool DRScrollView::initWithSize(Size viewSize) {
    if (!initWithViewSize(viewSize)) {
        return false;
    }
    // Whatever the view claims, nothing beneath it sees.
    setSwallowsTouches(true);
    return true;
}

// Widens the range the base view computes from its content. A view 400 high lets the container go
// 40 beyond either vertical end; the sideways room is a share of the width instead.
void DRScrollView::updateInset() {
    const Size view = getViewSize();
    const float sideRoom = kInsetRatio * view.width;
    setBounceLimits(minContainerOffset() - Point(sideRoom, kVerticalRatioTop * view.height),
                    maxContainerOffset() + Point(sideRoom, kVerticalRatioBottom * view.height));
}

bool DRScrollView::onTouchBegan(engine::Touch* touch) {
    scrolled_ = false;
    // Each touch starts clean, even if an earlier one never ended here.
    resetTouchTracking();
    const bool claimed = engine::ScrollView::onTouchBegan(touch);
    touchStart_ = touch->getLocation();
    if (!claimed) {
        return false;
    }
    if (delegate_) {
        delegate_->scrollViewTouchBegin(touchStart_);
    }
    return true;
}

void DRScrollView::onTouchMoved(engine::Touch* touch) {
    engine::ScrollView::onTouchMoved(touch);
    const Point at = touch->getLocation();
    switch (getDirection()) {
    case Direction::Horizontal:
        // Once set, the flag stays set for the rest of the touch: moving from x 100 to 106 marks a
        // scroll, and returning to 100 does not undo it.
        scrolled_ = scrolled_ || std::fabs(at.x - touchStart_.x) >= kHorizontalMoveThreshold;
        break;
    case Direction::Vertical:
        scrolled_ = scrolled_ || std::fabs(at.y - touchStart_.y) >= kVerticalMoveThreshold;
        break;
    case Direction::Both:
        break;
    }
    // Repeated on each further move of a scrolling touch, so the delegate must cope with more than
    // one call.
    if (scrolled_ && delegate_) {
        delegate_->scrollViewWillScroll();
    }
}

void DRScrollView::onTouchEnded(engine::Touch* touch) {
    engine::ScrollView::onTouchEnded(touch);
    const Point end = touch->getLocation();
    switch (getDirection()) {
    case Direction::Horizontal:
        // Only the end point counts, not scrolled_: a touch that ends 7 away has been reported as
        // a scroll and is still forwarded as a tap.
        if (std::fabs(touchStart_.x - end.x) < kTapDistance) {
            forwardTap(touch);
        }
        break;
    case Direction::Vertical:
        if (std::fabs(touchStart_.y - end.y) < kTapDistance) {
            forwardTap(touch);
        }
        break;
    case Direction::Both:
        engine::log("assertion: DRScrollView supports only the horizontal and the vertical direction");
        break;
    }
    if (delegate_) {
        delegate_->scrollViewTouchEnd(end);
    }
}

void DRScrollView::forwardTap(engine::Touch* touch) {
    engine::Node* container = getContainer();
    if (!container) {
        return;
    }
    const Point at = container->convertToNodeSpace(touch->getLocation());
    // A copy: a child's touch handling may change the container's children.
    const std::vector<engine::RefPtr<engine::Node>> children = container->getChildren();
    // The box is centred on the node's position and uses its unscaled content size. A node that
    // refuses the touch lets the next one under the finger try.
    for (const auto& child : children) {
        auto* node = dynamic_cast<TouchNode*>(child.get());
        if (!node) {
            continue;
        }
        const Size size = node->getContentSize();
        const Point centre = node->getPosition();
        const engine::Rect box(centre.x - size.width * 0.5f, centre.y - size.height * 0.5f, size.width,
                               size.height);
        if (box.containsPoint(at) && node->onTouchBegan(touch)) {
            node->onTouchEnded(touch);
            return;
        }
    }
}
