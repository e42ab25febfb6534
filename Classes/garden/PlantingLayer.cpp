#include "garden/PlantingLayer.h"

#include "GameController.h"
#include "SoundPlayer.h"
#include "frame/TipLayer.h"
#include "frame/WellDoneLayer.h"
#include "garden/Field.h"
#include "hub/Baby.h"
#include "items/MovableItem.h"
#include "utils/MyItemSprite.h"
#include "utils/NodeHelper.h"
#include "utils/QVVisibleRect.h"
#include "utils/SMMenu.h"

#include "Director.h"
#include "NotificationCenter.h"
#include "actions/Actions.h"
#include "base/Log.h"
#include "input/Touch.h"
#include "scene/ParticleSystem.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

#include <cstdio>
#include <string>
#include <vector>

using engine::CallFunc;
using engine::DelayTime;
using engine::FiniteTimeAction;
using engine::MoveBy;
using engine::MoveTo;
using engine::Point;
using engine::Rect;
using engine::RefPtr;
using engine::ScaleTo;
using engine::Sequence;
using namespaceQV::QVVisibleRect;

namespace {

constexpr const char* kBackground = "bg/bg_planting.jpg";
constexpr const char* kHandPicture = "ui/prompt/hand.png";
constexpr const char* kPetFolder = "planting/model/";
constexpr int kStripZ = 5;
constexpr int kBedZ = 6;
constexpr int kToolZ = 7;
constexpr int kHandZ = 8;
constexpr int kSwatterZ = 8;
constexpr int kFingerZ = 10;
constexpr int kSunZ = 10;
constexpr int kWaterZ = 10;
constexpr int kPetZ = 3;
constexpr int kSeedMenuPriority = -138;
constexpr float kHitHalf = 40;
// Where the three beds lie, in design points: spread over the strip so that each is whole on every screen.
constexpr Point kBedPlaces[PlantingLayer::kBeds] = {{200, 220}, {512, 220}, {824, 220}};
constexpr float kMudThresholds[PlantingLayer::kBeds] = {0.7f, 0.8f, 0.7f};

SoundPlayer* sound() {
    return SoundPlayer::getInstance();
}

using Actions = engine::ActionList;

std::string rectText(const Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "{{%g, %g}, {%g, %g}}", static_cast<double>(r.origin.x),
                  static_cast<double>(r.origin.y), static_cast<double>(r.size.width),
                  static_cast<double>(r.size.height));
    return text;
}

RefPtr<FiniteTimeAction> wait(float seconds) {
    return DelayTime::create(seconds);
}

RefPtr<FiniteTimeAction> to(float seconds, Point where) {
    return MoveTo::create(seconds, where);
}

RefPtr<FiniteTimeAction> by(float seconds, Point delta) {
    return MoveBy::create(seconds, delta);
}

RefPtr<FiniteTimeAction> call(std::function<void()> fn) {
    return CallFunc::create(std::move(fn));
}

void append(Actions& into, const Actions& more) {
    into.insert(into.end(), more.begin(), more.end());
}

// The hand's way in and out around its moves.
Actions handShow() {
    return {ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.1f, 1)};
}

Actions handHide() {
    return {ScaleTo::create(0.2f, 0), engine::RemoveSelf::create()};
}

// To each bed and back to the home point between them, as the sowing and covering hints go.
Actions tourOfBeds(const std::array<Field*, PlantingLayer::kBeds>& beds, Point home) {
    return {to(0.3f, beds[0]->getPosition()), wait(0.1f), to(0.2f, home), wait(0.1f),
            to(0.2f, beds[1]->getPosition()), wait(0.1f), to(0.1f, home), wait(0.1f),
            to(0.3f, beds[2]->getPosition()), wait(0.1f), to(0.2f, home)};
}

} // namespace

RefPtr<engine::Scene> PlantingLayer::scene() {
    return NodeHelper::sceneWith(create());
}

RefPtr<PlantingLayer> PlantingLayer::create() {
    return engine::makeInitialised<PlantingLayer>();
}

float PlantingLayer::visibleWidth() const {
    return QVVisibleRect::getGlvisibleSize().width;
}

