/*
 * Runs the car wash as a chain of steps held in washStep, from opening the garage door to waxing.
 * performState() prepares the car and brings in the tool of the current step, and the tool is
 * unlocked once it has arrived. The touch callbacks accept only the door strap and the tool named
 * by currentTool(), and pass its movement on to the car, which keeps the progress. When the finger
 * lifts and the car reports the work done, the step is advanced first, then the tool leaves, and
 * the end of its exit calls performState() again. Tyres differ: their step is closed by
 * finishblowstep().
 */
#include "cars/WashCar.h"

#include "GameController.h"
#include "SoundPlayer.h"
#include "cars/CarItem.h"
#include "items/MovableItem.h"
#include "utils/NodeHelper.h"
#include "utils/QVVisibleRect.h"
#include "utils/ScrollMenu.h"

#include "actions/Actions.h"
#include "actions/Animate.h"
#include "actions/Animation.h"
#include "base/Log.h"
#include "scene/Menu.h"
#include "scene/MenuItemSprite.h"
#include "scene/ParticleSystem.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

#include <algorithm>
#include <array>
#include <string>

using engine::Point;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using namespaceQV::QVVisibleRect;

namespace {

constexpr const char* kHand = "ui/prompt/hand.png";
// One icon for each step in the order of the steps, which is why the hose appears twice.
// moveToolTip() finds an icon by its distance from kOilStep, so the order here and the step values
// must stay in line.
constexpr std::array<const char*, 7> kStepIcons{"gas", "blow", "hose", "sponge", "squeegee", "hose", "wax"};
constexpr float kSlideSeconds = 0.5f;
// The bar's top edge starts 515 above the screen's top and drops 530, so it comes to rest 15 below
// it.
constexpr float kBarDrop = 530;
constexpr float kBarRaise = 515;
constexpr Size kBarView{454, 127};
constexpr float kIconGap = 5;
constexpr float kBarScrollSeconds = 0.3f;
constexpr float kBarHomeSeconds = 2.0f;
constexpr float kStrapBackSeconds = 0.2f;
constexpr float kJetRaise = 6;

} // namespace

RefPtr<engine::Scene> WashCar::scene() {
    return NodeHelper::sceneWith(create());
}

RefPtr<WashCar> WashCar::create() {
    return engine::makeInitialised<WashCar>();
}

bool WashCar::init() {
    if (!initWithBgFileName("bg/bg_garage.jpg", true)) {
        return false;
    }
    handShown = false;
    const float scale = QVVisibleRect::getRealDesignScale();
    engine::Sprite* background = getBackground();
    // Door and strap are placed by points of the background picture, so they stay on their painted
    // spots however the picture is scaled or shifted. Without a background the point is used
    // unchanged.
    auto onBackground = [background](Point p) { return background ? background->convertToWorldSpace(p) : p; };

    RefPtr<engine::Sprite> door = engine::Sprite::create("washing_cars/garage/door.png");
    garageDoor = door;
    garageDoor->setPosition(onBackground({80, 429}));
    garageDoor->setScale(scale);
    addChild(garageDoor, kDoorZ);

    RefPtr<MovableItem> doorStrap = MovableItem::create("washing_cars/garage/door_trip.png");
    strap = doorStrap;
    strap->setTag(kStrapTag);
    strap->setTouchable(false);
    strap->setTouchEndHandleType(MovableItem::kReportWhereItStays);
    strap->setPosition(onBackground({238.5f, 732}));
    // The start location is where the strap returns after a pull, and also the zero from which the
    // pull is measured, so it must be set after the position.
    strap->setStartLocation(strap->getPosition());
    strap->setMovableItemDelegate(this);
    strap->setScale(scale);
    addChild(strap, kStrapZ);
    // The furthest the strap may be pulled down. With its y at 732, a height of 200 and the
    // scene's top at 768 this is 732 + 100 - 768 = 64.
    doorTravel =
        strap->getPositionY() + strap->getContentSize().height / 2 - QVVisibleRect::getPointOfSceneLeftUp().y;

    RefPtr<CarItem> washCar = CarItem::create(true);
    if (washCar) {
        car = washCar;
        car->setVisible(false);
        // The car waits hidden one screen width to the left of its place; openDoor() moves it
        // right by the same width. Change one and the other has to follow.
        car->setPosition(car->getPosition() - Point(QVVisibleRect::getGlvisibleSize().width, 0));
        addChild(car, kCarZ);
    } else {
        engine::log("the car wash has no car to wash");
    }
    washStep = kOilStep;
    showNextBtn();
    return true;
}

void WashCar::onEnterTransitionDidFinish() {
    GameLayerBase::onEnterTransitionDidFinish();
    if (handShown) {
        return;
    }
    // The hand tip plays once for this layer, even if the transition callback comes again.
    handShown = true;
    playHandTip();
}

