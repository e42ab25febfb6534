/*
 * Runs the washing activity as a chain of steps, driven by the ends of actions, by releases told
 * apart by tag, and by two scheduled updates. Clothes are sorted into two baskets; when all are
 * in, each basket's content becomes one draggable load and the washer slides in. Each load then
 * goes through drum, drawer tap, detergent pour, power button, washing and back to its basket.
 * step, the returned flags and the load's tag say where things stand, and touch is mostly opened
 * when handTip's hand has finished. With both loads back, the pet and the result come.
 */
#include "laundry/WashClothes.h"

#include "GameController.h"
#include "SoundPlayer.h"
#include "frame/TipLayer.h"
#include "hub/Baby.h"
#include "items/MovableItem.h"
#include "utils/MyItemSprite.h"
#include "utils/QVVisibleRect.h"
#include "utils/SMMenu.h"

#include "Director.h"
#include "actions/Actions.h"
#include "platform/WallClock.h"
#include "scene/Layer.h"
#include "scene/ParticleSystem.h"
#include "scene/RenderTexture.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/Texture.h"
#include "scene/TextureCache.h"
#include "utils/NodeHelper.h"

#include <algorithm>
#include <cstdlib>

using engine::CallFunc;
using engine::DelayTime;
using engine::MoveBy;
using engine::MoveTo;
using engine::Point;
using engine::Rect;
using engine::RefPtr;
using engine::Sequence;
using engine::Size;
using namespaceQV::QVVisibleRect;

namespace {

constexpr const char* kBackground = "bg/bg_washing_clothes.jpg";
constexpr const char* kPetFolder = "planting/model/";
constexpr const char* kHandPicture = "ui/prompt/hand.png";
// Ordered from shut to open: runOpenAnimation plays them forwards, runCloseAnimation backwards.
constexpr const char* kDoorFrames[] = {"washing_clothes/door_close0.png", "washing_clothes/door_close1.png",
                                       "washing_clothes/door_close2.png"};
constexpr const char* kPowerOff = "washing_clothes/washer_btn_off.png";
constexpr const char* kPowerOn = "washing_clothes/washer_btn_on.png";
constexpr const char* kDrawerClosed = "washing_clothes/drawer_close.png";

// The basket layers (and so the loads made from them) have this size; the load picture is cut to whole
// pixels.
constexpr Size kBasketLayerSize{348.3f, 326.7f};
constexpr int kLoadPixelsWide = 348;
constexpr int kLoadPixelsHigh = 326;
// A load 348 wide becomes about 258 wide, which fits into the drum's 300.
constexpr float kLoadScaleInDrum = 0.7407407f;
constexpr float kDrumSide = 300;
constexpr float kDrawerSide = 80;
// The pet rests 370 points right of the visible left edge.
constexpr float kPetRestX = 370;
constexpr float kPetDesignY = 392;
constexpr float kWasherDesignY = 354;
constexpr int kWasherZ = 5;
// A load in the drum has z 10, in front of the washer at 5 and behind this door.
constexpr int kDoorZ = 11;
constexpr int kHandZ = 15;
// One below the held detergent, so the powder is drawn behind it.
constexpr int kPowderZ = 19;
constexpr int kPetZ = 20;
constexpr int kTouchedZ = 20;
constexpr float kSlideSeconds = 0.5f;
constexpr float kReturnSeconds = 0.3f;
constexpr float kSnapSeconds = 0.2f;
// Twenty washing updates a second; the tick limits below are counted in these.
constexpr float kWashInterval = 0.05f;
// Washing ticks while the drum is fast: foam after the 100th, clean after the 200th.
constexpr float kFastDrum = 2.0f;
// The count is read before it is raised, so 99 is the 100th tick: 5 seconds of fast turning bring
// the foam, 10 the clean load.
constexpr int kFoamFromTick = 99;
constexpr int kFoamToTick = 198;
constexpr int kCleanFromTick = 199;
constexpr int kCleanToTick = 298;

Point centreOf(const Rect& r) {
    return {r.getMidX(), r.origin.y + r.size.height * 0.5f};
}

float visibleWidth() {
    return QVVisibleRect::getGlvisibleSize().width;
}

float sceneY(float designY) {
    return QVVisibleRect::getPosition(0, designY, false, false, false).y;
}

bool isDetergent(int tag) {
    return tag == WashClothes::kColouredDetergentTag || tag == WashClothes::kWhiteDetergentTag;
}

// The distance is taken both ways. With six clothes a basket and a first tag of 100, the tags 95
// to 105 pass, so the tags of other items have to keep clear of that span too.
bool isClotheOf(int tag, int firstTag) {
    return std::abs(tag - firstTag) <= WashClothes::kClothesPerBasket - 1;
}

// Goes through the texture cache, so that a picture asked for again is not read from its file
// again.
engine::Texture* picture(const std::string& file) {
    return engine::Director::getInstance()->getTextureCache().addImage(file);
}

SoundPlayer* sound() {
    return SoundPlayer::getInstance();
}

} // namespace

RefPtr<engine::Scene> WashClothes::scene() {
    return NodeHelper::sceneWith(create());
}

RefPtr<WashClothes> WashClothes::create() {
    return engine::makeInitialised<WashClothes>();
}

bool WashClothes::init() {
    if (!initWithBgFileName(kBackground, true)) {
        return false;
    }
    loadAllPoint();
    addplant();
    addTwoBasket();
    step = kStepSorting;
    perFormByStep();
    sortedCount = 0;
    colorReturned = whiteReturned = false;
    showNextBtn();
    return true;
}

