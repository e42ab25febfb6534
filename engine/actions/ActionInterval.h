#pragma once

#include "actions/Action.h"

namespace engine {

// A finite action spread over its duration: every step adds dt to the elapsed time and calls update(t) with
// t = elapsed / duration clamped to [0, 1]. A zero duration gives update(1) on the first step.
class ActionInterval : public FiniteTimeAction {
public:
    // Float frame times sum a hair short of an exact duration; this much early still counts as the end.
    static constexpr double kTimeTolerance = 1e-5;

    // Progress of `seconds` into a span of `duration`: clamped to [0, 1], 1 within the tolerance of the end.
    [[nodiscard]] static float progressAt(double seconds, float duration);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override;
    [[nodiscard]] double getElapsed() const { return elapsed_; }

protected:
    // A negative duration counts as 0.
    bool initWithDuration(float seconds);

private:
    // Double so that long runs keep frame-exact sums.
    double elapsed_ = 0;
};

} // namespace engine
