/*
 * Turns frame times into progress: step() sums dt and hands the fraction to update(), while
 * isDone() asks the same helper, so both agree on when the end is reached.
 */
#include "actions/ActionInterval.h"

#include <algorithm>

namespace engine {

float ActionInterval::progressAt(double seconds, float duration) {
    // Testing the duration first keeps a zero span away from the division below.
    if (duration <= 0 || seconds + kTimeTolerance >= duration) {
        return 1;
    }
    return static_cast<float>(std::clamp(seconds / duration, 0.0, 1.0));
}

bool ActionInterval::initWithDuration(float seconds) {
    duration_ = std::max(0.0f, seconds);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    update(progressAt(elapsed_, duration_));
}

bool ActionInterval::isDone() const {
    return progressAt(elapsed_, duration_) >= 1;
}

} // namespace engine