void WashCar::playHandTip() {
    const Point top = QVVisibleRect::getPointOfSceneLeftUp();
    RefPtr<engine::Sprite> hand = engine::Sprite::create(kHand);
    hand->setAnchorPoint({0.2f, 0.8f});
    hand->setPosition(strap->getPositionX(), top.y - 50);
    addChild(hand, kDoorHandZ);
    // The hand's sequence lasts 1.2 seconds and only then unlocks the strap. Without a car the
    // strap stays locked, and that is what lets openDoor() use the car without a check.
    hand->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.1f), engine::MoveBy::create(0.2f, {0, -50}),
        engine::DelayTime::create(0.2f), engine::MoveBy::create(0.1f, {0, 50}),
        engine::DelayTime::create(0.1f), engine::MoveBy::create(0.2f, {0, -50}),
        engine::DelayTime::create(0.2f), engine::ScaleTo::create(0.1f, 0), engine::CallFunc::create([this] {
            if (car) {
                setTouchItemCanTouch(strap);
            }
        }),
        engine::RemoveSelf::create()));
    // The strap bobs along with the hand. Its moves of -50, +50, -50 and +50 cancel out after 1.1
    // seconds, so it is back at its start location before the finger may take it.
    strap->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.1f), engine::MoveBy::create(0.2f, {0, -50}),
                                 engine::DelayTime::create(0.2f), engine::MoveBy::create(0.1f, {0, 50}),
                                 engine::DelayTime::create(0.1f), engine::MoveBy::create(0.2f, {0, -50}),
                                 engine::DelayTime::create(0.1f), engine::MoveBy::create(0.1f, {0, 50})));
}

void WashCar::setTouchItemCanTouch(MovableItem* item) {
    if (item) {
        item->setTouchable(true);
    }
}

// Makes a tool that is locked and reports to this layer when let go. The resting place is stored
// as start location here, before the caller shifts the tool off screen for its entrance.
RefPtr<MovableItem> WashCar::makeTool(const char* picture, int tag, Point at) {
    RefPtr<MovableItem> tool = MovableItem::create(picture);
    tool->setTag(tag);
    tool->setTouchable(false);
    tool->setTouchEndHandleType(MovableItem::kReportWhereItStays);
    tool->setMovableItemDelegate(this);
    tool->setPosition(at);
    tool->setStartLocation(at);
    return tool;
}

// Moves the tool one screen width to the right and slides it back by the same amount, so it ends
// where makeTool() put it. The callback runs on arrival, which is the moment to unlock it.
void WashCar::slideInFromRight(MovableItem* tool, std::function<void()> arrived) {
    const float width = QVVisibleRect::getGlvisibleSize().width;
    tool->setPosition(tool->getPosition() + Point(width, 0));
    tool->runAction(engine::Sequence::create(engine::MoveBy::create(kSlideSeconds, {-width, 0}),
                                             engine::CallFunc::create(std::move(arrived))));
}

// The callback runs before RemoveSelf, so the caller can clear its pointer while the tool still
// exists and then start the next step.
void WashCar::leaveToLeft(MovableItem* tool, std::function<void()> left) {
    const float width = QVVisibleRect::getGlvisibleSize().width;
    tool->runAction(engine::Sequence::create(engine::MoveBy::create(kSlideSeconds, {-width, 0}),
                                             engine::CallFunc::create(std::move(left)),
                                             engine::RemoveSelf::create()));
}

void WashCar::moveInside(MovableItem* tool, Point delta, const Rect& area) {
    Rect moved = tool->boundingBox();
    moved.origin = moved.origin + delta;
    // A step is taken whole or dropped whole, not clamped. A fast drag can therefore leave the
    // tool a little short of the border, where smaller moves still bring it closer.
    if (QVVisibleRect::JudgeContain(area, moved)) {
        tool->setPosition(tool->getPosition() + delta);
    }
}

void WashCar::addParticle(const char* file, Point at, int z) {
    if (RefPtr<engine::ParticleSystem> particles = engine::ParticleSystem::create(file)) {
        particles->setAutoRemoveOnFinish(true);
        particles->setPosition(at);
        addChild(particles, z);
    }
}

// Turns a point of this layer into one of the car's own space by way of world space. The car must
// exist.
Point WashCar::toCar(Point scenePoint) const {
    return car->convertToNodeSpace(convertToWorldSpace(scenePoint));
}

// Tests the rectangle around the car in this layer's coordinates, so the point needs no toCar()
// first. Without a car the answer is false.
bool WashCar::carContains(Point scenePoint) const {
    return car && car->boundingBox().containsPoint(scenePoint);
}

