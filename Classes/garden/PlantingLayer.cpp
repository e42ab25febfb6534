/*
 * Plays a gardening game on three beds in nine steps, from raking the mud to the last bloom, and
 * then brings up the result overlay. The member step is the shared state: performStateChanged
 * reads it and brings out the tool, hint or creatures of that step, and the touch callbacks
 * dispatch by the tool's tag to a handler that changes the beds. Once the beds show that a step is
 * done, the handler moves step on first and then runs a parting animation that calls
 * performStateChanged again. Handlers make a tool untouchable while it travels home, so that a
 * drag and an action do not both set its position. The pointers to the beds, the kettle and the
 * snail bottle are plain ones; the child list keeps those nodes alive.
 */
#include "garden/PlantingLayer.h"

#include "GameController.h"
#include "SoundPlayer.h"
#include "frame/TipLayer.h"
#include "garden/DriftComp.h"
#include "garden/Field.h"
#include "garden/LittleSun.h"
#include "garden/SnailLayer.h"
#include "garden/SunSprite.h"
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
#include "platform/WallClock.h"
#include "scene/ParticleSystem.h"
#include "scene/ProgressTimer.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/Texture.h"
#include "scene/TextureCache.h"

#include <cstdio>
#include <cstdlib>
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
// Draw order among the layer's children, a higher number lying in front: the pet at 3 stands
// behind the strip at 5, the beds lie on the strip at 6, and the tools at 7 pass over the beds.
constexpr int kStripZ = 5;
constexpr int kBedZ = 6;
constexpr int kToolZ = 7;
constexpr int kHandZ = 8;
constexpr int kSwatterZ = 8;
constexpr int kFingerZ = 10;
constexpr int kSunZ = 10;
constexpr int kWaterZ = 10;
constexpr int kPetZ = 3;
constexpr int kCloudZ = 6;
constexpr int kMeterFrameZ = 7;
constexpr int kMeterBarZ = 8;
constexpr int kMeterIconZ = 9;
constexpr int kLittleSunZ = 9;
constexpr int kFlyingSunZ = 10;
// The bottle is drawn in two parts around its contents: snails already inside belong to the layer
// at 8 and show behind the front glass at 10, while a snail still being dragged is at 11, before
// the glass.
constexpr int kSnailLayerZ = 8;
constexpr int kBottleFrontZ = 10;
constexpr int kSnailZ = 11;
// Two to the power of 31, one more than the largest value lrand48 returns.
constexpr float kDrawScale = 2147483648.0f;
constexpr int kSeedMenuPriority = -138;
// Half the side of the square around a bed's middle in which a tool's point counts as being on
// that bed. The beds are 448 wide but lie 312 design points apart, so their pictures overlap;
// these squares, 80 wide, are far narrower than that spacing.
constexpr float kHitHalf = 40;
// Where the three beds lie, in design points: spread over the strip so that each is whole on every screen.
constexpr Point kBedPlaces[PlantingLayer::kBeds] = {{200, 220}, {512, 220}, {824, 220}};
// The share of mud that has to be wiped from each bed, in place of the 0.98 a Field starts with:
// the middle bed needs 0.8, its neighbours 0.7.
constexpr float kMudThresholds[PlantingLayer::kBeds] = {0.7f, 0.8f, 0.7f};
// Half a grown plant picture's width: how far a bed's plant reaches either side of the bed.
constexpr float kPlantReach = 80;
// Room the pet keeps from the screen's right edge when it steps clear of the third bed.
constexpr float kPetEdgeRoom = 20;
constexpr float kPetScale = 0.7f;
constexpr float kPetFromRight = 220;

// Where the pet's right side stands: 220 points in from the screen's right edge, unless the third bed's
// plant would then hide its feet and the screen has room right of that plant; then just beside the plant.
float petRightSide(float petWidth) {
    const float screenRight = QVVisibleRect::getPointOfSceneRightBottom().x;
    const float right = screenRight - kPetFromRight;
    const Point third = kBedPlaces[PlantingLayer::kBeds - 1];
    const float plant = QVVisibleRect::getPosition(third.x, third.y, false, false, false).x;
    // Two spans overlap when each begins before the other ends. With the screen's right edge at
    // 1024, the plant at 824 and a pet 140 wide, the pet covers 664 to 804 and the plant 744 to
    // 904, so the feet would be hidden.
    const bool hidden = right - petWidth < plant + kPlantReach && right > plant - kPlantReach;
    const float besideThePlant = plant + kPlantReach + petWidth;
    // In that example the place beside the plant is 824 + 80 + 140 = 1044, beyond the 1004
    // allowed, so the pet stays at 804. With the right edge at 1200 the limit is 1180 and the pet
    // moves from 980 to 1044.
    return hidden && besideThePlant <= screenRight - kPetEdgeRoom ? besideThePlant : right;
}

// The platform's 48-bit generator seeded again with the wall clock's whole seconds.
void reseed() {
    // The cast drops the fraction of the second, so two calls within one second restart the same
    // series of draws.
    srand48(static_cast<long>(engine::wallClockNow()));
}

// A draw from 0 up to and including 1: a float holds 24 significant bits, so the very highest
// draws round up to the divisor itself.
float unitDraw() {
    return static_cast<float>(lrand48()) / kDrawScale;
}

SoundPlayer* sound() {
    return SoundPlayer::getInstance();
}

using Actions = engine::ActionList;

// Text of a rectangle for the log. %g prints at most six significant digits, so four numbers and
// the braces fit into the 96 bytes, and snprintf ends the text within the buffer in any case.
std::string rectText(const Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "{{%g, %g}, {%g, %g}}", static_cast<double>(r.origin.x),
                  static_cast<double>(r.origin.y), static_cast<double>(r.size.width),
                  static_cast<double>(r.size.height));
    return text;
}

// This helper and the three after it return the common base type, so that waits, moves and calls
// can stand together in one braced Actions list.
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

// Adds the same action objects, not copies. A list that is to run on a second node as well has to
// go through engine::cloneAll first, as the raking hint does.
void append(Actions& into, const Actions& more) {
    into.insert(into.end(), more.begin(), more.end());
}

// The hand's way in and out around its moves.
Actions handShow() {
    // Brings a hand from scale 0 to full size in 0.3 s, swelling a little past it on the way. The
    // tools' own sequences count on this length to move in step with the hand.
    return {ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.1f, 1)};
}

// Removal comes last, since an action after it would not run on the removed node.
Actions handHide() {
    return {ScaleTo::create(0.2f, 0), engine::RemoveSelf::create()};
}