void WashClothes::loadAllPoint() {
    // One place for each clothe, in design coordinates; layOutClothes stops when either the places
    // or the pictures run out.
    colorClothePoints = {{213.5f, 307.5f}, {427, 158},    {399.5f, 292.5f},
                         {277.5f, 191.5f}, {471.5f, 260}, {154, 267}};
    whiteClothePoints = {{476.5f, 255}, {457, 141},       {144, 192.5f},
                         {244, 139},    {368.5f, 356.5f}, {311, 233.5f}};
}

engine::Sprite* WashClothes::addSpriteAtDesignPoint(const char* file, Point designPoint, int zOrder) {
    RefPtr<engine::Sprite> sprite = engine::Sprite::create(file);
    QVVisibleRect::setPosition(sprite, designPoint.x, designPoint.y, false, false, false, false);
    addChild(sprite, zOrder);
    return sprite;
}

MovableItem* WashClothes::addDetergent(const char* file, int tag, Point designPoint) {
    constexpr int kShelfZ = 2;
    RefPtr<MovableItem> detergent = MovableItem::create(file);
    detergent->setTag(tag);
    detergent->setTouchEndHandleType(MovableItem::kBackToStart);
    detergent->setMovableItemDelegate(this);
    QVVisibleRect::setPosition(detergent, designPoint.x, designPoint.y, false, false, false, false);
    // Read back after the design point has become a scene position. This and startZorder are what
    // a return goes back to.
    detergent->setStartLocation(detergent->getPosition());
    addChild(detergent, kShelfZ);
    detergent->startZorder = kShelfZ;
    return detergent;
}

void WashClothes::addplant() {
    constexpr int kPlankZ = 1;
    addSpriteAtDesignPoint("washing_clothes/bg_washing_clothes_plank.png", {795.5f, 561.5f}, kPlankZ);
    colorDetergent =
        addDetergent("washing_clothes/laundry_detergent_1_1.png", kColouredDetergentTag, {720.5f, 651});
    whiteDetergent =
        addDetergent("washing_clothes/laundry_detergent_2_1.png", kWhiteDetergentTag, {880.5f, 651});
}

void WashClothes::addTwoBasket() {
    constexpr Point kBasketAnchor{1, 0.5f};
    // The basket picture's corner where its layer of clothes starts.
    constexpr Point kLayerCorner{21, 38};
    // With the anchor at the middle of the right edge, the baskets keep 60 points from the visible
    // right edge whatever the screen's width.
    const float basketX = QVVisibleRect::getPointOfSceneRightUp().x - 60;
    auto addBasketPart = [this, basketX, kBasketAnchor](const char* file, float y, int zOrder) {
        RefPtr<engine::Sprite> part = engine::Sprite::create(file);
        part->setAnchorPoint(kBasketAnchor);
        part->setPosition(basketX, y);
        addChild(part, zOrder);
        return part.get();
    };
    auto addBasketLayer = [this](Point at, int zOrder) {
        RefPtr<engine::Layer> layer = engine::Layer::create();
        layer->setContentSize(kBasketLayerSize);
        layer->setPosition(at);
        addChild(layer, zOrder);
        return layer.get();
    };

    // Each basket is built in three layers, back, clothes and front: z 6, 7 and 8 for the coloured
    // one, 9, 10 and 11 for the white one. The clothes thus seem to lie inside, and the white
    // basket stands in front.
    engine::Sprite* colourBack =
        addBasketPart("washing_clothes/box_colored_clothes_2.png", sceneY(306.5f) + 20, 6);
    addBasketPart("washing_clothes/box_colored_clothes_1.png", sceneY(306.5f) + 20, 8);
    const Point colourCorner = colourBack->convertToWorldSpace(kLayerCorner);
    // The drop area is shifted against the layer, 50 up here and 30 down for the white basket. It
    // serves twice, for the sorting and for the clean load's return.
    colorBasketRect =
        Rect(colourCorner.x, colourCorner.y + 50, kBasketLayerSize.width, kBasketLayerSize.height);
    colorBasketLayer = addBasketLayer(colourCorner, 7);

    addBasketPart("washing_clothes/box_white_clothes_2.png", sceneY(149.5f) + 30, 9);
    engine::Sprite* whiteFront =
        addBasketPart("washing_clothes/box_white_clothes_1.png", sceneY(155.5f) + 30, 11);
    const Point whiteCorner = whiteFront->convertToWorldSpace(kLayerCorner);
    whiteBasketRect =
        Rect(whiteCorner.x, whiteCorner.y - 30, kBasketLayerSize.width, kBasketLayerSize.height);
    whiteBasketLayer = addBasketLayer(whiteCorner, 10);
}

// Starts what belongs to the step already set; it does not change step itself. init, a load
// settled in the drum and the last clean load lead here.
void WashClothes::perFormByStep() {
    switch (step) {
    case kStepSorting:
        addBaby();
        break;
    case kStepWashingColoured:
    case kStepWashingWhite:
        // Cleared for each load, which then needs a full pour of its own.
        powderTicks = 0;
        handTip(0, drawerItem, [this] { setMenuItemCanTouch(drawerItem); });
        break;
    case kStepFinished:
        playWellDone();
        break;
    default:
        break;
    }
}

RefPtr<Baby> WashClothes::makePet() const {
    RefPtr<Baby> pet = Baby::createWithParams(GameController::getInstance()->getChooseIndex(), kPetFolder);
    if (pet) {
        // One visible width to the left of the resting place, so a move by exactly that width
        // brings the pet in.
        pet->setPosition(QVVisibleRect::getOriginalPoint().x + kPetRestX - visibleWidth(),
                         sceneY(kPetDesignY));
    }
    return pet;
}

