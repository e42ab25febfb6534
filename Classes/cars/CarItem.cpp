/*
 * Builds the chosen car from its catalogue record and keeps the state of each washing step and of
 * the rolling wheels. A step is usually set up by one method, moves on a little with each call
 * from outside and raises a flag that the owner can ask for. Pumping differs: it schedules its own
 * update and reports to the parent WashCar. The node pointers only observe children of this layer,
 * so code that removes a node also sets its pointer to null, and null then means that the step is
 * not running.
 */
#include "cars/CarItem.h"

#include "DataContainer/DataContainer.h"
#include "GameController.h"
#include "SoundPlayer.h"
#include "cars/WashCar.h"
#include "paint/DaubSprite.h"
#include "paint/Scribble.h"
#include "utils/QVVisibleRect.h"

#include "Director.h"
#include "actions/Actions.h"
#include "base/Log.h"
#include "scene/Sprite.h"
#include "scene/TextureCache.h"

#include <algorithm>
#include <cstdio>

using engine::Point;
using engine::RefPtr;
using namespaceQV::QVVisibleRect;

namespace {

constexpr const char* kBrush = "burshes/solid_brush.png";
constexpr const char* kFoamPicture = "washing_cars/garage/foam_1.png";
constexpr const char* kFoamAllPicture = "washing_cars/garage/foam_all.png";
constexpr const char* kDropletsPicture = "washing_cars/garage/foam_water.png";
constexpr const char* kBubblePicture = "washing_cars/garage/dialog.png";
constexpr const char* kTireUpdate = "tireUpdate";
// Two wheels with four stages each share the drop: 10 / (2 * 4) = 1.25 a stage, so the body is
// level again only after all eight.
constexpr float kBodyRisePerStage = CarItem::kFlatDrop / (2 * CarItem::kFullStage);
constexpr Point kGaugeFromWheel{50, 50};
constexpr Point kBubbleFromWheel{10, 10};
constexpr Point kWheelInBubble{162, 153};
constexpr float kOpenSeconds = 0.2f;
constexpr float kCloseSeconds = 0.1f;
constexpr float kWheelTurnSeconds = 1.0f;
constexpr int kDriveTurns = 3;

engine::Texture* picture(const std::string& file) {
    return engine::Director::getInstance()->getTextureCache().addImage(file);
}

// Keeps the old picture when the new one cannot be loaded (the cache has logged it).
void showPicture(engine::Sprite* sprite, const std::string& file) {
    if (engine::Texture* texture = picture(file)) {
        sprite->setTexture(texture);
    }
}

// The mud gets an erasing brush from the start. The foam starts with a painting one, which
// changePainttype later turns into an eraser.
std::unique_ptr<Scribble> makePainter(ScribbleBrushType type) {
    auto painter = std::make_unique<Scribble>(engine::Sprite::create(kBrush));
    painter->setBrushShader();
    painter->setTargetSolid(true);
    painter->setTargetAlphaTestValue(0);
    painter->setBrushType(type);
    return painter;
}

} // namespace

// A path longer than 159 characters is cut short rather than written past the buffer.
std::string CarItem::wheelPicture(const std::string& name, int stage) {
    char file[160];
    std::snprintf(file, sizeof file, "washing_cars/garage/wheel/%s_%d.png", name.c_str(), stage);
    return file;
}

RefPtr<CarItem> CarItem::create(bool wash) {
    return engine::makeInitialisedWith(&CarItem::initWithWash, wash);
}

// Defined here, where Scribble is a complete type, because the unique_ptr members have to delete
// it.
CarItem::~CarItem() = default;

