/*
 * Drops a skull by real frame time and ends the game if its foot enters the panda's bounce
 * rectangle. initWithAngle fixes the slant and the starting speed; entering the scene starts the
 * updates and leaving stops them. Each update takes the current rectangle from the parent
 * JumpGame, or keeps the last one when there is no such parent.
 */
#include "jump/SkullItem.h"

#include "SoundPlayer.h"
#include "jump/JumpGame.h"
#include "utils/QVVisibleRect.h"

#include "Director.h"
#include "platform/WallClock.h"
#include "scene/Texture.h"
#include "scene/TextureCache.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

using namespaceQV::QVVisibleRect;

engine::RefPtr<SkullItem> SkullItem::createWithAngle(const char* picture, bool angled) {
    return engine::makeInitialisedWith(&SkullItem::initWithAngle, picture, angled);
}

bool SkullItem::initWithAngle(const char* picture, bool isAngled) {
    engine::Texture* texture = engine::Director::getInstance()->getTextureCache().addImage(picture);
    if (!texture || !initWithTexture(texture, engine::Rect({0, 0}, texture->getContentSize()))) {
        return false;
    }
    angled = isAngled;
    // With the anchor at the bottom middle, the position is the skull's foot, which update tests
    // against the bed.
    setAnchorPoint({0.5f, 0});
    srand48(static_cast<long>(engine::wallClockNow()));
    if (angled) {
        const long r1 = lrand48();
        const long r2 = lrand48();
        // r1 gives a slant of -30 to 30 degrees, r2 a speed from -100 to -180 in steps of 10.
        setRotation(static_cast<float>(r1 % 61) - 30);
        verticalSpeed = static_cast<float>(r2 % 9) * -10 - 100;
    } else {
        setRotation(0);
        verticalSpeed = kStraightSpeed;
    }
    return true;
}

void SkullItem::onEnter() {
    engine::Sprite::onEnter();
    scheduleUpdate();
}

void SkullItem::onExit() {
    unscheduleUpdate();
    engine::Sprite::onExit();
}

JumpGame* SkullItem::game() const {
    return dynamic_cast<JumpGame*>(getParent());
}

void SkullItem::update(float dt) {
    JumpGame* scene = game();
    if (scene) {
        bounceZone = scene->getPandaRect();
        if (scene->getGameFinished()) {
            unscheduleUpdate();
            return;
        }
    }
    const float slope = std::tan(getRotation() * std::numbers::pi_v<float> / 180);
    // The step uses the speed from before this frame's gravity.
    const engine::Point next(getPositionX() + dt * verticalSpeed * slope,
                             getPositionY() + dt * verticalSpeed);
    verticalSpeed -= kGravity * dt;
    setPosition(next);
    // A full picture height below the visible bottom, so an upright skull is out of sight before
    // it goes.
    if (next.y < QVVisibleRect::getOriginalPoint().y - getContentSize().height) {
        unscheduleUpdate();
        // Kept alive until this update has returned.
        engine::RefPtr<SkullItem> self(this);
        removeFromParent(true);
        return;
    }
    if (bounceZone.containsPoint(next)) {
        SoundPlayer::getInstance()->playSkullEffect();
        if (scene) {
            scene->jumpFailed();
        }
    }
}