// To each bed and back to the home point between them, as the sowing and covering hints go.
Actions tourOfBeds(const std::array<Field*, PlantingLayer::kBeds>& beds, Point home) {
    // The tour lasts 1.8 s. Every call builds new actions, so the hand and the tool can each be
    // given their own tour and stay together if they start it at the same moment. The beds'
    // positions are read here, not while the tour runs, and all three beds have to exist.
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

// The length of the slides in and out: a node moved by this much from the middle of the screen
// ends half a width beyond the edge.
float PlantingLayer::visibleWidth() const {
    return QVVisibleRect::getGlvisibleSize().width;
}

// The square is centred on the bed because addFields puts the bed's anchor in its middle.
Rect PlantingLayer::hitBoxOf(const Field* bed) {
    const Point p = bed->getPosition();
    return {p.x - kHitHalf, p.y - kHitHalf, 2 * kHitHalf, 2 * kHitHalf};
}

// Builds the picture and then starts the first step with a delay. It gives up only when the
// background cannot be set up; a missing strip or sun picture just leaves that part out.
bool PlantingLayer::init() {
    if (!initWithBgFileName(kBackground, true)) {
        return false;
    }
    const Point centre = QVVisibleRect::getCenterOfScene();
    const Point origin = QVVisibleRect::getOriginalPoint();
    if (RefPtr<engine::Sprite> strip = engine::Sprite::create("planting/parterre.png")) {
        // Stretched sideways only, so that the strip spans the visible width while its height
        // stays as drawn.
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
    // One second is also what the pet needs to arrive, 0.5 s of waiting and 0.5 s of walking, so
    // the rake comes in when the pet has reached its place.
    runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] { performStateChanged(); })));
    showNextBtn();
    return true;
}

void PlantingLayer::addSun() {
    if (RefPtr<SunSprite> sun = SunSprite::createOne()) {
        const Point centre = QVVisibleRect::getCenterOfScene();
        const float top = QVVisibleRect::getPointOfSceneLeftUp().y;
        // Taking off half the height puts the sun's upper edge, not its middle, 30 points below
        // the top of the screen.
        sun->setPosition(centre.x - 100, top - 30 - sun->getContentSize().height / 2);
        addChild(sun, kSunZ, kSunTag);
    }
}

// Null both when no child has the tag and when the sun has left. While it slides out after the
// meter is full it is still found, so callers test isFinished as well.
SunSprite* PlantingLayer::getSun() const {
    return dynamic_cast<SunSprite*>(getChildByTag(kSunTag));
}

engine::ProgressTimer* PlantingLayer::getMeterBar() const {
    return dynamic_cast<engine::ProgressTimer*>(getChildByTag(kMeterBarTag));
}

// Places a marker at each design position and lays the bed on it. The bed copies the marker's
// converted position, so the conversion to the real screen is done in one place.
void PlantingLayer::addFields() {
    for (int k = 0; k < kBeds; ++k) {
        char marker[48];
        std::snprintf(marker, sizeof marker, "planting/parterre_%d.png", k + 1);
        RefPtr<engine::Sprite> place = engine::Sprite::create(marker);
        if (!place) {
            // An empty sprite stands in for a missing picture, because the bed still takes its
            // position from this node.
            place = engine::Sprite::create();
        }
        // An opacity of 1 out of 255 keeps the marker practically unseen.
        place->setOpacity(1);
        QVVisibleRect::setPosition(place, kBedPlaces[k].x, kBedPlaces[k].y, false, false, false, false);
        place->setScale(1.2f);
        addChild(place, kStripZ);

        RefPtr<Field> bed = Field::create(k + 1);
        if (!bed) {
            continue;
        }
        // With the anchor honoured and set to the middle, getPosition gives the bed's centre. The
        // hit squares, the hints and the finger markers all start from that point.
        bed->ignoreAnchorPointForPosition(false);
        bed->setAnchorPoint({0.5f, 0.5f});
        bed->setPosition(place->getPosition());
        bed->setmubeaserPercent(kMudThresholds[k]);
        bed->setDelegate(this);
        // A plain pointer; the bed lives on after this loop pass because the child list holds it.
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
    // The anchor is the lower right corner, so the x given below is the pet's right side, the
    // value petRightSide works out.
    pet->setAnchorPoint({1, 0});
    pet->setScale(kPetScale);
    // The content size does not include the scale, so the width is multiplied by hand. The pet
    // starts one visible width too far right and the walk takes exactly that off again.
    pet->setPosition(petRightSide(pet->getContentSize().width * kPetScale) + width,
                     QVVisibleRect::getOriginalPoint().y + 320);
    // A plain pointer is enough in the callback, since the pet itself runs the action and the call
    // cannot outlive it.
    Baby* walker = pet.get();
    pet->runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(0.5f, {-width, 0}),
                                    CallFunc::create([walker] { walker->runAnimation(); })));
    addChild(pet, kPetZ, kPetTag);
}

