/*
 * Runs a room-cleaning scene: tools are dragged out of a tray over the dirt they remove, and
 * crooked pictures and a dirty window lead to scenes of their own. Picking up a tool moves it from
 * the tray to the layer and puts a finger hint at each target; moves wipe, fade or shrink the
 * targets; letting go returns the tool, and its task is judged then. What the other scenes
 * achieved is recorded in onEnter(). The arrays targets, hintPoints and targetDone share one
 * [task][index] numbering, set by the order in which init() adds the targets.
 */
#include "rooms/CleanRoomLayer.h"

#include "DataContainer/DataContainer.h"
#include "GameController.h"
#include "SoundPlayer.h"
#include "frame/TipLayer.h"
#include "items/DragItemLayer.h"
#include "items/MovableItem.h"
#include "paint/DaubSprite.h"
#include "paint/Scribble.h"
#include "rooms/NextButtonGoal.h"
#include "utils/MyItemSprite.h"
#include "utils/NodeHelper.h"
#include "utils/QVVisibleRect.h"
#include "utils/SMMenu.h"

#include "actions/Actions.h"
#include "base/Log.h"
#include "scene/ParticleSystem.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

#include <algorithm>
#include <string>

using engine::CallFunc;
using engine::MoveBy;
using engine::Point;
using engine::Rect;
using engine::RefPtr;
using engine::Sequence;
using namespaceQV::QVVisibleRect;

namespace {

constexpr const char* kBackground = "bg/bg_cleaning.jpg";
// The tray, the first dust patch and the webs also lie at 10; the finger hints go above them all.
constexpr int kHeldToolZ = 10;
constexpr int kFingerZ = 20;
constexpr float kFingerScale = 0.4f;
constexpr float kFingerBob = 10;
constexpr int kPictureMenuPriority = -129;
constexpr float kPictureScale = 0.45f;
// Indices into targets, fixed by the order of the addTarget() calls: under the duster the wiped
// patches are 0 to 3 and the webs start at 4; under the broom the wiped floor dust is 0.
constexpr int kDusterD0 = 0;
constexpr int kFirstWeb = 4;
constexpr int kBroomB0 = 0;
// Wiped shares above which a dust patch counts as clean: D0 is harder to reach behind the tray's edge.
constexpr float kD0Clean = 0.85f;
constexpr float kPatchClean = 0.75f;

Point designPoint(float x, float y) {
    return QVVisibleRect::getPosition(x, y, false, false, false);
}

// For places that take one coordinate from the design and the other from an edge of the scene; the
// 0 merely fills the unused coordinate.
float sceneY(float designY) {
    return designPoint(0, designY).y;
}

float sceneX(float designX) {
    return designPoint(designX, 0).x;
}

SoundPlayer* sound() {
    return SoundPlayer::getInstance();
}

// The result indexes the task arrays, so -1 has to be kept away from them; addAlltools() gives its
// tools the five tags handled here and no others.
int taskOfTool(int tag) {
    switch (tag) {
    case CleanRoomLayer::kDusterTag:
        return CleanRoomLayer::kDusterTask;
    case CleanRoomLayer::kVacuumTag:
        return CleanRoomLayer::kVacuumTask;
    case CleanRoomLayer::kSprayTag:
        return CleanRoomLayer::kWindowTask;
    case CleanRoomLayer::kBroomTag:
        return CleanRoomLayer::kBroomTask;
    case CleanRoomLayer::kMopTag:
        return CleanRoomLayer::kMopTask;
    default:
        return -1;
    }
}

// The spray bottle falls to the default and is picked up without a sound from here.
void playPickUpSound(int tag) {
    switch (tag) {
    case CleanRoomLayer::kDusterTag:
        sound()->playBroomToolEffect();
        break;
    case CleanRoomLayer::kVacuumTag:
        sound()->playVacuumToolEffect();
        break;
    case CleanRoomLayer::kBroomTag:
        sound()->playBroom2ToolEffect();
        break;
    case CleanRoomLayer::kMopTag:
        sound()->playMopToolEffect();
        break;
    default:
        break;
    }
}

uint8_t fadedOpacity(uint8_t opacity) {
    // The subtraction is done in int and held at 0 before the cast; a result of -5 would otherwise
    // wrap round to 251, nearly opaque.
    return static_cast<uint8_t>(std::max(0, opacity - CleanRoomLayer::kOpacityStep));
}

// A missing prop counts as gone, and as shrunk below, so a target that was removed or could not be
// made does not hold up its task.
bool isGone(const engine::Node* prop) {
    return !prop || prop->getOpacity() <= CleanRoomLayer::kGoneOpacity;
}

bool isShrunk(const engine::Node* prop) {
    return !prop || static_cast<double>(prop->getScale()) <= CleanRoomLayer::kGoneScale;
}

// The middle of the tool's left-anchored picture, where the duster and the vacuum cleaner work.
Point centreOf(const MovableItem* tool, Point position) {
    return position + Point(tool->getContentSize().width * 0.5f, 0);
}

// The middle of the bottom edge, where the broom's bristles work.
Point headOf(const MovableItem* tool, Point position) {
    const engine::Size size = tool->getContentSize();
    // The position is the middle of the tool's left edge, so the point lies half a width right and
    // half a height down: a 100 x 200 tool at (10, 300) works at (60, 200).
    return position + Point(size.width * 0.5f, -size.height * 0.5f);
}

} // namespace