void WashClothes::addBaby() {
    RefPtr<Baby> pet = makePet();
    Baby* walker = pet.get();
    if (walker) {
        walker->setOpacity(0);
        addChild(walker, kPetZ);
        walker->runAction(Sequence::create(DelayTime::create(0.5f),
                                           CallFunc::create([walker] { walker->setOpacity(255); }),
                                           MoveBy::create(0.6f, {visibleWidth(), 0}),
                                           CallFunc::create([walker] { walker->runAnimation(); })));
    }
    // The timing runs on the layer and not on the pet, so the tip at 1.6 s and the clothes at 4.6
    // s come even when no pet could be made; removeBaby accepts null for that case.
    runAction(Sequence::create(DelayTime::create(1.6f), CallFunc::create([this] { showTip(); }),
                               DelayTime::create(3.0f), CallFunc::create([this, walker] {
                                   removeBaby(walker);
                                   addAllClothes();
                               })));
}

void WashClothes::showTip() {
    RefPtr<engine::Sprite> hint = engine::Sprite::create("ui/prompt/washing_clothes.png");
    if (RefPtr<TipLayer> tip = TipLayer::createWithNode(hint)) {
        tip->addToNode(this);
    }
}

void WashClothes::removeBaby(engine::Node* pet) {
    if (!pet) {
        return;
    }
    // Ends the pet's running actions first, so that only the way out moves it.
    pet->stopAllActions();
    pet->runAction(
        Sequence::create(MoveBy::create(kSlideSeconds, {-visibleWidth(), 0}), engine::RemoveSelf::create()));
}

void WashClothes::addAllClothes() {
    // Seeds lrand48 from the clock, so that the clothes lie differently from visit to visit.
    srand48(static_cast<long>(engine::wallClockNow()));
    layOutClothes("washing_clothes/dirty_clothes/colours_", colorClothePoints, kFirstColouredClotheTag);
    layOutClothes("washing_clothes/dirty_clothes/white_", whiteClothePoints, kFirstWhiteClotheTag);
}

void WashClothes::layOutClothes(const std::string& picturePrefix, const std::vector<Point>& points,
                                int firstTag) {
    std::vector<std::string> pictures;
    for (int n = 1; n <= kClothesPerBasket; ++n) {
        pictures.push_back(picturePrefix + std::to_string(n) + ".png");
    }
    for (int i = 0; i < static_cast<int>(points.size()) && !pictures.empty(); ++i) {
        // Draws one of the pictures still left; erasing it below keeps each picture to a single
        // use. With six left k is 0 to 5, with one left it is 0.
        const int k = static_cast<int>(lrand48() % static_cast<long>(pictures.size()));
        RefPtr<MovableItem> clothe = MovableItem::create(pictures[k].c_str());
        // The tag goes with the place and not with the picture; what the later code reads from it
        // is the colour.
        clothe->setTag(firstTag + i);
        clothe->setTouchable(true);
        clothe->setMovableItemDelegate(this);
        clothe->setTouchEndHandleType(MovableItem::kReportWhereItStays);
        QVVisibleRect::setPosition(clothe, points[i].x, points[i].y, false, false, false, false);
        clothe->setStartLocation(clothe->getPosition());
        // The drawn index doubles as the z order, which varies how the clothes overlap.
        addChild(clothe, k);
        clothe->startZorder = k;
        pictures.erase(pictures.begin() + k);
    }
}

void WashClothes::itemTouchDidBegan(ItemBase* item, engine::Touch*) {
    // Above baskets, washer and door while held; returnItem puts startZorder back.
    item->setZOrder(kTouchedZ);
    if (isDetergent(item->getTag())) {
        // Ends the jumping that invites the pour; it does not start again.
        item->stopAllActions();
    }
}

void WashClothes::itemDidMoved(MovableItem* item, Point delta) {
    // The clothe's position itself is tested, so its edges may reach out of the movable area. A
    // step that leads out is ignored.
    if (!QVVisibleRect::getMovableRect().containsPoint(item->getPosition() + delta)) {
        return;
    }
    item->setPosition(item->getPosition() + delta);
    if (isDetergent(item->getTag())) {
        // The powder is a child of this layer and not of the detergent, so it has to be shifted by
        // the same step.
        if (engine::Node* powder = getChildByTag(kPowderTag)) {
            powder->setPosition(powder->getPosition() + delta);
        }
    }
}

// The tag decides what a release means. A load comes here in two roles: dirty it is tried on the
// drum, clean on its basket, because updateWashing changes its tag in between.
void WashClothes::ItemDidBackToStartLocation(MovableItem* item) {
    const int tag = item->getTag();
    if (isClotheOf(tag, kFirstColouredClotheTag)) {
        sortClothe(item, colorBasketRect, 100, &WashClothes::putColorClothe);
    } else if (isClotheOf(tag, kFirstWhiteClotheTag)) {
        sortClothe(item, whiteBasketRect, 50, &WashClothes::putClothe);
    } else if (tag == kColouredLoadTag || tag == kWhiteLoadTag) {
        loadIntoDrum(item);
    } else if (isDetergent(tag)) {
        detergentReturned(item);
    } else if (tag == kCleanColouredLoadTag || tag == kCleanWhiteLoadTag) {
        returnCleanLoad(item);
    }
}

void WashClothes::returnItem(MovableItem* item) {
    // Locked during the 0.3 s of flight. The lock is ended through setItemcanMove and not
    // directly, because the other load may have entered the drum meanwhile.
    item->setTouchable(false);
    item->runAction(Sequence::create(MoveTo::create(kReturnSeconds, item->getStartLocation()),
                                     CallFunc::create([this, item] { backtoStartZorder(item); }),
                                     CallFunc::create([this, item] { setItemcanMove(item); })));
}

