/*
 * Runs the race scene from the car's arrival to the result overlay. init builds three stacked
 * layers and enables touch, and the car joins once the scene transition has ended, which also
 * starts the per-frame update. Touch handlers only set the accelerating flag; updateRunning turns
 * that flag into a speed and the speed into scrolling. When the far layer has scrolled far enough,
 * the update stops itself and hands over to timed actions that end the race. The raw node pointers
 * kept as members belong to nodes held by their parents' child lists.
 */
#include "cars/RunCarGame.h"

#include "GameController.h"
#include "SoundPlayer.h"
#include "cars/CarItem.h"
#include "frame/TipLayer.h"
#include "utils/NodeHelper.h"
#include "utils/QVVisibleRect.h"

#include "actions/Actions.h"
#include "base/Log.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

#include <algorithm>

using engine::Point;
using engine::RefPtr;
using namespaceQV::QVVisibleRect;

namespace {
constexpr float kDriveInSeconds = 0.6f;
// The car enters this far below the position it was created with and stays there, as the drive-in
// moves it sideways only.
constexpr float kDriveInDrop = 100;
constexpr float kFinishSeconds = 0.5f;
constexpr const char* kHint = "ui/prompt/car.png";
constexpr const char* kRoadTile = "washing_cars/garage/roadtitle.png";
} // namespace

RefPtr<engine::Scene> RunCarGame::scene() {
    return NodeHelper::sceneWith(create());
}

RefPtr<RunCarGame> RunCarGame::create() {
    return engine::makeInitialised<RunCarGame>();
}

bool RunCarGame::init() {
    if (!GameLayerBase::init()) {
        return false;
    }
    carSpeed = 0;
    accelerating = false;
    carAdded = false;
    setShowHomeBtn(true);
    setTouchEnabled(true);

    // The two pictures of each layer stand edge to edge, at 0 and at one scaled picture width.
    const float scale = QVVisibleRect::getRealDesignScale();
    const float tileWidth = kPictureWidth * scale;
    farLayer = addLandscape({255, 255, 255, 255}, QVVisibleRect::getRealDesignSize().height, 0);
    addPicture(farLayer, "washing_cars/garage/bg_track_1_1.jpg", 0);
    addPicture(farLayer, "washing_cars/garage/bg_track_2_1.jpg", tileWidth);
    // Zero alpha leaves this layer's own colour invisible, so the far view shows through wherever
    // the pictures do not cover it; the road layer does the same.
    midLayer = addLandscape({0, 0, 0, 0}, QVVisibleRect::getRealDesignSize().height, 1);
    midPicture1 = addPicture(midLayer, "washing_cars/garage/bg_track_1_2.png", 0);
    midPicture2 = addPicture(midLayer, "washing_cars/garage/bg_track_2_2.png", tileWidth);
    // Only the hill tops with their trees are blended over the far view, which carries the hill on below.
    for (engine::Sprite* picture : {midPicture1, midPicture2}) {
        picture->setPositionY(kMidPictureBottom * scale);
    }
    roadLayer = addLandscape({0, 0, 0, 0}, kRoadHeight * scale, 2);
    roadTile1 = addPicture(roadLayer, kRoadTile, 0);
    roadTile2 = addPicture(roadLayer, kRoadTile, tileWidth);
    showNextBtn();
    return true;
}

// Adds a layer two design widths wide, starting at the visible origin. The child list holds it
// once the local RefPtr is gone, so the returned pointer is good for as long as the layer stays a
// child.
engine::LayerColor* RunCarGame::addLandscape(engine::Color4 colour, float height, int z) {
    RefPtr<engine::LayerColor> layer =
        engine::LayerColor::create(colour, 2 * QVVisibleRect::getRealDesignSize().width, height);
    layer->setPosition(QVVisibleRect::getOriginalPoint());
    addChild(layer, z);
    return layer;
}