// The one tool that may work in the current step. The strap is not among them, so callbacks must
// deal with it before comparing with this. Once the wash is done the result is null and a tool
// that is still leaving gets no more touches.
MovableItem* WashCar::currentTool() const {
    switch (washStep) {
    case kOilStep:
        return gasNozzle;
    case kTyreStep:
        return pump;
    case kHoseStep:
    case kRinseStep:
        return hose.get();
    case kSpongeStep:
        return sponge;
    case kSqueegeeStep:
        return squeegee;
    case kWaxStep:
        return waxCloth;
    default:
        return nullptr;
    }
}

// The door.

void WashCar::openDoor() {
    strap->setTouchable(false);
    SoundPlayer::getInstance()->playTapDoorEffect();
    garageDoor->runAction(engine::Sequence::create(
        engine::MoveBy::create(kSlideSeconds, {0, QVVisibleRect::getGlvisibleSize().height}),
        engine::RemoveSelf::create()));
    // Cleared at once, not after the slide, because a set garageDoor stands for a shut door in the
    // strap handling and in playGoals().
    garageDoor = nullptr;
    car->setVisible(true);
    car->moveByDistance(kDriveInSeconds, {QVVisibleRect::getGlvisibleSize().width, 0});
    // Waits as long as the car drives, since the tools of the first steps are placed by the car's
    // final position.
    scheduleOnce(
        "performState", [this](float) { performState(); }, kDriveInSeconds);
}

// The steps and the bar.

void WashCar::performState() {
    if (!car) {
        return;
    }
    switch (washStep) {
    case kOilStep:
        // The first step has no moveToolTip(): addtooltips() builds the bar with the first icon
        // already lit and calls addgasTool() when the bar has come down.
        car->addGas();
        addtooltips();
        break;
    case kTyreStep:
        moveToolTip();
        addblowTool();
        car->addTireTip();
        break;
    case kHoseStep:
        moveToolTip();
        addhoseTools();
        car->addhoseBubble();
        break;
    case kSpongeStep:
        moveToolTip();
        car->addspongePainter();
        addSpongeTool();
        break;
    case kSqueegeeStep:
        moveToolTip();
        car->changePainttype();
        addCleanTool();
        break;
    case kRinseStep:
        moveToolTip();
        // The same hose as in kHoseStep, but without new bubbles on the car. What the water does
        // is decided by washStep in itemDidMoved().
        addhoseTools();
        break;
    case kWaxStep:
        moveToolTip();
        addWaxTool();
        break;
    default:
        break;
    }
}

void WashCar::addtooltips() {
    RefPtr<ScrollMenu> bar = ScrollMenu::create();
    toolBar = bar;
    toolBar->setViewSize(kBarView);
    // With this set to false the anchor counts for the position, so the bar hangs from the middle
    // of its top edge.
    toolBar->ignoreAnchorPointForPosition(false);
    toolBar->setAnchorPoint({0.5f, 1});
    toolBar->setPosition(QVVisibleRect::getCenterOfScene().x,
                         QVVisibleRect::getPointOfSceneLeftUp().y + kBarRaise);
    RefPtr<engine::Menu> menu = engine::Menu::create();
    toolMenu = menu;
    float x = 0;
    float tallest = 0;
    for (size_t i = 0; i < kStepIcons.size(); ++i) {
        const std::string name = std::string("ui/washing_cars/") + kStepIcons[i];
        RefPtr<engine::MenuItemSprite> icon = engine::MenuItemSprite::create(
            engine::Sprite::create(name + "_default.png"), engine::Sprite::create(name + "_active.png"));
        icon->setAnchorPoint({0, 0});
        icon->setPosition(x, 0);
        icon->setEnabled(false);
        x += icon->getContentSize().width + kIconGap;
        tallest = std::max(tallest, icon->getContentSize().height);
        if (i == 0) {
            icon->selected();
        }
        toolMenu->addChild(icon);
    }
    toolMenu->setEnabled(false);
    toolBar->setMenu(toolMenu);
    // The loop leaves one gap after the last icon, which is taken off here: seven icons 80 wide
    // give 7 * 85 - 5 = 590.
    toolBar->setContentSize({x - kIconGap, tallest});
    toolBar->setTouchEnabled(false);
    addChild(toolBar, kBarZ);
    toolBar->runAction(engine::Sequence::create(engine::MoveBy::create(kSlideSeconds, {0, -kBarDrop}),
                                                engine::CallFunc::create([this] { addgasTool(); })));
}

