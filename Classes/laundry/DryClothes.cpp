/*
 * Runs the drying activity as a match between two sets of nodes tied together by their tags: the
 * clothes in the tray and the outlines on the line. init builds both from the catalogue, leaving
 * out a clothe that lacks either half, and schedules the pan of the line. The delegate calls then
 * carry a clothe along: a touch moves it from the tray's container to this layer, moves shift it,
 * and the release hangs it or sends it back. Its parent thus records its state, and hungCount
 * against clothesToHang decides the end.
 */
#include "laundry/DryClothes.h"

#include "DataContainer/DataContainer.h"
#include "GameController.h"
#include "SoundPlayer.h"
#include "frame/TipLayer.h"
#include "items/ClipLayer.h"
#include "items/DragItemLayer.h"
#include "items/MovableItem.h"
#include "laundry/LittleClothe.h"
#include "utils/NodeHelper.h"
#include "utils/QVVisibleRect.h"

#include "actions/Actions.h"
#include "base/Log.h"
#include "platform/WallClock.h"
#include "scene/Scene.h"
#include "scene/ScrollView.h"
#include "scene/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

using engine::Point;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using namespaceQV::QVVisibleRect;

namespace {

constexpr const char* kBackground = "bg/bg_drying.jpg";
constexpr const char* kTrayFrame = "ui/drying_menu.png";
constexpr const char* kLinePicture = "drying/string.png";
constexpr const char* kHint = "ui/prompt/drying.png";
constexpr float kTrayMargin = 20;
// Both raises are counted upwards from the design's centre.
constexpr float kLineViewRaise = 85;
constexpr float kLinePictureRaise = 275;
// Room left after the last outline: the gap less this.
constexpr float kLineEndTrim = 20;
constexpr int kLineTouchPriority = 1;
constexpr float kTrayPanSeconds = 0.3f;
constexpr float kSinkDelay = 0.3f;
constexpr float kSinkSeconds = 0.5f;
constexpr float kSinkDepth = 500;
// A pull out of the tray must leave it mostly upwards (more than 30 degrees from the tray's axis); the
// monkey pulls at 40 degrees or steeper.
constexpr float kSteepestPullRatio = 1.2f;

std::string pointText(Point p) {
    char text[64];
    std::snprintf(text, sizeof text, "{x:%g,y:%g}", p.x, p.y);
    return text;
}

std::string rectText(const Rect& r) {
    char text[128];
    std::snprintf(text, sizeof text, "{original.x:%g,original.y:%g, size.width:%g,size.height:%g}",
                  r.origin.x, r.origin.y, r.size.width, r.size.height);
    return text;
}

// The tray picture of the clothe with this model index: the coloured ones 1 to 6, then the white ones.
std::string trayPicture(int modelIndex) {
    // Index 6 is still coloured; 7 gives (7 - 1) % 6 + 1 = 1, so white_1, and 12 gives white_6.
    const bool white = modelIndex > DryClothes::kClothesPerSet;
    char name[64];
    std::snprintf(name, sizeof name, "drying/clothes/%s_%d.png", white ? "white" : "colours",
                  (modelIndex - 1) % DryClothes::kClothesPerSet + 1);
    return name;
}

// Asks for the size as well as the pointer, so that a node without area counts as no picture too.
bool hasPicture(const engine::Node* node) {
    return node && node->getContentSize().width > 0 && node->getContentSize().height > 0;
}

} // namespace

RefPtr<engine::Scene> DryClothes::scene() {
    return NodeHelper::sceneWith(create());
}

RefPtr<DryClothes> DryClothes::create() {
    return engine::makeInitialised<DryClothes>();
}