bool CarItem::initWithWash(bool wash) {
    if (!initWithColor({0, 0, 0, 0})) {
        return false;
    }
    ignoreAnchorPointForPosition(false);
    childCount = 0;
    const std::vector<CarItemType> cars = DataContainer::getInstance()->getallCars();
    const int index = GameController::getInstance()->getSelectCarIndex();
    // Checked while the index is still signed; cast to size_t, a negative one would turn into a
    // huge number.
    if (index < 0 || index >= static_cast<int>(cars.size())) {
        engine::log("the car catalogue holds %d cars, there is no car %d", static_cast<int>(cars.size()),
                    index);
        return false;
    }
    carType = cars[static_cast<size_t>(index)];
    RefPtr<engine::Sprite> body = engine::Sprite::create("washing_cars/garage/fine_" + carType.item + ".png");
    // A size of zero is how a missing picture shows itself here. The size also becomes the car's
    // own, which its centre anchor and its hit box depend on.
    const engine::Size size = body->getContentSize();
    if (size.width <= 0 || size.height <= 0) {
        engine::log("the car %s has no body picture", carType.item.c_str());
        return false;
    }
    carBody = body;
    setContentSize(size);
    carBody->setPosition(size.width / 2, size.height / 2);
    addChildInTurn(carBody);
    if (wash) {
        tire1 = addWheel(carType.wheel1, kWheel1Tag, 0);
        tire2 = addWheel(carType.wheel2, kWheel2Tag, 0);
        addDirtyLayer();
        // The mud was laid at the body's place, so both go down by the same 10 to stay aligned.
        // The wheels keep their height, and pumping later raises the body over them.
        carBody->setPosition(carBody->getPosition() - Point(0, kFlatDrop));
        dirtyLayer->setPosition(dirtyLayer->getPosition() - Point(0, kFlatDrop));
    } else {
        // The racing car starts with full tyres and an undropped body. Its wheels get their spin
        // at once, but at speed 0.
        tire1 = addWheel(carType.wheel1, kWheel1Tag, kFullStage);
        tire2 = addWheel(carType.wheel2, kWheel2Tag, kFullStage);
        runTirecircle();
    }
    setAnchorPoint({0.5f, 0.5f});
    setPosition(QVVisibleRect::getPosition(carType.centerPos.x, carType.centerPos.y, false, false, false));
    return true;
}

// The running count is the z-order, so a child added later is drawn over the earlier ones. The
// foam sprite bypasses it with its fixed z of 20 and does not raise the count.
void CarItem::addChildInTurn(engine::Node* child) {
    addChild(child, childCount);
    childCount += 1;
}

// Wheels are children of the car and not of the body, so the body can rise without taking them
// along. The returned pointer stays valid because the parent holds the wheel.
engine::Sprite* CarItem::addWheel(Point at, int tag, int stage) {
    RefPtr<engine::Sprite> wheel = engine::Sprite::create(wheelPicture(carType.item, stage));
    wheel->setPosition(at);
    wheel->setScale(kWheelScale);
    wheel->setTag(tag);
    addChildInTurn(wheel);
    return wheel;
}

void CarItem::addDirtyLayer() {
    dirtyScribble = makePainter(kScribbleBrushErase);
    RefPtr<DaubSprite> mud = DaubSprite::create(
        dirtyScribble.get(), engine::Sprite::create("washing_cars/garage/dirty_" + carType.item + ".png"));
    dirtyLayer = mud;
    dirtyLayer->setPosition(carBody->getPosition());
    dirtyLayer->show();
    addChildInTurn(dirtyLayer);
    RefPtr<engine::Sprite> foam = engine::Sprite::create(kFoamPicture);
    foamSprite = foam;
    // Placed before the body is lowered, so the offset of 10 counts from the height of the fully
    // pumped car.
    foamSprite->setPosition(carBody->getPosition() + Point(0, 10));
    foamSprite->setVisible(false);
    addChild(foamSprite, kFoamSpriteZ);
}

void CarItem::onExit() {
    engine::LayerColor::onExit();
    // Loops have no end of their own and would outlast the car. This silences every effect, not
    // just those the car started.
    SoundPlayer::getInstance()->stopAlleffect();
}

// Oil.

void CarItem::addGas() {
    oilFrames = 0;
    oilLevel = 0;
    isFull = false;
    RefPtr<engine::Sprite> gauge = engine::Sprite::create("washing_cars/garage/oiling0.png");
    gasGauge = gauge;
    gasGauge->setAnchorPoint({0, 0});
    gasGauge->setPosition(tire1->getPosition() + kGaugeFromWheel);
    // Scale 0 hides the gauge until showGas. With its anchor in the lower left corner it grows up
    // and to the right from there.
    gasGauge->setScale(0);
    addChildInTurn(gasGauge);
}