// Sets out what the current step needs. It changes no step itself: callers set step first and call
// this once the previous tool has left, and each call adds new nodes, so it must run once per
// step.
void PlantingLayer::performStateChanged() {
    // Each new step begins at the first bed. This matters after digging, which leaves currentBed
    // null when the shovel moves off the beds, while the later hints and the watering tick read it
    // without a test.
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
        // The shovel has to be added first, since playMovingAction looks it up by its tag.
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
    case kWeather:
        showSunAndProgress();
        break;
    case kSnails:
        showFirstSnail();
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

// Makes a tool that waits outside the screen: its start location is its home in the middle, and
// slide is the offset from there to where it waits. The step's hint then brings it in. Returns
// null when the picture cannot be loaded.
MovableItem* PlantingLayer::addTool(const char* file, Point anchor, Point slide, int tag, int releaseType) {
    RefPtr<MovableItem> tool = MovableItem::create(file);
    if (!tool) {
        return nullptr;
    }
    // The anchor is the tool's working point, such as the tip of the rake. The tool's position is
    // therefore the point that wipes the mud and is tested against the beds' squares.
    tool->setAnchorPoint(anchor);
    tool->setStartLocation(
        QVVisibleRect::conformByAnchorPoint(tool, QVVisibleRect::getCenterOfScene(), anchor, {0.5f, 0.5f}));
    tool->setPosition(tool->getStartLocation() + slide);
    // Kept from the finger until the hint has ended and calls setItemCanMove; a drag before that
    // would fight with the hint's moves.
    tool->setTouchable(false);
    tool->setTouchEndHandleType(releaseType);
    tool->setMovableItemDelegate(this);
    addChild(tool, kToolZ, tag);
    return tool.get();
}

// Closes the hints and the trips home, when no move of the tool's own is left running.
void PlantingLayer::setItemCanMove(MovableItem* item) {
    item->setTouchable(true);
}

// The hand starts at scale 0 and stays unseen until handShow runs on it. A null result leaves out
// just the hand: the tool's moves are a separate sequence and go on without it.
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
    // One path for both the tool and the hand, 1.6 s long. The sideways moves of 50, -100 and 50
    // add up to zero, so the scrubbing ends at the bed's middle before the way home.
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
        // Hand and rake begin the strokes together: the hand after delay + 0.5 + 0.3 + 0.1, the
        // rake after delay + 0.5 + 0.4, which is 1.4 s for both at a delay of 0.5. A change to one
        // side needs the same change to the other.
        Actions moves = {wait(delay + 0.5f)};
        append(moves, handShow());
        moves.push_back(wait(0.1f));
        // An action keeps its own progress while it runs, so the hand gets clones and the rake the
        // originals.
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

// Moves the rake and wipes the mud under its path. A step that would take the point off the screen
// is refused as a whole, after which the rake trails behind the finger by that step.
void PlantingLayer::rake(MovableItem* tool, Point delta) {
    const Point next = tool->getPosition() + delta;
    if (!QVVisibleRect::getMovableRect().containsPoint(next) || !tool->getTouchable()) {
        return;
    }
    // Painting comes before the move, since the wiped segment starts at the rake's old position.
    // All three beds get the segment, because neighbouring beds overlap and one stroke can clean
    // two of them.
    for (int k : {2, 0, 1}) {
        beds[static_cast<size_t>(k)]->mudPaint(tool->getPosition(), next);
    }
    tool->setPosition(next);
}

void PlantingLayer::theFieldmudFinished() {
    auto* tool = dynamic_cast<MovableItem*>(getChildByTag(kRakeTag));
    // The test of step lets the change happen once, even if the rake reports home again while it
    // is leaving.
    if (!tool || step != kRaking) {
        return;
    }
    step = kDigging;
    leaveWith(tool, 0.3f, 0.3f, true);
}

// Sends a tool home, then out to the left, and starts the next step. With 0.3, 0.3 and true the
// next step begins after 0.3 + 0.3 + 0.2 + 0.3 = 1.1 s. With removeSelf false the tool would stay
// a child, out of view and under its tag.
void PlantingLayer::leaveWith(MovableItem* tool, float homeDelay, float slideSeconds, bool removeSelf) {
    tool->setTouchable(false);
    // Any trip still running would pull the tool along with the new sequence.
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
        // The same pairing as in the raking hint: hand and shovel both set off for the bed at
        // delay + 0.9 s.
        Actions moves = {wait(delay + 0.5f)};
        append(moves, handShow());
        append(moves, {wait(0.1f), to(0.3f, bed), wait(0.1f), to(0.3f, start), wait(0.1f)});
        append(moves, handHide());
        hand->runAction(Sequence::create(moves));
    }
    // With a delay of 0.1 the shovel can be taken after 2 s, and the finger markers appear at that
    // same moment, so they do not invite a drag that would be refused.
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
        // Turned upside down, as the marker hangs 50 points above the bed's middle.
        finger->setRotation(180);
        // Up and down by the same 20 points, so the marker does not wander however often the two
        // seconds repeat.
        finger->runAction(engine::RepeatForever::create(
            Sequence::create(MoveBy::create(1, {0, 20}), MoveBy::create(1, {0, -20}))));
        // Kept so that theHoleDugFinished can take the markers away; they have no tag to be found
        // by.
        fingers[static_cast<size_t>(k)] = finger.get();
        addChild(finger, kFingerZ);
    }
}

// The first bed in array order whose square holds the point and which passes the test, or null.
// Without a test any bed under the point will do.
Field* PlantingLayer::firstBedHit(Point point, bool (*eligible)(const Field&)) const {
    for (Field* bed : beds) {
        if (hitBoxOf(bed).containsPoint(point) && (!eligible || eligible(*bed))) {
            return bed;
        }
    }
    return nullptr;
}

// True when the test holds for all three beds; it stops at the first that fails. The tests are
// plain function pointers, so the lambdas passed in cannot capture anything.
bool PlantingLayer::allBeds(bool (*done)(const Field&)) const {
    for (const Field* bed : beds) {
        if (!done(*bed)) {
            return false;
        }
    }
    return true;
}

