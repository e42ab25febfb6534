#pragma once

#include "actions/ActionInterval.h"
#include "actions/ActionList.h"

namespace engine {

// Runs its parts one after another on the same target. A part that ends inside a step hands the rest of that
// step to the next part, so the parts' durations add up exactly; an instant part runs at its moment.
class Sequence : public ActionInterval {
public:
    // Null when a part is null.
    static RefPtr<Sequence> create(ActionList parts);
    template <FiniteTimeActionArg... Actions>
    requires(sizeof...(Actions) > 0) static RefPtr<Sequence> create(Actions&&... parts) {
        return create(makeActionList(std::forward<Actions>(parts)...));
    }
    bool init(ActionList parts);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;
    // The reversed parts in reverse order; null when a part has no reverse.
    [[nodiscard]] RefPtr<FiniteTimeAction> reverse() const override;

private:
    ActionList parts_;
    // Where each part starts, summed in double so that long sequences stay exact.
    std::vector<double> startTimes_;
    double totalDuration_ = 0;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

} // namespace engine
