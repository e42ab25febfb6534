/*
 * Builds the toy sorting screen and runs its drag and drop. Set-up lays out one box and its toys
 * for each kind, and a toy's tag later tells which box it belongs to. A drag passes through
 * itemTouchDidBegan, itemDidMoved and ItemDidBackToStartLocation, which ends in putAway or a glide
 * home. counts rises at the drop, while toysLeft falls when the toy lands, and at zero the result
 * overlay comes. The owner room is told of the first toy put away.
 */
#include "rooms/SortToys.h"

#include "DataContainer/DataContainer.h"
#include "SoundPlayer.h"
#include "frame/TipLayer.h"
#include "items/MovableItem.h"
#include "utils/NodeHelper.h"
#include "utils/QVVisibleRect.h"

#include "actions/Actions.h"
#include "base/Log.h"
#include "platform/WallClock.h"
#include "scene/ParticleSystem.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

#include <cstdlib>
#include <string>

using engine::CallFunc;
using engine::Point;
using engine::Rect;
using engine::RefPtr;
using engine::Sequence;
using namespaceQV::QVVisibleRect;

namespace {

// kLooks is indexed by Kind, so its rows must keep the order of the enum. boxPosition is in design
// coordinates and still has to go through designPoint. The toy at index i carries the tag firstTag
// + i.
struct KindLook {
    const char* name;
    Point boxPosition;
    int firstTag;
};

// In the order the scene makes them.
constexpr KindLook kLooks[SortToys::kKinds] = {
    {"blocks", {722, 583}, SortToys::kFirstBlockTag},
    {"cars", {722, 183}, SortToys::kFirstCarTag},
    {"dolls", {722, 383}, SortToys::kFirstDollTag},
};

// The parts are joined without separators, so the callers pass the underscores: "box_", "cars" and
// "_0" give sorting/toys_into/box_cars_0.png.
std::string picture(const char* prefix, const char* kind, const char* suffix = "") {
    return "sorting/toys_into/" + std::string(prefix) + kind + suffix + ".png";
}

// Returns the list by value, so addKind can shorten it without changing the catalogue. The default
// branch stands for the dolls, and the caller passes real kinds only.
std::vector<ToyPosition> recordsOf(SortToys::Kind kind) {
    const DataContainer* data = DataContainer::getInstance();
    switch (kind) {
    case SortToys::kBlocks:
        return data->getBlocks();
    case SortToys::kCars:
        return data->getCars();
    default:
        return data->getDolls();
    }
}

Point designPoint(Point p) {
    return QVVisibleRect::getPosition(p.x, p.y, false, false, false);
}

// Gives 1 to 10: a draw of 37 leaves 7 and becomes 8. The top value is still below kHeldZ, so a
// held toy lies over the ones on the floor.
int randomZorder() {
    return static_cast<int>(lrand48() % 10) + 1;
}

} // namespace

RefPtr<engine::Scene> SortToys::scene(SortRoomLayer* owner) {
    return NodeHelper::sceneWith(createWithObj(owner));
}

RefPtr<SortToys> SortToys::createWithObj(SortRoomLayer* owner) {
    return engine::makeInitialisedWith(&SortToys::initWithObj, owner);
}

bool SortToys::initWithObj(SortRoomLayer* owner) {
    if (!initWithBgFileName("sorting/toys_into/bg_toys_into.jpg", true)) {
        return false;
    }
    setOwner(owner);
    for (Kind kind : {kBlocks, kCars, kDolls}) {
        addKind(kind);
    }
    showNextBtn();
    return true;
}