// Moves the shovel and lets the bed under its point take a digging stroke.
void PlantingLayer::dig(MovableItem* tool, Point delta) {
    const Point next = tool->getPosition() + delta;
    if (!QVVisibleRect::getMovableRect().containsPoint(next) || !tool->getTouchable()) {
        return;
    }
    tool->setPosition(next);
    // No test is given, so a bed that is already dug can be found too, and changeHole then answers
    // false. Away from the beds this becomes null.
    currentBed = firstBedHit(next, nullptr);
    // True means that the pit grew and has more to go: the shovel is sent home, so each such
    // stroke needs a new approach to the bed. At the finishing stroke the shovel stays with the
    // finger, and the end of the step is checked when it is back home.
    if (currentBed && currentBed->changeHole()) {
        sound()->playShovleEffect();
        // From here the test at the top of this method refuses the rest of the drag, so a single
        // pass cannot dig several strokes at once.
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
    // Each pointer is cleared along with its marker, since the sprite may be gone once its parent
    // lets go. An entry is null where the picture could not be loaded.
    for (engine::Sprite*& finger : fingers) {
        if (finger) {
            finger->removeFromParent();
            finger = nullptr;
        }
    }
    step = kSowing;
    tool->setTouchable(false);
    // The shovel may still be under way from its last trip, which would mix with the moves below.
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
    // The number is the seed handed on as the button's tag, and it does not follow the order in
    // the list. The last value is the column: with a button 150 wide the tomato hangs 170 points
    // left of the rose and the blueberry 170 points right.
    const Bag bags[] = {{"planting/seed_bag_rose.png", 1, 0},
                        {"planting/seed_bag_tomato.png", 2, -1},
                        {"planting/seed_bag_blueberry.png", 0, 1}};
    // The list for the menu holds plain pointers, so this one keeps the buttons alive; otherwise
    // each would be released at the end of its loop pass.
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
    // At the origin and with its anchor there, so that the buttons' positions, worked out in the
    // layer's coordinates, hold inside the menu.
    menu->setPosition(0, 0);
    menu->setTouchPriority(kSeedMenuPriority);
    hint->addChild(menu);
    if (RefPtr<TipLayer> tip = TipLayer::createWithNode(hint)) {
        tip->showInNode(this);
        // selectTheSeed finds the hint by this tag to remove it, and playGoals uses it to tell
        // this hint from the other tips.
        tip->setTag(kSeedHintTag);
    }
}

void PlantingLayer::selectTheSeed(engine::Node* sender) {
    // A second tap is ignored once a bag is out. The bag is not removed after sowing, only slid
    // out of view, so this goes on holding.
    if (getChildByTag(kSeedBagTag)) {
        return;
    }
    sound()->playTapSeedEffect();
    for (Field* bed : beds) {
        // The button's tag is the seed number. All three beds get it, so one choice fills the
        // whole garden with the same plant.
        bed->setSelectSeed(sender->getTag());
    }
    auto* button = dynamic_cast<engine::MenuItemSprite*>(sender);
    auto* picture = button ? dynamic_cast<engine::Sprite*>(button->getNormalImage()) : nullptr;
    // The bag takes the picture of the tapped button, which is why this is read while the hint
    // still stands.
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
        // The hand grows for 0.3 s and waits 0.1 s, and the bag below waits 0.4 s, so both start
        // the tour together. The bag can be taken 2.2 s after the hint begins.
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

// Runs after each accepted move of the bag, so a seed drops as soon as the bag's point enters the
// square of an unsown bed; no release is needed.
void PlantingLayer::theSeedputonField(Point point) {
    auto* bag = dynamic_cast<MovableItem*>(getChildByTag(kSeedBagTag));
    Field* bed = firstBedHit(point, [](const Field& f) { return !f.getisAddSeed(); });
    if (bed) {
        // The remaining moves of this drag are refused, so one drag cannot sow a second bed on its
        // way.
        bag->setTouchable(false);
        bed->addSeed();
        sound()->playPutSeedEffect();
    }
    // With the third seed the bag leaves and stays untouchable, which keeps this branch from being
    // entered again. The next step begins 0.9 s later.
    if (allBeds([](const Field& f) { return f.getisAddSeed(); })) {
        step = kCovering;
        bag->runAction(
            Sequence::create({to(0.3f, bag->getStartLocation()), wait(0.1f), by(0.5f, {-visibleWidth(), 0}),
                              call([this] { performStateChanged(); })}));
    } else if (bed) {
        // With beds still unsown the bag goes back to the middle and can be taken again after 0.3
        // s.
        bag->runAction(Sequence::create(MoveTo::create(0.3f, bag->getStartLocation()),
                                        CallFunc::create([this, bag] { setItemCanMove(bag); })));
    }
}

// Step 3: covering the seeds.

void PlantingLayer::showShovel() {
    // The same picture as the digging shovel but another tag, since the tag decides whether a drag
    // digs or covers.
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
    // The shovel was added one width to the right of its start, so this slide ends exactly there.
    // Together with the wait it takes 0.9 s, as long as the hand's 0.5 + 0.3 + 0.1.
    Actions moves = {by(0.5f, {-visibleWidth(), 0}), wait(0.4f)};
    append(moves, tourOfBeds(beds, start));
    moves.push_back(call([this, tool] { setItemCanMove(tool); }));
    tool->runAction(Sequence::create(moves));
}

void PlantingLayer::thePlantSeedField(Point point) {
    auto* tool = dynamic_cast<MovableItem*>(getChildByTag(kPlantingShovelTag));
    Field* bed = firstBedHit(point, [](const Field& f) { return !f.seedPlanted; });
    if (bed) {
        // Marked at once, before the covering frames have run, so that further moves pass this bed
        // over and the test for the last bed counts it.
        bed->seedPlanted = true;
        tool->setTouchable(false);
        // Four frames of 0.2 s each, 0.8 s in all. The bed runs the action itself, so the plain
        // pointer in the callback stays good.
        bed->runAction(engine::Repeat::create(
            Sequence::create(CallFunc::create([bed] { bed->plantSeed(); }), DelayTime::create(0.2f)),
            Field::kCoverFrames));
        sound()->playShovleEffect();
    }
    if (allBeds([](const Field& f) { return f.seedPlanted; })) {
        step = kWatering;
        // These moves last 0.9 s, so the last bed's 0.8 s of covering is over before the next step
        // adds the plants.
        tool->runAction(
            Sequence::create({to(0.3f, tool->getStartLocation()), wait(0.1f), by(0.5f, {-visibleWidth(), 0}),
                              call([this] { performStateChanged(); })}));
    } else if (bed) {
        // The way home and the wait make 0.8 s, the same as the covering, so the shovel is free
        // again just as the bed is finished.
        tool->runAction(Sequence::create(
            {to(0.3f, tool->getStartLocation()), wait(0.5f), call([this, tool] { setItemCanMove(tool); })}));
    }
}

// Steps 4 and 8: watering.

void PlantingLayer::showKettle() {
    // The kettle is set up here and not through addTool, because it keeps its default anchor and
    // has its home 200 points above the middle of the screen.
    RefPtr<MovableItem> can = MovableItem::create("planting/kettle.png");
    if (!can) {
        return;
    }
    const Point start = QVVisibleRect::getCenterOfScene() + Point(0, 200);
    can->setPosition(start + Point(visibleWidth(), 0));
    can->setStartLocation(start);
    can->setMovableItemDelegate(this);
    // On release the kettle reports from where it is and does not go home by itself; releaseKettle
    // stops the water first and then sends it back.
    can->setTouchEndHandleType(MovableItem::kReportWhereItStays);
    kettle = can.get();
    addChild(can, kToolZ, kKettleTag);
    showkettleTip(0.5f);
}

void PlantingLayer::addKettleLast() {
    // The first kettle stays where it went, out of view, under another tag.
    if (kettle) {
        // A search for kKettleTag must now find the new kettle and not the old one.
        kettle->setTag(0);
    }
    showKettle();
}

void PlantingLayer::showkettleTip(float delay) {
    MovableItem* can = kettle;
    const Point start = can->getStartLocation();
    const Point bed = currentBed->getPosition();
    if (engine::Sprite* hand = addHand({0.2f, 0.8f}, start, kToolZ)) {
        // The delay is a wait for the hand but the length of the slide for the kettle. Both then
        // head for the bed at 1.1 s when the delay is 0.5: the hand after 0.5 + 0.3 + 0.3, the
        // kettle after 0.5 + 0.3 + 0.2 + 0.1.
        Actions moves = {wait(delay)};
        append(moves, handShow());
        append(moves, {wait(0.3f), to(0.3f, bed), wait(0.3f), to(0.2f, start)});
        append(moves, handHide());
        hand->runAction(Sequence::create(moves));
    }
    // The two turns of 20 degrees cancel each other, so the kettle is upright when the child may
    // take it.
    can->runAction(
        Sequence::create({to(delay, start), wait(0.3f), engine::RotateBy::create(0.2f, -20), wait(0.1f),
                          to(0.3f, bed), wait(0.3f), to(0.2f, start), engine::RotateBy::create(0.2f, 20),
                          call([this, can] { setItemCanMove(can); })}));
}

void PlantingLayer::startWatering(MovableItem* can) {
    sound()->playWateringEffect();
    watering = true;
    // Tilting comes before the water is placed, because the conversion to world space below uses
    // the kettle's current rotation.
    can->setRotation(kPourTilt);
    if (RefPtr<engine::ParticleSystem> water =
            engine::ParticleSystem::create("particles/waterEffect.plist")) {
        water->setAutoRemoveOnFinish(true);
        water->ignoreAnchorPointForPosition(false);
        water->setAnchorPoint({1, 1});
        // The spot is fixed on the kettle's picture and converted to world space. That serves as a
        // position in this layer as long as the layer itself lies unmoved at the origin.
        water->setPosition(can->convertToWorldSpace({40, 70}));
        engine::log("the point is %s", rectText(water->boundingBox()).c_str());
        addChild(water, kWaterZ, kWaterTag);
    }
    // The tick is taken off only when all three beds are done, so a later pour can find it already
    // scheduled.
    if (!isScheduled(&PlantingLayer::updateField)) {
        schedule(&PlantingLayer::updateField, kWateringInterval);
    }
}

void PlantingLayer::moveKettle(MovableItem* can, Point delta) {
    const Point next = can->getPosition() + delta;
    const engine::Size size = can->getContentSize();
    // The part of the kettle that has to stay on the screen leaves out 80 points on either side:
    // of a picture 300 wide, the middle 140 count. The kettle can thus reach beds near the edge
    // with its sides hanging over.
    const Rect body(next.x - size.width / 2 + 80, next.y - size.height / 2, size.width - 160, size.height);
    if (!QVVisibleRect::JudgeContain(QVVisibleRect::getMovableRect(), body) || !can->getTouchable()) {
        return;
    }
    can->setPosition(next);
    // The water is a child of the layer and not of the kettle, so it has to be moved by the same
    // amount.
    if (engine::Node* water = getChildByTag(kWaterTag)) {
        water->setPosition(water->getPosition() + delta);
    }
}

// One watering tick: finds the bed under the spout and lets it grow by one step, in the first
// growth or in the bloom depending on the current step. A bed already done is passed over.
void PlantingLayer::updateField(float) {
    if (!kettle) {
        return;
    }
    const Point spout = kettle->convertToWorldSpace(kSpout);
    // From the last bed to the first, so where two water rectangles overlap the later bed gets the
    // water.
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

// Ends a pour. The first watering and the bloom share this method, and step decides which set of
// flags is looked at.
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
        // The first watering leads to the insects, the bloom to the result.
        step = grown ? kInsects : kDone;
        unschedule(&PlantingLayer::updateField);
        can->runAction(
            Sequence::create({to(0.3f, can->getStartLocation()), wait(0.1f), by(0.3f, {-visibleWidth(), 0}),
                              call([this] { performStateChanged(); })}));
        return;
    }
    // Turns back by exactly the tilt that startWatering set, so the next pour starts from an
    // upright kettle again, 0.5 s later.
    can->runAction(
        Sequence::create({engine::RotateBy::create(0.2f, -kPourTilt), to(0.3f, can->getStartLocation()),
                          call([this, can] { setItemCanMove(can); })}));
}

// Step 5: insects.

void PlantingLayer::showInsects() {
    // Counted down by each hit in addbatAtPoint; the step ends when none is left.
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
    // Touches open at 2.0 s, while the hands are shrinking away between 1.9 and 2.1 s.
    runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([this] { addTouchDelegate(); })));
}

