#include "frame/KeypadDispatchCenter.h"

#include "frame/KeypadDelegate.h"

#include <algorithm>

KeypadDispatchCenter* KeypadDispatchCenter::getInstance() {
    static KeypadDispatchCenter* instance = [] {
        auto* center = new KeypadDispatchCenter();
        // Held by itself, so no handle can ever release it.
        center->retain();
        return center;
    }();
    return instance;
}

void KeypadDispatchCenter::addDelegate(engine::Ref* object) {
    if (object) {
        receivers_.emplace_back(object);
    }
}

void KeypadDispatchCenter::removeDelegate(engine::Ref* object) {
    const auto found =
        std::find_if(receivers_.begin(), receivers_.end(),
                     [object](const engine::RefPtr<engine::Ref>& r) { return r.get() == object; });
    if (found != receivers_.end()) {
        receivers_.erase(found);
    }
}

void KeypadDispatchCenter::keyBackClicked() {
    // The receiver may register or remove receivers (itself included) while it handles the key.
    const std::vector<engine::RefPtr<engine::Ref>> receivers = receivers_;
    for (auto it = receivers.rbegin(); it != receivers.rend(); ++it) {
        if (auto* receiver = dynamic_cast<KeypadDelegate*>(it->get())) {
            receiver->onBackKey();
            return;
        }
    }
}
