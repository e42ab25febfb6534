#pragma once

#include "actions/ActionInterval.h"

namespace engine {

// Runs an action a number of times in a row, restarting it each time (so a move by keeps adding up).
// An instant inner action runs all its times at once.
class Repeat : public ActionInterval {
public:
    // Null when the inner action is null.
    static RefPtr<Repeat> create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;
    [[nodiscard]] RefPtr<FiniteTimeAction> reverse() const override;

    [[nodiscard]] FiniteTimeAction* getInnerAction() const { return inner_.get(); }
    [[nodiscard]] unsigned getTimes() const { return times_; }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned finishedTimes_ = 0;
    bool innerStarted_ = false;
};

// Runs an action again and again; it never finishes, only a stop ends it.
class RepeatForever : public ActionInterval {
public:
    // Null when the inner action is null.
    static RefPtr<RepeatForever> create(ActionInterval* action);
    bool init(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return false; }
    [[nodiscard]] RefPtr<Action> clone() const override;
    [[nodiscard]] RefPtr<FiniteTimeAction> reverse() const override;

    [[nodiscard]] ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
    // Seconds into the current round.
    double roundElapsed_ = 0;
    bool innerStarted_ = false;
};

} // namespace engine