void CarItem::showGas() {
    if (gasGauge) {
        gasGauge->runAction(engine::ScaleTo::create(kOpenSeconds, 1));
    }
}

void CarItem::hideGas() {
    if (gasGauge) {
        gasGauge->runAction(engine::ScaleTo::create(kCloseSeconds, 0));
    }
}

void CarItem::removeGas() {
    if (!gasGauge) {
        return;
    }
    gasGauge->runAction(
        engine::Sequence::create(engine::ScaleTo::create(kCloseSeconds, 0), engine::RemoveSelf::create()));
    // Cleared at once although the node still shrinks for 0.1 seconds, so calls made meanwhile
    // find no gauge and do nothing.
    gasGauge = nullptr;
}

// Expects to be called repeatedly while oil is poured, since it counts calls and not time. A
// hidden gauge has a bounding box without area, so pouring has an effect only once it is shown.
void CarItem::judgeByPoint(Point p) {
    if (!gasGauge || !gasGauge->boundingBox().containsPoint(p)) {
        return;
    }
    oilFrames += 1;
    // The count must exceed 100, so the 101st hit raises the level and four levels take 404 hits.
    // Hits need not be consecutive: leaving the gauge keeps the count.
    if (oilFrames <= kOilStageFrames) {
        return;
    }
    oilFrames = 0;
    // The cap keeps the picture number within 0 to 4 when pouring goes on after the gauge is full.
    oilLevel = std::min(oilLevel + 1, kFullStage);
    char file[64];
    std::snprintf(file, sizeof file, "washing_cars/garage/oiling%d.png", oilLevel);
    showPicture(gasGauge, file);
    if (oilLevel > kFullStage - 1) {
        isFull = true;
    }
}

// Tyres.

void CarItem::addTireTip() {
    pumpLevel = 0;
    tire1Full = false;
    tire2Full = false;
    RefPtr<engine::Sprite> bubble = engine::Sprite::create(kBubblePicture);
    tireTip = bubble;
    tireTip->setAnchorPoint({0, 0});
    tireTip->setScale(0);
    RefPtr<engine::Sprite> wheel = engine::Sprite::create(wheelPicture(carType.item, 0));
    tipTire = wheel;
    tipTire->setPosition(kWheelInBubble);
    // As a child of the bubble, the small wheel opens, closes and is removed together with it.
    tireTip->addChild(tipTire);
    addChildInTurn(tireTip);
}

// Follows the pump tool: over a wheel it opens the bubble and selects that wheel, away from both
// it deselects and closes. The selection alone does not pump; checkisSelected starts that.
void CarItem::checkTireToolin(Point p) {
    if (!tireTip) {
        return;
    }
    for (engine::Sprite* wheel : {tire1, tire2}) {
        if (!wheel->boundingBox().containsPoint(p)) {
            continue;
        }
        // Only a fully closed, resting bubble takes on a wheel. While it is open or moving, the
        // selection stays as it is, so repeated calls do not restart the animation.
        if (tireTip->getScale() <= 0 && tireTip->numberOfRunningActions() == 0) {
            // A full wheel still shows its bubble but is not selected, so it cannot be pumped
            // beyond its last stage.
            const bool full = wheel == tire1 ? tire1Full : tire2Full;
            selectedTire = full ? nullptr : wheel;
            if (wheel->getTexture()) {
                tipTire->setTexture(wheel->getTexture());
            }
            tireTip->setPosition(wheel->getPosition() + kBubbleFromWheel);
            tireTip->runAction(engine::ScaleTo::create(kOpenSeconds, 1));
        }
        return;
    }
    selectedTire = nullptr;
    if (tireTip->getScale() > 0) {
        closeTireTip(kCloseSeconds);
    }
}

void CarItem::closeTireTip(float seconds) {
    // An opening that is still running would otherwise go on setting the scale against the closing
    // one.
    tireTip->stopAllActions();
    tireTip->runAction(engine::ScaleTo::create(seconds, 0));
}

