/*
 * Calls back the observers of a name, one after another, before postNotification returns. Each
 * observation is shared between the list and any post under way, so its removed flag reaches a
 * post that is already running.
 */
#include "NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter instance;
    return &instance;
}

void NotificationCenter::addObserver(const void* observer, const std::string& name,
                                     std::function<void()> callback) {
    const bool known = std::any_of(observations_.begin(), observations_.end(), [&](const auto& observation) {
        return observation->observer == observer && observation->name == name;
    });
    // An empty callback is refused here because calling an empty std::function throws.
    if (known || !callback) {
        return;
    }
    observations_.push_back(std::make_shared<Observation>(Observation{observer, name, std::move(callback)}));
}

// Selects one observation at most, since addObserver refuses a second one for the same pair.
void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
    removeWhere([&](const Observation& observation) {
        return observation.observer == observer && observation.name == name;
    });
}

void NotificationCenter::removeAllObservers(const void* observer) {
    removeWhere([observer](const Observation& observation) { return observation.observer == observer; });
}

void NotificationCenter::removeWhere(const std::function<bool(const Observation&)>& selects) {
    std::erase_if(observations_, [&selects](const auto& observation) {
        if (!selects(*observation)) {
            return false;
        }
        // Erasing alone would not reach a running post, which holds its own pointers to the
        // observations.
        observation->removed = true;
        return true;
    });
}

void NotificationCenter::postNotification(const std::string& name) {
    // A copy, so observers may change the list while they are called; the callbacks stay alive with it.
    std::vector<std::shared_ptr<Observation>> notified;
    std::copy_if(observations_.begin(), observations_.end(), std::back_inserter(notified),
                 [&name](const auto& observation) { return observation->name == name; });
    for (const auto& observation : notified) {
        // Read just before each call: if the first observer's callback removes the second, the
        // second is still in the copy but is skipped.
        if (!observation->removed) {
            observation->callback();
        }
    }
}

} // namespace engine
