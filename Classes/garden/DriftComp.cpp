/*
 * Drives the node it is attached to, one step per frame: it moves, grows, and past the vanishing
 * line shrinks to scale 0 and leaves its parent.
 */
#include "garden/DriftComp.h"

#include "utils/QVVisibleRect.h"

#include "platform/WallClock.h"
#include "scene/Node.h"

#include <cstdlib>

namespace {
long reseededDraw() {
    srand48(static_cast<long>(engine::wallClockNow()));
    return lrand48();
}
} // namespace

// The remainder runs from 0 to 18, so the speed is one of 19 values from -200 to 160; a remainder
// of 3 gives -140.
DriftComp::DriftComp(std::string name)
    : Component(std::move(name)), horizontalSpeed_(static_cast<float>(reseededDraw() % 19) * 20 - 200) {}

void DriftComp::update(float dt) {
    engine::Node* owner = getOwner();
    if (!owner) {
        return;
    }
    owner->setPosition(owner->getPosition() + engine::Point(dt * horizontalSpeed_, -dt * fallSpeed_));
    if (owner->getPosition().y < namespaceQV::QVVisibleRect::getCenterOfScene().y - kVanishBelowCentre) {
        vanishing_ = true;
    }
    float scale = owner->getScale();
    if (scale <= 1 && !vanishing_) {
        scale += kGrowStep;
    }
    if (vanishing_) {
        scale -= kShrinkStep;
        if (scale <= 0) {
            owner->unscheduleUpdate();
            scale = 0;
        }
    }
    fallSpeed_ += static_cast<float>(100 + reseededDraw() % 20) * dt;
    owner->setScale(scale);
    // Last, because removing the owner may also release this component.
    if (scale == 0) {
        owner->removeFromParent();
    }
}
