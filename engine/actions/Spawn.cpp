/*
 * Plays several actions side by side on one node, for as long as the longest lasts. Each part has
 * a state that goes from waiting through running to finished once per run. update starts waiting
 * parts in list order, gives each its progress on the shared clock, and stops a part once it is
 * complete while longer ones go on.
 */
#include "actions/Spawn.h"

#include <algorithm>

namespace engine {

RefPtr<Spawn> Spawn::create(ActionList parts) {
    return makeInitialised<Spawn>(std::move(parts));
}

bool Spawn::init(ActionList parts) {
    if (hasNullPart(parts)) {
        return false;
    }
    parts_ = std::move(parts);
    float longest = 0;
    for (const auto& part : parts_) {
        longest = std::max(longest, part->getDuration());
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    states_.assign(parts_.size(), PartState::Waiting);
}

void Spawn::stop() {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i] == PartState::Running) {
            // Marked before the call, so that a stop reached again from the part's own stop passes
            // over it. Parts still waiting were not started and get no stop.
            states_[i] = PartState::Finished;
            parts_[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    // With parts of 1 and 4 seconds, t = 0.5 gives now = 2: the short part is complete, the long
    // one 2 seconds in.
    const double now = static_cast<double>(t) * duration_;
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (states_[i] == PartState::Finished) {
            continue;
        }
        FiniteTimeAction* part = parts_[i].get();
        if (states_[i] == PartState::Waiting) {
            states_[i] = PartState::Running;
            part->startWithTarget(target_);
        }
        const float progress = t >= 1 ? 1 : progressAt(now, part->getDuration());
        part->update(progress);
        // A part's callback stopped this spawn (or removed its node): nothing of it may run on.
        if (!target_) {
            return;
        }
        if (progress >= 1) {
            states_[i] = PartState::Finished;
            part->stop();
        }
    }
}

RefPtr<Action> Spawn::clone() const {
    return create(cloneAll(parts_));
}

RefPtr<FiniteTimeAction> Spawn::reverse() const {
    ActionList reversed = reverseAll(parts_);
    if (reversed.size() != parts_.size()) {
        return nullptr;
    }
    return create(std::move(reversed));
}

} // namespace engine