// Lets the layer itself take touches, which just the swatting needs; the other steps are played
// through the tools' own touches.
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
    // Closed at once, so one swat has to end before the next begins. addbatAtPoint opens touches
    // again after 0.5 s unless the last insect is gone.
    removeTouchDelegate();
    bool hit = false;
    for (Field* bed : beds) {
        // The bed remembers which of its insects was hit, and currentBed remembers the bed;
        // insectDisAppear needs both, so the search stops at the first hit.
        if (bed->checkHaspad(bed->convertTouchToNodeSpace(touch))) {
            currentBed = bed;
            hit = true;
            break;
        }
    }
    addbatAtPoint(touch->getLocation(), hit);
    return true;
}

// Swings the swatter for a hit and for a miss alike, and then either ends the step or opens
// touches for the next swat.
void PlantingLayer::addbatAtPoint(Point point, bool hit) {
    if (RefPtr<engine::Sprite> swatter = engine::Sprite::create("planting/bat.png")) {
        const engine::Size size = swatter->getContentSize();
        swatter->setAnchorPoint({1, 0});
        // Puts the swatter so that the touched point lies 45 points from its left edge and 38 from
        // its top. For a picture of 200 by 300 that spot is 0.225 across and about 0.873 up.
        swatter->setPosition(QVVisibleRect::conformByAnchorPoint(swatter, point, {1, 0},
                                                                 {45 / size.width, 1 - 38 / size.height}));
        // The turns of -10, 20 and -10 degrees bring the swatter back to its first angle before it
        // is removed.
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
    // After the last insect touches stay closed, so no further swat can lower the count or start
    // the next step twice.
    if (insectsLeft < 1) {
        step = kWeather;
        runAction(
            Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { performStateChanged(); })));
    } else {
        runAction(
            Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { addTouchDelegate(); })));
    }
}

// Step 6: the sun meter.

void PlantingLayer::showSunAndProgress() {
    sunShown = true;
    const Point origin = QVVisibleRect::getOriginalPoint();
    const Point centre = QVVisibleRect::getCenterOfScene();
    const Point slideOut(-kMeterSlide, 0);
    RefPtr<engine::Sprite> frame = engine::Sprite::create("planting/timer_1.png");
    if (!frame) {
        // The icon and the bar are placed from the frame, so an empty sprite takes its place when
        // the picture is missing.
        frame = engine::Sprite::create();
    }
    frame->setPosition(Point(origin.x + 50, centre.y + 100) + slideOut);
    addChild(frame, kMeterFrameZ, kMeterFrameTag);
    std::vector<engine::Node*> meter = {frame.get()};
    if (RefPtr<engine::Sprite> icon = engine::Sprite::create("planting/little_sun.png")) {
        icon->setPosition(frame->getPosition() + Point(0, frame->getContentSize().height / 2));
        addChild(icon, kMeterIconZ, kMeterIconTag);
        meter.push_back(icon.get());
    }
    if (RefPtr<engine::ProgressTimer> bar =
            engine::ProgressTimer::create(engine::Sprite::create("planting/timer_2.png"))) {
        // The bar fills from the bottom upwards: its fixed point is the middle of the lower edge,
        // and only its height changes with the percentage.
        bar->setType(engine::ProgressTimer::Type::Bar);
        bar->setMidpoint({0.5f, 0});
        bar->setBarChangeRate({0, 1});
        bar->setPosition(frame->getPosition());
        bar->setPercentage(0);
        addChild(bar, kMeterBarZ, kMeterBarTag);
        meter.push_back(bar.get());
    }
    // The parts were placed kMeterSlide too far left, and after 3 s they move in together by that
    // same amount.
    for (engine::Node* part : meter) {
        part->runAction(Sequence::create(DelayTime::create(3.0f), MoveBy::create(0.5f, {kMeterSlide, 0})));
    }
    if (RefPtr<engine::Sprite> picture = engine::Sprite::create("ui/prompt/weather.png")) {
        if (RefPtr<TipLayer> tip = TipLayer::createWithNode(picture)) {
            tip->addToNode(this);
        }
    }
}

