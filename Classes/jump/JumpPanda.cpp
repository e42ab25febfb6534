/*
 * Builds the trampoline, the panda and the timer, then runs the round from scheduled ticks and
 * from calls made through the JumpGame interface. Control starts in init, waits for the scene
 * transition, shows the tip, and after a delay starts the countdown and the panda's fall together.
 * Drags of the trampoline arrive as delegate reports and update bounceZone, which getPandaRect
 * hands out and addSkull aims by. Both outcomes meet in showResult: a win from updatePos when the
 * seconds run out, a loss from jumpFailed. Dialogs and the two notifications freeze and resume the
 * play through setPaused.
 */
#include "jump/JumpPanda.h"

#include "GameController.h"
#include "SoundPlayer.h"
#include "frame/MyDialog.h"
#include "frame/TipLayer.h"
#include "items/MovableItem.h"
#include "jump/PandaItem.h"
#include "jump/SkullItem.h"
#include "utils/NodeHelper.h"
#include "utils/QVVisibleRect.h"

#include "Director.h"
#include "NotificationCenter.h"
#include "actions/Actions.h"
#include "base/Log.h"
#include "platform/WallClock.h"
#include "scene/Label.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/Texture.h"
#include "scene/TextureCache.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

using engine::CallFunc;
using engine::DelayTime;
using engine::Point;
using engine::Rect;
using engine::RefPtr;
using engine::Sequence;
using namespaceQV::QVVisibleRect;

namespace {

constexpr const char* kTrampolineRest = "sorting/jump/jump_1.png";
constexpr const char* kTrampolineBounce = "sorting/jump/jump_2.png";
constexpr const char* kSkullPicture = "sorting/jump/jump_skull.png";
constexpr const char* kShownNotification = "InstertialShown";
constexpr const char* kDismissNotification = "InstertialDismiss";
constexpr const char* kTickKey = "updatePos";

// Splits the number into tens and units so that the width stays fixed: 20 gives "00:20" and 5
// gives "00:05". Meant for 0 to 99 seconds, since there is no carry into minutes.
std::string secondsText(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "00:%d%d", seconds / 10, seconds % 10);
    return text;
}

// When the picture cannot be loaded the sprite keeps the one it has.
void showPicture(engine::Sprite* sprite, const char* picture) {
    if (engine::Texture* texture = engine::Director::getInstance()->getTextureCache().addImage(picture)) {
        sprite->setTexture(texture);
    }
}

} // namespace

RefPtr<engine::Scene> JumpPanda::scene() {
    return NodeHelper::sceneWith(create());
}

RefPtr<JumpPanda> JumpPanda::create() {
    return engine::makeInitialised<JumpPanda>();
}

// The observers' callbacks capture this, so both must be gone before the object is.
JumpPanda::~JumpPanda() {
    engine::NotificationCenter::getInstance()->removeObserver(this, kShownNotification);
    engine::NotificationCenter::getInstance()->removeObserver(this, kDismissNotification);
}

