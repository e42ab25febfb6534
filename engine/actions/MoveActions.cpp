/*
 * Moves a node along a straight path that gives way to outside motion. A start fixes both ends of
 * the path, and each update first shifts them by whatever else moved the node, then places it.
 * MoveTo shares that update and differs in the end it hands to beginPath.
 */
#include "actions/MoveActions.h"

#include "actions/Interpolate.h"
#include "scene/Node.h"

namespace engine {

RefPtr<MoveBy> MoveBy::create(float seconds, Point delta) {
    return makeInitialised<MoveBy>(seconds, delta);
}

bool MoveBy::init(float seconds, Point delta) {
    delta_ = delta;
    return initWithDuration(seconds);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    beginPath(target->getPosition(), target->getPosition() + delta_);
}

void MoveBy::beginPath(Point from, Point to) {
    start_ = from;
    end_ = to;
    lastPosition_ = from;
}

void MoveBy::update(float t) {
    // On a path from 0 to 100 with the node last put at 50, a drag to 60 gives a drift of 10: the
    // path becomes 10 to 110, and t = 0.6 lands on 70.
    const Point drift = target_->getPosition() - lastPosition_;
    start_ += drift;
    end_ += drift;
    lastPosition_ = interpolate(start_, end_, t);
    target_->setPosition(lastPosition_);
}

RefPtr<Action> MoveBy::clone() const {
    return create(duration_, delta_);
}

RefPtr<FiniteTimeAction> MoveBy::reverse() const {
    return create(duration_, -delta_);
}

RefPtr<MoveTo> MoveTo::create(float seconds, Point to) {
    return makeInitialised<MoveTo>(seconds, to);
}

bool MoveTo::init(float seconds, Point to) {
    to_ = to;
    return initWithDuration(seconds);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    beginPath(target->getPosition(), to_);
}

RefPtr<Action> MoveTo::clone() const {
    return create(duration_, to_);
}

} // namespace engine