RefPtr<engine::Scene> CleanRoomLayer::scene() {
    return NodeHelper::sceneWith(create());
}

RefPtr<CleanRoomLayer> CleanRoomLayer::create() {
    return engine::makeInitialised<CleanRoomLayer>();
}

CleanRoomLayer::~CleanRoomLayer() = default;

bool CleanRoomLayer::init() {
    if (!initWithBgFileName(kBackground, true)) {
        return false;
    }
    // The order matters in places. addallDust() makes the painter that addBroom2Items() needs for
    // the floor dust, and it must run before addSpiderWebs() so that the webs get the indices from
    // kFirstWeb on. addWindowDust() needs the background loaded above.
    addAllPictures();
    addallDust();
    addSpiderWebs();
    addAlltools();
    addVacuumItems();
    addBroom2Items();
    addMopItems();
    addWindowDust();
    showTip();
    showNextBtn();
    return true;
}

void CleanRoomLayer::addAllPictures() {
    const Point places[kPictures] = {designPoint(264.5f, 665.5f), designPoint(430.6f, 675.5f),
                                     designPoint(585.6f, 665.5f)};
    // Comes before the loop, which reads each picture's tilt by index from the same container.
    DataContainer::getInstance()->sortTypes();
    // Held here until the menu holds them.
    std::vector<RefPtr<MyItemSprite>> held;
    std::vector<engine::MenuItem*> items;
    for (int i = 0; i < kPictures; ++i) {
        const std::string file = "cleaning/painting/painting_" + std::to_string(i + 1) + ".png";
        RefPtr<MyItemSprite> picture = MyItemSprite::menuItems(file.c_str(), true);
        picture->setPosition(places[i]);
        picture->setScale(kPictureScale);
        picture->setRotation(DataContainer::getInstance()->getdeltaTypeAt(i).deltaRoate);
        picture->setTarget(this, &CleanRoomLayer::paintTapped);
        pictures[i] = picture;
        items.push_back(picture);
        held.push_back(picture);
        // The sparkles are decoration, so one that cannot be made is skipped. The tag lets
        // onPaintClicked() find those still there.
        if (RefPtr<engine::ParticleSystem> sparkle =
                engine::ParticleSystem::create("particles/toymanurls.plist")) {
            sparkle->setAutoRemoveOnFinish(true);
            sparkle->setPosition(places[i]);
            addChild(sparkle, 2, kFirstSparkleTag + i);
        }
    }
    RefPtr<SMMenu> menu = SMMenu::createWithArray(items);
    menu->setAnchorPoint({0, 0});
    menu->setPosition(0, 0);
    menu->setTouchPriority(kPictureMenuPriority);
    addChild(menu, 1);
}

void CleanRoomLayer::addTarget(int task, engine::Node* prop) {
    // A null prop still takes up an index, so the fixed indices used elsewhere hold even when a
    // picture could not be made.
    const int index = targetCounts[task]++;
    targets[task][index] = prop;
    if (prop) {
        // The hint point is half the prop's height below its position and is worked out once: a
        // prop at y 400 and 60 high gets its finger at 370. The prop must therefore have its final
        // place before it is added here.
        hintPoints[task][index] = prop->getPosition() - Point(0, prop->getContentSize().height * 0.5f);
    }
}

DaubSprite* CleanRoomLayer::addDust(const char* file, Point position, int zOrder) {
    RefPtr<engine::Sprite> picture = engine::Sprite::create(file);
    RefPtr<DaubSprite> surface = DaubSprite::create(painter.get(), picture);
    if (!surface) {
        return nullptr;
    }
    surface->show();
    surface->setPosition(position);
    // From here on the layer's child list holds the surface, and the pointer returned is a plain
    // one. It is good until the surface is removed, which is why removeTaskProps() clears the
    // entry in targets.
    addChild(surface, zOrder);
    return surface;
}

engine::Sprite* CleanRoomLayer::addProp(const char* file, Point position, int zOrder) {
    RefPtr<engine::Sprite> prop = engine::Sprite::create(file);
    prop->setPosition(position);
    addChild(prop, zOrder);
    return prop;
}

