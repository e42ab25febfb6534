/*
 * Routes touches through a list of shared handlers kept sorted in asking order. A began walks a
 * copy of that list and records the touch in each handler that claims it, until a swallowing
 * claimer stops the walk. Moves and ends go only to handlers holding such a claim, and an end or
 * cancel drops it. Callbacks may change the list or the claims, so the removed flag and the claim
 * are read again just before a handler is called. A depth counter tells when the outermost event
 * is over.
 */
#include "input/TouchDispatcher.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct Handler {
    TouchDelegate* delegate;
    int priority;
    bool swallows;
    // Registration order; among equal priorities the larger (newer) one is asked first.
    unsigned sequence;
    // Set on the shared object, so copies of the list held by running events see it too.
    bool removed = false;
    // Touches are matched by address and not owned, so a claim must be dropped before its touch is
    // destroyed.
    std::vector<const Touch*> claimed;

    [[nodiscard]] bool claims(const Touch* touch) const {
        return std::find(claimed.begin(), claimed.end(), touch) != claimed.end();
    }
    void drop(const Touch* touch) { std::erase(claimed, touch); }
};

using HandlerList = std::vector<std::shared_ptr<Handler>>;

// With priorities -1 and 0, the -1 is asked first; with both at 0, sequence 7 is asked before
// sequence 3.
bool isAskedBefore(const Handler& a, const Handler& b) {
    return a.priority != b.priority ? a.priority < b.priority : a.sequence > b.sequence;
}

} // namespace

struct TouchDispatcher::State {
    // Kept in asking order; every event walks its own copy so handlers may change this list meanwhile.
    HandlerList handlers;
    unsigned nextSequence = 0;
    bool dispatchEvents = true;
    // Events being dispatched (a began can be sent again from inside one), and the handlers removed
    // meanwhile: one added back during the same event is the same handler again and keeps the touches it
    // claimed.
    int dispatchDepth = 0;
    HandlerList removedWhileDispatching;

    [[nodiscard]] HandlerList::const_iterator find(const TouchDelegate* delegate) const {
        return std::find_if(handlers.begin(), handlers.end(),
                            [delegate](const auto& handler) { return handler->delegate == delegate; });
    }
    // Hands back the same object that running events hold in their copies, with its claims intact,
    // and takes it off the removed list.
    [[nodiscard]] std::shared_ptr<Handler> takeRemovedWhileDispatching(const TouchDelegate* delegate) {
        const auto found =
            std::find_if(removedWhileDispatching.begin(), removedWhileDispatching.end(),
                         [delegate](const auto& handler) { return handler->delegate == delegate; });
        if (found == removedWhileDispatching.end()) {
            return nullptr;
        }
        std::shared_ptr<Handler> handler = *found;
        removedWhileDispatching.erase(found);
        return handler;
    }
    // Inserts before the first handler that the new one precedes, or at the end if there is none.
    // With priorities -1, 0, 5 in the list, a newly registered 0 lands between -1 and the older 0.
    void insertInOrder(std::shared_ptr<Handler> handler) {
        const auto place = std::find_if(handlers.begin(), handlers.end(), [&handler](const auto& other) {
            return isAskedBefore(*handler, *other);
        });
        handlers.insert(place, std::move(handler));
    }
    // Returns a separate list whose shared pointers keep the handlers alive while callbacks change
    // the original.
    [[nodiscard]] HandlerList claimersOf(const Touch* touch) const {
        HandlerList claimers;
        std::copy_if(handlers.begin(), handlers.end(), std::back_inserter(claimers),
                     [touch](const auto& handler) { return handler->claims(touch); });
        return claimers;
    }
};

