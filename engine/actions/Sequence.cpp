/*
 * Plays a list of actions back to back on one node. init lays the parts out on one time line;
 * update turns its fraction into a time on that line and walks on from the current part, stopping
 * each part that completes and starting the next. Finished parts are not revisited within a run.
 */
#include "actions/Sequence.h"

#include <algorithm>

namespace engine {

RefPtr<Sequence> Sequence::create(ActionList parts) {
    return makeInitialised<Sequence>(std::move(parts));
}

bool Sequence::init(ActionList parts) {
    if (hasNullPart(parts)) {
        return false;
    }
    parts_ = std::move(parts);
    startTimes_.clear();
    totalDuration_ = 0;
    for (const auto& part : parts_) {
        // Durations of 1, 0 and 2 give start times 0, 1 and 1 and a total of 3, so the instant
        // part is due just as the first one ends.
        startTimes_.push_back(totalDuration_);
        totalDuration_ += part->getDuration();
    }
    return initWithDuration(static_cast<float>(totalDuration_));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < parts_.size()) {
        currentStarted_ = false;
        parts_[current_]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const double now = t >= 1 ? totalDuration_ : t * totalDuration_;
    while (current_ < parts_.size()) {
        FiniteTimeAction* part = parts_[current_].get();
        if (!currentStarted_) {
            currentStarted_ = true;
            part->startWithTarget(target_);
        }
        const float progress = t >= 1 ? 1 : progressAt(now - startTimes_[current_], part->getDuration());
        part->update(progress);
        // A part's callback stopped this sequence (or removed its node): nothing of it may run on.
        if (!target_) {
            return;
        }
        if (progress < 1) {
            return;
        }
        currentStarted_ = false;
        part->stop();
        ++current_;
    }
}

RefPtr<Action> Sequence::clone() const {
    return create(cloneAll(parts_));
}

RefPtr<FiniteTimeAction> Sequence::reverse() const {
    ActionList reversed = reverseAll(parts_);
    // A shorter list means that some part has no reverse, and running only the others backwards
    // would not undo the sequence.
    if (reversed.size() != parts_.size()) {
        return nullptr;
    }
    std::reverse(reversed.begin(), reversed.end());
    return create(std::move(reversed));
}

} // namespace engine