engine::Sprite* RunCarGame::addPicture(engine::Node* layer, const char* file, float x) {
    RefPtr<engine::Sprite> picture = engine::Sprite::create(file);
    // With the bottom left corner as anchor, x is the picture's left edge, which the edge-to-edge
    // placing and the tile wrap in updateRunning count on.
    picture->setAnchorPoint({0, 0});
    picture->setPosition(x, 0);
    picture->setScale(QVVisibleRect::getRealDesignScale());
    layer->addChild(picture);
    return picture;
}

void RunCarGame::onEnterTransitionDidFinish() {
    GameLayerBase::onEnterTransitionDidFinish();
    // The transition callback may come again for the same layer; the flag keeps a second car and a
    // second update from being added.
    if (carAdded) {
        return;
    }
    carAdded = true;
    RefPtr<CarItem> raceCar = CarItem::create(false);
    // Without a car the update is never scheduled, so updateRunning and playFinisheAnimation can
    // use the pointer unchecked.
    if (!raceCar) {
        engine::log("the race has no car to drive");
        return;
    }
    car = raceCar;
    const float width = QVVisibleRect::getGlvisibleSize().width;
    // One visible width to the left now, and the same width to the right in the drive-in, bring
    // the car back to its original x.
    car->setPosition(car->getPosition() - Point(width, kDriveInDrop));
    addChild(car, kCarZ);
    car->moveByDistance(kDriveInSeconds, {width, 0});
    scheduleOnce(
        "showTipLayer", [this](float) { showTipLayer(); }, kDriveInSeconds);
    schedule(&RunCarGame::updateRunning);
}

void RunCarGame::showTipLayer() {
    if (RefPtr<TipLayer> tip = TipLayer::createWithNode(engine::Sprite::create(kHint))) {
        tip->addToNode(this);
    }
}

// Touches are enabled from init on, before there is a car, hence the null check. The touch is
// claimed wherever it lands, but only one on the car's box starts the acceleration.
bool RunCarGame::onTouchBegan(engine::Touch* touch) {
    if (car && car->boundingBox().containsPoint(convertTouchToNodeSpace(touch))) {
        runningCar();
    }
    return true;
}

void RunCarGame::onTouchMoved(engine::Touch*) {}

void RunCarGame::onTouchEnded(engine::Touch*) {
    endTouch();
}

void RunCarGame::onTouchCancelled(engine::Touch*) {
    endTouch();
}

// Lifting and cancelling both end here, so an interrupted touch cannot leave the car accelerating.
void RunCarGame::endTouch() {
    SoundPlayer::getInstance()->stopAlleffect();
    accelerating = false;
}

void RunCarGame::runningCar() {
    accelerating = true;
    SoundPlayer::getInstance()->playonRoadEffect();
}

void RunCarGame::updateRunning(float dt) {
    // The speed changes per call, not per second: from rest it takes about 200 calls of 0.01 to
    // reach 2, and about 20 calls of 0.1 to fall back to 0.
    carSpeed = accelerating ? std::min(carSpeed + kSpeedUp, kTopSpeed) : std::max(carSpeed - kSlowDown, 0.0f);
    car->setSpeedforTire(carSpeed);
    // The exact comparison works because std::max yields 0.0f itself at the lower end. The wheels
    // are told the speed before this return, so they also hear of the zero.
    if (carSpeed == 0) {
        return;
    }
    const float scale = QVVisibleRect::getRealDesignScale();
    // At top speed the landscape moves 2 * 50 = 100 units a second and the road 2 * 1000 = 2000.
    // Far and middle layer share one step, so the hill tops stay in line with the view behind
    // them.
    const float landscapeStep = carSpeed * kLandscapePace * dt;
    midLayer->setPositionX(midLayer->getPositionX() - landscapeStep);
    farLayer->setPositionX(farLayer->getPositionX() - landscapeStep);
    for (engine::Sprite* tile : {roadTile1, roadTile2}) {
        const float x = tile->getPositionX() - carSpeed * kRoadPace * dt;
        // A tile that has left on the left goes on behind the other, one tile width on, leaving no gap.
        tile->setPositionX(x <= -kPictureWidth * scale ? x + 2 * kPictureWidth * scale : x);
    }
    // With scale 1 and a visible width of 1024 the race ends once the far layer is left of 1024 -
    // 2000 = -976.
    if (farLayer->getPositionX() < QVVisibleRect::getGlvisibleSize().width - kRaceLength * scale) {
        // Touch goes off and the update is unscheduled first, so the finish runs once and no new
        // touch can set the car accelerating during it.
        setTouchEnabled(false);
        unschedule(&RunCarGame::updateRunning);
        playFinisheAnimation();
    }
}