Rect PlantingLayer::hitBoxOf(const Field* bed) {
    const Point p = bed->getPosition();
    return {p.x - kHitHalf, p.y - kHitHalf, 2 * kHitHalf, 2 * kHitHalf};
}

bool PlantingLayer::init() {
    if (!initWithBgFileName(kBackground, true)) {
        return false;
    }
    const Point centre = QVVisibleRect::getCenterOfScene();
    const Point origin = QVVisibleRect::getOriginalPoint();
    if (RefPtr<engine::Sprite> strip = engine::Sprite::create("planting/parterre.png")) {
        strip->setScaleX(visibleWidth() / strip->getContentSize().width);
        strip->setPosition(centre.x, origin.y + 150);
        engine::log("(%f,%f)", static_cast<double>(strip->getPosition().x),
                    static_cast<double>(strip->getPosition().y));
        addChild(strip, kStripZ);
    }
    addSun();
    addFields();
    addBaby();
    step = kRaking;
    runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] { performStateChanged(); })));
    showNextBtn();
    return true;
}

void PlantingLayer::addSun() {
    // The big sun of the weather step; its production comes with that step.
    if (RefPtr<engine::Sprite> sun = engine::Sprite::create("planting/weather_1.png")) {
        const Point centre = QVVisibleRect::getCenterOfScene();
        const float top = QVVisibleRect::getPointOfSceneLeftUp().y;
        sun->setPosition(centre.x - 100, top - 30 - sun->getContentSize().height / 2);
        addChild(sun, kSunZ, kSunTag);
    }
}

void PlantingLayer::addFields() {
    for (int k = 0; k < kBeds; ++k) {
        char marker[48];
        std::snprintf(marker, sizeof marker, "planting/parterre_%d.png", k + 1);
        RefPtr<engine::Sprite> place = engine::Sprite::create(marker);
        if (!place) {
            place = engine::Sprite::create();
        }
        place->setOpacity(1);
        QVVisibleRect::setPosition(place, kBedPlaces[k].x, kBedPlaces[k].y, false, false, false, false);
        place->setScale(1.2f);
        addChild(place, kStripZ);

        RefPtr<Field> bed = Field::create(k + 1);
        if (!bed) {
            continue;
        }
        bed->ignoreAnchorPointForPosition(false);
        bed->setAnchorPoint({0.5f, 0.5f});
        bed->setPosition(place->getPosition());
        bed->setmubeaserPercent(kMudThresholds[k]);
        bed->setDelegate(this);
        beds[static_cast<size_t>(k)] = bed.get();
        addChild(bed, kBedZ, kFirstBedTag + k);
    }
    currentBed = beds[0];
}

void PlantingLayer::addBaby() {
    RefPtr<Baby> pet = Baby::createWithParams(GameController::getInstance()->getChooseIndex(), kPetFolder);
    if (!pet) {
        return;
    }
    const float width = visibleWidth();
    const Point corner = QVVisibleRect::getPointOfSceneRightBottom();
    pet->setAnchorPoint({1, 0});
    pet->setScale(0.7f);
    pet->setPosition(corner.x - 220 + width, QVVisibleRect::getOriginalPoint().y + 320);
    Baby* walker = pet.get();
    pet->runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(0.5f, {-width, 0}),
                                    CallFunc::create([walker] { walker->runAnimation(); })));
    addChild(pet, kPetZ, kPetTag);
}

void PlantingLayer::performStateChanged() {
    if (step != kDone) {
        currentBed = beds[0];
    }
    switch (step) {
    case kRaking:
        playMubTip();
        break;
    case kDigging:
        for (Field* bed : beds) {
            bed->addhole();
        }
        playShovel();
        break;
    case kSowing:
        showhandTip();
        break;
    case kCovering:
        showShovel();
        playMovingAction();
        break;
    case kWatering:
        for (Field* bed : beds) {
            bed->addTree();
        }
        showKettle();
        break;
    case kInsects:
        showInsects();
        break;
    case kBlooming:
        addKettleLast();
        break;
    case kDone:
        showWellDone();
        break;
    default:
        break;
    }
}