bool JumpPanda::init() {
    if (!initWithBgFileName("sorting/jump/bg_jump.jpg", true)) {
        return false;
    }
    gameFinished = false;
    const Point centre = QVVisibleRect::getCenterOfScene();
    const float visibleHeight = QVVisibleRect::getGlvisibleSize().height;

    RefPtr<MovableItem> bed = MovableItem::create(kTrampolineRest);
    // The trampoline and the panda are required because later methods use their pointers
    // unchecked; the timer icon and label may be missing, and the round still runs.
    if (!bed) {
        engine::log("the trampoline cannot be shown");
        return false;
    }
    // The anchor is the middle of the top edge, so the item's y is the trampoline's top; the fail
    // line, the bounce zone and the grip in playGoals are all measured down from it.
    bed->setAnchorPoint({0.5f, 1});
    bed->setPosition(centre + Point(0, -50));
    // Stays untouchable until showTip; playGoals also reads this flag to tell whether play can
    // begin.
    bed->setTouchable(false);
    bed->setTouchEndHandleType(MovableItem::kReportWhereItStays);
    bed->setMovableItemDelegate(this);
    addChild(bed, kTrampolineZ);
    trampoline = bed;

    RefPtr<PandaItem> toy =
        PandaItem::createWithMinY("sorting/jump/jump_toy.png", bed->getPositionY() - kFailBelowTop);
    if (!toy) {
        engine::log("the panda cannot be shown");
        return false;
    }
    toy->setAnchorPoint({0.5f, 0});
    // Half the visible height plus 50 above the centre, with the anchor on the bottom edge, so the
    // panda starts above the top of the screen.
    toy->setPosition(centre + Point(0, visibleHeight * 0.5f + 50));
    addChild(toy, kPandaZ);
    panda = toy;

    const Point corner = QVVisibleRect::getPointOfSceneRightUp();
    if (engine::Sprite* icon = NodeHelper::AddSprite("ui/prompt/time.png", this, kTimerZ, -1)) {
        icon->setAnchorPoint({1, 0.5f});
        icon->setPosition(corner.x - 10 - 102 - 15, corner.y - 15 - 54.5f);
        if (RefPtr<engine::Label> label =
                engine::Label::create(secondsText(kSeconds), "BMfont/impact_42.fnt")) {
            const engine::Size size = icon->getContentSize();
            // The label is a child of this layer and not of the icon, so its place on the icon has
            // to be converted out of the icon's space first.
            label->setPosition(icon->convertToWorldSpace({size.width * 0.5f + 25, size.height * 0.5f - 5}));
            addChild(label, kTimerZ);
            timerLabel = label;
        }
    }
    showNextBtn();
    secondsLeft = kSeconds;
    tickCount = 0;

    engine::NotificationCenter* centre_ = engine::NotificationCenter::getInstance();
    centre_->addObserver(this, kShownNotification, [this] { oninsterialShown(); });
    centre_->addObserver(this, kDismissNotification, [this] { oninsterialDismiss(); });
    return true;
}

void JumpPanda::onEnterTransitionDidFinish() {
    GameLayerBase::onEnterTransitionDidFinish();
    runAction(Sequence::create(DelayTime::create(kTipDelay), CallFunc::create([this] { showTip(); })));
}

void JumpPanda::showTip() {
    // Dragging opens together with the tip, which leaves kPandaWait seconds to move the trampoline
    // before anything falls.
    trampoline->setTouchable(true);
    if (RefPtr<TipLayer> tip = TipLayer::createWithNode(engine::Sprite::create("ui/prompt/jump.png"))) {
        tip->addToNode(this);
    }
    // The wait runs as the panda's own action, so setPaused, which reaches the children, holds it
    // as well.
    panda->runAction(Sequence::create(DelayTime::create(kPandaWait), CallFunc::create([this] {
                                          startGameDelay();
                                          panda->startUpdate();
                                      })));
}

void JumpPanda::startGameDelay() {
    schedule(
        kTickKey, [this](float dt) { updatePos(dt); }, kTickInterval);
}

void JumpPanda::updatePos(float dt) {
    tickCount += 1;
    // Time is the tick count times the latest dt: at 1/30 s a tick, about 30 ticks take one second
    // off.
    if (static_cast<float>(tickCount) * dt >= 1) {
        secondsLeft -= 1;
        if (timerLabel) {
            timerLabel->setString(secondsText(secondsLeft));
        }
        tickCount = 0;
        // From 20 seconds this brings skulls at 16, 12, 8 and 4 left; zero is a multiple too but
        // is excluded, as the round is won then.
        if (secondsLeft > 0 && secondsLeft % kSkullEverySeconds == 0) {
            addSkull(true);
        }
    }
    if (secondsLeft <= 0) {
        showResult(true);
    }
}

void JumpPanda::showResult(bool won) {
    // Set before the overlay appears, so a jumpFailed call from here on is dropped and the first
    // result stands.
    gameFinished = true;
    unschedule(kTickKey);
    showResultOverlay(won);
}

void JumpPanda::addSkull(bool angled) {
    const float top = QVVisibleRect::getPointOfSceneLeftUp().y;
    RefPtr<SkullItem> skull;
    long r = 0;
    if (angled) {
        srand48(static_cast<long>(engine::wallClockNow()));
        skull = SkullItem::createWithAngle(kSkullPicture, true);
        r = lrand48();
        if (skull) {
            // lrand48 is never negative, so r % 10 is 0 to 9 and the skull starts between 600 left
            // and 300 right of the panda in steps of 100; a remainder of 7 gives 100 to the right.
            skull->setPosition(panda->getPositionX() + static_cast<float>(r % 10) * 100 - 600, top);
        }
    } else {
        // Height of the panda above the upper edge of the bounce zone.
        const float drop = panda->getPositionY() - bounceZone.size.height - bounceZone.origin.y;
        skull = SkullItem::createWithAngle(kSkullPicture, false);
        r = lrand48();
        if (skull) {
            const float slant = std::tan(panda->getRotation() * std::numbers::pi_v<float> / 180);
            // Shifts the start sideways by what a line tilted at the panda's rotation covers over
            // the drop, then nudges it 30 left or 20 right at random. With a drop of 300 and a
            // rotation of 15 degrees the shift is about 80, so the skull appears about 50 or 100
            // to the right of the panda.
            skull->setPosition(panda->getPositionX() + (r % 2 == 1 ? -30.0f : 20.0f) + drop * slant, top);
        }
    }
    if (!skull) {
        engine::log("the skull cannot be shown");
        return;
    }
    addChild(skull, kSkullZ);
}