void RunCarGame::playFinisheAnimation() {
    SoundPlayer::getInstance()->stopAlleffect();
    accelerating = false;
    const float width = QVVisibleRect::getGlvisibleSize().width;
    for (engine::LayerColor* layer : {farLayer, midLayer}) {
        // The current position is subtracted from the target, so each layer ends with its right
        // edge at x = width however far the last frame overshot.
        layer->runAction(engine::MoveBy::create(
            kFinishSeconds, {width - layer->getContentSize().width - layer->getPositionX(), 0}));
    }
    // The road runs on to the layer's end, where the finish line stops under the screen's right edge.
    const float tileWidth = kPictureWidth * QVVisibleRect::getRealDesignScale();
    for (float x = std::max(roadTile1->getPositionX(), roadTile2->getPositionX()) + tileWidth;
         x < roadLayer->getContentSize().width + QVVisibleRect::getOriginalPoint().x; x += tileWidth) {
        addPicture(roadLayer, kRoadTile, x);
    }
    RefPtr<engine::Sprite> line = engine::Sprite::create("washing_cars/garage/bg_track_2_3.png");
    line->setAnchorPoint({1, 0});
    line->setScale(QVVisibleRect::getRealDesignScale());
    line->setPosition(roadLayer->getContentSize().width, 0);
    roadLayer->addChild(line, kCarZ, kFinishLineTag);
    // Until now only the tiles moved and the road layer stood still. This moves the layer itself,
    // carrying tiles and finish line along together.
    roadLayer->runAction(engine::MoveBy::create(
        kFinishSeconds, {width - roadLayer->getContentSize().width - roadLayer->getPositionX(), 0}));
    car->stopTirecircle();
    // The car's position ends half its content width short of the screen's right edge.
    car->moveByDistance(kFinishSeconds, {QVVisibleRect::getPointOfSceneRightUp().x - car->getPositionX() -
                                             car->getContentSize().width / 2,
                                         0});
    // The overlay waits as long as the finish moves take, so it comes when they are done.
    scheduleOnce(
        "runFinished", [this](float) { showResultOverlay(); }, kFinishSeconds);
}

void RunCarGame::onNextBtnClicked() {
    GameLayerBase::onNextBtnClicked();
    GameController::getInstance()->gotoHouseLayer(true);
}

void RunCarGame::onResetButtonClicked() {
    GameLayerBase::onResetButtonClicked();
    GameController::getInstance()->gotoSelectCar(true);
}

// Goals for the monkey: a finger held on the car until the finish, then the overlay's next arrow.
std::vector<engine::PlayGoal> RunCarGame::playGoals() const {
    using engine::PlayGoal;
    // An overlay or a hint comes before the car: while one is up, its goals are the answer, even
    // if that list is empty.
    if (auto overlay = overlayGoals(HintGoal::kWait)) {
        return *overlay;
    }
    // Disabled touch marks the finish animation, when holding the car would do nothing.
    if (!car || !isTouchEnabled()) {
        return {PlayGoal::wait()};
    }
    return {PlayGoal::tapOn(*car, 12)};
}
