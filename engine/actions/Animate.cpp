/*
 * Shows an animation's frames on a sprite as progress advances. The start finds the sprite and, if
 * the animation asks for it, keeps the frame on display; each update turns progress into a frame
 * index; stop() puts the kept frame back.
 */
#include "actions/Animate.h"

#include "actions/Animation.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"

#include <cmath>

namespace engine {

RefPtr<Animate> Animate::create(Animation* animation) {
    return makeInitialised<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    if (!animation) {
        return false;
    }
    animation_ = animation;
    return initWithDuration(static_cast<float>(animation->getDuration() * animation->getLoops()));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite_ && animation_->getRestoreOriginalFrame() ? sprite_->displayFrame() : nullptr;
    shownIndex_ = kNoFrame;
}

void Animate::stop() {
    // A null target_ means the node was let go while the action ran, so sprite_ may no longer be
    // valid and is not touched.
    if (sprite_ && target_ && animation_->getRestoreOriginalFrame()) {
        sprite_->setDisplayFrame(originalFrame_);
    }
    sprite_ = nullptr;
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) {
        return;
    }
    // The end needs its own case, as the modulo would wrap: 4 frames of 0.25 s at 1 s give unit 4,
    // and 4 % 4 is frame 0.
    size_t index = frames.size() - 1;
    const double delay = animation_->getDelayPerUnit();
    if (t < 1 && delay > 0) {
        const double seconds = static_cast<double>(t) * duration_;
        // The tolerance keeps a time that rounds just below a frame boundary from showing the
        // previous frame again.
        const auto units = static_cast<unsigned long long>(std::floor((seconds + kTimeTolerance) / delay));
        index = static_cast<size_t>(units % frames.size());
    }
    if (index != shownIndex_) {
        shownIndex_ = index;
        sprite_->setDisplayFrame(frames[index]);
    }
}

RefPtr<Action> Animate::clone() const {
    return create(animation_);
}

RefPtr<FiniteTimeAction> Animate::reverse() const {
    return create(animation_->reverse());
}

} // namespace engine