void CleanRoomLayer::addallDust() {
    painter = std::make_unique<Scribble>(engine::Sprite::create("burshes/solid_brush.png"));
    // Must come before the other settings: its first call resets both alpha thresholds and the
    // solid flag and would undo them.
    painter->setBrushShader();
    painter->setTargetSolid(true);
    // At 0 the stamp wipes every canvas pixel under the brush, however faint the target is there.
    // With the preset 0.1, pixels of alpha up to 25 would stay, and those from 11 to 25 still
    // count as showing, so the wiped share would stop short.
    painter->setTargetAlphaTestValue(0);
    painter->setBrushType(kScribbleBrushErase);
    const Point origin = QVVisibleRect::getOriginalPoint();
    // These four must be the duster's first targets: index 0 has a limit of its own, kD0Clean, and
    // all indices below kFirstWeb are handled as wiped surfaces.
    addTarget(kDusterTask, addDust("cleaning/dust_5.png", {origin.x + 120, sceneY(451.5f)}, 10));
    addTarget(kDusterTask, addDust("cleaning/dust_6.png", designPoint(301, 515.5f), 0));
    addTarget(kDusterTask, addDust("cleaning/dust_8.png",
                                   {sceneX(403.5f), QVVisibleRect::getPointOfSceneLeftUp().y - 70}, 1));
    addTarget(kDusterTask, addDust("cleaning/dust_7.png", designPoint(527.5f, 572.5f), 1));
}

void CleanRoomLayer::addSpiderWebs() {
    constexpr int kWebZ = 10;
    const Point origin = QVVisibleRect::getOriginalPoint();
    engine::Sprite* topWeb = addProp("cleaning/spider_web_2.png",
                                     {sceneX(333), QVVisibleRect::getPointOfSceneLeftUp().y + 50}, kWebZ);
    topWeb->setAnchorPoint({0.5f, 1});
    engine::Sprite* leftWeb = addProp("cleaning/spider_web_1.png", {origin.x + 20, sceneY(291)}, kWebZ);
    leftWeb->setAnchorPoint({0, 0.5f});
    // Made at the origin first, because its x depends on its own width, known once the picture is
    // loaded.
    engine::Sprite* rightWeb = addProp("cleaning/spider_web_3.png", {}, kWebZ);
    rightWeb->setAnchorPoint({1, 0.5f});
    rightWeb->setPosition(
        QVVisibleRect::getPointOfSceneRightBottom().x - rightWeb->getContentSize().width * 0.5f, sceneY(423));
    for (engine::Sprite* web : {topWeb, leftWeb, rightWeb}) {
        // Done after the webs are placed, since addTarget() reads their positions. The top web
        // becomes index 4, the left one 5 and the right one 6.
        addTarget(kDusterTask, web);
    }
}

void CleanRoomLayer::addAlltools() {
    // Bottom to top in the tray.
    const std::pair<int, const char*> tools[] = {{kMopTag, "cleaning/tool/mop.png"},
                                                 {kBroomTag, "cleaning/tool/besom.png"},
                                                 {kSprayTag, "cleaning/tool/atomizing.png"},
                                                 {kVacuumTag, "cleaning/tool/cleaner.png"},
                                                 {kDusterTag, "cleaning/tool/dusting.png"}};
    DragItemLayer::ItemArray items;
    for (const auto& [tag, file] : tools) {
        RefPtr<MovableItem> tool = MovableItem::create(file);
        if (!tool) {
            // A tool that cannot be made is left out of the tray, and getTool() then finds nothing
            // under its tag.
            continue;
        }
        tool->setTag(tag);
        tool->setMovableItemDelegate(this);
        tool->setTouchable(true);
        tool->setTouchEndHandleType(MovableItem::kReportWhereItStays);
        items.push_back(tool);
    }
    RefPtr<DragItemLayer> column = DragItemLayer::createWithArray(DragItemLayer::kDirectionVertical, &items);
    column->setFrame("ui/cleaning_menu.png", 20, 20, {0, 0});
    column->setPosition(QVVisibleRect::getOriginalPoint());
    addChild(column, 10);
    tray = column;
}

void CleanRoomLayer::addVacuumItems() {
    addTarget(kVacuumTask, addProp("cleaning/dust_4.png", designPoint(339, 212.5f) + Point(0, -20), 1));
    addTarget(kVacuumTask, addProp("cleaning/dust_2.png", designPoint(732.5f, 321), 1));
    addTarget(kVacuumTask, addProp("cleaning/dust_3.png", designPoint(831, 421.5f), 1));
}

void CleanRoomLayer::addBroom2Items() {
    // The floor dust has to be added first: it is judged by its wiped share at index kBroomB0,
    // while the papers at 1 to 3 are judged by their scale.
    addTarget(kBroomTask,
              addDust("cleaning/dust_1.png", QVVisibleRect::getOriginalPoint() + Point(100, 120), 1));
    addTarget(kBroomTask, addProp("cleaning/paper_1.png", designPoint(250, 337.5f), 1));
    addTarget(kBroomTask, addProp("cleaning/paper_2.png", designPoint(250.5f, 167.5f), 1));
    addTarget(kBroomTask,
              addProp("cleaning/paper_3.png", {QVVisibleRect::getCenterOfScene().x, sceneY(170)}, 1));
}

void CleanRoomLayer::addMopItems() {
    addTarget(kMopTask, addProp("cleaning/waterlogging_2.png", designPoint(363.5f, 269), 1));
    addTarget(kMopTask, addProp("cleaning/waterlogging_1.png", designPoint(110, 38.5f) + Point(0, -20), 1));
}

