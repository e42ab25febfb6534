/*
 * Takes a node from the scale it has at the start to an end scale, with x and y interpolated
 * apart. ScaleTo ends at the values it was given, while ScaleBy works out its end from the node's
 * scale at each start, so repeated runs compound. Both start through beginScaling and share
 * ScaleTo's update.
 */
#include "actions/ScaleActions.h"

#include "actions/Interpolate.h"
#include "scene/Node.h"

namespace engine {

RefPtr<ScaleTo> ScaleTo::create(float seconds, float scale) {
    return create(seconds, scale, scale);
}

RefPtr<ScaleTo> ScaleTo::create(float seconds, float scaleX, float scaleY) {
    return makeInitialised<ScaleTo>(seconds, scaleX, scaleY);
}

bool ScaleTo::init(float seconds, float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    return initWithDuration(seconds);
}

void ScaleTo::startWithTarget(Node* target) {
    beginScaling(target, scaleX_, scaleY_);
}

void ScaleTo::beginScaling(Node* target, float endX, float endY) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    endX_ = endX;
    endY_ = endY;
}

void ScaleTo::update(float t) {
    target_->setScaleX(interpolate(startX_, endX_, t));
    target_->setScaleY(interpolate(startY_, endY_, t));
}

RefPtr<Action> ScaleTo::clone() const {
    return create(duration_, scaleX_, scaleY_);
}

RefPtr<ScaleBy> ScaleBy::create(float seconds, float factor) {
    return create(seconds, factor, factor);
}

RefPtr<ScaleBy> ScaleBy::create(float seconds, float factorX, float factorY) {
    return makeInitialised<ScaleBy>(seconds, factorX, factorY);
}

bool ScaleBy::init(float seconds, float factorX, float factorY) {
    factorX_ = factorX;
    factorY_ = factorY;
    return initWithDuration(seconds);
}

void ScaleBy::startWithTarget(Node* target) {
    // A node at scale 1.5 with a factor of 2 ends at 3, and a second run takes it from 3 to 6.
    beginScaling(target, target->getScaleX() * factorX_, target->getScaleY() * factorY_);
}

RefPtr<Action> ScaleBy::clone() const {
    return create(duration_, factorX_, factorY_);
}

RefPtr<FiniteTimeAction> ScaleBy::reverse() const {
    if (factorX_ == 0 || factorY_ == 0) {
        return nullptr;
    }
    // Factors of 2 and 0.5 turn into 0.5 and 2. Run after the original, they bring the scale back,
    // up to float rounding.
    return create(duration_, 1 / factorX_, 1 / factorY_);
}

} // namespace engine
