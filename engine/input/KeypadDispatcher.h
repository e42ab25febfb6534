#pragma once

#include <memory>

namespace engine {

// Receives the back key (Escape on the desktop, the phone's back key).
class KeypadListener {
public:
    virtual ~KeypadListener() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

// Hands every back-key press to each registered listener in registration order; safe to change while dispatching.
class KeypadDispatcher {
public:
    KeypadDispatcher();
    ~KeypadDispatcher();
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    void addDelegate(KeypadListener* listener);
    void removeDelegate(KeypadListener* listener);
    void dispatchBackKey();
    void dispatchMenuKey();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace engine
