/*
 * Drives a repeating cycle: runAnimation schedules ticks, and updateSun, unless finished_ is set,
 * calls productSun, which turns to the parent garden and starts the cycle over after a rest. Two
 * waits of 0.5 s make one round last about a second.
 */
#include "garden/SunSprite.h"

#include "garden/PlantingLayer.h"

#include "Director.h"
#include "actions/Actions.h"
#include "base/Log.h"
#include "input/TouchDispatcher.h"
#include "scene/Texture.h"

engine::RefPtr<SunSprite> SunSprite::createOne() {
    engine::RefPtr<SunSprite> made(new SunSprite());
    if (!made->initWithFile(std::string("planting/weather_1.png"))) {
        return nullptr;
    }
    return made;
}

void SunSprite::onEnter() {
    Sprite::onEnter();
    engine::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, 0, false);
}

void SunSprite::onExit() {
    engine::Director::getInstance()->getTouchDispatcher().removeDelegate(this);
    Sprite::onExit();
}

bool SunSprite::onTouchBegan(engine::Touch* touch) {
    return !getParent() || boundingBox().containsPoint(getParent()->convertTouchToNodeSpace(touch));
}

void SunSprite::runAnimation() {
    schedule(&SunSprite::updateSun, kTickSeconds, kRepeatForever, kFirstDelay);
}

void SunSprite::updateSun(float dt) {
    engine::log("the durantion time is %.2f", static_cast<double>(dt));
    if (!finished_) {
        productSun();
    }
}

void SunSprite::productSun() {
    if (auto* garden = dynamic_cast<PlantingLayer*>(getParent())) {
        garden->addlittleSun();
    }
    // Stopping the ticks and any rest still pending keeps a single cycle running; stopAllActions
    // also ends whatever else the sun was running.
    unschedule(&SunSprite::updateSun);
    stopAllActions();
    runAction(engine::Sequence::create(engine::DelayTime::create(kRestSeconds),
                                       engine::CallFunc::create([this] { runAnimation(); })));
}
