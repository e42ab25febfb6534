#pragma once

#include "actions/ActionInterval.h"
#include "actions/ActionList.h"

namespace engine {

// Runs its parts together on the same target; it lasts as long as its longest part.
class Spawn : public ActionInterval {
public:
    // Null when a part is null.
    static RefPtr<Spawn> create(ActionList parts);
    template <FiniteTimeActionArg... Actions>
    requires(sizeof...(Actions) > 0) static RefPtr<Spawn> create(Actions&&... parts) {
        return create(makeActionList(std::forward<Actions>(parts)...));
    }
    bool init(ActionList parts);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;
    // The parts reversed, together; null when a part has no reverse.
    [[nodiscard]] RefPtr<FiniteTimeAction> reverse() const override;

private:
    enum class PartState : uint8_t { Waiting, Running, Finished };

    ActionList parts_;
    std::vector<PartState> states_;
};

} // namespace engine