// A box is made of two layer children, the back at z order 8 and the front at 10. Toys that are
// put away go to 9, between the two, and so look as if they lie inside. If the back cannot be
// made, the front, the label and the drop area are left out too, but the toys are still added.
void SortToys::addKind(Kind kind) {
    const KindLook& look = kLooks[kind];
    RefPtr<engine::Sprite> back = engine::Sprite::create(picture("box_", look.name, "_0"));
    if (back) {
        back->setPosition(designPoint(look.boxPosition));
        addChild(back, kBoxBackZ);
        if (RefPtr<engine::Sprite> inner = engine::Sprite::create(picture("box_", look.name, "_1"))) {
            inner->setAnchorPoint({0, 0});
            inner->setPosition(0, 0);
            back->addChild(inner);
        }
        if (RefPtr<engine::Sprite> front = engine::Sprite::create(picture("box_", look.name))) {
            front->setPosition(back->getPosition());
            addChild(front, kBoxFrontZ);
        }
        // The box is measured in the layer's coordinates, the same ones the toys' positions use,
        // so the two can be compared directly. Raising the bottom and cutting the height by the
        // same 50 keeps the top edge: a box from 100 to 400 takes toys from 150 to 400.
        const Rect box = back->boundingBox();
        dropAreas[kind] = Rect(box.origin.x, box.origin.y + kDropAreaRaise, box.size.width,
                               box.size.height - kDropAreaRaise);
        if (RefPtr<engine::Sprite> label = engine::Sprite::create(picture("classify_", look.name))) {
            label->setAnchorPoint({0, 0.5f});
            label->setPosition(back->getPositionX() + box.size.width * 0.5f + kLabelGap,
                               back->getPositionY());
            addChild(label, kLabelZ);
        }
    } else {
        engine::log("the %s box cannot be shown", look.name);
    }

    std::vector<ToyPosition> records = recordsOf(kind);
    if (records.empty()) {
        engine::log("the catalogue holds no %s", look.name);
    }
    // The limit comes from kindOfTag, which accepts tags up to five away from the first. A seventh
    // block would get 51007, six away from 51001, and would belong to no kind.
    if (records.size() > kMostToysOfAKind) {
        engine::log("the %s box takes %d toys, the catalogue holds %d", look.name, kMostToysOfAKind,
                    static_cast<int>(records.size()));
        records.resize(kMostToysOfAKind);
    }
    srand48(static_cast<long>(engine::wallClockNow()));
    for (size_t i = 0; i < records.size(); ++i) {
        const std::string file = picture("", look.name, ("_" + std::to_string(i + 1)).c_str());
        RefPtr<MovableItem> toy = MovableItem::create(file.c_str());
        // A toy without a picture is skipped before it is counted, so toysLeft does not wait for a
        // toy that nobody can put away.
        if (!toy) {
            engine::log("the toy %s cannot be shown", file.c_str());
            continue;
        }
        Point inBox = records[i].pos2;
        if (inBox == Point()) {
            // A record without its place in the box: the toy goes to the middle of the box.
            engine::log("the toy %s has no place in its box", file.c_str());
            // This point is already in layer coordinates, so unlike a catalogue position it must
            // not go through designPoint.
            inBox = {dropAreas[kind].getMidX(), dropAreas[kind].getMidY()};
        } else {
            inBox = designPoint(inBox);
        }
        toy->setPosition(designPoint(records[i].pos1));
        // The start location is the place on the floor a missed toy returns to. The start pos, set
        // next, is the toy's place in the box, where putAway sends it.
        toy->setStartLocation(toy->getPosition());
        toy->setStartPos(inBox);
        toy->setTouchable(true);
        toy->setTouchEndHandleType(MovableItem::kReportWhereItStays);
        toy->setTag(look.firstTag + static_cast<int>(i));
        toy->setMovableItemDelegate(this);
        // Remembered on the toy because a drag lifts it to kHeldZ, and setZorderforItem needs the
        // old value to put it back.
        toy->startZorder = randomZorder();
        addChild(toy, toy->startZorder);
        toyCounts[kind] += 1;
    }
    toysLeft += toyCounts[kind];
}

void SortToys::onEnterTransitionDidFinish() {
    RoomSideTrip::onEnterTransitionDidFinish();
    if (RefPtr<TipLayer> tip = TipLayer::createWithNode(engine::Sprite::create("ui/prompt/sorting.png"))) {
        tip->addToNode(getParent());
    }
}

SortToys::Kind SortToys::kindOfTag(int tag) {
    // Blocks first, then dolls, then cars.
    for (Kind kind : {kBlocks, kDolls, kCars}) {
        // The distance counts both ways, so blocks cover 50996 to 51006, cars 50106 to 50116 and
        // dolls 51096 to 51106. These ranges must not overlap, or the first kind tried would take
        // the other's toys.
        if (std::abs(tag - kLooks[kind].firstTag) <= kMostToysOfAKind - 1) {
            return kind;
        }
    }
    return kNoKind;
}

// Null when no child has the tag or the child is no MovableItem. kNoKind must not be passed, as it
// would index past the end of kLooks.
MovableItem* SortToys::getToy(Kind kind, int i) const {
    return dynamic_cast<MovableItem*>(getChildByTag(kLooks[kind].firstTag + i));
}

void SortToys::itemTouchDidBegan(ItemBase* item, engine::Touch*) {
    SoundPlayer::getInstance()->playDragToysEffect();
    // A toy may be caught while it still glides home. Without this the flight would go on pulling
    // it from the finger, and its last step would lower the z order during the drag.
    item->stopAllActions();
    item->setZOrder(kHeldZ);
}

// Only the toy's position has to stay inside the movable area, not its whole picture. A step that
// would leave the area is dropped whole, not cut short at the edge.
void SortToys::itemDidMoved(MovableItem* item, Point delta) {
    const Point moved = item->getPosition() + delta;
    if (QVVisibleRect::getMovableRect().containsPoint(moved)) {
        item->setPosition(moved);
    }
}

// Runs when a drag ends, with the toy still where it was let go. Its position must lie in its own
// kind's drop area, so a car dropped on the dolls' box glides back. kNoKind is ruled out first
// because dropAreas has no entry for it.
void SortToys::ItemDidBackToStartLocation(MovableItem* item) {
    const Kind kind = kindOfTag(item->getTag());
    if (kind != kNoKind && dropAreas[kind].containsPoint(item->getPosition())) {
        putAway(item, kind);
        return;
    }
    item->runAction(Sequence::create(engine::MoveTo::create(kFlightSeconds, item->getStartLocation()),
                                     CallFunc::create([this, item] { setZorderforItem(item); })));
}