void CleanRoomLayer::addWindowDust() {
    // Where the window's glass is in the background picture, which is scaled to cover the screen.
    constexpr Point kWindowInBackground{810, 539};
    // The world position is used directly as a position in this layer, so the layer has to lie
    // unmoved at the world's origin.
    windowDust = addProp("cleaning/dust_9.png", getBackground()->convertToWorldSpace(kWindowInBackground), 1);
    // The background is scaled to the screen, so the dust needs a scale too in order to cover the
    // painted window.
    windowDust->setScale(QVVisibleRect::getRealDesignScale());
    addTarget(kWindowTask, windowDust);
}

void CleanRoomLayer::showTip() {
    RefPtr<engine::Sprite> hint = engine::Sprite::create("ui/prompt/clean_your_room.png");
    if (RefPtr<TipLayer> tip = TipLayer::createWithNode(hint)) {
        tip->addToNode(this);
    }
}

MovableItem* CleanRoomLayer::getTool(int tag) const {
    // A tool in use is a direct child of the layer; otherwise it is looked up among the tray's
    // items.
    if (auto* held = dynamic_cast<MovableItem*>(getChildByTag(tag))) {
        return held;
    }
    if (!tray) {
        return nullptr;
    }
    for (const auto& item : tray->getItems()) {
        if (item->getTag() == tag) {
            return dynamic_cast<MovableItem*>(item.get());
        }
    }
    return nullptr;
}

// Gives five entries, the duster's patches 0 to 3 and then the floor dust. An entry is null where
// the surface was not made or its task is finished, so the positions stay fixed.
std::vector<DaubSprite*> CleanRoomLayer::getDustSurfaces() const {
    std::vector<DaubSprite*> surfaces;
    for (int i = 0; i < kFirstWeb; ++i) {
        surfaces.push_back(dynamic_cast<DaubSprite*>(targets[kDusterTask][i]));
    }
    surfaces.push_back(dynamic_cast<DaubSprite*>(targets[kBroomTask][kBroomB0]));
    return surfaces;
}

// The rectangle is set out in the web's own space and then carried to the parent's, so the web's
// anchor and scale are respected. For a 200 x 100 web it runs from -50 to 250 across and from 50
// to 250 upwards.
Rect CleanRoomLayer::getSpiderBoudingBox(const engine::Node* web) {
    const engine::Size size = web->getContentSize();
    return web->nodeToParentTransform().applyToRect(Rect(-50, 50, size.width + 100, size.height + 100));
}

// The strip along the tool's bottom edge, as wide as the tool and kHeadHeight high. A 100 x 300
// tool at (50, 400) has its strip start at (50, 250).
Rect CleanRoomLayer::headRect(const MovableItem* tool) {
    const Point at = tool->getPosition();
    const engine::Size size = tool->getContentSize();
    return {at.x, at.y - size.height * 0.5f, size.width, kHeadHeight};
}

void CleanRoomLayer::itemTouchDidBegan(ItemBase* item, engine::Touch*) {
    auto* tool = dynamic_cast<MovableItem*>(item);
    if (!tool || !tray) {
        return;
    }
    if (tray->numberOfRunningActions() > 0) {
        // The tool stays in the tray and follows the finger there; its slot must be known for its return.
        tool->setStartPos(tool->getPosition());
        return;
    }
    if (tool->getParent() == tray->getContainer()) {
        // Leaving the container may drop the last other reference, so the tool is held until the
        // layer has it as a child.
        const RefPtr<MovableItem> keep(tool);
        const Point inContainer = tool->getPosition();
        tool->removeFromParent(false);
        // The start position stays in the container's coordinates, where the tool will return,
        // while the position set next is the same spot converted to the layer, so the tool does
        // not jump under the finger.
        tool->setStartPos(inContainer);
        tool->setPosition(convertToNodeSpace(tray->convertToWorld(inContainer)));
        addChild(tool, kHeldToolZ);
    }
    engine::log("=========触摸开始========");
    tray->setVisible(false);
    const int task = taskOfTool(tool->getTag());
    // Finished targets get a finger as well, at scale 0, because markTarget() uses a target's
    // index as the index into fingers.
    for (int i = 0; i < targetCounts[task]; ++i) {
        addFingerAtIndex(task, i);
    }
    playPickUpSound(tool->getTag());
    // The wiped surfaces of these two tools are measured at intervals rather than on each move;
    // fading and shrinking props are checked in the move itself.
    if (tool->getTag() == kDusterTag) {
        schedule(&CleanRoomLayer::checkFourDusts, kCheckSeconds);
    } else if (tool->getTag() == kBroomTag) {
        schedule(&CleanRoomLayer::checkOneDust, kCheckSeconds);
    }
}

