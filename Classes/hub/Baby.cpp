/*
 * Swaps the textures of one pet sprite to make it blink and laugh, and passes taps on.
 * initWithParams builds the picture paths and the laugh, while runAnimation loops the blink. A tap
 * on the picture clears ready_, which stays false until the laugh ends and setTrue runs, so taps
 * in between neither laugh nor report again.
 */
#include "hub/Baby.h"

#include "DataContainer/DataContainer.h"
#include "Director.h"
#include "SoundPlayer.h"
#include "actions/Actions.h"
#include "hub/BabyDelegate.h"
#include "input/TouchDispatcher.h"
#include "scene/Texture.h"
#include "scene/TextureCache.h"

namespace {
constexpr float kSmileFrameSeconds = 0.3f;
constexpr float kEyesOpenSeconds = 4.0f;
constexpr float kEyesClosedSeconds = 0.2f;
constexpr float kReportDelay = 0.5f;
constexpr int kTouchPriority = 0;
} // namespace

engine::RefPtr<Baby> Baby::createWithParams(int index, const std::string& folder) {
    return engine::makeInitialisedWith(&Baby::initWithParams, index, folder);
}

bool Baby::initWithParams(int index, const std::string& folder) {
    index_ = index;
    const std::string name = DataContainer::getInstance()->getBabyByIndex(index);
    normalPicture_ = folder + name + "_normal.png";
    closeEyePicture_ = folder + name + "_close_eye.png";
    smilePicture_ = folder + name + "_smile.png";
    if (!initWithFile(normalPicture_) || !getTexture()) {
        return false;
    }
    ready_ = true;

    engine::RefPtr<engine::Animation> smile = engine::Animation::create();
    // The laugh ends on the normal picture, so nothing needs restoring; 2 frames of 0.3 s take 0.6
    // s.
    smile->addSpriteFrameWithFileName(smilePicture_);
    smile->addSpriteFrameWithFileName(normalPicture_);
    smile->setDelayPerUnit(kSmileFrameSeconds);
    smile->setRestoreOriginalFrame(false);
    smileAction_ = engine::Animate::create(smile);
    return true;
}

void Baby::runAnimtaion(float delay) {
    scheduleOnce(
        "blink-start", [this](float) { runAnimation(); }, delay);
}

void Baby::runAnimation() {
    auto showPicture = [this](const std::string& picture) {
        return engine::CallFunc::create([this, picture] {
            setTexture(engine::Director::getInstance()->getTextureCache().addImage(picture));
        });
    };
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kEyesOpenSeconds), showPicture(closeEyePicture_),
        engine::DelayTime::create(kEyesClosedSeconds), showPicture(normalPicture_))));
}

void Baby::delayPerform() {
    // Checked again here, since the delegate can be cleared in the half second after the tap.
    if (delegate_) {
        delegate_->onBabyClicked(index_);
    }
}

bool Baby::onTouchBegan(engine::Touch* touch) {
    if (getParent() && !boundingBox().containsPoint(getParent()->convertTouchToNodeSpace(touch))) {
        return false;
    }
    // A tap during the laugh is still claimed, but does nothing.
    if (!ready_) {
        return true;
    }
    ready_ = false;
    if (smileAction_) {
        runAction(
            engine::Sequence::create(smileAction_.get(), engine::CallFunc::create([this] { setTrue(); })));
    }
    // Indexes 0 and 1 get the cat sound, 2 and up the dog sound.
    if (index_ > 1) {
        SoundPlayer::getInstance()->playDogSmileEffect();
    } else {
        SoundPlayer::getInstance()->playCatSmileEffect();
    }
    // The report is due at 0.5 s, shortly before the 0.6 s laugh is over.
    if (delegate_) {
        scheduleOnce(
            "report-tap", [this](float) { delayPerform(); }, kReportDelay);
    }
    return true;
}

// Registered only between onEnter and onExit, so the dispatcher keeps no pet that has left.
void Baby::onEnter() {
    TouchNode::onEnter();
    engine::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, false);
}

void Baby::onExit() {
    engine::Director::getInstance()->getTouchDispatcher().removeDelegate(this);
    // A pet is never shown again once it has left its scene.
    smileAction_.reset();
    TouchNode::onExit();
}
