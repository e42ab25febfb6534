#pragma once

#include "actions/ActionInterval.h"

#include <cstddef>

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

// Plays a frame animation on a sprite: frame i shows from i times the delay per unit, loop after loop, and
// the last frame stays at the end unless the animation restores the frame shown before. On other nodes it
// does nothing. The timing is read from the animation when the action is created.
class Animate : public ActionInterval {
public:
    // Null when the animation is null.
    static RefPtr<Animate> create(Animation* animation);
    bool init(Animation* animation);

    void startWithTarget(Node* target) override;
    // Puts the frame shown before back when the animation asks for it, whether finished or cut short.
    void stop() override;
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;
    [[nodiscard]] RefPtr<FiniteTimeAction> reverse() const override;

    [[nodiscard]] Animation* getAnimation() const { return animation_.get(); }

private:
    static constexpr size_t kNoFrame = static_cast<size_t>(-1);

    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr;
    RefPtr<SpriteFrame> originalFrame_;
    size_t shownIndex_ = kNoFrame;
};

} // namespace engine
