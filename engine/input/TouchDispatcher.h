#pragma once

#include "input/Touch.h"

#include <memory>

namespace engine {

// Offers each touch to the targeted handlers in ascending priority; equal priority: newest handler first.
// A handler that claims a touch gets its moves and its end; a swallowing claimer hides it from the rest.
// Adding or removing handlers while dispatching takes effect after the event; a removed handler gets no
// further calls. A handler may send a began again from inside its own callbacks (handing a touch over).
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // The handler is not owned; it must be removed before it is destroyed.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);
    [[nodiscard]] bool hasDelegate(const TouchDelegate* delegate) const;
    // Ignore every touch while disabled (touches already claimed still end).
    void setDispatchEvents(bool enabled);
    [[nodiscard]] bool isDispatchEvents() const;

    void touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled(Touch* touch);
    // The handler stops receiving this touch (before it hands the touch over by sending its began again).
    void releaseTouch(TouchDelegate* delegate, Touch* touch);

private:
    // Ends the touch for every handler that claimed it, through the given callback.
    void finishTouch(Touch* touch, void (TouchDelegate::*notify)(Touch*));

    struct State;
    std::unique_ptr<State> state_;
};

} // namespace engine
