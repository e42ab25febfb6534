/*
 * Hangs three frames in a row with a crooked picture near each and lets the player drag the
 * pictures home. initWithObj fixes the slots; after that the item callbacks drive everything: a
 * touch lifts, a move shifts, and a release either snaps the picture to its slot or sends it to a
 * nearer spot. A landing on the slot reaches updateCount, which tells the owner at the third one.
 * playGoals reads the same slots, count and touch flags.
 */
#include "rooms/SortMuralsLayer.h"

#include "DataContainer/DataContainer.h"
#include "SoundPlayer.h"
#include "items/MovableItem.h"
#include "rooms/NextButtonGoal.h"
#include "utils/NodeHelper.h"
#include "utils/QVVisibleRect.h"

#include "actions/Actions.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

#include <optional>
#include <string>

using engine::CallFunc;
using engine::Point;
using engine::Rect;
using engine::RefPtr;
using engine::Sequence;
using namespaceQV::QVVisibleRect;

namespace {

constexpr int kPictureZ = 10;
// The outer frames stand this far beyond half their own width from the middle one.
constexpr float kSlotSpacing = 222;
constexpr float kSlotsAboveCentre = 50;

// File numbers start at 1, indexes at 0: index 0 gives painting_1_1.png for the frame and
// painting_1.png for the picture.
std::string pictureFile(int i, const char* suffix) {
    return "cleaning/painting/painting_" + std::to_string(i + 1) + suffix + ".png";
}

} // namespace

RefPtr<engine::Scene> SortMuralsLayer::scene(CleanRoomLayer* owner) {
    return NodeHelper::sceneWith(createWithObj(owner));
}

RefPtr<SortMuralsLayer> SortMuralsLayer::createWithObj(CleanRoomLayer* owner) {
    return engine::makeInitialisedWith(&SortMuralsLayer::initWithObj, owner);
}

bool SortMuralsLayer::initWithObj(CleanRoomLayer* owner) {
    if (!initWithBgFileName("bg/bg_painting.jpg", true)) {
        return false;
    }
    setOwner(owner);
    const Point centre = QVVisibleRect::getCenterOfScene();
    for (int i = 0; i < kPictures; ++i) {
        RefPtr<engine::Sprite> frame = engine::Sprite::create(pictureFile(i, "_1"));
        // The factor i - 1 runs -1, 0, 1, so the middle slot is centred; with a frame 300 wide the
        // outer ones stand 150 + 222 = 372 to either side.
        slots[i] = Point(centre.x + static_cast<float>(i - 1) *
                                        (frame->getContentSize().width * 0.5f + kSlotSpacing),
                         centre.y + kSlotsAboveCentre);
        frame->setPosition(slots[i]);
        addChild(frame, 0);

        RefPtr<MovableItem> picture = MovableItem::create(pictureFile(i, "").c_str());
        if (!picture) {
            continue;
        }
        // Offset and angle are doubled for the start, while a missed release uses the single
        // offset. An offset of (60, 0) starts the picture 120 from its slot and a miss leaves it
        // 60 away, still crooked.
        const DeltaPositioin place = DataContainer::getInstance()->getdeltaTypeAt(i);
        picture->setPosition(slots[i] + place.deltaPoint * 2);
        picture->setRotation(place.deltaRoate * 2);
        // The slot, not the place where the picture first hangs: the release handler measures
        // against it.
        picture->setStartLocation(slots[i]);
        picture->setTag(kFirstPictureTag + i);
        picture->setTouchable(true);
        picture->setTouchEndHandleType(MovableItem::kReportWhereItStays);
        picture->setMovableItemDelegate(this);
        addChild(picture, kPictureZ);
    }
    showNextBtn();
    return true;
}

MovableItem* SortMuralsLayer::getPicture(int i) const {
    return dynamic_cast<MovableItem*>(getChildByTag(kFirstPictureTag + i));
}

void SortMuralsLayer::itemTouchDidBegan(ItemBase* item, engine::Touch*) {
    item->setZOrder(kHeldZ);
    SoundPlayer::getInstance()->playTapmuralsEffect();
}

void SortMuralsLayer::itemDidMoved(MovableItem* item, Point delta) {
    Rect moved = item->boundingBox();
    // The box is tested at its new place before the picture moves, so a step over the edge is
    // dropped whole, not clamped.
    moved.origin = moved.origin + delta;
    if (QVVisibleRect::JudgeContain(QVVisibleRect::getMovableRect(), moved)) {
        item->setPosition(item->getPosition() + delta);
    }
}

void SortMuralsLayer::ItemDidBackToStartLocation(MovableItem* item) {
    const Point at = item->getPosition();
    // The slot must lie within 50 of the picture on both axes: 40 across and 45 up snaps, 60
    // across does not.
    const Rect snap(at.x - kSnapSide * 0.5f, at.y - kSnapSide * 0.5f, kSnapSide, kSnapSide);
    // A second grab during the flight could count one picture twice. Only a miss turns touch on
    // again.
    item->setTouchable(false);
    const Point slot = item->getStartLocation();
    if (snap.containsPoint(slot)) {
        item->runAction(Sequence::create(engine::Spawn::create(engine::MoveTo::create(kFlightSeconds, slot),
                                                               engine::RotateTo::create(kFlightSeconds, 0)),
                                         CallFunc::create([this] { updateCount(); })));
        return;
    }
    const Point nearer =
        slot + DataContainer::getInstance()->getdeltaTypeAt(item->getTag() - kFirstPictureTag).deltaPoint;
    item->runAction(Sequence::create(engine::MoveTo::create(kFlightSeconds, nearer),
                                     CallFunc::create([this, item] { setItemCanTouch(item); })));
}

void SortMuralsLayer::setItemCanTouch(MovableItem* item) {
    item->setTouchable(true);
}

void SortMuralsLayer::updateCount() {
    count += 1;
    if (count > kPictures - 1 && getOwner()) {
        getOwner()->setMuralsStatues(CleanRoomLayer::kMuralsStraightened);
    }
}

void SortMuralsLayer::onNextBtnClicked() {
    GameLayerBase::onNextBtnClicked();
    popToRoom();
}

std::vector<engine::PlayGoal> SortMuralsLayer::playGoals() const {
    if (count >= kPictures) {
        return nextButtonGoal(*this);
    }
    std::vector<const engine::Node*> all;
    for (int i = 0; i < kPictures; ++i) {
        if (const MovableItem* picture = getPicture(i)) {
            all.push_back(picture);
        }
    }
    std::vector<engine::PlayGoal> goals;
    for (int i = 0; i < kPictures; ++i) {
        const MovableItem* picture = getPicture(i);
        if (!picture || !picture->getTouchable()) {
            continue;
        }
        // Where pictures overlap, the finger must land on this one.
        if (const std::optional<Point> grip = engine::PlayGoal::uncoveredPoint(*picture, all)) {
            // Slots are in layer coordinates, hence the conversion. A picture with no uncovered
            // point waits until the others have moved.
            goals.push_back(engine::PlayGoal::dragOf(*picture, convertToWorldSpace(slots[i]), 0.5f, 0, grip));
        }
    }
    if (goals.empty()) {
        // Pictures in flight.
        goals.push_back(engine::PlayGoal::wait(0.25f));
    }
    return goals;
}