void JumpPanda::changeJumpDesktop() {
    SoundPlayer::getInstance()->playPandaJumpEffect();
    showPicture(trampoline, kTrampolineBounce);
    trampoline->runAction(Sequence::create(DelayTime::create(kBounceShowSeconds), CallFunc::create([this] {
                                               showPicture(trampoline, kTrampolineRest);
                                           })));
}

void JumpPanda::jumpFailed() {
    // A second failure in the same frame (the panda and a skull) must not bring a second overlay.
    if (secondsLeft <= 0 || gameFinished) {
        return;
    }
    showResult(false);
}

void JumpPanda::itemDidMoved(MovableItem* item, Point delta) {
    const float x = item->getPositionX() + delta.x;
    // Only the x part of the drag is used. A move that would put the trampoline's middle on or
    // past a screen edge is dropped whole, not cut short, so the item and its zone stay where they
    // were.
    if (!(QVVisibleRect::getOriginalPoint().x < x && x < QVVisibleRect::getPointOfSceneRightBottom().x)) {
        return;
    }
    item->setPositionX(x);
    // The zone must follow each accepted move. For a picture 400 wide at x 500 with its top at y
    // 334, it spans x 330 to 656 and y 134 to 194.
    bounceZone = Rect(x - item->getContentSize().width * 0.5f + kBedInset,
                      item->getPositionY() - kBedBelowTop, kBedWidth, kBedHeight);
}

void JumpPanda::onNextBtnClicked() {
    GameLayerBase::onNextBtnClicked();
    popToRoom();
}

void JumpPanda::onResetButtonClicked() {
    GameLayerBase::onResetBtnClicked();
    GameController::getInstance()->gotoJumpLayer(true);
}

void JumpPanda::onHomeBtnClicked() {
    GameLayerBase::onHomeBtnClicked();
    setPaused(true);
}

void JumpPanda::onClickTheconfirmButton(bool confirmed) {
    if (!confirmed) {
        // Play resumes only when the answer is no; after a yes the scene stays frozen while the
        // base class handles it.
        setPaused(false);
    }
    RoomSideTrip::onClickTheconfirmButton(confirmed);
}

void JumpPanda::oninsterialShown() {
    setPaused(true);
}

void JumpPanda::oninsterialDismiss() {
    setPaused(false);
}

void JumpPanda::setPaused(bool paused) {
    const auto apply = [paused](engine::Node* node) {
        if (paused) {
            node->pauseSchedulerAndActions();
        } else {
            node->resumeSchedulerAndActions();
        }
    };
    apply(this);
    // Pausing is applied node by node, to this layer and its direct children; anything deeper is
    // not visited here.
    for (const auto& child : getChildren()) {
        if (!dynamic_cast<MyDialog*>(child.get())) {
            apply(child.get());
        }
    }
}

std::vector<engine::PlayGoal> JumpPanda::playGoals() const {
    using engine::PlayGoal;
    // An open overlay takes precedence over the game's own goal.
    if (auto overlay = overlayGoals(HintGoal::kPlayOn)) {
        return *overlay;
    }
    if (!trampoline->getTouchable()) {
        return {PlayGoal::wait()};
    }
    // Slide the trampoline under where the panda is now.
    const Point grip = trampoline->getPosition() + Point(0, -trampoline->getContentSize().height * 0.5f);
    // Kept one point inside the edges because itemDidMoved refuses a position on the edge itself,
    // and the panda may be outside that range.
    const float to = std::clamp(panda->getPositionX(), QVVisibleRect::getOriginalPoint().x + 1,
                                QVVisibleRect::getPointOfSceneRightBottom().x - 1);
    return {PlayGoal::drag(grip, {to, grip.y}, 0.2f)};
}