MovableItem* PlantingLayer::addTool(const char* file, Point anchor, Point slide, int tag, int releaseType) {
    RefPtr<MovableItem> tool = MovableItem::create(file);
    if (!tool) {
        return nullptr;
    }
    tool->setAnchorPoint(anchor);
    tool->setStartLocation(
        QVVisibleRect::conformByAnchorPoint(tool, QVVisibleRect::getCenterOfScene(), anchor, {0.5f, 0.5f}));
    tool->setPosition(tool->getStartLocation() + slide);
    tool->setTouchable(false);
    tool->setTouchEndHandleType(releaseType);
    tool->setMovableItemDelegate(this);
    addChild(tool, kToolZ, tag);
    return tool.get();
}

void PlantingLayer::setItemCanMove(MovableItem* item) {
    item->setTouchable(true);
}

engine::Sprite* PlantingLayer::addHand(Point anchor, Point start, int zOrder) {
    RefPtr<engine::Sprite> hand = engine::Sprite::create(kHandPicture);
    if (!hand) {
        return nullptr;
    }
    hand->setAnchorPoint(anchor);
    hand->setPosition(start);
    hand->setScale(0);
    addChild(hand, zOrder);
    return hand.get();
}

// Step 0: raking.

void PlantingLayer::playMubTip() {
    if (addTool("planting/rake.png", {0.21775147f, 0.20921053f}, {-visibleWidth(), 0}, kRakeTag,
                MovableItem::kBackToStart)) {
        playmubHandAnimation(0.5f);
    }
}

void PlantingLayer::playmubHandAnimation(float delay) {
    auto* tool = dynamic_cast<MovableItem*>(getChildByTag(kRakeTag));
    const Point start = tool->getStartLocation();
    const Actions strokes = {to(0.3f, currentBed->getPosition()),
                             wait(0.1f),
                             by(0.2f, {50, 0}),
                             wait(0.1f),
                             by(0.3f, {-100, 0}),
                             wait(0.1f),
                             by(0.1f, {50, 0}),
                             wait(0.1f),
                             to(0.3f, start)};
    if (engine::Sprite* hand = addHand({0.2f, 0.5f}, start, kHandZ)) {
        Actions moves = {wait(delay + 0.5f)};
        append(moves, handShow());
        moves.push_back(wait(0.1f));
        append(moves, engine::cloneAll(strokes));
        moves.push_back(wait(0.1f));
        append(moves, handHide());
        hand->runAction(Sequence::create(moves));
    }
    Actions moves = {wait(delay), to(0.5f, start), wait(0.4f)};
    append(moves, strokes);
    moves.push_back(wait(0.3f));
    moves.push_back(call([this, tool] { setItemCanMove(tool); }));
    tool->runAction(Sequence::create(moves));
}

void PlantingLayer::rake(MovableItem* tool, Point delta) {
    const Point next = tool->getPosition() + delta;
    if (!QVVisibleRect::getMovableRect().containsPoint(next) || !tool->getTouchable()) {
        return;
    }
    for (int k : {2, 0, 1}) {
        beds[static_cast<size_t>(k)]->mudPaint(tool->getPosition(), next);
    }
    tool->setPosition(next);
}

void PlantingLayer::theFieldmudFinished() {
    auto* tool = dynamic_cast<MovableItem*>(getChildByTag(kRakeTag));
    if (!tool || step != kRaking) {
        return;
    }
    step = kDigging;
    leaveWith(tool, 0.3f, 0.3f, true);
}

void PlantingLayer::leaveWith(MovableItem* tool, float homeDelay, float slideSeconds, bool removeSelf) {
    tool->setTouchable(false);
    tool->stopAllActions();
    Actions moves = {wait(homeDelay), to(0.3f, tool->getStartLocation()), wait(removeSelf ? 0.2f : 0.1f),
                     by(slideSeconds, {-visibleWidth(), 0}), call([this] { performStateChanged(); })};
    if (removeSelf) {
        moves.push_back(engine::RemoveSelf::create());
    }
    tool->runAction(Sequence::create(moves));
}

// Step 1: digging.

void PlantingLayer::playShovel() {
    if (addTool("planting/shovel.png", {0.24f, 0.21768707f}, {visibleWidth(), 0}, kDiggingShovelTag,
                MovableItem::kBackToStart)) {
        playpitHandAnimation(0.1f);
    }
}