bool CarItem::checkisSelected() {
    if (selectedTire) {
        schedule(kTireUpdate, [this](float dt) { tireUpdate(dt); });
    }
    return selectedTire != nullptr;
}

void CarItem::tireUpdate(float) {
    // Deselecting is enough to end pumping: the next update finds no wheel and removes itself. The
    // frames and stages reached so far are kept.
    if (!selectedTire) {
        unschedule(kTireUpdate);
        return;
    }
    pumpFrames += 1;
    // An id of 0 means that no pipe loop is kept, so the sound starts once and not on every frame.
    // stopAlleffect forgets the id, which lets it start again for the next pumping.
    if (SoundPlayer::getInstance()->getPipeId() == 0) {
        SoundPlayer::getInstance()->playAddPipeEffect();
    }
    // The 201st frame completes a stage, so a wheel pumped from empty takes 804 frames.
    if (pumpFrames <= kPumpStageFrames) {
        return;
    }
    pumpFrames = 0;
    pumpLevel += 1;
    carBody->setPosition(carBody->getPosition() + Point(0, kBodyRisePerStage));
    const std::string file = wheelPicture(carType.item, pumpLevel);
    showPicture(selectedTire, file);
    showPicture(tipTire, file);
    if (pumpLevel >= kFullStage) {
        wheelFull();
    }
}

// The level goes back to 0 for the other wheel, and the update is taken off before the parent is
// told, so no further frame pumps this one.
void CarItem::wheelFull() {
    pumpLevel = 0;
    (selectedTire->getTag() == kWheel1Tag ? tire1Full : tire2Full) = true;
    unschedule(kTireUpdate);
    SoundPlayer::getInstance()->stopAlleffect();
    auto* wash = dynamic_cast<WashCar*>(getParent());
    if (!wash) {
        return;
    }
    if (tire1Full && tire2Full) {
        tireTip->stopAllActions();
        tireTip->runAction(
            engine::Sequence::create(engine::ScaleTo::create(kOpenSeconds, 0), engine::RemoveSelf::create()));
        // The pointers are cleared before the parent hears of it, so whatever it calls back finds
        // the tyre step already closed. The bubble removes itself when its animation ends.
        tireTip = nullptr;
        tipTire = nullptr;
        selectedTire = nullptr;
        wash->finishblowstep();
    } else {
        selectedTire = nullptr;
        wash->blowHandTip(false);
    }
}

// Water, foam and wax.

void CarItem::addhoseBubble() {
    hoseStepFinished = false;
    RefPtr<engine::Sprite> droplets = engine::Sprite::create(kDropletsPicture);
    waterBubble = droplets;
    waterBubble->setPosition(carBody->getPosition());
    waterBubble->setOpacity(0);
    addChildInTurn(waterBubble);
}

// Each call adds 1 to the opacity: 255 calls make the droplets opaque and the next one reports the
// step as finished. Returning at 255 also keeps the 8-bit value from wrapping round to 0.
void CarItem::changeBubbleState() {
    if (!waterBubble) {
        return;
    }
    if (waterBubble->getOpacity() == 255) {
        hoseStepFinished = true;
        return;
    }
    waterBubble->setOpacity(static_cast<uint8_t>(waterBubble->getOpacity() + 1));
}

void CarItem::addspongePainter() {
    paintFinished = false;
    foamScribble = makePainter(kScribbleBrushPaint);
    RefPtr<DaubSprite> foam = DaubSprite::create(foamScribble.get(), engine::Sprite::create(kFoamAllPicture));
    foamLayer = foam;
    foamLayer->setPosition(carBody->getPosition());
    addChildInTurn(foamLayer);
}

void CarItem::spongePanit(Point a, Point b) {
    if (foamLayer) {
        foamLayer->paint(b, a);
    }
}

// The share is measured when a stroke ends, not during it. From 90 percent on, the foam sprite
// prepared by addDirtyLayer appears as well.
void CarItem::spongeMoveEnd() {
    if (foamLayer && static_cast<double>(foamLayer->paintPercent()) >= kDoneShare) {
        paintFinished = true;
        foamSprite->setVisible(true);
    }
}

