#pragma once

#include "actions/ActionInterval.h"

namespace engine {

// Does nothing for a while; the gap between the parts of a sequence.
class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float seconds);
    bool init(float seconds) { return initWithDuration(seconds); }

    [[nodiscard]] RefPtr<Action> clone() const override;
    [[nodiscard]] RefPtr<FiniteTimeAction> reverse() const override;
};

} // namespace engine