void WashClothes::sortClothe(MovableItem* clothe, Rect basket, float extraHeight, PutClothe put) {
    const Rect near(basket.origin.x - 150, basket.origin.y - 50, basket.size.width + 150,
                    basket.size.height + extraHeight);
    // The lower part of the basket, 126.7 of its 326.7 points. A clothe there is taken where it
    // lies; one that is merely near glides to the middle first.
    const Rect inner(basket.origin.x, basket.origin.y, basket.size.width, basket.size.height - 200);
    const Rect box = clothe->boundingBox();
    if (!QVVisibleRect::JudgeContain(near, box)) {
        returnItem(clothe);
        return;
    }
    clothe->runAction(engine::ScaleTo::create(0.8f, 0.2f));
    if (QVVisibleRect::JudgeContain(inner, box)) {
        (this->*put)(clothe);
        return;
    }
    clothe->runAction(Sequence::create(MoveTo::create(kSnapSeconds, centreOf(basket)),
                                       CallFunc::create([this, clothe, put] { (this->*put)(clothe); })));
}

void WashClothes::putColorClothe(MovableItem* clothe) {
    putIntoBasket(clothe, colorBasketLayer);
}

void WashClothes::putClothe(MovableItem* clothe) {
    putIntoBasket(clothe, whiteBasketLayer);
}

void WashClothes::putIntoBasket(MovableItem* clothe, engine::Layer* basketLayer) {
    constexpr float kScaleInBasket = 0.8f;
    constexpr int kAllClothes = 2 * kClothesPerBasket;
    sound()->playTapClotheEffect();
    clothe->setTouchable(false);
    // A plain sprite with the same picture takes the place of the touchable item, so that it can
    // later be drawn into the load as part of the layer.
    RefPtr<engine::Sprite> inBasket = engine::Sprite::createWithTexture(clothe->getTexture());
    // From the clothe's parent to the world and on into the layer, which keeps the clothe where it
    // was dropped. This needs the parent, so it has to come before removeFromParent.
    inBasket->setPosition(
        basketLayer->convertToNodeSpace(clothe->getParent()->convertToWorldSpace(clothe->getPosition())));
    inBasket->setScale(kScaleInBasket);
    basketLayer->addChild(inBasket);
    // The item may be destroyed here, so nothing below uses it.
    clothe->removeFromParent();
    sortedCount += 1;
    // With six clothes a basket, the twelfth one starts the washing, whichever colour it has.
    if (sortedCount > kAllClothes - 1) {
        sortedSucceed();
    }
}

// Turns a basket's layer into a single item that looks like its content. The layer is taken out of
// the scene at the end, so the caller has to clear its own pointer to it.
MovableItem* WashClothes::makeLoad(engine::RenderTexture& canvas, engine::Layer* basketLayer, int tag,
                                   int zOrder) {
    const Point at = basketLayer->getPosition();
    // The canvas starts at (0, 0); drawn from its place in the scene, the layer would be shifted
    // on it or miss it.
    basketLayer->setPosition(0, 0);
    // Both loads are drawn on the same canvas, one after the other, so the earlier one has to be
    // wiped first.
    if (canvas.beginWithClear({0, 0, 0, 0})) {
        canvas.drawNode(*basketLayer);
        canvas.end();
    }
    basketLayer->setPosition(at);
    RefPtr<MovableItem> load = MovableItem::createWithTexture(canvas.newTextureFromContent());
    load->setTouchEndHandleType(MovableItem::kReportWhereItStays);
    load->setMovableItemDelegate(this);
    // The layer is placed by its corner and the load by its middle, hence half the size on top:
    // 174.15 across and 163.35 up.
    load->setPosition(at + Point(kBasketLayerSize.width / 2, kBasketLayerSize.height / 2));
    load->setStartLocation(load->getPosition());
    load->setTag(tag);
    addChild(load, zOrder);
    load->startZorder = zOrder;
    load->setTouchable(false);
    basketLayer->removeFromParent();
    return load;
}