void PlantingLayer::playpitHandAnimation(float delay) {
    auto* tool = dynamic_cast<MovableItem*>(getChildByTag(kDiggingShovelTag));
    const Point start = tool->getStartLocation();
    const Point bed = currentBed->getPosition();
    if (engine::Sprite* hand = addHand({0.2f, 0.5f}, start, kHandZ)) {
        Actions moves = {wait(delay + 0.5f)};
        append(moves, handShow());
        append(moves, {wait(0.1f), to(0.3f, bed), wait(0.1f), to(0.3f, start), wait(0.1f)});
        append(moves, handHide());
        hand->runAction(Sequence::create(moves));
    }
    tool->runAction(Sequence::create({wait(delay), to(0.5f, start), wait(0.4f), to(0.3f, bed), wait(0.1f),
                                      to(0.3f, start), wait(0.3f), call([this, tool] {
                                          setItemCanMove(tool);
                                          addFingers();
                                      })}));
}

void PlantingLayer::addFingers() {
    for (int k = 0; k < kBeds; ++k) {
        RefPtr<engine::Sprite> finger = engine::Sprite::create("ui/finger.png");
        if (!finger) {
            continue;
        }
        const Point bed = beds[static_cast<size_t>(k)]->getPosition();
        finger->setPosition(bed.x, bed.y + 50);
        finger->setScale(0.7f);
        finger->setRotation(180);
        finger->runAction(engine::RepeatForever::create(
            Sequence::create(MoveBy::create(1, {0, 20}), MoveBy::create(1, {0, -20}))));
        fingers[static_cast<size_t>(k)] = finger.get();
        addChild(finger, kFingerZ);
    }
}

Field* PlantingLayer::firstBedHit(Point point, bool (*eligible)(const Field&)) const {
    for (Field* bed : beds) {
        if (hitBoxOf(bed).containsPoint(point) && (!eligible || eligible(*bed))) {
            return bed;
        }
    }
    return nullptr;
}

bool PlantingLayer::allBeds(bool (*done)(const Field&)) const {
    for (const Field* bed : beds) {
        if (!done(*bed)) {
            return false;
        }
    }
    return true;
}

void PlantingLayer::dig(MovableItem* tool, Point delta) {
    const Point next = tool->getPosition() + delta;
    if (!QVVisibleRect::getMovableRect().containsPoint(next) || !tool->getTouchable()) {
        return;
    }
    tool->setPosition(next);
    currentBed = firstBedHit(next, nullptr);
    if (currentBed && currentBed->changeHole()) {
        sound()->playShovleEffect();
        tool->setTouchable(false);
        tool->runAction(Sequence::create(MoveTo::create(0.3f, tool->getStartLocation()),
                                         CallFunc::create([this, tool] { setItemCanMove(tool); })));
    }
}

void PlantingLayer::theHoleDugFinished() {
    auto* tool = dynamic_cast<MovableItem*>(getChildByTag(kDiggingShovelTag));
    if (!tool || step != kDigging) {
        return;
    }
    for (engine::Sprite*& finger : fingers) {
        if (finger) {
            finger->removeFromParent();
            finger = nullptr;
        }
    }
    step = kSowing;
    tool->setTouchable(false);
    tool->stopAllActions();
    tool->runAction(Sequence::create(
        {wait(0.3f), to(0.3f, tool->getStartLocation()), wait(0.2f), by(0.3f, {-visibleWidth(), 0}),
         // The next step starts before the shovel goes: its removal ends this sequence.
         call([this] { performStateChanged(); }), engine::RemoveSelf::create()}));
}

// Step 2: choosing and sowing.