void CleanRoomLayer::addFingerAtIndex(int task, int index) {
    RefPtr<engine::Sprite> finger = engine::Sprite::create("ui/finger.png");
    finger->setScale(targetDone[task][index] ? 0 : kFingerScale);
    finger->setAnchorPoint({0.5f, 1});
    finger->setPosition(hintPoints[task][index]);
    addChild(finger, kFingerZ);
    // Ten points up and ten down, one second each, so the finger ends each round at its hint point
    // and does not drift.
    finger->runAction(engine::RepeatForever::create(
        Sequence::create(MoveBy::create(1, {0, kFingerBob}), MoveBy::create(1, {0, -kFingerBob}))));
    fingers.push_back(finger);
}

void CleanRoomLayer::markTarget(int task, int index) {
    // There are no fingers when itemTouchDidBegan() returned early because the tray was moving;
    // then nothing is marked.
    if (index >= static_cast<int>(fingers.size())) {
        return;
    }
    fingers[index]->setScale(0);
    // Outlasts the fingers, so the hint stays hidden the next time the tool is picked up. Whether
    // the task is done is judged by isTaskDone() from the targets themselves, not from this mark.
    targetDone[task][index] = 1;
}

void CleanRoomLayer::itemDidMoved(MovableItem* item, Point delta) {
    const Point moved = item->getPosition() + delta;
    // The middle of the tool must stay inside the movable area. A move that would take it out is
    // dropped, but the tool still works below at the place where it stands.
    if (QVVisibleRect::getMovableRect().containsPoint(centreOf(item, moved))) {
        item->setPosition(moved);
    }
    switch (item->getTag()) {
    case kDusterTag:
        dust(item, delta);
        break;
    case kVacuumTag:
        vacuum(item);
        break;
    case kSprayTag:
        spray(item);
        break;
    case kBroomTag:
        sweep(item, delta);
        break;
    case kMopTag:
        mop(item);
        break;
    default:
        break;
    }
}

// Each call fades one prop by one step: the first in the order of indices whose box holds the
// point. Where boxes overlap, the order of the list therefore decides which prop takes the hit.
void CleanRoomLayer::fadeFirstHit(int task, const std::vector<int>& indices, Point point, bool enlarged) {
    for (int index : indices) {
        engine::Node* prop = targets[task][index];
        if (!prop || !(enlarged ? getSpiderBoudingBox(prop) : prop->boundingBox()).containsPoint(point)) {
            continue;
        }
        prop->setOpacity(fadedOpacity(prop->getOpacity()));
        if (isGone(prop)) {
            markTarget(task, index);
        }
        return;
    }
}

void CleanRoomLayer::dust(MovableItem* tool, Point delta) {
    const Point pos = tool->getPosition();
    const Point working = centreOf(tool, pos);
    const Point previous = centreOf(tool, pos - delta);
    for (int i = 0; i < kFirstWeb; ++i) {
        if (auto* patch = dynamic_cast<DaubSprite*>(targets[kDusterTask][i])) {
            // The stroke runs from the new place back to the old one, because the painter stamps
            // the first point but not the last. This way the spot under the tool now is wiped at
            // once.
            patch->paint(working, previous);
        }
    }
    fadeFirstHit(kDusterTask, {6, 5, 4}, working, true);
}

void CleanRoomLayer::vacuum(MovableItem* tool) {
    fadeFirstHit(kVacuumTask, {0, 1, 2}, centreOf(tool, tool->getPosition()), false);
}

void CleanRoomLayer::spray(MovableItem* tool) {
    if (!windowDust || windowStatus != kWindowDirty ||
        !windowDust->boundingBox().containsPoint(tool->getPosition())) {
        return;
    }
    // Keeps the bottle from being dragged on while the window scene opens. recordSideTrips() makes
    // it touchable again if the window comes back still dirty.
    tool->setTouchable(false);
    GameController::getInstance()->gotoRoomWindow(this);
}

void CleanRoomLayer::sweep(MovableItem* tool, Point delta) {
    const Point pos = tool->getPosition();
    if (auto* floorDust = dynamic_cast<DaubSprite*>(targets[kBroomTask][kBroomB0])) {
        floorDust->paint(headOf(tool, pos), headOf(tool, pos - delta));
    }
    const Rect head = headRect(tool);
    // Unlike the fading props, all papers whose position lies in the strip shrink in the same
    // move, since the loop does not stop at the first.
    for (int index : {3, 2, 1}) {
        engine::Node* paper = targets[kBroomTask][index];
        if (!paper || !head.containsPoint(paper->getPosition())) {
            continue;
        }
        paper->setScale(std::max(0.0f, paper->getScale() - kPaperShrink));
        if (isShrunk(paper)) {
            markTarget(kBroomTask, index);
        }
    }
}

void CleanRoomLayer::mop(MovableItem* tool) {
    const Rect head = headRect(tool);
    for (int index : {0, 1}) {
        engine::Node* puddle = targets[kMopTask][index];
        if (!puddle || !head.containsPoint(puddle->getPosition())) {
            continue;
        }
        puddle->setOpacity(fadedOpacity(puddle->getOpacity()));
        puddle->setScale(
            static_cast<float>(std::max(0.0, static_cast<double>(puddle->getScale()) - kPuddleShrink)));
        // A puddle fades and shrinks together, and both limits must be reached, so the slower of
        // the two decides when it is finished.
        if (isShrunk(puddle) && isGone(puddle)) {
            markTarget(kMopTask, index);
        }
    }
}

