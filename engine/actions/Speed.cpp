/*
 * Wraps an interval action and passes on its start, its stop and its steps, with the step time
 * scaled. The wrapper keeps no clock of its own, so the inner action alone decides when it is
 * done, and a changed speed counts from the next step.
 */
#include "actions/Speed.h"

namespace engine {

RefPtr<Speed> Speed::create(ActionInterval* action, float speed) {
    return makeInitialised<Speed>(action, speed);
}

bool Speed::init(ActionInterval* action, float speed) {
    if (!action) {
        return false;
    }
    inner_ = action;
    speed_ = speed;
    return true;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    inner_->stop();
    Action::stop();
}

void Speed::step(float dt) {
    inner_->step(dt * speed_);
}

RefPtr<Action> Speed::clone() const {
    return create(cloneAs(*inner_), speed_);
}

RefPtr<Speed> Speed::reverse() const {
    RefPtr<FiniteTimeAction> backwards = inner_->reverse();
    auto* interval = dynamic_cast<ActionInterval*>(backwards.get());
    return interval ? create(interval, speed_) : nullptr;
}

} // namespace engine