namespace {

// Marks one event as being dispatched for as long as it lives.
class DispatchScope {
public:
    explicit DispatchScope(int& depth, HandlerList& removed) : depth_(depth), removed_(removed) { ++depth_; }
    ~DispatchScope() {
        // A began sent from inside a callback raises the depth from 1 to 2; its end brings it back
        // to 1 and keeps the removed handlers, which the outer event may still need.
        if (--depth_ == 0) {
            removed_.clear();
        }
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    int& depth_;
    HandlerList& removed_;
};

} // namespace

TouchDispatcher::TouchDispatcher() : state_(std::make_unique<State>()) {}

TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    // Adding a delegate already in the list changes nothing, not even its priority; setPriority
    // does that.
    if (!delegate || hasDelegate(delegate)) {
        return;
    }
    if (std::shared_ptr<Handler> revived = state_->takeRemovedWhileDispatching(delegate)) {
        revived->priority = priority;
        revived->swallows = swallowsTouches;
        // A fresh number makes the returning handler the newest among equal priorities, as a first
        // registration would be.
        revived->sequence = state_->nextSequence++;
        revived->removed = false;
        state_->insertInOrder(std::move(revived));
        return;
    }
    state_->insertInOrder(std::make_shared<Handler>(
        Handler{delegate, priority, swallowsTouches, state_->nextSequence++, false, {}}));
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    const auto found = state_->find(delegate);
    if (found == state_->handlers.end()) {
        return;
    }
    (*found)->removed = true;
    // Outside an event nothing is kept, so a handler added back later starts without claims.
    if (state_->dispatchDepth > 0) {
        state_->removedWhileDispatching.push_back(*found);
    }
    state_->handlers.erase(found);
}

void TouchDispatcher::removeAllDelegates() {
    for (const auto& handler : state_->handlers) {
        handler->removed = true;
    }
    state_->handlers.clear();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    const auto found = state_->find(delegate);
    if (found == state_->handlers.end()) {
        return;
    }
    // This reference keeps the handler and its claims alive across the erase. Its sequence is
    // unchanged, so among equal priorities it takes its place by age of registration, not as the
    // newest.
    std::shared_ptr<Handler> handler = *found;
    state_->handlers.erase(found);
    handler->priority = priority;
    state_->insertInOrder(std::move(handler));
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const {
    return state_->find(delegate) != state_->handlers.end();
}

void TouchDispatcher::setDispatchEvents(bool enabled) {
    state_->dispatchEvents = enabled;
}

bool TouchDispatcher::isDispatchEvents() const {
    return state_->dispatchEvents;
}

void TouchDispatcher::releaseTouch(TouchDelegate* delegate, Touch* touch) {
    const auto found = state_->find(delegate);
    if (found != state_->handlers.end()) {
        (*found)->drop(touch);
    }
}

void TouchDispatcher::touchBegan(Touch* touch) {
    // A touch that begins while disabled gets no claim here, so its later moves and end reach
    // nobody even after enabling.
    if (!state_->dispatchEvents) {
        return;
    }
    const DispatchScope scope(state_->dispatchDepth, state_->removedWhileDispatching);
    const HandlerList asked = state_->handlers;
    for (const auto& handler : asked) {
        if (handler->removed) {
            continue;
        }
        if (!handler->delegate->onTouchBegan(touch)) {
            continue;
        }
        // A handler that left while claiming hears no more of the touch, but still swallows it.
        if (!handler->removed && !handler->claims(touch)) {
            // The check above keeps a touch sent again from being listed twice for the same
            // handler.
            handler->claimed.push_back(touch);
        }
        if (handler->swallows) {
            return;
        }
    }
}

void TouchDispatcher::touchMoved(Touch* touch) {
    if (!state_->dispatchEvents) {
        return;
    }
    const DispatchScope scope(state_->dispatchDepth, state_->removedWhileDispatching);
    for (const auto& handler : state_->claimersOf(touch)) {
        // An earlier callback in this loop may have removed this handler or released its touch
        // since the claimers were gathered.
        if (!handler->removed && handler->claims(touch)) {
            handler->delegate->onTouchMoved(touch);
        }
    }
}

void TouchDispatcher::touchEnded(Touch* touch) {
    finishTouch(touch, &TouchDelegate::onTouchEnded);
}

void TouchDispatcher::touchCancelled(Touch* touch) {
    finishTouch(touch, &TouchDelegate::onTouchCancelled);
}

void TouchDispatcher::finishTouch(Touch* touch, void (TouchDelegate::*notify)(Touch*)) {
    const DispatchScope scope(state_->dispatchDepth, state_->removedWhileDispatching);
    for (const auto& handler : state_->claimersOf(touch)) {
        if (!handler->removed && handler->claims(touch)) {
            // Dropped before the callback, so ending the same touch again from inside it cannot
            // notify this handler twice.
            handler->drop(touch);
            (handler->delegate->*notify)(touch);
        }
    }
}

} // namespace engine
