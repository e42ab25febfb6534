/*
 * Moves a node along a cubic curve. Both actions share one update(), which adds offset_ to the
 * curve point, and differ in what their start stores: BezierBy shifts a relative curve by the
 * node's position, while BezierTo makes that position the first point and shifts nothing.
 */
#include "actions/BezierActions.h"

#include "scene/Node.h"

namespace engine {

namespace {

// Bernstein form: t = 0 gives a and t = 1 gives d exactly.
Point cubicBezier(Point a, Point b, Point c, Point d, float t) {
    const float u = 1 - t;
    return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

} // namespace

RefPtr<BezierBy> BezierBy::create(float seconds, const BezierConfig& config) {
    return makeInitialised<BezierBy>(seconds, config);
}

bool BezierBy::init(float seconds, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(seconds);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    pathStart_ = {};
    offset_ = target->getPosition();
}

void BezierBy::update(float t) {
    target_->setPosition(offset_ + cubicBezier(pathStart_, config_.controlPoint1, config_.controlPoint2,
                                               config_.endPosition, t));
}

RefPtr<Action> BezierBy::clone() const {
    return create(duration_, config_);
}

RefPtr<FiniteTimeAction> BezierBy::reverse() const {
    const Point end = config_.endPosition;
    // Seen from the old end, the control points swap and become relative to it: controls (2, 5)
    // and (8, 5) with end (10, 0) give (-2, 5), (-8, 5) and (-10, 0).
    return create(duration_, {config_.controlPoint2 - end, config_.controlPoint1 - end, -end});
}

RefPtr<BezierTo> BezierTo::create(float seconds, const BezierConfig& config) {
    return makeInitialised<BezierTo>(seconds, config);
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    pathStart_ = target->getPosition();
    offset_ = {};
}

RefPtr<Action> BezierTo::clone() const {
    return create(duration_, config_);
}

} // namespace engine
