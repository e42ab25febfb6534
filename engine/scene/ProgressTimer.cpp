/*
 * Shows a share of a child sprite by narrowing its texture rectangle and moving it inside a box
 * that keeps the full size. The full rectangle is captured once at initialisation. Each setter
 * stores its value and recomputes the visible part from that rectangle, so repeated changes do not
 * add up.
 */
#include "scene/ProgressTimer.h"

#include "scene/Sprite.h"

#include <algorithm>

namespace engine {

RefPtr<ProgressTimer> ProgressTimer::create(Sprite* sprite) {
    return makeInitialisedWith(&ProgressTimer::initWithSprite, sprite);
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite || !Node::init()) {
        return false;
    }
    sprite_ = sprite;
    // Must be read before updateShownPart() narrows the sprite's rectangle, since later updates
    // measure from it.
    fullRect_ = sprite->getTextureRect();
    setContentSize(sprite->getContentSize());
    setAnchorPoint({0.5f, 0.5f});
    // With the anchor in the corner, the position set in updateShownPart() is the bottom-left of
    // the visible part.
    sprite->setAnchorPoint({0, 0});
    addChild(sprite);
    updateShownPart();
    return true;
}

void ProgressTimer::setType(Type type) {
    type_ = type;
    updateShownPart();
}

void ProgressTimer::setMidpoint(Point midpoint) {
    midpoint_ = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
    updateShownPart();
}

void ProgressTimer::setBarChangeRate(Point rate) {
    barChangeRate_ = rate;
    updateShownPart();
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
    updateShownPart();
}

std::string ProgressTimer::pictureName() const {
    return sprite_ ? sprite_->pictureName() : std::string();
}

void ProgressTimer::updateShownPart() {
    if (!sprite_) {
        return;
    }
    // Only the bar is drawn; a radial timer shows the whole sprite.
    const float share = type_ == Type::Bar ? percentage_ / 100 : 1;
    // A non-zero rate makes the axis follow the share; its size does not matter.
    const float shareX = barChangeRate_.x != 0 ? share : 1;
    const float shareY = barChangeRate_.y != 0 ? share : 1;
    // In the sprite's own space, y up.
    const float left = midpoint_.x * (1 - shareX);
    // For a sprite 100 high at 25 percent with midpoint y 0, bottom is 0 and the rectangle starts
    // 75 rows down, 25 high: the lowest quarter.
    const float bottom = midpoint_.y * (1 - shareY);
    const Size full = fullRect_.size;
    // The texture's rows run downwards.
    const Rect shown(fullRect_.origin.x + left * full.width,
                     fullRect_.origin.y + (1 - bottom - shareY) * full.height, shareX * full.width,
                     shareY * full.height);
    sprite_->setTextureRect(shown);
    sprite_->setPosition(left * full.width, bottom * full.height);
}

} // namespace engine