int DryClothes::modelIndexOf(const DryClothe& clothe) {
    const std::string& name = clothe.itemName;
    // back() may not be called on an empty string, hence the first test. Only the last character
    // is read as the number, and it has to be 1 to 6.
    if (name.empty() || name.back() < '1' || name.back() > '0' + kClothesPerSet) {
        return 0;
    }
    const int number = name.back() - '0';
    // A name with "white" in it that ends in 3 gives 3 + 6 = 9; without that word it gives 3 and
    // counts as coloured.
    return name.find("white") != std::string::npos ? number + kClothesPerSet : number;
}

bool DryClothes::init() {
    if (!initWithBgFileName(kBackground, true)) {
        return false;
    }
    hungCount = 0;
    // The local reference keeps the container alive until the scroll view or, on an empty line,
    // this layer takes it; lineContainer is a bare pointer.
    RefPtr<engine::Node> container = engine::Node::create();
    lineContainer = container;
    const std::vector<DryClothe> records = DataContainer::getInstance()->getallDryClothes();
    // A wrong count is only reported: the line is built from the records that can be used, and
    // clothesToHang follows from those.
    if (records.size() != kClothesCount) {
        engine::log("the dryclothes catalogue holds %d clothes, the line needs %d",
                    static_cast<int>(records.size()), kClothesCount);
    }
    srand48(static_cast<long>(engine::wallClockNow()));
    const std::vector<RefPtr<LittleClothe>> outlines = makeOutlines(records);

    std::vector<RefPtr<ItemBase>> trayClothes;
    Point p(0, kLineHeight);
    for (const RefPtr<LittleClothe>& outline : outlines) {
        // The outline's tag gives the model index back: kFirstOutlineTag + 8 is index 9, and its
        // tray clothe gets kFirstTrayClotheTag + 8.
        const int modelIndex = outline->getTag() - kFirstOutlineTag + 1;
        RefPtr<MovableItem> clothe = MovableItem::create(trayPicture(modelIndex).c_str());
        // Without a tray picture the outline stays off the line as well, so that no place is left
        // that nothing can fill.
        if (!hasPicture(clothe)) {
            engine::log("the clothe %s cannot be shown", trayPicture(modelIndex).c_str());
            continue;
        }
        clothe->setScale(kTrayScale);
        clothe->setTouchable(true);
        clothe->setTouchEndHandleType(MovableItem::kReportWhereItStays);
        clothe->setMovableItemDelegate(this);
        clothe->setTag(kFirstTrayClotheTag + modelIndex - 1);
        trayClothes.push_back(clothe);

        // Anchored at its top left corner, the outline hangs down from the container's top edge;
        // p.x then moves on to where the next one starts.
        outline->setAnchorPoint({0, 1});
        outline->setPosition(p);
        p.x += outline->getContentSize().width + kOutlineGap;
        lineContainer->addChild(outline);
    }
    clothesToHang = static_cast<int>(trayClothes.size());
    if (clothesToHang == 0) {
        engine::log("no clothe of the catalogue can be hung");
        // The empty line stays the scene's, so that what asks for it later finds it alive.
        addChild(container);
        showNextBtn();
        return true;
    }
    // The tray keeps the fixed order of the clothes, coloured first, whatever the catalogue's order.
    std::sort(trayClothes.begin(), trayClothes.end(),
              [](const RefPtr<ItemBase>& a, const RefPtr<ItemBase>& b) { return a->getTag() < b->getTag(); });
    // p.x already includes a gap after the last outline. Three outlines 150 wide end at 3 * (150 +
    // 100) = 750, so the container is 730 wide and 80 points stay free at its right end.
    const float containerWidth = p.x - kLineEndTrim;
    lineContainer->setContentSize({containerWidth, kLineHeight});
    addTray(trayClothes);
    addLine();

    // Offset 0 shows the left end. On a screen 1024 wide, a container of 2000 starts at -976,
    // which shows its right end. The view is made by addLine, so this has to come after it.
    lineScrollView->setContentOffset({QVVisibleRect::getGlvisibleSize().width - containerWidth, 0}, false);
    itemTray->scrolltoLeft(0);
    if (RefPtr<TipLayer> tip = TipLayer::createWithNode(engine::Sprite::create(kHint))) {
        tip->addToNode(this);
    }
    scheduleOnce(
        "scrollClothes", [this](float) { scrollClothes(); }, kPanDelay);
    showNextBtn();
    return true;
}