void CleanRoomLayer::checkFourDusts(float) {
    for (int i = 0; i < kFirstWeb; ++i) {
        auto* patch = dynamic_cast<DaubSprite*>(targets[kDusterTask][i]);
        // Hides the hint while the tool is still held. At a wiped share of 0.8, patches 1 to 3 are
        // marked and patch 0 is not yet.
        if (patch && patch->easePercent() > (i == kDusterD0 ? kD0Clean : kPatchClean)) {
            markTarget(kDusterTask, i);
        }
    }
}

void CleanRoomLayer::checkOneDust(float) {
    auto* floorDust = dynamic_cast<DaubSprite*>(targets[kBroomTask][kBroomB0]);
    if (floorDust && floorDust->easePercent() > kPatchClean) {
        markTarget(kBroomTask, kBroomB0);
    }
}

void CleanRoomLayer::stopChecks() {
    unschedule(&CleanRoomLayer::checkFourDusts);
    unschedule(&CleanRoomLayer::checkOneDust);
}

void CleanRoomLayer::removeFingers() {
    for (const auto& finger : fingers) {
        finger->removeFromParent(true);
    }
    // The list must be empty before the next pick-up, or the new fingers would no longer match the
    // target indices.
    fingers.clear();
}

void CleanRoomLayer::ItemDidBackToStartLocation(MovableItem* item) {
    engine::log("=====结束触摸=========");
    stopChecks();
    removeFingers();
    sound()->stopAlleffect();
    if (!tray) {
        return;
    }
    const RefPtr<MovableItem> tool(item);
    // The return runs as an action of the tray, and the captured reference keeps the tool alive
    // until then. While it is pending, the running action also makes itemTouchDidBegan() leave a
    // tool where it is and playGoals() wait.
    tray->runAction(Sequence::create(CallFunc::create([this, tool] { showtoolLayer(tool); })));
}

void CleanRoomLayer::showtoolLayer(MovableItem* tool) {
    tray->setVisible(true);
    const RefPtr<MovableItem> keep(tool);
    tool->removeFromParent(false);
    tray->addItemtoContainer(tool);
    // A task is judged when its tool is back in the tray, not at the moment the last target
    // becomes clean.
    const int task = taskOfTool(tool->getTag());
    if (task >= 0 && isTaskDone(task)) {
        completeTask(tool, task);
    }
}

bool CleanRoomLayer::isTaskDone(int task) {
    switch (task) {
    case kDusterTask: {
        bool done = true;
        for (int i = 0; i < kFirstWeb; ++i) {
            auto* patch = dynamic_cast<DaubSprite*>(targets[kDusterTask][i]);
            if (patch && patch->easePercent() > (i == kDusterD0 ? kD0Clean : kPatchClean)) {
                // The mark sticks, so a patch that passed once stays passed. The loop goes on
                // after an unfinished patch so that the later ones are marked as well.
                patch->setDoneMark(true);
            }
            done = done && (!patch || patch->getDoneMark());
        }
        for (int i = kFirstWeb; i < targetCounts[kDusterTask]; ++i) {
            done = done && isGone(targets[kDusterTask][i]);
        }
        return done;
    }
    case kVacuumTask:
        // The range ends at targetCounts because slots beyond it hold no target of the task.
        return std::all_of(targets[task].begin(), targets[task].begin() + targetCounts[task], isGone);
    case kWindowTask:
        // recordSideTrips() sets this status before it sends the bottle back, so the task is found
        // done when the bottle reaches the tray.
        return windowStatus == kWindowRecorded;
    case kBroomTask: {
        auto* floorDust = dynamic_cast<DaubSprite*>(targets[task][kBroomB0]);
        // The papers start at index 1; the floor dust at 0 is judged by its wiped share, as its
        // scale is not changed by sweeping.
        return (!floorDust || floorDust->easePercent() > kPatchClean) &&
               std::all_of(targets[task].begin() + 1, targets[task].begin() + targetCounts[task], isShrunk);
    }
    case kMopTask:
        return std::all_of(targets[task].begin(), targets[task].begin() + targetCounts[task],
                           [](const engine::Node* puddle) { return isShrunk(puddle) && isGone(puddle); });
    default:
        return false;
    }
}

void CleanRoomLayer::completeTask(MovableItem* tool, int task) {
    // A finished tool must not be picked up again: its next return would complete the task a
    // second time and raise doneCount once too often.
    tool->setTouchable(false);
    RefPtr<engine::Sprite> check = engine::Sprite::create("ui/prompt/draw.png");
    const engine::Size size = tool->getContentSize();
    check->setPosition(size.width * 0.5f, size.height * 0.5f);
    tool->addChild(check);
    removeTaskProps(task);
    checkisDone();
}

