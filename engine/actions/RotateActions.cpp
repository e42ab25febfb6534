/*
 * Turns a node between two angles that are fixed when the action starts. RotateTo chooses a start
 * that makes the turn the short one, while RotateBy adds its angle to the node's own and may go
 * round more than once. RotateTo's update then runs both.
 */
#include "actions/RotateActions.h"

#include "actions/Interpolate.h"
#include "scene/Node.h"

#include <cmath>

namespace engine {

RefPtr<RotateTo> RotateTo::create(float seconds, float degrees) {
    return makeInitialised<RotateTo>(seconds, degrees);
}

bool RotateTo::init(float seconds, float degrees) {
    degrees_ = degrees;
    return initWithDuration(seconds);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The turn that is left, folded into [-180, 180).
    float turn = std::fmod(degrees_ - target->getRotation(), 360.0f);
    // From 350 to 10 the difference is -340, which folds to a turn of 20, so start_ becomes -10
    // and the node passes through 0. An exact half turn of 180 folds to -180.
    if (turn >= 180) {
        turn -= 360;
    } else if (turn < -180) {
        turn += 360;
    }
    // Starting from the same direction written near the goal lets the last step land on the goal itself.
    start_ = degrees_ - turn;
    end_ = degrees_;
}

void RotateTo::update(float t) {
    target_->setRotation(interpolate(start_, end_, t));
}

RefPtr<Action> RotateTo::clone() const {
    return create(duration_, degrees_);
}

RefPtr<RotateBy> RotateBy::create(float seconds, float degrees) {
    return makeInitialised<RotateBy>(seconds, degrees);
}

bool RotateBy::init(float seconds, float degrees) {
    delta_ = degrees;
    return initWithDuration(seconds);
}

void RotateBy::startWithTarget(Node* target) {
    // Skips RotateTo's start on purpose: its folding works from degrees_, which a RotateBy leaves
    // at 0.
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    end_ = start_ + delta_;
}

RefPtr<Action> RotateBy::clone() const {
    return create(duration_, delta_);
}

RefPtr<FiniteTimeAction> RotateBy::reverse() const {
    return create(duration_, -delta_);
}

} // namespace engine
