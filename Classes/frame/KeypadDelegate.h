#pragma once

// Receives the back key from KeypadDispatchCenter while it is the newest registered receiver.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void onBackKey() {}
};
