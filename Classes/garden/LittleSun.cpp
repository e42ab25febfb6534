/*
 * Makes a falling sun or cloud answer one tap: it reports to the garden it is a child of, shrinks,
 * leaves a particle burst and removes itself. It listens for touches only while it is on stage.
 */
#include "garden/LittleSun.h"

#include "garden/PlantingLayer.h"

#include "Director.h"
#include "actions/Actions.h"
#include "input/TouchDispatcher.h"
#include "scene/ParticleSystem.h"
#include "scene/Texture.h"

namespace {
engine::TouchDispatcher& dispatcher() {
    return engine::Director::getInstance()->getTouchDispatcher();
}
} // namespace

engine::RefPtr<LittleSun> LittleSun::createWithFile(const std::string& file) {
    engine::RefPtr<LittleSun> made(new LittleSun());
    if (!made->initWithFile(file)) {
        return nullptr;
    }
    return made;
}

void LittleSun::onEnter() {
    Sprite::onEnter();
    dispatcher().addTargetedDelegate(this, 0, true);
}

void LittleSun::onExit() {
    dispatcher().removeDelegate(this);
    Sprite::onExit();
}

bool LittleSun::onTouchBegan(engine::Touch* touch) {
    // The box is in the parent's space, so the touch is converted to that space as well.
    if (getParent() && !boundingBox().containsPoint(getParent()->convertTouchToNodeSpace(touch))) {
        return false;
    }
    // A node still growing takes the touch but does not count it, and stays registered for a later
    // tap.
    if (getScale() < 1) {
        return true;
    }
    // Counted once: the registration goes at the first tap, and the drift stops with the components.
    dispatcher().removeDelegate(this);
    removeAllComponents();
    if (!tappable_) {
        return true;
    }
    auto* garden = dynamic_cast<PlantingLayer*>(getParent());
    const bool sun = getTag() == kSunTag;
    if (garden) {
        sun ? garden->onSunClicked() : garden->onCloudeClicked();
    }
    // The burst comes before the removal because it needs the parent and the node's position.
    runAction(engine::Sequence::create(
        engine::CallFunc::create([this] { setFalse(); }), engine::ScaleTo::create(kPopSeconds, 0),
        engine::CallFunc::create([this, sun] { sun ? addSunParticles() : addParticle(); }),
        engine::CallFunc::create([this] { setTrue(); }), engine::RemoveSelf::create()));
    return true;
}

void LittleSun::addSunParticles() {
    burst("particles/sunparticles.plist");
}

void LittleSun::addParticle() {
    burst("particles/boning.plist");
}

void LittleSun::burst(const char* file) {
    if (!getParent()) {
        return;
    }
    if (engine::RefPtr<engine::ParticleSystem> particle = engine::ParticleSystem::create(file)) {
        particle->setAutoRemoveOnFinish(true);
        particle->setPosition(getPosition());
        // Added to the parent, not to this node, so the burst outlives it.
        getParent()->addChild(particle, kBurstZ);
    }
}
