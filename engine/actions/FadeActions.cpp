/*
 * Changes a node's opacity over time. FadeTo reads the opacity when it starts, not when it is
 * created, so a fade carries on from whatever earlier actions left. FadeIn and FadeOut are built
 * from a duration alone and reverse into each other.
 */
#include "actions/FadeActions.h"

#include "actions/Interpolate.h"
#include "scene/Node.h"

namespace engine {

RefPtr<FadeTo> FadeTo::create(float seconds, uint8_t opacity) {
    return makeInitialised<FadeTo>(seconds, opacity);
}

bool FadeTo::init(float seconds, uint8_t opacity) {
    opacity_ = opacity;
    return initWithDuration(seconds);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    target_->setOpacity(interpolate(start_, opacity_, t));
}

RefPtr<Action> FadeTo::clone() const {
    return create(duration_, opacity_);
}

RefPtr<FadeIn> FadeIn::create(float seconds) {
    return makeInitialised<FadeIn>(seconds);
}

RefPtr<Action> FadeIn::clone() const {
    return create(duration_);
}

RefPtr<FiniteTimeAction> FadeIn::reverse() const {
    // Only the duration is passed on, so the reverse does not return to the opacity the node had
    // before this fade.
    return FadeOut::create(duration_);
}

RefPtr<FadeOut> FadeOut::create(float seconds) {
    return makeInitialised<FadeOut>(seconds);
}

RefPtr<Action> FadeOut::clone() const {
    return create(duration_);
}

RefPtr<FiniteTimeAction> FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

} // namespace engine