void WashCar::moveToolTip() {
    if (!toolBar) {
        return;
    }
    toolBar->setContentOffsetInDuration(toolBar->getContentOffset() - Point(kIconStep, 0), kBarScrollSeconds);
    // The index is taken now and captured by value, so the delayed callback lights the icon of
    // this step even if washStep moves on meanwhile. Icons of earlier steps are left lit.
    const int index = washStep - kOilStep;
    scheduleOnce(
        "selectIcon",
        [this, index](float) {
            const auto& icons = toolMenu->getChildren();
            if (index >= 0 && index < static_cast<int>(icons.size())) {
                if (auto* icon = dynamic_cast<engine::MenuItem*>(icons[static_cast<size_t>(index)].get())) {
                    icon->selected();
                }
            }
        },
        kBarScrollSeconds);
}

// Oil.

void WashCar::addgasTool() {
    const Point origin = QVVisibleRect::getOriginalPoint();
    const float height = QVVisibleRect::getGlvisibleSize().height;
    const float x = car->getPositionX() - 90;
    RefPtr<engine::Sprite> can = engine::Sprite::create("washing_cars/garage/tool_gas.png");
    gasBase = can;
    gasBase->setPosition(x, origin.y + 50 - height);
    addChild(gasBase, kCarZ);
    RefPtr<MovableItem> nozzle =
        makeTool("washing_cars/garage/tool_gas2.png", kNozzleTag, {x, origin.y + 50});
    gasNozzle = nozzle;
    const float y = origin.y + 50;
    const float h = gasNozzle->getContentSize().height;
    // Limits for the nozzle's y around its resting place. With y at 50 and a nozzle 400 high they
    // are -120 and 200. The nozzle must be over 100 high, or its resting place would lie outside
    // the range.
    gasMinY = y - h / 2 + 30;
    gasMaxY = y + h / 2 - 50;
    // Lowered only after makeTool() has stored the resting place; the move up by the same height
    // brings it back there.
    gasNozzle->setPosition(gasNozzle->getPosition() - Point(0, height));
    addChild(gasNozzle, kToolZ);
    gasBase->runAction(engine::MoveBy::create(kSlideSeconds, {0, height}));
    gasNozzle->runAction(
        engine::Sequence::create(engine::MoveBy::create(kSlideSeconds, {0, height}),
                                 engine::CallFunc::create([this] { setTouchItemCanTouch(gasNozzle); })));
}

// Scheduled while the nozzle is held. It shows the car where the nozzle's outlet is, at half the
// size right of and above its position, until the car is full.
void WashCar::checkoilin(float) {
    if (!gasNozzle || !car) {
        return;
    }
    if (car->getisFull()) {
        // Starts the hopping only if the can is at rest. Otherwise every tick would add another
        // endless loop, and their moves would pile up.
        if (gasBase && gasBase->numberOfRunningActions() == 0) {
            gasBase->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::MoveBy::create(0.2f, {0, 20}), engine::MoveBy::create(0.1f, {0, -20}),
                engine::MoveBy::create(0.2f, {0, 20}), engine::MoveBy::create(0.1f, {0, -20}),
                engine::DelayTime::create(0.5f))));
        }
        return;
    }
    const Size size = gasNozzle->getContentSize();
    car->judgeByPoint(toCar(gasNozzle->getPosition() + Point(size.width / 2, size.height / 2)));
}

void WashCar::releaseNozzle() {
    if (oilParticle) {
        oilParticle->removeFromParent();
        oilParticle = nullptr;
    }
    unschedule(&WashCar::checkoilin);
    // Let go too early, the nozzle stays unlocked and the step unchanged, so the player can take
    // it again and go on.
    if (!car->getisFull()) {
        car->hideGas();
        return;
    }
    car->removeGas();
    const float height = QVVisibleRect::getGlvisibleSize().height;
    if (gasBase) {
        // The endless hopping has to stop first, or it would go on shaking the can while it sinks.
        gasBase->stopAllActions();
        gasBase->runAction(engine::Sequence::create(engine::MoveBy::create(0.3f, {0, -height}),
                                                    engine::RemoveSelf::create()));
        gasBase = nullptr;
    }
    gasNozzle->setTouchable(false);
    // Set before the nozzle slides out, so that it is no longer the current tool. performState()
    // reads the new step when the slide is over.
    washStep = kTyreStep;
    gasNozzle->runAction(engine::Sequence::create(engine::MoveBy::create(kSlideSeconds, {0, -height}),
                                                  engine::CallFunc::create([this] {
                                                      gasNozzle = nullptr;
                                                      performState();
                                                  }),
                                                  engine::RemoveSelf::create()));
}

// Tyres.

