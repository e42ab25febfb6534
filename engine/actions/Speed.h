#pragma once

#include "actions/ActionInterval.h"

namespace engine {

// Runs an action faster or slower: every step hands the inner action dt times the speed. The speed may change
// while it runs (0 holds the inner action still).
class Speed : public Action {
public:
    // Null when the inner action is null.
    static RefPtr<Speed> create(ActionInterval* action, float speed);
    bool init(ActionInterval* action, float speed);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return inner_->isDone(); }
    [[nodiscard]] RefPtr<Action> clone() const override;
    // The inner action reversed at the same speed; null when it has no reverse.
    [[nodiscard]] RefPtr<Speed> reverse() const;

    [[nodiscard]] float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    [[nodiscard]] ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
    float speed_ = 1;
};

} // namespace engine