void PlantingLayer::showhandTip() {
    const Point centre = QVVisibleRect::getCenterOfScene();
    RefPtr<engine::Layer> hint = engine::Layer::create();
    if (RefPtr<engine::Sprite> title = engine::Sprite::create("ui/prompt/choose_your_seed.png")) {
        title->setAnchorPoint({0.5f, 0});
        title->setPosition(centre + Point(0, 20));
        hint->addChild(title);
    }
    struct Bag {
        const char* picture;
        int seed;
        float side;
    };
    const Bag bags[] = {{"planting/seed_bag_rose.png", 1, 0},
                        {"planting/seed_bag_tomato.png", 2, -1},
                        {"planting/seed_bag_blueberry.png", 0, 1}};
    std::vector<RefPtr<MyItemSprite>> held;
    std::vector<engine::MenuItem*> items;
    const Point rose = centre + Point(0, -20);
    for (const Bag& bag : bags) {
        RefPtr<MyItemSprite> button = MyItemSprite::menuItems(bag.picture, true);
        button->setAnchorPoint({0.5f, 1});
        button->setPosition(rose + Point(bag.side * (button->getContentSize().width + 20), 0));
        button->setTag(bag.seed);
        button->setTarget(this, &PlantingLayer::selectTheSeed);
        items.push_back(button);
        held.push_back(button);
    }
    RefPtr<SMMenu> menu = SMMenu::createWithArray(items);
    menu->setAnchorPoint({0, 0});
    menu->setPosition(0, 0);
    menu->setTouchPriority(kSeedMenuPriority);
    hint->addChild(menu);
    if (RefPtr<TipLayer> tip = TipLayer::createWithNode(hint)) {
        tip->showInNode(this);
        tip->setTag(kSeedHintTag);
    }
}

void PlantingLayer::selectTheSeed(engine::Node* sender) {
    if (getChildByTag(kSeedBagTag)) {
        return;
    }
    sound()->playTapSeedEffect();
    for (Field* bed : beds) {
        bed->setSelectSeed(sender->getTag());
    }
    auto* button = dynamic_cast<engine::MenuItemSprite*>(sender);
    auto* picture = button ? dynamic_cast<engine::Sprite*>(button->getNormalImage()) : nullptr;
    RefPtr<MovableItem> bag = picture ? MovableItem::createWithTexture(picture->getTexture()) : nullptr;
    if (engine::Node* hint = getChildByTag(kSeedHintTag)) {
        hint->removeFromParent();
    }
    if (!bag) {
        return;
    }
    const Point centre = QVVisibleRect::getCenterOfScene();
    bag->setPosition(
        QVVisibleRect::conformByAnchorPoint(sender, sender->getPosition(), {1, 1}, {0.5f, 0.5f}));
    bag->setStartLocation(centre);
    bag->setTouchEndHandleType(MovableItem::kBackToStart);
    bag->setMovableItemDelegate(this);
    addChild(bag, kToolZ, kSeedBagTag);
    bag->runAction(
        Sequence::create(MoveTo::create(0.3f, centre), CallFunc::create([this] { showhandMoving(); })));
}

void PlantingLayer::showhandMoving() {
    auto* bag = dynamic_cast<MovableItem*>(getChildByTag(kSeedBagTag));
    const Point centre = QVVisibleRect::getCenterOfScene();
    if (engine::Sprite* hand = addHand({0.2f, 0.8f}, centre, kToolZ)) {
        Actions moves = handShow();
        moves.push_back(wait(0.1f));
        append(moves, tourOfBeds(beds, centre));
        append(moves, handHide());
        hand->runAction(Sequence::create(moves));
    }
    Actions moves = {wait(0.4f)};
    append(moves, tourOfBeds(beds, centre));
    moves.push_back(call([this, bag] { setItemCanMove(bag); }));
    bag->runAction(Sequence::create(moves));
}

void PlantingLayer::theSeedputonField(Point point) {
    auto* bag = dynamic_cast<MovableItem*>(getChildByTag(kSeedBagTag));
    Field* bed = firstBedHit(point, [](const Field& f) { return !f.getisAddSeed(); });
    if (bed) {
        bag->setTouchable(false);
        bed->addSeed();
        sound()->playPutSeedEffect();
    }
    if (allBeds([](const Field& f) { return f.getisAddSeed(); })) {
        step = kCovering;
        bag->runAction(
            Sequence::create({to(0.3f, bag->getStartLocation()), wait(0.1f), by(0.5f, {-visibleWidth(), 0}),
                              call([this] { performStateChanged(); })}));
    } else if (bed) {
        bag->runAction(Sequence::create(MoveTo::create(0.3f, bag->getStartLocation()),
                                        CallFunc::create([this, bag] { setItemCanMove(bag); })));
    }
}