std::vector<RefPtr<LittleClothe>> DryClothes::makeOutlines(const std::vector<DryClothe>& records) {
    // One slot more than there are clothes, so that the model index 1 to 12 can be used directly;
    // slot 0 stays unused.
    std::array<bool, kClothesCount + 1> taken{};
    std::vector<RefPtr<LittleClothe>> outlines;
    for (size_t i = 0; i < records.size(); ++i) {
        const DryClothe& record = records[i];
        const int modelIndex = modelIndexOf(record);
        engine::log("the model tag is %d", modelIndex);
        if (modelIndex == 0) {
            engine::log("the dryclothes record %d (\"%s\") names none of the twelve clothes",
                        static_cast<int>(i), record.itemName.c_str());
            continue;
        }
        if (taken[static_cast<size_t>(modelIndex)]) {
            engine::log("the dryclothes record %d (\"%s\") repeats an earlier clothe", static_cast<int>(i),
                        record.itemName.c_str());
            continue;
        }
        RefPtr<LittleClothe> outline = LittleClothe::createWithClothe(record);
        if (!outline) {
            continue;
        }
        // Marked only once the outline exists, so that a record whose outline failed does not
        // block a later one for the same clothe.
        taken[static_cast<size_t>(modelIndex)] = true;
        outline->setTag(kFirstOutlineTag + modelIndex - 1);
        outlines.push_back(outline);
    }
    return outlines;
}

void DryClothes::addTray(const std::vector<RefPtr<ItemBase>>& clothes) {
    RefPtr<DragItemLayer> tray =
        DragItemLayer::createWithArray(DragItemLayer::kDirectionHorizontal, &clothes);
    itemTray = tray;
    itemTray->setFrame(kTrayFrame, kTrayMargin, kTrayMargin, {0, 0});
    itemTray->setPosition(QVVisibleRect::getOriginalPoint());
    addChild(itemTray, kTrayZ);
}

// The view with the outlines lies one z step above the string's picture, so clothes and pegs are
// drawn in front of it; a dragged clothe goes above both.
void DryClothes::addLine() {
    const Size visible = QVVisibleRect::getGlvisibleSize();
    const Point designCentre = QVVisibleRect::getDesignCeneter();
    RefPtr<engine::ScrollView> view = engine::ScrollView::create({visible.width, kLineHeight});
    lineScrollView = view;
    lineScrollView->setDirection(engine::ScrollView::Direction::Horizontal);
    lineScrollView->setContainer(lineContainer);
    lineScrollView->setTouchPriority(kLineTouchPriority);
    lineScrollView->ignoreAnchorPointForPosition(false);
    QVVisibleRect::setPosition(lineScrollView, designCentre.x, designCentre.y + kLineViewRaise, false, false,
                               false, false);
    addChild(lineScrollView, kLineViewZ);

    RefPtr<engine::Sprite> line = engine::Sprite::create(kLinePicture);
    // Stretches the string over the visible width: 512 on a screen of 1024 gives a scale of 2. A
    // picture without width is left alone, as it would divide by zero.
    if (line->getContentSize().width > 0) {
        line->setScaleX(visible.width / line->getContentSize().width);
    }
    line->setPosition(
        QVVisibleRect::getCenterOfScene().x,
        QVVisibleRect::getPosition(0, designCentre.y + kLinePictureRaise, false, false, false).y);
    addChild(line, kLineZ);
}

void DryClothes::scrollClothes() {
    lineScrollView->setContentOffsetInDuration({0, 0}, kPanSeconds);
    // This runs kPanDelay seconds after init, and with few clothes to hang the tray may have gone
    // by then.
    if (itemTray) {
        itemTray->scrolltoRight(kTrayPanSeconds);
    }
}

