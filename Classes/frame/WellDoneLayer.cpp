/*
 * Shows a success or failure result over a parent node: a panel with a picture, a home and a reset
 * button drops in from above, and on success a glow and a burst of stars follow. initWithBoolen()
 * builds all of it in its hidden starting state, and showINtheNode() adds the overlay and starts
 * the actions that bring it into view. success_, set while building, decides the pictures, the
 * motion and the sound. Button taps are passed to delegate_, while touches beside the buttons are
 * taken by the layer itself.
 */
#include "frame/WellDoneLayer.h"

#include "Director.h"
#include "SoundPlayer.h"
#include "actions/Actions.h"
#include "frame/WellDoneLayerDelegate.h"
#include "input/TouchDispatcher.h"
#include "scene/ParticleSystem.h"
#include "scene/Sprite.h"
#include "scene/Texture.h"
#include "utils/MyItemSprite.h"
#include "utils/QVVisibleRect.h"
#include "utils/SMMenu.h"

using engine::Point;
using namespaceQV::QVVisibleRect;

namespace {
constexpr uint8_t kDimOpacity = 150;
constexpr int kSuccessTag = 1;
constexpr int kFailureTag = 0;
constexpr float kButtonSpace = 30;
constexpr float kPanelFoot = 309;
constexpr float kSuccessPictureY = 240;
constexpr float kFailurePictureY = 309;
constexpr float kButtonHalfGap = 20;
constexpr float kPanelLift = 200;
constexpr int kParticleZ = 1;
constexpr int kLogoZ = 2;
constexpr int kPanelZ = 3;
// The glow's twelve rays repeat every 30 degrees; its sparkles, which do not, are drawn over it.
constexpr double kGlowPeriod = 30;
// Where a sparkle sits on the glow (in its points, from its bottom left) and how large it is.
struct Sparkle {
    Point position;
    float scale;
};
constexpr Sparkle kSparkles[] = {{{80, 390}, 1}, {{500, 348}, 0.8f}, {{170, 82}, 1.2f}, {{490, 57}, 0.7f}};
} // namespace

engine::RefPtr<WellDoneLayer> WellDoneLayer::createWithBoolen(bool success) {
    return engine::makeInitialisedWith(&WellDoneLayer::initWithBoolen, success);
}

bool WellDoneLayer::initWithBoolen(bool success) {
    if (!initWithColor({0, 0, 0, kDimOpacity})) {
        return false;
    }
    success_ = success;
    // The overlay covers what the screen shows, so the panel lands in its middle on any screen shape.
    setContentSize(QVVisibleRect::getGlvisibleSize());
    const engine::Size size = getContentSize();
    engine::RefPtr<engine::Sprite> picture =
        engine::Sprite::create(success ? "ui/prompt/well_done.png" : "ui/prompt/failed.png");
    picture->setTag(success ? kSuccessTag : kFailureTag);

    engine::RefPtr<MyItemSprite> home = MyItemSprite::menuItems("ui/btn_home.png", true);
    engine::RefPtr<MyItemSprite> reset = MyItemSprite::menuItems("ui/btn_reset.png", true);
    homeItem_ = home;
    resetItem_ = reset;

    // Picture and buttons share one parent, so a single action moves them together.
    engine::RefPtr<engine::Node> panel = engine::Node::create();
    panel->setAnchorPoint({0.5f, 0.5f});
    const engine::Size pictureSize = picture->getContentSize();
    panel->setContentSize({pictureSize.width, pictureSize.height + kButtonSpace + kPanelFoot});
    panel_ = panel;
    const float middle = panel->getContentSize().width * 0.5f;
    // Home is anchored at its lower right corner and reset at its lower left, so the gap between
    // them is 2 * 20 = 40 around the panel's middle, whatever the width of the button pictures.
    home->setAnchorPoint({1, 0});
    home->setPosition(middle - kButtonHalfGap, 0);
    reset->setAnchorPoint({0, 0});
    reset->setPosition(middle + kButtonHalfGap, 0);
    home->setTarget(this, &WellDoneLayer::onLeftBtnClicked);
    reset->setTarget(this, &WellDoneLayer::onResetBtnClicked);

    engine::RefPtr<SMMenu> menu = SMMenu::create(home.get(), reset.get());
    // With the menu at the panel's origin, the items' positions are panel coordinates as well.
    // onTouchBegan() relies on this when it tests the items' boxes against a point in panel space.
    menu->setAnchorPoint({0, 0});
    menu->setPosition(0, 0);
    panel->addChild(menu);
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setPosition(middle, success ? kSuccessPictureY : kFailurePictureY);
    panel->addChild(picture);
    // Starts a full layer height above its resting place, which showINtheNode() takes off again.
    // With a height of 640 the panel's centre goes from 960 + 200 = 1160 down to 520, which is 200
    // above the middle.
    panel->setPosition(size.width * 0.5f, size.height * 1.5f + kPanelLift);
    addChild(panel, kPanelZ);

    if (success) {
        engine::RefPtr<engine::Sprite> logo = engine::Sprite::create("ui/home_logo_2.png");
        logo->setPosition(size.width * 0.5f, size.height * 0.5f);
        // Keeps the glow invisible until the scale actions in showINtheNode() bring it up.
        logo->setScale(0);
        if (engine::Texture* glow = logo->getTexture()) {
            glow->setTurnPeriod(kGlowPeriod);
        }
        for (const Sparkle& sparkle : kSparkles) {
            engine::RefPtr<engine::Sprite> star = engine::Sprite::create("ui/home_logo_2_sparkle.png");
            star->setPosition(sparkle.position);
            star->setScale(sparkle.scale);
            // As children of the glow, the sparkles grow and turn with it.
            logo->addChild(star);
        }
        addChild(logo, kLogoZ);
        logo_ = logo;
    }
    return true;
}