// Step 3: covering the seeds.

void PlantingLayer::showShovel() {
    addTool("planting/shovel.png", {0.24f, 0.21768707f}, {visibleWidth(), 0}, kPlantingShovelTag,
            MovableItem::kBackToStart);
}

void PlantingLayer::playMovingAction() {
    auto* tool = dynamic_cast<MovableItem*>(getChildByTag(kPlantingShovelTag));
    if (!tool) {
        return;
    }
    const Point start = tool->getStartLocation();
    if (engine::Sprite* hand = addHand({0.2f, 0.6f}, start, kToolZ)) {
        Actions moves = {wait(0.5f)};
        append(moves, handShow());
        moves.push_back(wait(0.1f));
        append(moves, tourOfBeds(beds, start));
        append(moves, handHide());
        hand->runAction(Sequence::create(moves));
    }
    Actions moves = {by(0.5f, {-visibleWidth(), 0}), wait(0.4f)};
    append(moves, tourOfBeds(beds, start));
    moves.push_back(call([this, tool] { setItemCanMove(tool); }));
    tool->runAction(Sequence::create(moves));
}

void PlantingLayer::thePlantSeedField(Point point) {
    auto* tool = dynamic_cast<MovableItem*>(getChildByTag(kPlantingShovelTag));
    Field* bed = firstBedHit(point, [](const Field& f) { return !f.seedPlanted; });
    if (bed) {
        bed->seedPlanted = true;
        tool->setTouchable(false);
        bed->runAction(engine::Repeat::create(
            Sequence::create(CallFunc::create([bed] { bed->plantSeed(); }), DelayTime::create(0.2f)),
            Field::kCoverFrames));
        sound()->playShovleEffect();
    }
    if (allBeds([](const Field& f) { return f.seedPlanted; })) {
        step = kWatering;
        tool->runAction(
            Sequence::create({to(0.3f, tool->getStartLocation()), wait(0.1f), by(0.5f, {-visibleWidth(), 0}),
                              call([this] { performStateChanged(); })}));
    } else if (bed) {
        tool->runAction(Sequence::create(
            {to(0.3f, tool->getStartLocation()), wait(0.5f), call([this, tool] { setItemCanMove(tool); })}));
    }
}

// Steps 4 and 8: watering.

void PlantingLayer::showKettle() {
    RefPtr<MovableItem> can = MovableItem::create("planting/kettle.png");
    if (!can) {
        return;
    }
    const Point start = QVVisibleRect::getCenterOfScene() + Point(0, 200);
    can->setPosition(start + Point(visibleWidth(), 0));
    can->setStartLocation(start);
    can->setMovableItemDelegate(this);
    can->setTouchEndHandleType(MovableItem::kReportWhereItStays);
    kettle = can.get();
    addChild(can, kToolZ, kKettleTag);
    showkettleTip(0.5f);
}

void PlantingLayer::addKettleLast() {
    // The first kettle stays where it went, out of view, under another tag.
    if (kettle) {
        kettle->setTag(0);
    }
    showKettle();
}

void PlantingLayer::showkettleTip(float delay) {
    MovableItem* can = kettle;
    const Point start = can->getStartLocation();
    const Point bed = currentBed->getPosition();
    if (engine::Sprite* hand = addHand({0.2f, 0.8f}, start, kToolZ)) {
        Actions moves = {wait(delay)};
        append(moves, handShow());
        append(moves, {wait(0.3f), to(0.3f, bed), wait(0.3f), to(0.2f, start)});
        append(moves, handHide());
        hand->runAction(Sequence::create(moves));
    }
    can->runAction(
        Sequence::create({to(delay, start), wait(0.3f), engine::RotateBy::create(0.2f, -20), wait(0.1f),
                          to(0.3f, bed), wait(0.3f), to(0.2f, start), engine::RotateBy::create(0.2f, 20),
                          call([this, can] { setItemCanMove(can); })}));
}