LittleClothe* DryClothes::outlineOf(const ItemBase* trayClothe) const {
    // Finds the partner by tag arithmetic, for example 3334 - 222 = 3112. Null when the line has
    // no child with that tag.
    return dynamic_cast<LittleClothe*>(lineContainer->getChildByTag(trayClothe->getTag() - kTrayToOutline));
}

bool DryClothes::isLifted(const ItemBase* item) const {
    return item->getParent() == this;
}

void DryClothes::itemTouchDidBegan(ItemBase* item, engine::Touch*) {
    engine::log("开始坐标 %s", pointText(item->getPosition()).c_str());
    // A second finger on a clothe already out of the tray leaves it where it is.
    if (!itemTray || item->getParent() != itemTray->getContainer()) {
        return;
    }
    // Holds the clothe while it has no parent, between leaving the tray and joining this layer.
    RefPtr<ItemBase> held(item);
    // In the container's coordinates. It is kept as the start position, and its world equivalent
    // becomes the position in this layer, so that the clothe does not jump away from the finger.
    const Point trayPosition = item->getPosition();
    item->removeFromParent(false);
    item->setStartPos(trayPosition);
    item->setPosition(itemTray->convertToWorld(trayPosition));
    item->setScale(kLiftedScale);
    addChild(item, kDraggedZ);
}

void DryClothes::itemTouchDidEnded(ItemBase* item, engine::Touch*) {
    item->setScale(kTrayScale);
}

void DryClothes::itemDidMoved(MovableItem* item, Point delta) {
    if (!isLifted(item)) {
        return;
    }
    // Just the lower left corner, as a rectangle without size, has to stay in the movable area. A
    // step that would take it out is dropped whole, in both directions.
    const Rect box = item->boundingBox();
    const Rect moved(box.origin + delta, Size(0, 0));
    if (QVVisibleRect::JudgeContain(QVVisibleRect::getMovableRect(), moved)) {
        item->setPosition(item->getPosition() + delta);
    }
}

void DryClothes::ItemDidBackToStartLocation(MovableItem* item) {
    // Only a lifted clothe's first release counts: a second finger's release finds it gone or flying.
    if (!isLifted(item) || !item->getTouchable()) {
        return;
    }
    LittleClothe* outline = outlineOf(item);
    if (!outline) {
        sendBack(item);
        return;
    }
    const Rect place = outline->getclotheBouning();
    engine::log("the pitem Position is %s", pointText(item->getPosition()).c_str());
    engine::log("the bouningbox2 is %s", rectText(place).c_str());
    // The clothe is judged by a point half its unscaled height above its position: at y 300 with a
    // height of 200 that is y 400. goalFor subtracts the same half height, so the two must change
    // together.
    const Point test = item->getPosition() + Point(0, item->getContentSize().height * 0.5f);
    if (place.containsPoint(test)) {
        hang(item, outline);
        return;
    }
    // A miss in the lower half goes back without the wrong sound, as it may be a clothe merely put
    // down again.
    if (item->getPositionY() > QVVisibleRect::getCenterOfScene().y) {
        SoundPlayer::getInstance()->playpluzzleWrong();
    }
    sendBack(item);
}

void DryClothes::hang(MovableItem* item, LittleClothe* outline) {
    SoundPlayer::getInstance()->playpluzzleRight();
    outline->additem(item);
    itemTray->reloadChildren(item);
    hungCount += 1;
    if (hungCount < clothesToHang) {
        return;
    }
    // Runs on the tray itself: 0.3 s of rest and 0.5 s of sinking, so the overlay comes 0.8 s
    // after the last clothe. The pointer is cleared before RemoveSelf, so that it does not outlive
    // the tray.
    itemTray->runAction(engine::Sequence::create(engine::DelayTime::create(kSinkDelay),
                                                 engine::MoveBy::create(kSinkSeconds, {0, -kSinkDepth}),
                                                 engine::CallFunc::create([this] {
                                                     showResultOverlay();
                                                     itemTray = nullptr;
                                                 }),
                                                 engine::RemoveSelf::create()));
}