// Touch goes off at once so that the toy cannot be dropped and counted again during its flight.
// startZorder is changed now but applied on landing, so the toy flies above the box front and then
// slips behind it. The sparkle check and the toysLeft count follow in that order.
void SortToys::putAway(MovableItem* toy, Kind kind) {
    counts[kind] += 1;
    toy->startZorder = kPutAwayZ;
    toy->setTouchable(false);
    toy->runAction(
        engine::Spawn::create(engine::ScaleTo::create(kFlightSeconds, kPutAwayScale),
                              Sequence::create(engine::MoveTo::create(kFlightSeconds, toy->getStartPos()),
                                               CallFunc::create([this, toy] { setZorderforItem(toy); }),
                                               CallFunc::create([this] { caculateCounts(); }),
                                               CallFunc::create([this] { checkToyCount(); }))));
}

void SortToys::setZorderforItem(MovableItem* item) {
    item->setZOrder(item->startZorder);
}

// The fifth toy brings a count to 5, which is turned into 6 here, and a sixth toy makes it 7, so
// the test for 5 does not match again. From the fifth toy on, getCount is therefore no plain
// tally.
void SortToys::caculateCounts() {
    bool full = false;
    Point centre;
    for (Kind kind : {kBlocks, kDolls, kCars}) {
        if (counts[kind] == kToysForSparkle) {
            counts[kind] = kSparkled;
            centre = Point(dropAreas[kind].getMidX(), dropAreas[kind].getMidY());
            full = true;
        }
    }
    if (!full) {
        return;
    }
    if (RefPtr<engine::ParticleSystem> sparkle =
            engine::ParticleSystem::create("particles/stepdoneparitcle.plist")) {
        sparkle->setAutoRemoveOnFinish(true);
        sparkle->setPosition(centre);
        addChild(sparkle, kSparkleZ);
    }
}

void SortToys::checkToyCount() {
    SortRoomLayer* room = getOwner();
    // Only the loose state is moved on, so a cabinet that is already tidy is not set back. One toy
    // is enough for this.
    if (room && room->getCabinetState() == SortRoomLayer::kToysLoose) {
        room->setCabinetState(SortRoomLayer::kToyPutAway);
    }
    toysLeft -= 1;
    if (toysLeft != 0) {
        return;
    }
    showResultOverlay();
}

void SortToys::onResetButtonClicked() {
    RoomSideTrip::onResetButtonClicked();
    hiddenNextBtn(true);
    resetpItems(kFirstBlockTag, toyCounts[kBlocks]);
    resetpItems(kFirstDollTag, toyCounts[kDolls]);
    resetpItems(kFirstCarTag, toyCounts[kCars]);
}

// Finds the toys by tag, from firstTag to firstTag + count - 1, and sets them straight back on the
// floor with a new random stacking.
void SortToys::resetpItems(int firstTag, int count) {
    srand48(static_cast<long>(engine::wallClockNow()));
    for (int i = 0; i < count; ++i) {
        auto* toy = dynamic_cast<MovableItem*>(getChildByTag(firstTag + i));
        if (!toy) {
            continue;
        }
        toy->setTouchable(true);
        toy->setPosition(toy->getStartLocation());
        toy->startZorder = randomZorder();
        toy->setZOrder(toy->startZorder);
    }
    // Added rather than assigned, because the three kinds share this one total.
    toysLeft += count;
}

void SortToys::onNextBtnClicked() {
    RoomSideTrip::onNextBtnClicked();
    popToRoom();
}

std::vector<engine::PlayGoal> SortToys::playGoals() const {
    using engine::PlayGoal;
    if (auto overlay = overlayGoals(HintGoal::kPlayOn)) {
        return *overlay;
    }
    // All touchable toys are gathered before the goals are made, since the search for an uncovered
    // grip point needs the whole set to know what covers what.
    std::vector<const engine::Node*> toys;
    for (const auto& child : getChildren()) {
        if (const auto* toy = dynamic_cast<const MovableItem*>(child.get()); toy && toy->getTouchable()) {
            toys.push_back(toy);
        }
    }
    std::vector<PlayGoal> goals;
    for (const engine::Node* toy : toys) {
        const Kind kind = kindOfTag(toy->getTag());
        const std::optional<Point> grip = PlayGoal::uncoveredPoint(*toy, toys);
        if (kind == kNoKind || !grip) {
            continue;
        }
        const Rect& area = dropAreas[kind];
        goals.push_back(PlayGoal::dragOf(*toy, {area.getMidX(), area.getMidY()}, 0.5f, 0, grip));
    }
    // Toys in flight can no longer be touched but are not yet taken off toysLeft, so there is a
    // moment with no drag to offer and the result still to come.
    if (goals.empty() && toysLeft > 0) {
        goals.push_back(PlayGoal::wait());
    }
    return goals;
}