void PlantingLayer::sunSpriteRunAnimation() {
    SunSprite* sun = getSun();
    // Only the weather hint's leaving starts the sun, and only once.
    if (step == kWeather && sun && !sun->isFinished() && !sun->isScheduled(&SunSprite::updateSun) &&
        sun->numberOfRunningActions() == 0) {
        sun->runAnimation();
    }
}

// Lets one cloud and one little sun fall from where the big sun stands. Either may be missing
// without holding back the other.
void PlantingLayer::addlittleSun() {
    SunSprite* sun = getSun();
    if (!sun) {
        return;
    }
    const Point from = sun->getPosition();
    const float bottom = QVVisibleRect::getOriginalPoint().y + 50;
    RefPtr<LittleSun> cloud = LittleSun::createWithFile("planting/cloud.png");
    if (cloud) {
        cloud->setPosition(from);
        cloud->addComponent(RefPtr<CloudComp>(new CloudComp()));
        addChild(cloud, kCloudZ, LittleSun::kCloudTag);
    }
    RefPtr<LittleSun> little = LittleSun::createWithFile("planting/weather_2.png");
    if (little) {
        little->setPosition(from);
        little->addComponent(RefPtr<LittleSunComp>(new LittleSunComp()));
        addChild(little, kLittleSunZ, LittleSun::kSunTag);
    }
    // The fall takes 3 to 4 s and ends between 200 points left and 500 points right of the big
    // sun; a second draw of 0.5 gives 150 points right. What lands is removed, so a sun nobody
    // taps does not stay on the ground.
    const auto fall = [this, from, bottom](LittleSun* node) {
        const float seconds = 3 + unitDraw();
        const Point end(from.x - 700 * unitDraw() + 500, bottom);
        node->runAction(Sequence::create(MoveTo::create(seconds, end),
                                         CallFunc::create([this, node] { removeLittleSun(node); })));
    };
    if (cloud) {
        fall(cloud);
    }
    // Seeded anew, so the little sun's time and landing place are the first two draws of the
    // current second, while the cloud's carried on from the seeding before.
    reseed();
    if (little) {
        fall(little);
    }
}

void PlantingLayer::removeLittleSun(engine::Node* node) {
    if (node && node->getParent()) {
        node->removeFromParent();
    }
}

// Shakes the bar and its frame for 0.4 s. The turns add up to zero, so both end as straight as
// they began.
void PlantingLayer::shakeMeter() {
    for (int tag : {kMeterBarTag, kMeterFrameTag}) {
        if (engine::Node* part = getChildByTag(tag)) {
            part->runAction(
                Sequence::create(engine::RotateBy::create(0.05f, -10), engine::RotateBy::create(0.1f, 20),
                                 engine::RotateBy::create(0.1f, -20), engine::RotateBy::create(0.1f, 20),
                                 engine::RotateBy::create(0.05f, -10)));
        }
    }
}

void PlantingLayer::onSunClicked() {
    sound()->playTapSunEffect();
    sunShown = true;
    engine::ProgressTimer* bar = getMeterBar();
    engine::Node* frame = getChildByTag(kMeterFrameTag);
    if (!bar || !frame) {
        return;
    }
    // The sum may reach 101 and still be added, so a step that lands on or just past 100 fills the
    // meter. Beyond that the tap is answered by a shake alone.
    if (bar->getPercentage() + kSunStep > 101) {
        shakeMeter();
        return;
    }
    // The meter changes 0.3 s after the tap. progressAction reads the percentage anew at that
    // time, so taps made close together add up.
    frame->runAction(Sequence::create(DelayTime::create(0.3f),
                                      CallFunc::create([this, frame] { progressAction(frame, true); })));
}

void PlantingLayer::onCloudeClicked() {
    sound()->playTapcloudEffect();
    engine::ProgressTimer* bar = getMeterBar();
    engine::Node* frame = getChildByTag(kMeterFrameTag);
    if (!bar || !frame) {
        return;
    }
    const float p = bar->getPercentage();
    // When one more sun would bring the meter to 101, a cloud takes nothing away any more and just
    // shakes it. At 0 a cloud has no effect beyond its sound.
    if (p + kSunStep >= 101) {
        shakeMeter();
    } else if (p > 0) {
        frame->runAction(Sequence::create(DelayTime::create(0.3f),
                                          CallFunc::create([this, frame] { progressAction(frame, false); })));
    }
}

void PlantingLayer::progressAction(engine::Node*, bool up) {
    engine::ProgressTimer* bar = getMeterBar();
    SunSprite* sun = getSun();
    if (!bar) {
        return;
    }
    const float now = bar->getPercentage() + (up ? kSunStep : -kCloudStep);
    bar->setPercentage(now);
    // The meter fills once: a second sun counted in the same moment finds the big sun already gone.
    if (now < 100 || !sun || sun->isFinished()) {
        return;
    }
    // Marked before it slides out, since the sun remains a child for another half second and could
    // otherwise be counted again.
    sun->setFinished(true);
    sun->runAction(Sequence::create(MoveBy::create(0.5f, {visibleWidth(), 0}), engine::RemoveSelf::create()));
    schedule(&PlantingLayer::updateForCheck, 0.01f);
}

// Clears the sky one node per call, suns before clouds, as the search by tag yields a single
// child. With five left, five calls remove them and the sixth starts the flight to the beds.
void PlantingLayer::updateForCheck(float) {
    for (int tag : {LittleSun::kSunTag, LittleSun::kCloudTag}) {
        if (engine::Node* drifting = getChildByTag(tag)) {
            drifting->removeFromParent();
            return;
        }
    }
    unschedule(&PlantingLayer::updateForCheck);
    // Picture and sound have the same interval and the same number of repeats, so each flight of
    // suns has its sound.
    schedule(&PlantingLayer::playSunAnimation, 0.5f, 6);
    schedule(&PlantingLayer::playSunAnimationEffect, 0.5f, 6);
}

void PlantingLayer::playSunAnimationEffect(float) {
    sound()->playsunAnimation();
}

