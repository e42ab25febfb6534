/*
 * Builds new part lists from existing ones, leaving the originals as they are, and checks a list
 * for null parts.
 */
#include "actions/ActionList.h"

#include <algorithm>

namespace engine {

ActionList cloneAll(const ActionList& actions) {
    ActionList copies;
    copies.reserve(actions.size());
    for (const auto& action : actions) {
        // Dereferences the part, so a list that may hold nulls has to pass hasNullPart() first.
        copies.push_back(cloneAs(*action));
    }
    return copies;
}

ActionList reverseAll(const ActionList& actions) {
    ActionList reversed;
    reversed.reserve(actions.size());
    for (const auto& action : actions) {
        RefPtr<FiniteTimeAction> backwards = action->reverse();
        if (!backwards) {
            // Drops the parts reversed so far: half a reversal is useless.
            return {};
        }
        reversed.push_back(std::move(backwards));
    }
    return reversed;
}

bool hasNullPart(const ActionList& actions) {
    return std::any_of(actions.begin(), actions.end(), [](const RefPtr<FiniteTimeAction>& a) { return !a; });
}

} // namespace engine
