/*
 * Moves the panda one step per frame and settles that step against the JumpGame that is its
 * parent. update moves first, then turns the panda back at the top, applies gravity, and last
 * tests for a bounce or a fall past failLine. It runs only after startUpdate, and stops itself
 * when the parent is no JumpGame.
 */
#include "jump/PandaItem.h"

#include "jump/JumpGame.h"
#include "utils/QVVisibleRect.h"

#include "Director.h"
#include "platform/WallClock.h"
#include "scene/Texture.h"
#include "scene/TextureCache.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

using engine::Point;
using namespaceQV::QVVisibleRect;

namespace {

float tanOfDegrees(float degrees) {
    return std::tan(degrees * std::numbers::pi_v<float> / 180);
}

} // namespace

engine::RefPtr<PandaItem> PandaItem::createWithMinY(const char* picture, float failLine) {
    engine::Texture* texture = engine::Director::getInstance()->getTextureCache().addImage(picture);
    if (!texture) {
        return nullptr;
    }
    engine::RefPtr<PandaItem> panda(new PandaItem());
    if (!panda->initWithTexture(texture, engine::Rect({0, 0}, texture->getContentSize()))) {
        return nullptr;
    }
    panda->failLine = failLine;
    panda->setAngle(kStartAngle);
    return panda;
}

void PandaItem::onEnter() {
    engine::Sprite::onEnter();
    game = dynamic_cast<JumpGame*>(getParent());
}

void PandaItem::startUpdate() {
    scheduleUpdate();
}

void PandaItem::setAngle(float degrees) {
    angle = degrees;
    setRotation(degrees);
}

Point PandaItem::footPoint() const {
    return getPosition() + Point(0, -getContentSize().height * 0.5f);
}

void PandaItem::update(float dt) {
    if (!game || game->getGameFinished()) {
        unscheduleUpdate();
        return;
    }
    // The slant sets the sideways share of the step: at speed -100 and 15 degrees a frame moves
    // about 0.9 left and 3.3 down.
    setPosition(getPosition() + Point(verticalSpeed * tanOfDegrees(angle) / kStepsPerSecond,
                                      verticalSpeed / kStepsPerSecond));
    const float top = QVVisibleRect::getPointOfSceneLeftUp().y + kTopMargin;
    if (verticalSpeed > 0 && getPositionY() > top) {
        srand48(static_cast<long>(engine::wallClockNow()));
        const long r = lrand48();
        verticalSpeed = kReturnSpeed;
        // r % 60 gives 0 to 59, so the new slant runs from -30 to 29 degrees.
        setAngle(static_cast<float>(r % 60) - 30);
        setPositionY(top);
        game->addSkull(false);
    }
    verticalSpeed -= kGravity * dt;
    // Only a falling panda bounces, so one still rising through the bed is not turned again: -200
    // becomes 400.
    if (game->getPandaRect().containsPoint(footPoint()) && verticalSpeed < 0) {
        verticalSpeed *= kBounceFactor;
        game->changeJumpDesktop();
        return;
    }
    // The slant lowers the tested height: a panda 100 wide at 30 degrees counts about 29 below its
    // position.
    if (getPositionY() - std::abs(getContentSize().width * tanOfDegrees(angle)) * 0.5f < failLine) {
        game->jumpFailed();
    }
}