void PlantingLayer::playSunAnimation(float) {
    engine::ProgressTimer* bar = getMeterBar();
    if (!bar) {
        return;
    }
    // The suns leave from the level the bar had before it was lowered, so the old value is kept
    // for createSunsby.
    const float before = bar->getPercentage();
    const float lowered = before - kFlightStep;
    bar->setPercentage(lowered);
    for (int k = 1; k <= kBeds; ++k) {
        createSunsby(k, before);
    }
    if (lowered > 0) {
        return;
    }
    const float width = visibleWidth();
    // The bar carries the call to the next growth and must therefore stay a child until then, out
    // of view after 0.5 s. The call comes after 2.5 s, when the last suns, 2.2 s under way, have
    // landed and vanished.
    bar->runAction(Sequence::create(DelayTime::create(0.2f), MoveBy::create(0.3f, {width, 0}),
                                    DelayTime::create(2.0f), CallFunc::create([this] { secondGrowNow(); }),
                                    engine::RemoveSelf::create()));
    for (int tag : {kMeterFrameTag, kMeterIconTag}) {
        if (engine::Node* part = getChildByTag(tag)) {
            part->runAction(Sequence::create(DelayTime::create(0.2f), MoveBy::create(0.3f, {-kMeterSlide, 0}),
                                             engine::RemoveSelf::create()));
        }
    }
}

// Sends one little sun from the meter to a bed, counted from 1.
void PlantingLayer::createSunsby(int bed, float percentBefore) {
    engine::ProgressTimer* bar = getMeterBar();
    RefPtr<engine::Sprite> sun = engine::Sprite::create("planting/little_sun.png");
    if (!bar || !sun) {
        return;
    }
    const float share = percentBefore / 100;
    const float height = bar->getContentSize().height;
    // The bar's position is its middle, so the level is measured from there: with a height of 200,
    // a full bar starts the sun 100 above the middle, 75 percent starts it 50 above, and half
    // starts it at the middle.
    const Point start = bar->getPosition() + Point(0, height * (share - 0.5f));
    const Point end = beds[static_cast<size_t>(bed - 1)]->getPosition();
    engine::log("the timer percent is %.2f", static_cast<double>(share));
    engine::log("the deltaPoint is {%g, %g}", static_cast<double>(start.x), static_cast<double>(start.y));
    engine::log("the timer Position is {%g, %g}", static_cast<double>(bar->getPosition().x),
                static_cast<double>(bar->getPosition().y));
    sun->setPosition(start);
    sun->setScale(0);
    // The sun swings out 30 points to the left first and comes down on the bed from 150 points
    // above it.
    const engine::BezierConfig path{{start.x - 30, start.y}, {end.x, end.y + 150}, end};
    sun->runAction(Sequence::create(
        engine::Spawn::create(ScaleTo::create(0.2f, 1), engine::BezierTo::create(2.0f, path)),
        ScaleTo::create(0.2f, 0), engine::RemoveSelf::create()));
    addChild(sun, kFlyingSunZ);
}

void PlantingLayer::secondGrowNow() {
    for (Field* bed : beds) {
        bed->secondGrow();
    }
    // The step moves on only after all beds have grown, so the snails come to the taller plants.
    step = kSnails;
    runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([this] { performStateChanged(); })));
}

// Step 7: snails.

void PlantingLayer::showFirstSnail() {
    const float width = visibleWidth();
    const Point origin = QVVisibleRect::getOriginalPoint();
    RefPtr<SnailLayer> bottle = SnailLayer::create();
    if (!bottle) {
        return;
    }
    bottle->setPosition(origin + Point(-width, 0));
    // A plain pointer to a child; dropSnail clears it when the bottle is sent away.
    snailLayer = bottle.get();
    addChild(bottle, kSnailLayerZ);
    bottle->runAction(MoveBy::create(0.6f, {width, 0}));
    if (RefPtr<engine::Sprite> front = engine::Sprite::create("planting/bottle_2.png")) {
        front->setAnchorPoint({0, 0});
        // The front glass is laid over the bottle inside the layer, before either has moved. Both
        // then get the same slide of 0.6 s and so stay aligned.
        front->setPosition(bottle->getPosition() + bottle->getBottle()->getPosition());
        addChild(front, kBottleFrontZ, kBottleTag);
        front->runAction(MoveBy::create(0.6f, {width, 0}));
    }
    // A snail for the demonstration only: it has no tag and is no movable item, so it can be
    // neither dragged nor counted. It fades in when the bottle has arrived.
    if (RefPtr<engine::Sprite> snail = engine::Sprite::create("planting/snail.png")) {
        snail->setPosition(beds[1]->getPosition() + Point(-50, 40));
        snail->setOpacity(0);
        engine::Sprite* shown = snail.get();
        addChild(snail, kSnailZ);
        snail->runAction(Sequence::create(DelayTime::create(0.6f), engine::FadeIn::create(0.1f),
                                          CallFunc::create([this, shown] { showTipForSnail(shown); })));
    }
}

void PlantingLayer::showTipForSnail(engine::Sprite* snail) {
    // The drop rectangle is read now, after the bottle's slide has ended, so that the hint points
    // to its final place.
    const Point drop = snailLayer->getConfilctRect().origin + Point(90, 10);
    const Point centre = QVVisibleRect::getCenterOfScene();
    const Point at = snail->getPosition();
    if (engine::Sprite* hand = addHand({0, 1}, centre, kSnailZ)) {
        Actions moves = handShow();
        for (int i = 0; i < 2; ++i) {
            append(moves, {wait(0.05f), to(0.2f, at), wait(0.1f), to(0.2f, centre)});
        }
        append(moves, {wait(0.05f), to(0.2f, at), wait(0.05f), to(0.3f, drop), wait(0.1f)});
        append(moves, handHide());
        hand->runAction(Sequence::create(moves));
    }
    // The wait of 1.7 s is the hand's way until it sets off with the snail: 0.3 s to appear, two
    // round trips of 0.55 s, and 0.3 s for the last approach. Both then reach the bottle together.
    snail->runAction(
        Sequence::create({wait(1.7f), to(0.3f, drop), wait(0.2f), engine::FadeOut::create(0.1f),
                          call([this] { updateForShowSnail(); }), engine::RemoveSelf::create()}));
}

void PlantingLayer::updateForShowSnail() {
    snailsLeft = kSnailsToCatch;
    // The first run is not among the repeats, hence one less than the number of snails to catch.
    schedule(&PlantingLayer::addallSnails, 1.0f, kSnailsToCatch - 1);
}

