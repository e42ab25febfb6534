/*
 * Only takes up time: no update() is overridden, and the reverse is another delay of equal length.
 */
#include "actions/DelayTime.h"

namespace engine {

RefPtr<DelayTime> DelayTime::create(float seconds) {
    return makeInitialised<DelayTime>(seconds);
}

RefPtr<Action> DelayTime::clone() const {
    return create(duration_);
}

RefPtr<FiniteTimeAction> DelayTime::reverse() const {
    return create(duration_);
}

} // namespace engine
