/*
 * Keeps key listeners in shared registrations and calls a chosen listener method on each. A press
 * walks a copy of the list, while removal marks the shared registration as well as erasing it from
 * the list. The mark is what lets a removal made inside one callback silence a listener later in
 * the same walk.
 */
#include "input/KeypadDispatcher.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct Registration {
    KeypadListener* listener;
    bool removed = false;
};

using RegistrationList = std::vector<std::shared_ptr<Registration>>;

} // namespace

struct KeypadDispatcher::State {
    // Every press walks its own copy, so listeners may register or leave while it is delivered.
    RegistrationList registrations;

    [[nodiscard]] RegistrationList::const_iterator find(const KeypadListener* listener) const {
        return std::find_if(registrations.begin(), registrations.end(), [listener](const auto& registration) {
            return registration->listener == listener;
        });
    }
    void dispatch(void (KeypadListener::*notify)()) const {
        const RegistrationList notified = registrations;
        for (const auto& registration : notified) {
            if (!registration->removed) {
                (registration->listener->*notify)();
            }
        }
    }
};

KeypadDispatcher::KeypadDispatcher() : state_(std::make_unique<State>()) {}

KeypadDispatcher::~KeypadDispatcher() = default;

void KeypadDispatcher::addDelegate(KeypadListener* listener) {
    if (!listener || state_->find(listener) != state_->registrations.end()) {
        return;
    }
    // A listener removed and added back during a press gets a new registration, which the copy
    // being walked lacks, so it waits for the next press.
    state_->registrations.push_back(std::make_shared<Registration>(Registration{listener}));
}

void KeypadDispatcher::removeDelegate(KeypadListener* listener) {
    const auto found = state_->find(listener);
    if (found == state_->registrations.end()) {
        return;
    }
    (*found)->removed = true;
    // The mark is set first because erasing invalidates the iterator.
    state_->registrations.erase(found);
}

void KeypadDispatcher::dispatchBackKey() {
    state_->dispatch(&KeypadListener::keyBackClicked);
}

void KeypadDispatcher::dispatchMenuKey() {
    state_->dispatch(&KeypadListener::keyMenuClicked);
}

} // namespace engine
