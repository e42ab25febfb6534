#pragma once

#include "actions/Action.h"

#include <concepts>
#include <cstddef>
#include <vector>

namespace engine {

// The parts of a sequence or a spawn, held by it.
using ActionList = std::vector<RefPtr<FiniteTimeAction>>;

// Anything a part can be given as: a raw pointer, a RefPtr of any finite action type, or null.
template <class T>
concept FiniteTimeActionArg = std::convertible_to<T, FiniteTimeAction*>;

template <FiniteTimeActionArg... Actions> [[nodiscard]] ActionList makeActionList(Actions&&... actions) {
    return ActionList{RefPtr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(actions))...};
}

// Fresh copies of every part, in order.
[[nodiscard]] ActionList cloneAll(const ActionList& actions);
// The reverse of every part, in the given order; empty when a part has no reverse.
[[nodiscard]] ActionList reverseAll(const ActionList& actions);
[[nodiscard]] bool hasNullPart(const ActionList& actions);

} // namespace engine