void CleanRoomLayer::removeTaskProps(int task) {
    // The window's dust has already been removed by recordSideTrips().
    if (task == kWindowTask) {
        return;
    }
    for (int i = 0; i < targetCounts[task]; ++i) {
        if (engine::Node* prop = targets[task][i]) {
            prop->removeFromParent(true);
            // The prop may be freed by its removal, so the pointer must not stay. A null entry is
            // skipped by the tools and counts as clean.
            targets[task][i] = nullptr;
        }
    }
}

void CleanRoomLayer::checkisDone() {
    // Each tool task and the straightened pictures add one, and the callers see to it that none is
    // added twice.
    doneCount += 1;
    if (doneCount > kAllTasks - 1) {
        showResultOverlay();
    }
}

void CleanRoomLayer::onPaintClicked() {
    for (int i = 0; i < kPictures; ++i) {
        // A sparkle may be absent: it was not made, or it finished and removed itself.
        if (getChildByTag(kFirstSparkleTag + i)) {
            removeChildByTag(kFirstSparkleTag + i);
        }
    }
    GameController::getInstance()->gotoRoomMurals(this);
}

void CleanRoomLayer::onEnter() {
    GameLayerBase::onEnter();
    // Runs first, as it handles the spray bottle and the results of the other scenes;
    // returnStrayTools() then looks after the remaining four tools.
    recordSideTrips();
    returnStrayTools();
}

void CleanRoomLayer::returnStrayTools() {
    // A second finger can open the pictures scene while a tool is held; that touch ended unseen.
    for (int tag : {kDusterTag, kVacuumTag, kBroomTag, kMopTag}) {
        if (auto* tool = dynamic_cast<MovableItem*>(getChildByTag(tag))) {
            ItemDidBackToStartLocation(tool);
        }
    }
}

void CleanRoomLayer::recordSideTrips() {
    auto* sprayBottle = dynamic_cast<MovableItem*>(getChildByTag(kSprayTag));
    if (windowStatus == kWindowCleaned) {
        targetDone[kWindowTask][0] = 1;
        // Set before the bottle goes back, since isTaskDone() asks for this status. It also keeps
        // a later onEnter() from recording the window again.
        windowStatus = kWindowRecorded;
        if (windowDust) {
            windowDust->removeFromParent(true);
            windowDust = nullptr;
            targets[kWindowTask][0] = nullptr;
        }
        if (sprayBottle) {
            ItemDidBackToStartLocation(sprayBottle);
        }
    } else if (windowStatus == kWindowDirty && sprayBottle) {
        // The player came back without cleaning the window, so the bottle returns to the tray
        // ready for another try.
        sprayBottle->setTouchable(true);
        ItemDidBackToStartLocation(sprayBottle);
    }
    if (muralsStatus == kMuralsStraightened) {
        // Moving on to this status makes the pictures count once, however often the scene is
        // entered again.
        muralsStatus = kMuralsRecorded;
        const Point hung[kPictures] = {designPoint(244.5f, 670.5f), designPoint(430.6f, 670.5f),
                                       designPoint(595.6f, 670.5f)};
        for (int i = 0; i < kPictures; ++i) {
            // Straightened pictures take no more taps; their new places and a rotation of 0 show
            // them hanging level.
            pictures[i]->setEnabled(false);
            pictures[i]->setPosition(hung[i]);
            pictures[i]->setRotation(0);
        }
        checkisDone();
    }
}

void CleanRoomLayer::onExit() {
    stopChecks();
    GameLayerBase::onExit();
}

void CleanRoomLayer::onResetButtonClicked() {
    GameLayerBase::onResetButtonClicked();
    GameController::getInstance()->gotoCleanRoom(true);
}

void CleanRoomLayer::onNextBtnClicked() {
    GameLayerBase::onNextBtnClicked();
    GameController::getInstance()->gotoHouseLayer(true);
}

std::vector<engine::PlayGoal> CleanRoomLayer::playGoals() const {
    const bool hinting = std::any_of(getChildren().begin(), getChildren().end(),
                                     [](const auto& child) { return dynamic_cast<TipLayer*>(child.get()); });
    // While a tool is held the tray is hidden, so this waits until the tool is back, the tray has
    // come to rest and the opening tip is gone.
    if (!tray || !tray->isVisible() || tray->numberOfRunningActions() > 0 || hinting) {
        return {engine::PlayGoal::wait(0.25f)};
    }
    if (doneCount >= kAllTasks) {
        return nextButtonGoal(*this);
    }
    std::vector<engine::PlayGoal> goals;
    for (int tag : {kDusterTag, kVacuumTag, kSprayTag, kBroomTag, kMopTag}) {
        MovableItem* tool = getTool(tag);
        // completeTask() makes a tool untouchable, so finished tools yield no goal.
        if (tool && tool->getTouchable() && tool->getParent() == tray->getContainer()) {
            addToolGoal(goals, tool);
        }
    }
    if (muralsStatus == kMuralsCrooked && pictures[0]) {
        goals.push_back(engine::PlayGoal::tapOn(*pictures[0]));
    }
    if (goals.empty()) {
        // Gives the caller something to do even when no tool or picture can be used at the moment.
        goals.push_back(engine::PlayGoal::wait(0.25f));
    }
    return goals;
}