void PlantingLayer::addallSnails(float) {
    reseed();
    // One draw decides everything about the snail. For r = 25 it sits on the second bed (25 % 3 =
    // 1), 80 points left of and 20 above the middle, waits 2.5 s between blinks and is mirrored,
    // since 25 is odd.
    const long r = lrand48();
    Field* bed = beds[static_cast<size_t>(r % 3)];
    // On the first bed the snail lies between 40 points left and 20 right of the middle, on the
    // other two between 110 and 10 left; in height it is at most 30 above.
    const Point offset = r % 3 == 0
                             ? Point(static_cast<float>(r % 7) * 10 - 40, static_cast<float>(r % 7) * 5)
                             : Point(static_cast<float>(r % 11) * 10 - 110, static_cast<float>(r % 7) * 5);
    RefPtr<MovableItem> snail = MovableItem::create("planting/snail.png");
    if (!snail) {
        return;
    }
    const Point place = bed->getPosition() + offset;
    snail->setPosition(place);
    // A snail let go outside the bottle returns to this place.
    snail->setStartLocation(place);
    snail->setTouchEndHandleType(MovableItem::kReportWhereItStays);
    snail->setMovableItemDelegate(this);
    snail->setScale(0);
    addSnailAnimation(static_cast<float>(r % 10) * 0.5f, snail);
    const bool flipped = r % 2 == 1;
    snail->setFlipX(flipped);
    // Remembered so that the snail put into the bottle can be mirrored the same way.
    snail->userFlag = flipped ? 1 : 0;
    addChild(snail, kSnailZ, kSnailTag);
    MovableItem* shown = snail.get();
    snail->runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.1f, 1),
                                      CallFunc::create([this, shown] { setItemCanMove(shown); })));
}

void PlantingLayer::addSnailAnimation(float delay, engine::Sprite* snail) {
    // Held by the action too, since the cache lets go of pictures no node shows when a scene switch ends.
    engine::RefPtr<engine::Texture> open =
        engine::Director::getInstance()->getTextureCache().addImage("planting/snail.png");
    engine::RefPtr<engine::Texture> blink =
        engine::Director::getInstance()->getTextureCache().addImage("planting/snial2.png");
    // Without both pictures the snail just keeps its open eyes; it can still be caught.
    if (!open || !blink) {
        return;
    }
    snail->runAction(engine::RepeatForever::create(Sequence::create(
        DelayTime::create(delay), CallFunc::create([snail, blink] { snail->setTexture(blink.get()); }),
        DelayTime::create(0.2f), CallFunc::create([snail, open] { snail->setTexture(open.get()); }))));
}

void PlantingLayer::moveSnail(MovableItem* snail, Point delta) {
    const Point next = snail->getPosition() + delta;
    const engine::Size size = snail->getContentSize();
    // The whole picture has to stay on the screen, unlike the kettle, whose sides may hang over.
    const Rect body(next.x - size.width / 2, next.y - size.height / 2, size.width, size.height);
    if (QVVisibleRect::JudgeContain(QVVisibleRect::getMovableRect(), body) && snail->getTouchable()) {
        snail->setPosition(next);
    }
}

// Decides what becomes of a snail the child lets go of: back to its place on the bed, or into the
// bottle. The snail's middle is what has to lie in the drop rectangle.
void PlantingLayer::dropSnail(MovableItem* snail) {
    if (!snailLayer || !snailLayer->getConfilctRect().containsPoint(snail->getPosition())) {
        snail->setTouchable(false);
        snail->stopAllActions();
        snail->runAction(Sequence::create(MoveTo::create(0.3f, snail->getStartLocation()),
                                          CallFunc::create([this, snail] { setItemCanMove(snail); })));
        return;
    }
    sound()->playPutSnailEffect();
    // The bottle layer gets a snail of its own at the same spot, in its own coordinates, so that
    // it leaves with the bottle; the dragged one is hidden and dropped.
    snailLayer->addSnail(snailLayer->convertToNodeSpace(snail->getPosition()), snail->userFlag != 0);
    // Gone at the next frame: this call comes from the snail's own touch handling.
    snail->setTouchable(false);
    snail->setVisible(false);
    // Without the tag the snail is no longer dispatched or offered as a goal during its last
    // frame.
    snail->setTag(0);
    snail->runAction(engine::RemoveSelf::create());
    --snailsLeft;
    engine::log("had add Snail total count is %d", snailsLeft);
    if (snailsLeft > 0) {
        return;
    }
    const float width = visibleWidth();
    snailLayer->runAction(Sequence::create(DelayTime::create(2.0f), MoveBy::create(0.5f, {-width, 0}),
                                           engine::RemoveSelf::create()));
    // Forgotten at once, because the bottle removes itself after 2.5 s and the pointer would then
    // be stale.
    snailLayer = nullptr;
    step = kBlooming;
    if (engine::Node* front = getChildByTag(kBottleTag)) {
        // The front glass leaves in step with the bottle and calls the next step when both are out
        // of view.
        front->runAction(Sequence::create(DelayTime::create(2.0f), MoveBy::create(0.5f, {-width, 0}),
                                          CallFunc::create([this] { performStateChanged(); }),
                                          engine::RemoveSelf::create()));
    } else {
        // With no front glass to carry the call, the next step begins straight away.
        performStateChanged();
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
    // Moves the tool when its point stays on the screen and it may be touched, and tells whether
    // it moved. The beds are therefore tested only after a real move, and a tool made untouchable
    // in mid-drag changes nothing more.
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
    case kSnailTag:
        moveSnail(item, delta);
        break;
    default:
        break;
    }
}

// Looks at the end of a step when a tool is at rest. The rake and the digging shovel report once
// they are back home; the kettle and the snails report from where they were let go.
void PlantingLayer::ItemDidBackToStartLocation(MovableItem* item) {
    switch (item->getTag()) {
    case kRakeTag: {
        bool clean = true;
        for (int k : {2, 1, 0}) {
            // The share is worked out for each bed on every return, even after one has failed,
            // since this call is what sets the finished flag. The flag is read instead of the
            // result, which is false on the very call that reaches the threshold.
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
    case kSnailTag:
        dropSnail(item);
        break;
    default:
        break;
    }
}

// The result and the buttons.

void PlantingLayer::showWellDone() {
    // No timed step may go on running behind the overlay.
    unscheduleAllSelectors();
    showResultOverlay();
}

void PlantingLayer::onNextBtnClicked() {
    GameLayerBase::onNextBtnClicked();
    GameController::getInstance()->gotoHouseLayer(true);
}

void PlantingLayer::onResetButtonClicked() {
    GameLayerBase::onResetButtonClicked();
    GameController::getInstance()->gotoPlanting(true);
}

void PlantingLayer::onEnter() {
    GameLayerBase::onEnter();
    // The message starts the big sun. The callback holds this layer by a plain pointer, so onExit
    // has to remove it again.
    engine::NotificationCenter::getInstance()->addObserver(this, "AddLittleSun",
                                                           [this] { sunSpriteRunAnimation(); });
}

void PlantingLayer::onExit() {
    // Leaving in the middle of a pour: the kettle's release will not come any more, and the water
    // sound would go on in the next scene.
    if (watering) {
        sound()->stopWateringEffect();
        watering = false;
    }
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    GameLayerBase::onExit();
}