void PlantingLayer::startWatering(MovableItem* can) {
    sound()->playWateringEffect();
    watering = true;
    can->setRotation(-20);
    if (RefPtr<engine::ParticleSystem> water =
            engine::ParticleSystem::create("particles/waterEffect.plist")) {
        water->setAutoRemoveOnFinish(true);
        water->ignoreAnchorPointForPosition(false);
        water->setAnchorPoint({1, 1});
        water->setPosition(can->convertToWorldSpace({40, 70}));
        engine::log("the point is %s", rectText(water->boundingBox()).c_str());
        addChild(water, kWaterZ, kWaterTag);
    }
    if (!isScheduled(&PlantingLayer::updateField)) {
        schedule(&PlantingLayer::updateField, kWateringInterval);
    }
}

void PlantingLayer::moveKettle(MovableItem* can, Point delta) {
    const Point next = can->getPosition() + delta;
    const engine::Size size = can->getContentSize();
    const Rect body(next.x - size.width / 2 + 80, next.y - size.height / 2, size.width - 160, size.height);
    if (!QVVisibleRect::JudgeContain(QVVisibleRect::getMovableRect(), body) || !can->getTouchable()) {
        return;
    }
    can->setPosition(next);
    if (engine::Node* water = getChildByTag(kWaterTag)) {
        water->setPosition(water->getPosition() + delta);
    }
}

void PlantingLayer::updateField(float) {
    if (!kettle) {
        return;
    }
    const Point spout = kettle->convertToWorldSpace({-80, -20});
    for (int k = kBeds - 1; k >= 0; --k) {
        if (beds[static_cast<size_t>(k)]->getWaterRect().containsPoint(spout)) {
            currentBed = beds[static_cast<size_t>(k)];
            break;
        }
    }
    if (step == kWatering && !currentBed->firstGrowthDone) {
        currentBed->firstGrowUp();
    } else if (step == kBlooming && !currentBed->lastGrowthDone) {
        currentBed->lastGrowUp();
    }
}

void PlantingLayer::releaseKettle(MovableItem* can) {
    sound()->stopWateringEffect();
    watering = false;
    if (engine::Node* water = getChildByTag(kWaterTag)) {
        water->removeFromParent();
    }
    const bool grown = step == kWatering && allBeds([](const Field& f) { return f.firstGrowthDone; });
    const bool bloomed = step == kBlooming && allBeds([](const Field& f) { return f.lastGrowthDone; });
    can->setTouchable(false);
    if (grown || bloomed) {
        can->setRotation(0);
        step = grown ? kInsects : kDone;
        unschedule(&PlantingLayer::updateField);
        can->runAction(
            Sequence::create({to(0.3f, can->getStartLocation()), wait(0.1f), by(0.3f, {-visibleWidth(), 0}),
                              call([this] { performStateChanged(); })}));
        return;
    }
    can->runAction(Sequence::create({engine::RotateBy::create(0.2f, 20), to(0.3f, can->getStartLocation()),
                                     call([this, can] { setItemCanMove(can); })}));
}

// Step 5: insects.

void PlantingLayer::showInsects() {
    insectsLeft = kInsectsToSwat;
    const float delays[kBeds] = {0.1f, 0, 0.2f};
    for (int k = 0; k < kBeds; ++k) {
        Field* bed = beds[static_cast<size_t>(k)];
        bed->addInsects(delays[k]);
        if (engine::Sprite* hand = addHand({0, 1}, bed->getPosition() + Point(150, 170), kToolZ)) {
            hand->runAction(Sequence::create(
                {wait(0.1f), ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.1f, 1), by(0.3f, {-100, -80}),
                 wait(0.2f), by(0.3f, {100, 80}), wait(0.2f), by(0.3f, {-100, -80}), wait(0.2f),
                 ScaleTo::create(0.2f, 0), engine::RemoveSelf::create()}));
        }
    }
    runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([this] { addTouchDelegate(); })));
}