void WashCar::addblowTool() {
    const Point origin = QVVisibleRect::getOriginalPoint();
    const Point at(QVVisibleRect::getPointOfSceneRightBottom().x - 300, car->getPositionY() - 100);
    RefPtr<MovableItem> blower = makeTool("washing_cars/garage/tool_blow1.png", kPumpTag, at);
    pump = blower;
    // The limits allow for the pump's width: on a screen of 1024 with its origin at 0 the pump's x
    // runs between 440 and 1144, partly past the right edge.
    pumpMinX = origin.x + 440;
    pumpMaxX = origin.x + QVVisibleRect::getGlvisibleSize().width + 120;
    addChild(pump, kCarZ);
    slideInFromRight(pump, [this] { firstPlayhandTip(); });
}

// Stops the blowing, puts the still picture back and shows a hand moving left and right, at the
// pump's resting place or where the pump is now. The pump is unlocked only when the hand has
// finished, which also ends the lock set when it was let go on a tyre.
void WashCar::blowHandTip(bool atStart) {
    if (!pump) {
        return;
    }
    pump->stopAllActions();
    // A sprite is made just to get at the picture's texture; if there is none the pump keeps the
    // frame it shows.
    if (engine::Texture* still = engine::Sprite::create("washing_cars/garage/tool_blow1.png")->getTexture()) {
        pump->setTexture(still);
    }
    RefPtr<engine::Sprite> hand = engine::Sprite::create(kHand);
    hand->setAnchorPoint({0.2f, 0.8f});
    hand->setPosition(atStart ? pump->getStartLocation() : pump->getPosition());
    addChild(hand, kJetZ);
    hand->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.1f), engine::MoveBy::create(0.2f, {-100, 0}),
        engine::DelayTime::create(0.1f), engine::MoveBy::create(0.3f, {200, 0}),
        engine::DelayTime::create(0.1f), engine::MoveBy::create(0.2f, {100, 0}),
        engine::FadeOut::create(0.1f), engine::CallFunc::create([this] { setTouchItemCanTouch(pump); }),
        engine::RemoveSelf::create()));
}