void WashClothes::sortedSucceed() {
    RefPtr<engine::RenderTexture> canvas = engine::RenderTexture::create(kLoadPixelsWide, kLoadPixelsHigh);
    MovableItem* colouredLoad = makeLoad(*canvas, colorBasketLayer, kColouredLoadTag, 7);
    colorBasketLayer = nullptr;
    MovableItem* whiteLoad = makeLoad(*canvas, whiteBasketLayer, kWhiteLoadTag, 10);
    whiteBasketLayer = nullptr;

    const float width = visibleWidth();
    RefPtr<engine::Sprite> machine = engine::Sprite::create("washing_clothes/washer.png");
    washer = machine;
    washer->setAnchorPoint({0, 0.5f});
    // Set up one screen width to the left. The parts placed from the washer's coordinates below
    // start from there too and slide in by the same width.
    washer->setPosition(QVVisibleRect::getOriginalPoint().x - 10 - width, sceneY(kWasherDesignY));
    addChild(washer, kWasherZ);
    const float height = washer->getContentSize().height;

    RefPtr<engine::Sprite> doorSprite = engine::Sprite::create(kDoorFrames[0]);
    door = doorSprite;
    // Loads all door pictures now, ahead of the first opening.
    for (const char* frame : kDoorFrames) {
        doorFrames.emplace_back(picture(frame));
    }
    // The door is a child of this layer and not of the washer, so that a load can lie between the
    // two. It therefore needs a converted position here and a slide of its own below, with the
    // same delay and duration as the washer's.
    door->setPosition(washerPoint({262, height - 341}));
    addChild(door, kDoorZ);
    RefPtr<engine::Sprite> doorInside = engine::Sprite::create("washing_clothes/door_inside.png");
    doorInside->setPosition(262, height - 341);
    washer->addChild(doorInside);

    RefPtr<MyItemSprite> drawer = MyItemSprite::menuItems(kDrawerClosed, false);
    drawerItem = drawer;
    // Heights are counted down from the washer's top edge: this is 203 points below it.
    drawerItem->setPosition(171, height - 203);
    drawerItem->setEnabled(false);
    drawerItem->setTarget(this, &WashClothes::drawerTapped);
    RefPtr<MyItemSprite> power = MyItemSprite::menuItems(kPowerOff, true);
    powerItem = power;
    powerItem->setPosition(506, height - 190);
    powerItem->setEnabled(false);
    powerItem->setTarget(this, &WashClothes::powerTapped);
    RefPtr<SMMenu> menu = SMMenu::createWithArray({drawerItem, powerItem});
    menu->setAnchorPoint({0, 0});
    menu->setPosition(0, 0);
    washer->addChild(menu);

    washer->runAction(Sequence::create(DelayTime::create(0.2f), MoveBy::create(kSlideSeconds, {width, 0})));
    // The door opens when the slide is over, at 0.7 s.
    door->runAction(Sequence::create(DelayTime::create(0.2f), MoveBy::create(kSlideSeconds, {width, 0}),
                                     CallFunc::create([this] { runOpenAnimation(); })));
    // Both loads are offered, so the player picks the one to wash first. The hand's show takes
    // 2.11 s after its delay, so they open at about 3.31 s.
    handTip(1.2f, colouredLoad, [this, colouredLoad] { setItemcanMove(colouredLoad); });
    handTip(1.2f, whiteLoad, [this, whiteLoad] { setItemcanMove(whiteLoad); });
}

Point WashClothes::washerPoint(Point local) const {
    return washer->convertToWorldSpace(local);
}

// Worked out from the washer at each call, so it follows the washer while that slides. Empty while
// there is no washer.
Rect WashClothes::getDrumRect() const {
    if (!washer) {
        return {};
    }
    const Point corner = washerPoint({199, washer->getContentSize().height - 476});
    return {corner.x, corner.y, kDrumSide, kDrumSide};
}

void WashClothes::loadIntoDrum(MovableItem* load) {
    const Rect drum = getDrumRect();
    // The load's position decides; the rest of it may lie outside the drum.
    if (!drum.containsPoint(load->getPosition())) {
        returnItem(load);
        return;
    }
    constexpr int kInDrumZ = 10;
    sound()->playTapClotheEffect();
    load->setTouchable(false);
    load->setZOrder(kInDrumZ);
    load->startZorder = kInDrumZ;
    const bool coloured = load->getTag() == kColouredLoadTag;
    // detergentOfStep and loadOfStep depend on this. Setting it at once also makes setItemcanMove
    // refuse the other load, whose hand or flight home may still be under way.
    step = coloured ? kStepWashingColoured : kStepWashingWhite;
    // Finds nothing when the other load has been washed, as that one carries a clean tag by then.
    if (auto* other =
            dynamic_cast<MovableItem*>(getChildByTag(coloured ? kWhiteLoadTag : kColouredLoadTag))) {
        other->setTouchable(false);
    }
    const Point centre = centreOf(drum);
    // From now on the drum is the load's home, so a clean load that misses its basket flies back
    // here.
    load->setStartLocation(centre);
    // 0.2 s to the middle, 0.3 s while the door begins to close and 0.1 s of shrinking: the step
    // begins 0.6 s after the release.
    load->runAction(Sequence::create(MoveTo::create(kSnapSeconds, centre),
                                     CallFunc::create([this] { runCloseAnimation(); }),
                                     DelayTime::create(0.3f), engine::ScaleTo::create(0.1f, kLoadScaleInDrum),
                                     CallFunc::create([this] { perFormByStep(); })));
}

// Null once the detergent of this step has been poured and has left.
MovableItem* WashClothes::detergentOfStep() const {
    return step == kStepWashingColoured ? colorDetergent : whiteDetergent;
}

// Looks for the dirty tag, so it gives null after updateWashing has set the clean one.
MovableItem* WashClothes::loadOfStep() const {
    return dynamic_cast<MovableItem*>(
        getChildByTag(step == kStepWashingColoured ? kColouredLoadTag : kWhiteLoadTag));
}

void WashClothes::setButtonPicture(MyItemSprite* item, const char* file, bool pressedToo) {
    item->setNormalImage(engine::Sprite::create(file));
    // Without pressedToo the pressed picture stays as it was.
    if (pressedToo) {
        RefPtr<engine::Sprite> pressed = engine::Sprite::create(file);
        pressed->setColor(MyItemSprite::kPressedTint);
        item->setSelectedImage(pressed);
    }
}

void WashClothes::showPicture(engine::Sprite* sprite, const std::string& file) {
    sprite->setTexture(picture(file));
}

void WashClothes::powderClicked() {
    const Point spot = washerPoint({310, 464});
    // Where the detergent must be held to pour: 80 points to the left of the spot, 30 below it and
    // 50 above. It is stored in scene points, so it can be worked out only after the washer has
    // arrived.
    drawerRect = Rect(spot.x - kDrawerSide, spot.y - 30, kDrawerSide, kDrawerSide);
    // One tap a load; another would start a second jumping action on the detergent.
    drawerItem->setEnabled(false);
    setButtonPicture(drawerItem, "washing_clothes/drawer_empty.png", true);
    MovableItem* detergent = detergentOfStep();
    if (!detergent) {
        return;
    }
    detergent->setTouchable(true);
    loopJumpAction(detergent, step == kStepWashingColoured ? 1 : 2);
}