// The same foam layer now loses foam instead of gaining it, so from here its progress is read from
// easePercent and no longer from paintPercent.
void CarItem::changePainttype() {
    cleanHasFinished = false;
    if (foamScribble) {
        foamScribble->setBrushType(kScribbleBrushErase);
    }
}

// One stroke wipes foam and mud together; either is skipped once it is gone.
void CarItem::cleanByPosition(Point a, Point b) {
    if (foamLayer) {
        foamLayer->paint(b, a);
    }
    if (dirtyLayer) {
        dirtyLayer->paint(b, a);
    }
}

void CarItem::caculatePercent() {
    if (!foamLayer || !dirtyLayer) {
        return;
    }
    // Both layers must be wiped to 90 percent; one alone is not enough. The remainder vanishes
    // with the layers, and the null pointers turn later strokes and checks into no-ops.
    if (static_cast<double>(foamLayer->easePercent()) >= kDoneShare &&
        static_cast<double>(dirtyLayer->easePercent()) >= kDoneShare) {
        cleanHasFinished = true;
        dirtyLayer->removeFromParent(true);
        foamLayer->removeFromParent(true);
        dirtyLayer = nullptr;
        foamLayer = nullptr;
    }
}

void CarItem::changeDirtyLayer() {
    // Computed as int so that the result can go below zero. From 255, 127 calls leave 1, and the
    // 128th gives -1, which becomes 0 and ends the step.
    const int opacity = foamSprite->getOpacity() - 2;
    if (opacity <= 0) {
        foamSprite->setOpacity(0);
        hose2Finished = true;
        return;
    }
    foamSprite->setOpacity(static_cast<uint8_t>(opacity));
}

// The reverse of changeBubbleState on the same droplets, but the call that reaches 0 already
// reports the end.
void CarItem::rechangeBubbleState() {
    if (!waterBubble) {
        return;
    }
    const int opacity = waterBubble->getOpacity() - 1;
    if (opacity <= 0) {
        waterBubble->setOpacity(0);
        waxHasFinished = true;
        return;
    }
    waterBubble->setOpacity(static_cast<uint8_t>(opacity));
}

// Driving.

void CarItem::moveByDistance(float duration, Point delta) {
    // The wheels make three whole turns in whatever time the drive takes: 0.6 seconds give 0.2
    // seconds a turn. They end at the angle they started from, if no other spin runs.
    SoundPlayer::getInstance()->playRunningcarEffect();
    runAction(engine::MoveBy::create(duration, delta));
    for (engine::Sprite* wheel : {tire1, tire2}) {
        wheel->runAction(
            engine::Repeat::create(engine::RotateBy::create(duration / kDriveTurns, 360), kDriveTurns));
    }
}

void CarItem::runTirecircle() {
    auto spin = [](engine::Sprite* wheel) {
        // At speed 0 the endless turn stands still until setSpeedforTire. One turn lasts a second
        // at speed 1, so the speed equals turns per second.
        RefPtr<engine::Speed> speed = engine::Speed::create(
            engine::RepeatForever::create(engine::RotateBy::create(kWheelTurnSeconds, 360)), 0);
        wheel->runAction(speed);
        return speed.get();
    };
    tire1Spin = spin(tire1);
    tire2Spin = spin(tire2);
}

void CarItem::setSpeedforTire(float speed) {
    for (engine::Speed* spin : {tire1Spin, tire2Spin}) {
        if (spin) {
            spin->setSpeed(speed);
        }
    }
}

float CarItem::getTireSpeed() const {
    return tire1Spin ? tire1Spin->getSpeed() : 0;
}

// Stops everything that runs on the wheels, including the turns from moveByDistance, so it has to
// come before such a drive. The spin pointers are cleared because their actions have ended.
void CarItem::stopTirecircle() {
    tire1->stopAllActions();
    tire2->stopAllActions();
    tire1Spin = nullptr;
    tire2Spin = nullptr;
}
