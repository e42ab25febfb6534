#pragma once

#include "actions/Action.h"

namespace engine {

// An action done in one go: its first step, or reaching its moment inside a sequence, performs it once.
class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return true; }
    // Any progress performs the action: an instant has no in-between.
    void update(float t) final;

protected:
    virtual void perform() = 0;
};

} // namespace engine
