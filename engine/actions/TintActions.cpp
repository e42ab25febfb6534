/*
 * Blends a node's colour towards a fixed goal, each channel on its own. The starting colour is
 * read again at every start, so a repeated run or a clone begins from whatever colour the node has
 * then.
 */
#include "actions/TintActions.h"

#include "actions/Interpolate.h"
#include "scene/Node.h"

namespace engine {

RefPtr<TintTo> TintTo::create(float seconds, uint8_t red, uint8_t green, uint8_t blue) {
    return makeInitialised<TintTo>(seconds, Color3{red, green, blue});
}

bool TintTo::init(float seconds, Color3 color) {
    color_ = color;
    return initWithDuration(seconds);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    target_->setColor({interpolate(start_.r, color_.r, t), interpolate(start_.g, color_.g, t),
                       interpolate(start_.b, color_.b, t)});
}

RefPtr<Action> TintTo::clone() const {
    return create(duration_, color_.r, color_.g, color_.b);
}

} // namespace engine