void WashClothes::loopJumpAction(engine::Sprite* sprite, int n) {
    const std::string prefix = "washing_clothes/laundry_detergent_" + std::to_string(n);
    const std::string still = prefix + "_1.png";
    const std::string lifted = prefix + "_2.png";
    // The moves add up to zero, 50 - 50 + 20 - 20, so the detergent does not wander off. One round
    // takes 3.95 s, the last 3 of them at rest.
    sprite->runAction(engine::RepeatForever::create(Sequence::create(
        CallFunc::create([sprite, lifted] { showPicture(sprite, lifted); }), MoveBy::create(0.3f, {0, 50}),
        DelayTime::create(0.05f), MoveBy::create(0.2f, {0, -50}), DelayTime::create(0.05f),
        MoveBy::create(0.2f, {0, 20}), DelayTime::create(0.05f), MoveBy::create(0.1f, {0, -20}),
        DelayTime::create(3.0f), CallFunc::create([sprite, still] { showPicture(sprite, still); }))));
    // Scheduled without an interval, the check runs each frame, so the pour is measured in frames.
    schedule("updatepowder", [this](float) { updatepowder(); });
}

void WashClothes::updatepowder() {
    MovableItem* detergent = detergentOfStep();
    // Leaving the area only pauses the pour: powderTicks keeps its count, and coming back goes on
    // from there.
    if (!drawerRect.containsPoint(detergent->getPosition())) {
        sound()->stopAlleffect();
        detergent->setRotation(0);
        removeChildByTag(kPowderTag);
        return;
    }
    // The powder node marks a pour in progress, so sound and tilt begin together with it.
    if (!getChildByTag(kPowderTag)) {
        sound()->playPowderEffect();
        detergent->setRotation(-40);
        const bool coloured = step == kStepWashingColoured;
        if (RefPtr<engine::ParticleSystem> powder = engine::ParticleSystem::create(
                coloured ? "particles/colorpowder.plist" : "particles/whitpowder.plist")) {
            powder->setAutoRemoveOnFinish(true);
            // Converted after the rotation, so that the local point (30, 155) is found on the
            // tilted picture.
            powder->setPosition(detergent->convertToWorldSpace({30, 155}));
            addChild(powder, kPowderZ, kPowderTag);
        }
    }
    powderTicks += 1;
    if (powderTicks < kPouringFrames) {
        return;
    }
    sound()->stopAlleffect();
    // Has to end before the detergent's pointer is cleared, because this function uses
    // detergentOfStep's result without testing for null.
    unschedule("updatepowder");
    const bool coloured = step == kStepWashingColoured;
    // The drawer has been disabled since its tap, so the pressed picture can stay.
    setButtonPicture(drawerItem,
                     coloured ? "washing_clothes/drawer_open_c.png" : "washing_clothes/drawer_open.png",
                     false);
    detergent->setTouchable(false);
    removeChildByTag(kPowderTag);
    // Upright in 0.2 s, then off to the left by a screen width. Only after that is the washing set
    // up, and the pointer is cleared before the node removes itself.
    detergent->runAction(Sequence::create(engine::RotateTo::create(0.2f, 0), DelayTime::create(0.1f),
                                          MoveBy::create(kSlideSeconds, {-visibleWidth(), 0}),
                                          CallFunc::create([this, coloured] {
                                              restorePowderContainer();
                                              (coloured ? colorDetergent : whiteDetergent) = nullptr;
                                          }),
                                          engine::RemoveSelf::create()));
}

// Tidies up a pour that was cut short by letting go; powderTicks stays as it is.
void WashClothes::detergentReturned(MovableItem* detergent) {
    sound()->stopAlleffect();
    removeChildByTag(kPowderTag);
    detergent->setRotation(0);
}

void WashClothes::restorePowderContainer() {
    setButtonPicture(drawerItem, kDrawerClosed, true);
    handTip(0.1f, powerItem, [this] { setMenuItemCanTouch(powerItem); });
    MovableItem* load = loadOfStep();
    // One turn a second at speed 1, without end. updateWashing changes only the speed factor, so
    // at 2.0 the load turns twice a second.
    drumAction = engine::Speed::create(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360)),
                                       kSlowestDrumSpeed);
    if (load) {
        load->runAction(drumAction);
    }
    // A fresh wash for each load. The update is scheduled at once, although the power button opens
    // only after its hand; until then it holds the drum at its slowest speed.
    washState = kWashDirty;
    washTicks = 0;
    washerOn = false;
    schedule(&WashClothes::updateWashing, kWashInterval);
}

// Switching off midway costs speed but not progress: washTicks and washState stay, and the wash
// goes on once the drum is fast again.
void WashClothes::powerBtnClicked() {
    sound()->playPowerSwitchEffect();
    if (!washerOn) {
        setButtonPicture(powerItem, kPowerOn, true);
        washerOn = true;
        sound()->playwashingEffect();
    } else {
        setButtonPicture(powerItem, kPowerOff, true);
        washerOn = false;
        sound()->stopWashingEffect();
    }
}

float WashClothes::getDrumSpeed() const {
    return drumAction ? drumAction->getSpeed() : 0;
}

