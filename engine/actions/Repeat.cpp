/*
 * Replays one inner action on the same target, either a set number of times or without end. Repeat
 * works from the fraction of its whole duration that update receives, while RepeatForever
 * overrides step and keeps its own clock. In both, a round is start, updates, stop, and a timed
 * round that ends inside a step leaves the rest of that step to the next round.
 */
#include "actions/Repeat.h"

namespace engine {

RefPtr<Repeat> Repeat::create(FiniteTimeAction* action, unsigned times) {
    return makeInitialised<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        return false;
    }
    inner_ = action;
    times_ = times;
    return initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finishedTimes_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    if (innerStarted_) {
        // Cleared before the inner stop, so that a stop that comes back here through the inner
        // action does not stop it a second time.
        innerStarted_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const double innerDuration = inner_->getDuration();
    // With an inner duration of 2 and 3 times, t = 0.5 gives now = 3: the first round is past its
    // end and finishes, and the second is then 1 second into its 2.
    const double now = static_cast<double>(t) * innerDuration * times_;
    while (finishedTimes_ < times_) {
        if (!innerStarted_) {
            innerStarted_ = true;
            inner_->startWithTarget(target_);
        }
        // At t = 1 the remaining rounds are forced to their end, so rounding in now cannot leave
        // the last one unfinished.
        const float progress =
            t >= 1 ? 1 : progressAt(now - innerDuration * finishedTimes_, inner_->getDuration());
        inner_->update(progress);
        // The inner action's callback stopped this repeat (or removed its node).
        if (!target_) {
            return;
        }
        if (progress < 1) {
            return;
        }
        innerStarted_ = false;
        inner_->stop();
        ++finishedTimes_;
    }
}

RefPtr<Action> Repeat::clone() const {
    return create(cloneAs(*inner_), times_);
}

RefPtr<FiniteTimeAction> Repeat::reverse() const {
    RefPtr<FiniteTimeAction> backwards = inner_->reverse();
    return backwards ? create(backwards, times_) : nullptr;
}

RefPtr<RepeatForever> RepeatForever::create(ActionInterval* action) {
    return makeInitialised<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        return false;
    }
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    roundElapsed_ = 0;
    innerStarted_ = false;
}

void RepeatForever::stop() {
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    roundElapsed_ += dt;
    const float innerDuration = inner_->getDuration();
    for (;;) {
        if (!innerStarted_) {
            innerStarted_ = true;
            inner_->startWithTarget(target_);
        }
        const float progress = progressAt(roundElapsed_, innerDuration);
        inner_->update(progress);
        // The inner action's callback stopped this repeat (or removed its node).
        if (!target_ || progress < 1) {
            return;
        }
        innerStarted_ = false;
        inner_->stop();
        // A round without duration runs once a step instead of endlessly within it.
        if (innerDuration <= 0) {
            roundElapsed_ = 0;
            return;
        }
        // Subtracting instead of zeroing keeps the overshoot: with rounds of 1 second, 1.25
        // elapsed leaves 0.25 for the next round, so the rhythm does not slip.
        roundElapsed_ -= innerDuration;
    }
}

RefPtr<Action> RepeatForever::clone() const {
    return create(cloneAs(*inner_));
}

RefPtr<FiniteTimeAction> RepeatForever::reverse() const {
    RefPtr<FiniteTimeAction> backwards = inner_->reverse();
    // The inner reverse comes back as the wider type, but create takes an interval. The cast gives
    // null both for a missing reverse and for one that is not an interval.
    auto* interval = dynamic_cast<ActionInterval*>(backwards.get());
    return interval ? create(interval) : nullptr;
}

} // namespace engine