// Needs a parent that is not null, and an overlay that has already been initialised.
void WellDoneLayer::showINtheNode(engine::Node* parent) {
    setPosition(QVVisibleRect::getOriginalPoint());
    parent->addChild(this, kOverlayZ);
    const float height = getContentSize().height;
    if (success_) {
        // Falls, springs back by 50 and settles; the two short moves cancel out, so the panel ends
        // exactly one height lower. Together they take 0.5 + 0.2 + 0.1 = 0.8 seconds, the time the
        // glow waits before it appears.
        panel_->runAction(engine::Sequence::create(engine::MoveBy::create(0.5f, {0, -height}),
                                                   engine::MoveBy::create(0.2f, {0, 50}),
                                                   engine::MoveBy::create(0.1f, {0, -50})));
        // Its turns are made while it waits, so that its first spin draws without making them.
        logo_->makeTurnsAhead(1.0f);
        // The glow swells to 1.1 and settles at full size after 0.8 + 0.2 + 0.1 = 1.1 seconds;
        // only then do the stars, the spin and the sound start.
        logo_->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.8f), engine::ScaleTo::create(0.2f, 1.1f),
            engine::ScaleTo::create(0.1f, 1.0f), engine::CallFunc::create([this] { addParticle(); }),
            engine::CallFunc::create([this] { playEffect(); })));
    } else {
        // A failure has no glow: logo_ is made only on success, so this branch must not use it.
        // The sound comes as soon as the panel has landed.
        panel_->runAction(engine::Sequence::create(engine::MoveBy::create(0.5f, {0, -height}),
                                                   engine::CallFunc::create([this] { playEffect(); })));
    }
}

void WellDoneLayer::addParticle() {
    engine::RefPtr<engine::ParticleSystem> stars = engine::ParticleSystem::create("particles/welldone.plist");
    stars->setAutoRemoveOnFinish(true);
    // The file names no source point: the stars burst from the glow in the middle of what the screen shows.
    stars->setPosition(convertToNodeSpace(QVVisibleRect::getCenterOfScene()));
    addChild(stars, kParticleZ);
    // One full turn every three seconds, repeated without end.
    if (success_) {
        logo_->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.0f, 360)));
    }
}

void WellDoneLayer::playEffect() {
    if (success_) {
        SoundPlayer::getInstance()->playsucceedEffect();
    } else {
        SoundPlayer::getInstance()->playFailedEffect();
    }
}

void WellDoneLayer::onLeftBtnClicked(engine::Node*) {
    // Unlike the reset button, this leaves the overlay where it is; what becomes of it is up to
    // the delegate.
    if (delegate_) {
        delegate_->onLeftButtonClicked(0);
    }
}

void WellDoneLayer::onResetBtnClicked(engine::Node*) {
    if (!delegate_) {
        return;
    }
    // The delegate may restart its scene; stay alive until the overlay has left it.
    engine::RefPtr<WellDoneLayer> self(this);
    // The delegate hears the tap first and need not remove the overlay, which takes itself away
    // afterwards.
    delegate_->onResetButtonClicked();
    removeFromParent(true);
}

bool WellDoneLayer::onTouchBegan(engine::Touch* touch) {
    // The items' boxes are in panel space, so the touch is converted there, which also holds while
    // the panel is still moving. A touch on either button is declined so that the menu can have
    // it; any other is claimed and kept from what lies below.
    const Point inPanel = panel_->convertTouchToNodeSpace(touch);
    return !resetItem_->boundingBox().containsPoint(inPanel) &&
           !homeItem_->boundingBox().containsPoint(inPanel);
}

void WellDoneLayer::onEnter() {
    LayerColor::onEnter();
    // The last argument makes the registration swallow touches: one claimed in onTouchBegan() goes
    // no further. onExit() has to undo this each time the layer leaves.
    engine::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
}

void WellDoneLayer::onExit() {
    engine::Director::getInstance()->getTouchDispatcher().removeDelegate(this);
    LayerColor::onExit();
}