// The speed rises and falls in proportion to itself, so kSlowestDrumSpeed must be above 0 or the
// drum would not get going, and kFastestDrumSpeed above kFastDrum or no tick would count.
void WashClothes::updateWashing(float dt) {
    MovableItem* load = loadOfStep();
    if (!drumAction || !load) {
        return;
    }
    const bool coloured = step == kStepWashingColoured;
    float speed = drumAction->getSpeed();
    if (washerOn) {
        // With dt 0.05 a speed of 1 becomes 1.05, and after 15 updates about 2.08, just over
        // kFastDrum.
        speed = std::min(speed + speed * dt, kFastestDrumSpeed);
        drumAction->setSpeed(speed);
        if (speed <= kFastDrum) {
            return;
        }
        const int n = washTicks++;
        // The test of washState makes each change of picture happen once and in order, foam before
        // clean.
        if (n >= kFoamFromTick && n <= kFoamToTick && washState == kWashDirty) {
            showPicture(load,
                        coloured ? "washing_clothes/door_clothes.png" : "washing_clothes/door_clothes_w.png");
            washState = kWashFoamy;
        } else if (n >= kCleanFromTick && n <= kCleanToTick && washState == kWashFoamy) {
            showPicture(load, coloured ? "washing_clothes/door_clothes_clean.png"
                                       : "washing_clothes/door_clothes_w_clean.png");
            // The machine switches itself off when the load is clean. The sound goes on until the
            // drum has slowed down.
            setButtonPicture(powerItem, kPowerOff, true);
            washerOn = false;
            powerItem->setEnabled(false);
            // A tap just before this moment would otherwise switch the button back on when its tap block
            // ends.
            powerItem->unschedule("setEnbleTrue");
            washState = kWashClean;
        }
        return;
    }
    // Slowing is twice as quick as speeding up: with dt 0.05 a speed of 4 falls to 3.6.
    speed = std::max(speed - 2 * speed * dt, kSlowestDrumSpeed);
    drumAction->setSpeed(speed);
    // A load that is not clean yet keeps turning slowly here until the power comes on again; a
    // clean one gets past this once the drum is at its slowest.
    if (speed > kSlowestDrumSpeed || washState != kWashClean) {
        return;
    }
    sound()->stopWashingEffect();
    unschedule(&WashClothes::updateWashing);
    washTicks = 0;
    // The new tag sends the load's next release to returnCleanLoad.
    load->setTag(coloured ? kCleanColouredLoadTag : kCleanWhiteLoadTag);
    // Ends the rotation, which would otherwise go on while the load is dragged.
    load->stopAllActions();
    drumAction = nullptr;
    runOpenAnimation();
    handTip(0.5f, load, [this, load] { setItemcanMove(load); });
}

void WashClothes::returnCleanLoad(MovableItem* load) {
    const bool coloured = load->getTag() == kCleanColouredLoadTag;
    const Rect basket = coloured ? colorBasketRect : whiteBasketRect;
    if (!basket.containsPoint(load->getPosition())) {
        returnItem(load);
        return;
    }
    sound()->playTapClotheEffect();
    load->setTouchable(false);
    // Back between the back and the front picture of its basket.
    load->setZOrder(coloured ? 7 : 10);
    (coloured ? colorReturned : whiteReturned) = true;
    load->runAction(MoveTo::create(kSnapSeconds, centreOf(basket)));
    if (colorReturned && whiteReturned) {
        step = kStepFinished;
        // The wait of 0.3 s outlasts the 0.2 s glide into the basket.
        runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([this] { perFormByStep(); })));
        return;
    }
    // Just one flag is set here, so the load of the other colour still has its dirty tag. The flag
    // set above makes drumHoldsALoad false, without which setItemcanMove would keep that load
    // locked.
    auto* next = dynamic_cast<MovableItem*>(getChildByTag(whiteReturned ? kColouredLoadTag : kWhiteLoadTag));
    handTip(0, next, [this, next] { setItemcanMove(next); });
}

void WashClothes::playWellDone() {
    const float width = visibleWidth();
    for (engine::Node* machinePart : {static_cast<engine::Node*>(washer), static_cast<engine::Node*>(door)}) {
        machinePart->runAction(
            Sequence::create(MoveBy::create(kSlideSeconds, {-width, 0}), engine::RemoveSelf::create()));
    }
    // Cleared at once, although the nodes slide on for 0.5 s: the drawer and the power button sit
    // inside the washer and go with it, and getDrumRect and playGoals ask these pointers.
    washer = nullptr;
    door = nullptr;
    drawerItem = nullptr;
    powerItem = nullptr;
    RefPtr<Baby> pet = makePet();
    // Without a pet the result comes straight away, so that the activity still ends.
    if (!pet) {
        showResultOverlay();
        return;
    }
    addChild(pet, kPetZ);
    Baby* walker = pet.get();
    // The pet sets off when the machine has slid out, at 0.5 s, and the result comes when it
    // arrives, at 1.0 s.
    pet->runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(kSlideSeconds, {width, 0}),
                                    CallFunc::create([walker] { walker->runAnimation(); }),
                                    CallFunc::create([this] { showResultOverlay(); })));
}