void CleanRoomLayer::addToolGoal(std::vector<engine::PlayGoal>& goals, const MovableItem* tool) const {
    const engine::Size size = tool->getContentSize();
    const Point from = tool->getParent()->convertToWorldSpace(centreOf(tool, tool->getPosition()));
    const int task = taskOfTool(tool->getTag());
    if (task == kWindowTask) {
        if (windowDust && windowStatus == kWindowDirty) {
            const Point window = convertToWorldSpace(windowDust->getPosition());
            // The finger holds the tool by its middle, but spray() tests the tool's left edge, so
            // the finger goes half a width further. With a tool 100 wide and the window at x 700
            // the finger ends at 765 and the edge at 715.
            goals.push_back(engine::PlayGoal::drag(from, window + Point(size.width * 0.5f + 15, 0), 1));
        }
        return;
    }
    for (int i = 0; i < targetCounts[task]; ++i) {
        // The first target that is still dirty gets a rub and the loop ends there, so a tool adds
        // at most one goal.
        if (targets[task][i] && !targetDone[task][i] && !isTargetClean(task, i)) {
            // Rubbing from the tray towards the far corner of the area where the held finger cleans the
            // target. It starts at the tool's left edge and moves at most 80 points a frame, so that the
            // first move still ends on the tool, where the tray hands the finger over; a wide way gets
            // fewer rows, so that one rub lasts at most 1.6 s.
            constexpr float kStride = 80;
            constexpr float kRowGap = 30;
            constexpr float kLongest = 1.6f;
            const Rect area = fingerArea(task, i, size);
            const Point start = from - Point(size.width * 0.5f - 5, 0);
            // At least 1, because the row count below divides by it.
            const float width = std::max(area.getMaxX() - start.x, 1.0f);
            // 80 points a frame at 60 frames a second for 1.6 s make 7680 points of travel. At a
            // width of 640 that is 12 rows, hence 11 gaps of 30 and a height of at most 330.
            const float tallest = std::max(1.0f, kStride * 60 * kLongest / width - 1) * kRowGap;
            // Signed, so that the rub goes towards the area: from y 300 to an area between 100 and
            // 200 it is -200, down to the far edge.
            const float wanted = (area.getMidY() < start.y ? area.getMinY() : area.getMaxY()) - start.y;
            const Rect rubbed(start, {width, std::clamp(wanted, -tallest, tallest)});
            const float rows = std::abs(rubbed.size.height) / kRowGap + 2;
            // Time for the rows at 4800 points a second, held between the two limits: 4 rows of
            // 400 points would take 0.33 s and are given 0.5 s.
            const float seconds = std::clamp(rows * width / (kStride * 60), 0.5f, kLongest);
            goals.push_back(engine::PlayGoal::scribble(rubbed, seconds));
            return;
        }
    }
}

bool CleanRoomLayer::isTargetClean(int task, int index) const {
    const auto* surface = dynamic_cast<const DaubSprite*>(targets[task][index]);
    if (surface) {
        // The same limits as in isTaskDone(), but read from the surface as it is now, without the
        // lasting done mark.
        return surface->easePercent() > (task == kDusterTask && index == kDusterD0 ? kD0Clean : kPatchClean);
    }
    return task == kBroomTask ? isShrunk(targets[task][index]) : isGone(targets[task][index]);
}

Rect CleanRoomLayer::fingerArea(int task, int index, engine::Size toolSize) const {
    const engine::Node* prop = targets[task][index];
    const Point at = convertToWorldSpace(prop->getPosition());
    // The broom and the mop work with their bottom edge, half their height below the finger.
    const float below = toolSize.height * 0.5f;
    if (const auto* surface = dynamic_cast<const DaubSprite*>(prop)) {
        // The picture's size and not the surface's, which is at least 370 on each side: a picture
        // 100 wide would otherwise be rubbed over a far larger area.
        const engine::Size picture = surface->getTarget()->getContentSize();
        const float lift = task == kBroomTask ? below : 0;
        return {at.x - picture.width * 0.5f, at.y - picture.height * 0.5f + lift, picture.width,
                picture.height};
    }
    if (task == kDusterTask) {
        const Rect reach = getSpiderBoudingBox(prop);
        // The enlarged box of a web can reach past the top of the scene, so it is cut off 5 points
        // below it, where a finger can still go.
        const float top = std::min(reach.getMaxY(), QVVisibleRect::getPointOfSceneLeftUp().y - 5);
        return {reach.origin, {reach.size.width, top - reach.getMinY()}};
    }
    if (task == kVacuumTask) {
        return {convertToWorldSpace(prop->boundingBox().origin), prop->boundingBox().size};
    }
    // The strip of the bottom 80 points must hold the prop's middle.
    return {at.x - toolSize.width * 0.5f + 5, at.y + below - kHeadHeight + 5, toolSize.width - 10,
            kHeadHeight - 10};
}
