#include "actions/ActionInstant.h"

namespace engine {

void ActionInstant::step(float /*dt*/) {
    update(1);
}

void ActionInstant::update(float /*t*/) {
    perform();
}

} // namespace engine