void WashClothes::handTip(float delay, engine::Node* node, std::function<void()> action) {
    // Without a node in the scene the action is not run either, so a null pointer captured by a
    // caller's action is not used.
    if (!node || !node->getParent()) {
        return;
    }
    const Point out(50, 100);
    const Point in(-50, -100);
    RefPtr<engine::Sprite> hand = engine::Sprite::create(kHandPicture);
    hand->setAnchorPoint({0.2f, 0.8f});
    // For a node at (400, 300) in the world the hand waits at (450, 400) and dips to (400, 300)
    // twice. The place is taken now and not after the delay, so the node should be at rest.
    hand->setPosition(node->getParent()->convertToWorldSpace(node->getPosition()) + out);
    hand->setOpacity(0);
    addChild(hand, kHandZ);
    hand->runAction(
        Sequence::create(DelayTime::create(delay), engine::FadeIn::create(0.1f), DelayTime::create(0.1f),
                         MoveBy::create(0.3f, in), DelayTime::create(0.2f), MoveBy::create(0.3f, out),
                         DelayTime::create(0.01f), MoveBy::create(0.3f, in), DelayTime::create(0.2f),
                         MoveBy::create(0.3f, out), engine::FadeOut::create(0.3f),
                         CallFunc::create(std::move(action)), engine::RemoveSelf::create()));
}

void WashClothes::setItemcanMove(MovableItem* item) {
    const bool dirtyLoad = item->getTag() == kColouredLoadTag || item->getTag() == kWhiteLoadTag;
    // A load that lands home (or whose hand ends) while the other is in the drum stays put.
    if (dirtyLoad && drumHoldsALoad()) {
        return;
    }
    item->setTouchable(true);
}

// True from the drop into the drum until the basket has the clean load, not just during the wash.
// In the coloured step, for example, it turns false when colorReturned is set, although step keeps
// its value until the white load goes in.
bool WashClothes::drumHoldsALoad() const {
    return (step == kStepWashingColoured && !colorReturned) || (step == kStepWashingWhite && !whiteReturned);
}

void WashClothes::setMenuItemCanTouch(MyItemSprite* item) {
    item->setEnabled(true);
}

void WashClothes::backtoStartZorder(MovableItem* item) {
    item->setZOrder(item->startZorder);
}

// frames holds indices into kDoorFrames, so 0 to 2.
void WashClothes::runDoorFrames(const std::vector<int>& frames, float secondsPerFrame) {
    RefPtr<engine::Animation> animation = engine::Animation::create();
    for (int frame : frames) {
        animation->addSpriteFrameWithFileName(kDoorFrames[frame]);
    }
    animation->setDelayPerUnit(secondsPerFrame);
    // Leaves the door on the last frame; restoring the first would shut it again after an opening.
    animation->setRestoreOriginalFrame(false);
    door->runAction(engine::Animate::create(animation));
}

void WashClothes::runOpenAnimation() {
    runDoorFrames({0, 1, 2}, 0.1f);
}

// Three frames of 0.2 s make 0.6 s, so the door is still closing when loadIntoDrum shrinks the
// load.
void WashClothes::runCloseAnimation() {
    runDoorFrames({2, 1, 0}, 0.2f);
}

void WashClothes::onNextBtnClicked() {
    GameLayerBase::onNextBtnClicked();
    sound()->stopWashingEffect();
    GameController::getInstance()->gotoHouseLayer(true);
}

void WashClothes::onResetButtonClicked() {
    GameLayerBase::onResetButtonClicked();
    GameController::getInstance()->gotoWashClothes(true);
}

std::vector<engine::PlayGoal> WashClothes::playGoals() const {
    using engine::PlayGoal;
    // Held over the drawer until the pour has filled it.
    constexpr float kPourHoldSeconds = (kPouringFrames + 20) / 60.0f;
    if (auto overlay = overlayGoals(HintGoal::kPlayOn)) {
        return *overlay;
    }
    // Just the touchable items, so the locks set by the steps guide these goals too.
    std::vector<const engine::Node*> props;
    for (const auto& child : getChildren()) {
        if (const auto* item = dynamic_cast<const MovableItem*>(child.get()); item && item->getTouchable()) {
            props.push_back(item);
        }
    }
    std::vector<PlayGoal> goals;
    for (const engine::Node* item : props) {
        // Clothes may lie over one another; one without a free point to grip is left for a later
        // round.
        const std::optional<Point> grip = PlayGoal::uncoveredPoint(*item, props);
        if (!grip) {
            continue;
        }
        const auto dragTo = [&](Point to, float holdSeconds = 0) {
            goals.push_back(PlayGoal::dragOf(*item, to, 0.5f, holdSeconds, grip));
        };
        const int tag = item->getTag();
        if (isClotheOf(tag, kFirstColouredClotheTag) || tag == kCleanColouredLoadTag) {
            dragTo(centreOf(colorBasketRect));
        } else if (isClotheOf(tag, kFirstWhiteClotheTag) || tag == kCleanWhiteLoadTag) {
            dragTo(centreOf(whiteBasketRect));
        } else if (tag == kColouredLoadTag || tag == kWhiteLoadTag) {
            dragTo(centreOf(getDrumRect()));
        } else if (isDetergent(tag)) {
            // updatepowder counts one a frame, so at 60 frames a second the hold outlasts the pour
            // by 20 frames: 100 pouring frames would be held for 120 / 60 = 2 s.
            dragTo(centreOf(drawerRect), kPourHoldSeconds);
        }
    }
    if (drawerItem && drawerItem->isEnabled()) {
        goals.push_back(PlayGoal::tapOn(*drawerItem));
    }
    // The button is a toggle, so a tap while the washer is on would interrupt the wash.
    if (powerItem && powerItem->isEnabled() && !washerOn && washState != kWashClean) {
        goals.push_back(PlayGoal::tapOn(*powerItem));
    }
    // Between the steps the scene moves by itself.
    return goals.empty() ? std::vector{PlayGoal::wait()} : goals;
}

void WashClothes::onExit() {
    // Covers the ways out that do not stop the sound themselves, such as the reset button.
    sound()->stopWashingEffect();
    GameLayerBase::onExit();
}