// Loops the frames 2 to 5 at 0.1 seconds each, 0.4 seconds a round. It runs until blowHandTip() or
// finishblowstep() stops the pump's actions.
void WashCar::playBlowAnimation() {
    RefPtr<engine::Animation> animation = engine::Animation::create();
    for (int frame = 2; frame <= 5; ++frame) {
        animation->addSpriteFrameWithFileName("washing_cars/garage/tool_blow" + std::to_string(frame) +
                                              ".png");
    }
    animation->setDelayPerUnit(0.1f);
    animation->setRestoreOriginalFrame(true);
    pump->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

void WashCar::finishblowstep() {
    washStep = kHoseStep;
    if (!pump) {
        return;
    }
    pump->stopAllActions();
    pump->setTouchable(false);
    pump->runAction(engine::Sequence::create(
        engine::MoveBy::create(kSlideSeconds, {-QVVisibleRect::getGlvisibleSize().width - 1000, 0}),
        engine::CallFunc::create([this] {
            pump = nullptr;
            performState();
        }),
        engine::RemoveSelf::create()));
}

// Hose.

void WashCar::addhoseTools() {
    const Point origin = QVVisibleRect::getOriginalPoint();
    const float height = QVVisibleRect::getGlvisibleSize().height;
    hose = makeTool("washing_cars/garage/tool_hose.png", kHoseTag,
                    {QVVisibleRect::getCenterOfScene().x, origin.y + 100});
    const float h = hose->getContentSize().height;
    // The hose may hang below the screen with just 40 of its height showing: one 500 high may
    // reach down to 460 under the origin.
    hoseMinY = origin.y - h + 40;
    hoseMaxY = origin.y + height;
    hose->setPosition(hose->getPosition() - Point(0, height));
    addChild(hose, kToolZ);
    hose->runAction(
        engine::Sequence::create(engine::MoveBy::create(kSlideSeconds, {0, height}),
                                 engine::CallFunc::create([this] { setTouchItemCanTouch(hose); })));
}

void WashCar::releaseHose() {
    if (waterParticle) {
        waterParticle->removeFromParent();
        waterParticle = nullptr;
    }
    // Each hose step asks the car its own question. If the answer is no, the hose stays in place,
    // unlocked, for another try.
    const bool done = (washStep == kHoseStep && car->isHoseStepFinished()) ||
                      (washStep == kRinseStep && car->isHose2Finished());
    if (!done) {
        return;
    }
    hose->setTouchable(false);
    // The old step decides the next one: the first hose leads to the sponge, the rinse to the wax.
    washStep = washStep == kHoseStep ? kSpongeStep : kWaxStep;
    // The member is emptied at once, and this local reference is what the exit is run on.
    RefPtr<MovableItem> leaving = hose;
    hose = nullptr;
    leaving->runAction(engine::Sequence::create(
        engine::MoveBy::create(kSlideSeconds, {0, -QVVisibleRect::getGlvisibleSize().height}),
        engine::CallFunc::create([this] { performState(); }), engine::RemoveSelf::create()));
}

// Sponge, squeegee and wax.

void WashCar::addSpongeTool() {
    RefPtr<MovableItem> tool =
        makeTool("washing_cars/garage/sponge.png", kSpongeTag, QVVisibleRect::getCenterOfScene());
    sponge = tool;
    addChild(sponge, kToolZ);
    slideInFromRight(sponge, [this] { setTouchItemCanTouch(sponge); });
}

void WashCar::addCleanTool() {
    RefPtr<MovableItem> tool =
        makeTool("washing_cars/garage/tool_squeegee.png", kSqueegeeTag, QVVisibleRect::getCenterOfScene());
    squeegee = tool;
    addChild(squeegee, kToolZ);
    slideInFromRight(squeegee, [this] { setTouchItemCanTouch(squeegee); });
}

void WashCar::addWaxTool() {
    RefPtr<MovableItem> tool =
        makeTool("washing_cars/garage/tool_wax.png", kWaxTag, QVVisibleRect::getCenterOfScene());
    waxCloth = tool;
    addChild(waxCloth, kToolZ);
    slideInFromRight(waxCloth, [this] { setTouchItemCanTouch(waxCloth); });
}

// Touches.

void WashCar::itemTouchDidBegan(ItemBase* item, engine::Touch*) {
    auto* tool = dynamic_cast<MovableItem*>(item);
    // Ignores a touch on a tool that is locked, sliding out or from another step, so no sound or
    // jet starts for it. The strap is turned away here too, as it is not a current tool.
    if (!tool || !car || tool != currentTool() || !tool->getTouchable()) {
        return;
    }
    switch (tool->getTag()) {
    case kNozzleTag: {
        SoundPlayer::getInstance()->playAddOilEffect();
        car->showGas();
        const Size size = tool->getContentSize();
        // A jet left from an earlier touch is removed first, so there is one at a time and
        // oilParticle points to it.
        if (oilParticle) {
            oilParticle->removeFromParent();
        }
        oilParticle = engine::ParticleSystem::create("particles/oilanimation.plist");
        if (oilParticle) {
            oilParticle->setAutoRemoveOnFinish(true);
            // The jet sits at the nozzle's right side, 6 below its top: a nozzle of 100 by 300 at
            // (400, 50) has it at (450, 194). itemDidMoved() uses the same height when the jet
            // follows.
            oilParticle->setPosition(tool->getPosition() +
                                     Point(size.width / 2, size.height / 2 - kJetRaise));
            addChild(oilParticle, kJetZ, kOilJetTag);
        }
        schedule(&WashCar::checkoilin);
        break;
    }
    case kHoseTag: {
        SoundPlayer::getInstance()->playWateringEffectonCar();
        if (waterParticle) {
            waterParticle->removeFromParent();
        }
        waterParticle = engine::ParticleSystem::create("particles/wateranimation.plist");
        if (waterParticle) {
            waterParticle->setAutoRemoveOnFinish(true);
            waterParticle->setPosition(
                tool->convertToWorldSpace({0, tool->getContentSize().height - kJetRaise}));
            addChild(waterParticle, kJetZ);
        }
        break;
    }
    case kSpongeTag:
        SoundPlayer::getInstance()->playSpongeEffect();
        break;
    case kSqueegeeTag:
        SoundPlayer::getInstance()->playBrushEffect();
        break;
    case kWaxTag:
        SoundPlayer::getInstance()->playTowelEffect();
        break;
    default:
        break;
    }
}

void WashCar::itemDidMoved(MovableItem* item, Point delta) {
    if (!car || !item->getTouchable()) {
        return;
    }
    const Point origin = QVVisibleRect::getOriginalPoint();
    const Size visible = QVVisibleRect::getGlvisibleSize();
    const Rect movable = QVVisibleRect::getMovableRect();
    // The strap comes before the check of the current tool, which would reject it. It moves only
    // vertically and strictly between its limits: from 732 with a travel of 64 it stays between
    // 668 and 732, so it cannot be pushed above its start.
    if (item == strap) {
        const float y = strap->getPositionY() + delta.y;
        const float startY = strap->getStartLocation().y;
        if (startY - doorTravel < y && y < startY) {
            strap->setPositionY(y);
        }
        return;
    }
    if (item != currentTool()) {
        return;
    }
    switch (item->getTag()) {
    case kNozzleTag: {
        // Only the vertical part of the drag counts, and a step outside the limits is dropped
        // whole. The jet is moved along by hand because it is a child of this layer, not of the
        // nozzle.
        const float y = item->getPositionY() + delta.y;
        if (gasMinY < y && y < gasMaxY) {
            item->setPositionY(y);
            if (oilParticle) {
                oilParticle->setPositionY(y + item->getContentSize().height / 2 - kJetRaise);
            }
        }
        break;
    }
    case kPumpTag: {
        const float x = item->getPositionX() + delta.x;
        if (pumpMinX < x && x < pumpMaxX) {
            item->setPositionX(x);
            // The car gets the pump's left end, half a width left of its position, since that is
            // the end held to the tyre.
            car->checkTireToolin(toCar({x - item->getContentSize().width / 2, item->getPositionY()}));
        }
        break;
    }
    case kHoseTag: {
        moveInside(item, delta, Rect(origin.x + 100, hoseMinY, visible.width + 300, hoseMaxY - hoseMinY));
        const Point nozzle = item->convertToWorldSpace({0, item->getContentSize().height - kJetRaise});
        if (waterParticle) {
            waterParticle->setPosition(nozzle);
        }
        // The water strikes 100 to the left of the hose's mouth and 50 above it, and this point,
        // not the hose, has to be on the car. playGoals() repeats these numbers and must change
        // with them.
        const Point jet = nozzle + Point(-100, 50);
        if (!carContains(jet)) {
            break;
        }
        // Each move with the water on the car counts as one bit of washing, until the car reports
        // the step finished. The first hose works on the bubbles, the rinse on the dirty layer.
        if (washStep == kHoseStep && !car->isHoseStepFinished()) {
            car->changeBubbleState();
            addParticle("particles/dirtyexplor.plist", jet, kToolZ);
        } else if (washStep == kRinseStep && !car->isHose2Finished()) {
            car->changeDirtyLayer();
        }
        break;
    }
    case kSpongeTag: {
        const Point before = item->getPosition();
        moveInside(item, delta, movable);
        // The car gets the stroke from the old to the new position. If moveInside() refused the
        // step, both points are the same.
        car->spongePanit(before, item->getPosition());
        break;
    }
    case kSqueegeeTag: {
        const Point before = item->getPosition();
        moveInside(item, delta,
                   Rect(movable.origin.x, movable.origin.y, movable.size.width + 60, movable.size.height));
        car->cleanByPosition(before, item->getPosition());
        break;
    }
    case kWaxTag:
        moveInside(item, delta, Rect(100, movable.origin.y, movable.size.width, movable.size.height));
        if (carContains(item->getPosition()) && !car->isWaxHasFinished()) {
            addParticle("particles/movestar.plist", item->getPosition(), kToolZ);
            car->rechangeBubbleState();
        }
        break;
    default:
        break;
    }
}

void WashCar::ItemDidBackToStartLocation(MovableItem* item) {
    // Comes first and for any item, so that the sounds started further down, for the door and the
    // finished wax, are not cut off.
    SoundPlayer::getInstance()->stopAlleffect();
    if (!car || !item->getTouchable()) {
        return;
    }
    if (item == strap) {
        // Measured before the strap is sent back. A pull has to be longer than kOpenPull; at
        // exactly that length the door stays shut.
        const bool pulledFarEnough = strap->getStartLocation().y - strap->getPositionY() > kOpenPull;
        strap->runAction(engine::MoveTo::create(kStrapBackSeconds, strap->getStartLocation()));
        if (pulledFarEnough && garageDoor) {
            openDoor();
        }
        return;
    }
    if (item != currentTool()) {
        return;
    }
    switch (item->getTag()) {
    case kNozzleTag:
        releaseNozzle();
        break;
    case kPumpTag:
        if (car->checkisSelected()) {
            // Locked while it blows. blowHandTip() unlocks it again, and finishblowstep() sends it
            // away.
            pump->setTouchable(false);
            playBlowAnimation();
        }
        break;
    case kHoseTag:
        releaseHose();
        break;
    case kSpongeTag:
        car->spongeMoveEnd();
        if (car->isPaintFinished()) {
            sponge->setTouchable(false);
            washStep = kSqueegeeStep;
            // With the step advanced and the sponge locked, nothing more can be painted during the
            // exit. The squeegee below leaves in the same way.
            leaveToLeft(sponge, [this] {
                sponge = nullptr;
                performState();
            });
        }
        break;
    case kSqueegeeTag:
        car->caculatePercent();
        if (car->isCleanHasFinished()) {
            squeegee->setTouchable(false);
            washStep = kRinseStep;
            leaveToLeft(squeegee, [this] {
                squeegee = nullptr;
                performState();
            });
        }
        break;
    case kWaxTag:
        if (car->isWaxHasFinished()) {
            // The last step has no successor, so the cloth's exit only clears its pointer. From
            // here on the next button leads to the car game instead of the house.
            washStep = kDoneStep;
            waxCloth->setTouchable(false);
            addParticle("particles/windowstar.plist", car->getPosition(), kToolZ);
            if (toolBar) {
                toolBar->setContentOffsetInDuration({0, 0}, kBarHomeSeconds);
            }
            SoundPlayer::getInstance()->playWaxEffect();
            leaveToLeft(waxCloth, [this] { waxCloth = nullptr; });
        }
        break;
    default:
        break;
    }
}

void WashCar::onNextBtnClicked() {
    GameLayerBase::onNextBtnClicked();
    if (washStep == kDoneStep) {
        GameController::getInstance()->gotoCarGame(false);
    } else {
        GameController::getInstance()->gotoHouseLayer(true);
    }
}

// Goals for the monkey: the gesture that does the current step.

std::vector<engine::PlayGoal> WashCar::playGoals() const {
    using engine::PlayGoal;
    const Rect carBox = car ? car->boundingBox() : Rect();
    if (!car) {
        return {};
    }
    if (washStep == kDoneStep) {
        engine::Node* next = getShownButton(kNextTag);
        return next ? std::vector{PlayGoal::tapOn(*next)} : std::vector<PlayGoal>{};
    }
    if (garageDoor) {
        if (!strap->getTouchable() || strap->numberOfRunningActions() > 0) {
            return {PlayGoal::wait(0.5f)};
        }
        // Takes the strap 38 above its lower edge and pulls 20 further than kOpenPull, because the
        // pull must exceed that length.
        const Point ring = strap->getPosition() - Point(0, strap->boundingBox().size.height / 2 - 38);
        return {PlayGoal::drag(ring, ring - Point(0, kOpenPull + 20), 0.5f)};
    }
    MovableItem* tool = currentTool();
    if (!tool || !tool->getTouchable() || tool->numberOfRunningActions() > 0) {
        return {PlayGoal::wait(0.5f)};
    }
    const Point at = tool->getPosition();
    const Size size = tool->getContentSize();
    switch (washStep) {
    case kOilStep: {
        const Rect gauge = car->getGasGauge()->boundingBox();
        const float gaugeY = car->convertToWorldSpace({gauge.getMidX(), gauge.getMidY()}).y;
        // Lines the outlet up with the gauge: it is half a height above the nozzle's position, so
        // that half is subtracted. The 1 at each end keeps the target inside limits that
        // itemDidMoved() tests strictly.
        const float y = std::clamp(gaugeY - size.height / 2, gasMinY + 1, gasMaxY - 1);
        return {PlayGoal::dragOf(*tool, {at.x, y}, 0.5f, 7.0f)};
    }
    case kTyreStep: {
        std::vector<PlayGoal> goals;
        for (int tag : {CarItem::kWheel2Tag, CarItem::kWheel1Tag}) {
            const bool full = tag == CarItem::kWheel1Tag ? car->isTire1Full() : car->isTire2Full();
            if (!full) {
                const Point wheel = car->convertToWorldSpace(car->getChildByTag(tag)->getPosition());
                // Adds the half width that itemDidMoved() subtracts, so the pump's left end meets
                // the wheel's centre. A full tyre gets no goal.
                goals.push_back(PlayGoal::dragOf(*tool, {wheel.x + size.width / 2, at.y}, 1.0f));
            }
        }
        return goals;
    }
    case kHoseStep:
    case kRinseStep: {
        // The water's aim lies up and to the left of the hose's top-left corner.
        const Point aimFromHose = Point(-size.width / 2, size.height / 2 - 6) + Point(-100, 50);
        // Subtracting the aim gives the place for the hose itself. For a hose of 200 by 400 the
        // aim is (-200, 244), so the hose goes 200 right of and 244 below the point to be wetted.
        const Point left = Point(carBox.getMinX() + 40, carBox.getMidY()) - aimFromHose;
        const Point right = Point(carBox.getMaxX() - 40, carBox.getMidY()) - aimFromHose;
        return {PlayGoal::dragOf(*tool, right, 4.0f).passing(left)};
    }
    default: {
        // One pass along a row of the car with the sponge, the squeegee or the cloth.
        std::vector<PlayGoal> goals;
        // Rows 35 apart from the car's lower edge up: a car 300 high gets nine, at 0 to 280 above
        // that edge.
        for (float y = carBox.getMinY(); y <= carBox.getMaxY(); y += 35) {
            goals.push_back(
                PlayGoal::dragOf(*tool, {carBox.getMaxX(), y}, 1.0f).passing({carBox.getMinX(), y}));
        }
        return goals;
    }
    }
}