void PlantingLayer::addTouchDelegate() {
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

void PlantingLayer::removeTouchDelegate() {
    setTouchEnabled(false);
}

bool PlantingLayer::onTouchBegan(engine::Touch* touch) {
    if (step != kInsects || !isTouchEnabled()) {
        return false;
    }
    removeTouchDelegate();
    bool hit = false;
    for (Field* bed : beds) {
        if (bed->checkHaspad(bed->convertTouchToNodeSpace(touch))) {
            currentBed = bed;
            hit = true;
            break;
        }
    }
    addbatAtPoint(touch->getLocation(), hit);
    return true;
}

void PlantingLayer::addbatAtPoint(Point point, bool hit) {
    if (RefPtr<engine::Sprite> swatter = engine::Sprite::create("planting/bat.png")) {
        const engine::Size size = swatter->getContentSize();
        swatter->setAnchorPoint({1, 0});
        swatter->setPosition(QVVisibleRect::conformByAnchorPoint(swatter, point, {1, 0},
                                                                 {45 / size.width, 1 - 38 / size.height}));
        swatter->runAction(Sequence::create(
            {engine::RotateBy::create(0.1f, -10), wait(0.1f), engine::RotateBy::create(0.2f, 20), wait(0.1f),
             engine::RotateBy::create(0.1f, -10), engine::RemoveSelf::create()}));
        addChild(swatter, kSwatterZ);
    }
    if (hit) {
        sound()->playTapIncentEffect();
        currentBed->insectDisAppear();
        --insectsLeft;
    }
    if (insectsLeft < 1) {
        step = kWeather;
        runAction(
            Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { performStateChanged(); })));
    } else {
        runAction(
            Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { addTouchDelegate(); })));
    }
}

// The tools' drags and releases.

void PlantingLayer::itemTouchDidBegan(ItemBase* item, engine::Touch*) {
    switch (item->getTag()) {
    case kRakeTag:
        sound()->playRakeEffect();
        break;
    case kKettleTag:
        startWatering(dynamic_cast<MovableItem*>(item));
        break;
    default:
        break;
    }
}

void PlantingLayer::itemDidMoved(MovableItem* item, Point delta) {
    const auto movesFreely = [item, delta] {
        const Point next = item->getPosition() + delta;
        if (!QVVisibleRect::getMovableRect().containsPoint(next) || !item->getTouchable()) {
            return false;
        }
        item->setPosition(next);
        return true;
    };
    switch (item->getTag()) {
    case kRakeTag:
        rake(item, delta);
        break;
    case kDiggingShovelTag:
        dig(item, delta);
        break;
    case kSeedBagTag:
        if (movesFreely()) {
            theSeedputonField(item->getPosition());
        }
        break;
    case kPlantingShovelTag:
        if (movesFreely()) {
            thePlantSeedField(item->getPosition());
        }
        break;
    case kKettleTag:
        moveKettle(item, delta);
        break;
    default:
        break;
    }
}

void PlantingLayer::ItemDidBackToStartLocation(MovableItem* item) {
    switch (item->getTag()) {
    case kRakeTag: {
        bool clean = true;
        for (int k : {2, 1, 0}) {
            beds[static_cast<size_t>(k)]->caculateThePercent();
            clean = clean && beds[static_cast<size_t>(k)]->isMubStepFinished();
        }
        if (clean) {
            theFieldmudFinished();
        }
        break;
    }
    case kDiggingShovelTag:
        if (allBeds([](const Field& f) { return f.getHoleCount() == 0; })) {
            theHoleDugFinished();
        }
        break;
    case kKettleTag:
        releaseKettle(item);
        break;
    default:
        break;
    }
}

// The result and the buttons.

void PlantingLayer::showWellDone() {
    unscheduleAllSelectors();
    if (RefPtr<WellDoneLayer> overlay = WellDoneLayer::createWithBoolen(true)) {
        overlay->setDelegate(this);
        overlay->showINtheNode(this);
    }
}

void PlantingLayer::onNextBtnClicked() {
    GameLayerBase::onNextBtnClicked();
    GameController::getInstance()->gotoHouseLayer(true);
}

void PlantingLayer::onResetButtonClicked() {
    GameLayerBase::onResetButtonClicked();
    GameController::getInstance()->gotoPlanting(true);
}

void PlantingLayer::onExit() {
    if (watering) {
        sound()->stopWateringEffect();
        watering = false;
    }
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    GameLayerBase::onExit();
}
