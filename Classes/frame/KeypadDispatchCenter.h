#pragma once

#include "base/Ref.h"
#include "input/KeypadDispatcher.h"

#include <vector>

// The one back-key hub: every press goes to the most recently registered receiver that is a
// KeypadDelegate, and to no other. Scenes register while they run, a dialog while it is open.
class KeypadDispatchCenter : public engine::Ref, public engine::KeypadListener {
public:
    // Made on first use and never destroyed.
    static KeypadDispatchCenter* getInstance();

    // Holds the object until it is removed; the same object may be added more than once.
    void addDelegate(engine::Ref* object);
    // Drops the object's first registration.
    void removeDelegate(engine::Ref* object);
    [[nodiscard]] size_t receiverCount() const { return receivers_.size(); }

    void keyBackClicked() override;
    void keyMenuClicked() override {}

private:
    KeypadDispatchCenter() = default;

    std::vector<engine::RefPtr<engine::Ref>> receivers_;
};