void DryClothes::sendBack(MovableItem* item) {
    // Keeps the clothe alive between its two parents; it has to leave this layer before the tray
    // can take it.
    RefPtr<MovableItem> held(item);
    item->removeFromParent(false);
    itemTray->addItemtoContainer(item);
}

void DryClothes::onResetButtonClicked() {
    GameLayerBase::onResetButtonClicked();
    GameController::getInstance()->gotoDryClothes(true);
}

void DryClothes::onNextBtnClicked() {
    GameLayerBase::onNextBtnClicked();
    GameController::getInstance()->gotoHouseLayer(true);
}

std::vector<engine::PlayGoal> DryClothes::playGoals() const {
    using engine::PlayGoal;
    if (auto overlay = overlayGoals(HintGoal::kWait)) {
        return *overlay;
    }
    // While the line pans, the outlines move and a drop aimed now could miss.
    if (!itemTray || !lineScrollView || lineScrollView->isAnimatingOffset()) {
        return {PlayGoal::wait(0.5f)};
    }
    const Rect window = itemTray->getClip()->worldBoundingBox();
    std::vector<PlayGoal> goals;
    for (const RefPtr<ItemBase>& clothe : itemTray->getItems()) {
        const float middle = clothe->worldBoundingBox().getMidX();
        // A clothe that is lifted, has no outline, or has its middle scrolled out of the clip is
        // passed over.
        if (clothe->getParent() == itemTray->getContainer() && outlineOf(clothe) &&
            middle >= window.getMinX() && middle <= window.getMaxX()) {
            goals.push_back(goalFor(*clothe));
        }
    }
    return goals.empty() ? std::vector{PlayGoal::wait()} : goals;
}

engine::PlayGoal DryClothes::goalFor(const ItemBase& clothe) const {
    const Rect screen(QVVisibleRect::getOriginalPoint(), QVVisibleRect::getGlvisibleSize());
    const Rect place = outlineOf(&clothe)->getclotheBouning();
    if (place.getMinX() < screen.getMinX() || place.getMaxX() > screen.getMaxX()) {
        // The line first, bringing the outline towards the middle of the screen; held a moment before the
        // finger lifts, so that the line is not thrown past.
        const float along = std::clamp(screen.getMidX() - place.getMidX(), -screen.size.width * 0.4f,
                                       screen.size.width * 0.4f);
        // The drag is centred on the screen's middle. With a screen from 0 to 1024 and an outline
        // centred at 1500, along is -988, held to -409.6, and the finger goes from 716.8 to 307.2;
        // later rounds do the rest.
        const Point from(screen.getMidX() - along * 0.5f, lineScrollView->worldBoundingBox().getMidY());
        return engine::PlayGoal::drag(from, from + Point(along, 0), 0.5f, 0.1f);
    }
    const Rect box = clothe.worldBoundingBox();
    const Point grip(box.getMidX(), box.getMidY());
    // As near the outline's middle as a held clothe may go on an outline at the screen's left edge.
    const float halfHeld = clothe.getContentSize().width * kLiftedScale * 0.5f;
    const Point middle(std::max(place.getMidX(), screen.getMinX() + halfHeld + 2), place.getMidY());
    const Point dropAt = middle - Point(0, clothe.getContentSize().height * 0.5f);
    const engine::PlayGoal pull = engine::PlayGoal::dragOf(clothe, dropAt, 0.5f, 0, grip);
    // With way.y 100, a way.x of 100 goes straight, as 100 < 120; a way.x of 130 is too flat and
    // first passes a point 50 above the grip.
    const Point way = pull.to - pull.from;
    // Too far aside for a pull out of the tray: straight up first, then across.
    return std::fabs(way.x) < way.y * kSteepestPullRatio ? pull : pull.passing(grip + Point(0, way.y * 0.5f));
}
