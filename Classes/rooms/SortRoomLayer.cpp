/*
 * Builds a bedroom of things to tap, lets a light switch darken it, and leads on to other scenes.
 * init loads the background first, since later placement reads it, then addAllSortItems creates
 * the items and splits them over three menus, so that onLightClicked can disable the room's things
 * without touching the switch or the lamp. onSortItemsClicked picks the response from the sender's
 * tag. The sparkles double as to-do marks: a tap removes one, and playGoals offers a thing only
 * while its sparkle is there. cabinetState is read on entering, to swap the cabinet's picture.
 */
#include "rooms/SortRoomLayer.h"

#include "GameController.h"
#include "SoundPlayer.h"
#include "utils/MyItemSprite.h"
#include "utils/NodeHelper.h"
#include "utils/QVVisibleRect.h"
#include "utils/SMMenu.h"

#include "actions/Actions.h"
#include "base/Log.h"
#include "scene/ParticleSystem.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

using engine::Point;
using engine::RefPtr;
using namespaceQV::QVVisibleRect;

namespace {

constexpr const char* kBackground = "sorting/room/bg_room.jpg";
constexpr const char* kTapSparkle = "particles/taptipparticle.plist";
constexpr const char* kTidyCabinet = "sorting/room/cabinet_2.png";
// How far the bed reaches past the right edge of the screen.
constexpr float kBedPastEdge = 250;
constexpr float kCabinetBaseLeft = 8;
constexpr float kCabinetBaseOverlap = 20;
constexpr const char* kLampCord = "sorting/room/lamp_cord.png";
// The cord starts inside the shade's cap, this far below the lamp picture's top.
constexpr float kCordIntoCap = 6;
// A lowered lamp keeps this much wall above it, and this much beside the switch.
constexpr float kLampBelowTop = 12;
constexpr float kLampBesideSwitch = 16;

} // namespace

RefPtr<engine::Scene> SortRoomLayer::scene() {
    return NodeHelper::sceneWith(create());
}

RefPtr<SortRoomLayer> SortRoomLayer::create() {
    return engine::makeInitialised<SortRoomLayer>();
}

// Only a missing background makes this fail; without the carpet or the overlay the room still
// comes up.
bool SortRoomLayer::init() {
    if (!initWithBgFileName(kBackground, true)) {
        return false;
    }
    const float scale = QVVisibleRect::getRealDesignScale();
    if (engine::Sprite* carpet = NodeHelper::AddSprite("sorting/room/carpet.png", this, 0, -1)) {
        // The point is in the background picture's own coordinates, so the carpet stays on the
        // same spot of the picture however that is scaled or shifted. The switch and the lamp are
        // placed the same way.
        carpet->setPosition(getBackground()->convertToWorldSpace({433, 193.5f}));
        carpet->setScale(scale);
    }
    overlay = NodeHelper::AddSprite("sorting/room/light_open.png", this, kOverlayZ, -1);
    if (overlay) {
        overlay->setPosition(QVVisibleRect::getCenterOfScene());
        overlay->setScale(scale);
        // Fully transparent until onLightClicked fades it in.
        overlay->setOpacity(0);
    }
    addAllSortItems();
    showNextBtn();
    return true;
}

// The returned pointer is plain; the reference in held keeps the item alive until a menu takes it
// as a child. Null when the picture cannot be shown, and callers then leave the item out.
MyItemSprite* SortRoomLayer::addItem(std::vector<RefPtr<MyItemSprite>>& held, const char* file, int tag) {
    RefPtr<MyItemSprite> item = MyItemSprite::menuItems(file, true);
    if (!item) {
        engine::log("the bedroom's %s cannot be shown", file);
        return nullptr;
    }
    item->setTag(tag);
    item->setTarget(this, tag == kLampTag ? &SortRoomLayer::lampTapped : &SortRoomLayer::itemTapped);
    held.push_back(item);
    return item;
}

// Expects the lamp already positioned and scaled, because both corrections measure its bounding
// box. The cord is the lamp's child, so it follows the moves made here.
void SortRoomLayer::hangLamp(MyItemSprite* lamp, const MyItemSprite* lightSwitch) {
    if (engine::Sprite* cord = NodeHelper::AddSprite(kLampCord, lamp, -1, -1)) {
        cord->setAnchorPoint({0.5f, 0});
        cord->setPosition(lamp->getContentSize().width * 0.5f, lamp->getContentSize().height - kCordIntoCap);
    }
    const float top = QVVisibleRect::getPointOfSceneLeftUp().y - kLampBelowTop;
    const engine::Rect hung = lamp->boundingBox();
    if (hung.getMaxY() <= top) {
        return;
    }
    // With the screen's top at 768 the limit is 756; a lamp reaching up to 780 comes down by 24.
    lamp->setPositionY(lamp->getPositionY() - (hung.getMaxY() - top));
    const engine::Rect lowered = lamp->boundingBox();
    if (lightSwitch && lowered.intersectsRect(lightSwitch->boundingBox())) {
        // Lowering may bring the lamp over the switch, so it moves left by the overlap plus the
        // gap. With the lamp's right edge at 540 and the switch's left edge at 530 it moves 10 +
        // 16 = 26, ending at 514. Without a switch this step is skipped.
        lamp->setPositionX(lamp->getPositionX() - (lowered.getMaxX() - lightSwitch->boundingBox().getMinX()) -
                           kLampBesideSwitch);
    }
}

void SortRoomLayer::addSparkle(Point at, int tag) {
    if (RefPtr<engine::ParticleSystem> sparkle = engine::ParticleSystem::create(kTapSparkle)) {
        sparkle->setPosition(at);
        addChild(sparkle, kSparkleZ, tag);
    }
}

void SortRoomLayer::addAllSortItems() {
    const float scale = QVVisibleRect::getRealDesignScale();
    // Owns the new items during this method; roomItems holds bare pointers, so held must outlive
    // the creation of the menus below.
    std::vector<RefPtr<MyItemSprite>> held;
    std::vector<engine::MenuItem*> roomItems;

    if (MyItemSprite* bed = addItem(held, "sorting/room/bed_1.png", kBedTag)) {
        bed->setAnchorPoint({1, 0.5f});
        bed->setPosition(QVVisibleRect::getPointOfSceneRightBottom().x + kBedPastEdge,
                         QVVisibleRect::getPosition(871, 304, false, false, false).y);
        // The bed is anchored at its right edge, so half its width to the left is its middle. With
        // the screen's right edge at 1024 and a bed 600 wide, the bed ends at 1274 and the sparkle
        // sits at 974.
        addSparkle(bed->getPosition() - Point(bed->getContentSize().width * 0.5f, 0), kBedSparkleTag);
        roomItems.push_back(bed);
    }
    if (MyItemSprite* cabinet = addItem(held, "sorting/room/cabinet_1.png", kCabinetTag)) {
        cabinet->setAnchorPoint({0, 0.5f});
        cabinet->setPosition(QVVisibleRect::getOriginalPoint().x,
                             QVVisibleRect::getPosition(206, 626, false, false, false).y);
        addSparkle(cabinet->getPosition() + Point(cabinet->getContentSize().width * 0.5f, 0),
                   kCabinetSparkleTag);
        if (engine::Sprite* base = NodeHelper::AddSprite("sorting/room/cabinet_0.png", this, 1, -1)) {
            base->setAnchorPoint({0, 1});
            // The base hangs from its top left corner and overlaps the cabinet's lower edge. For a
            // cabinet 400 high centred at 300, the lower edge is at 100 and the base's top at 120.
            base->setPosition(cabinet->getPositionX() - kCabinetBaseLeft,
                              cabinet->getPositionY() - cabinet->getContentSize().height * 0.5f +
                                  kCabinetBaseOverlap);
        }
        roomItems.push_back(cabinet);
    }
    // Made before the lamp, because hangLamp needs the switch's final box.
    MyItemSprite* lightSwitch = addItem(held, "sorting/room/button.png", kSwitchTag);
    if (lightSwitch) {
        lightSwitch->setPosition(getBackground()->convertToWorldSpace({547, 577}));
        lightSwitch->setScale(scale);
    }
    if (MyItemSprite* jumpToy = addItem(held, "sorting/room/jump.png", kJumpToyTag)) {
        jumpToy->setPosition(QVVisibleRect::getPosition(279, 255, false, false, false));
        addSparkle(jumpToy->getPosition(), kJumpSparkleTag);
        roomItems.push_back(jumpToy);
    }
    MyItemSprite* lamp = addItem(held, "sorting/room/light_off.png", kLampTag);
    if (lamp) {
        lamp->setPosition(getBackground()->convertToWorldSpace({492, 664}));
        lamp->setScale(scale);
        hangLamp(lamp, lightSwitch);
    }

    RefPtr<SMMenu> menu = SMMenu::createWithArray(roomItems);
    // Anchor and position at zero keep the menu's children in the layer's coordinates, in which
    // the items were placed.
    menu->setAnchorPoint({0, 0});
    menu->setPosition(0, 0);
    addChild(menu, kRoomMenuZ, kRoomMenuTag);
    roomMenu = menu;
    // An empty menu stands in when the switch is missing, since getItem goes through all three
    // menus without a null check. The lamp's menu does the same.
    RefPtr<SMMenu> switches = lightSwitch ? SMMenu::createWithItem(lightSwitch) : SMMenu::create();
    switches->setAnchorPoint({0, 0});
    switches->setPosition(0, 0);
    addChild(switches, kSwitchMenuZ);
    switchMenu = switches;
    RefPtr<SMMenu> lamps = lamp ? SMMenu::createWithItem(lamp) : SMMenu::create();
    lamps->setAnchorPoint({0, 0});
    lamps->setPosition(0, 0);
    addChild(lamps, kLampMenuZ);
    lampMenu = lamps;
}

// Usable only once addAllSortItems has set the three menus. Null when no menu holds the tag, as
// for an item whose picture failed to load.
MyItemSprite* SortRoomLayer::getItem(int tag) const {
    for (const SMMenu* menu : {roomMenu, switchMenu, lampMenu}) {
        if (auto* item = dynamic_cast<MyItemSprite*>(menu->getChildByTag(tag))) {
            return item;
        }
    }
    return nullptr;
}

void SortRoomLayer::onSortItemsClicked(engine::Node* sender) {
    switch (sender->getTag()) {
    case kBedTag: {
        // Removing the sparkle takes the bed off playGoals at once, before the delayed disabling
        // below.
        removeChildByTag(kBedSparkleTag);
        SoundPlayer::getInstance()->playSortBedEffect();
        auto* bed = dynamic_cast<MyItemSprite*>(sender);
        // If the made bed's picture cannot be loaded, the old one stays, but the bed is still
        // disabled after the delay.
        if (RefPtr<engine::Sprite> made = engine::Sprite::create("sorting/room/bed_2.png")) {
            bed->setNormalImage(made);
        }
        bed->runAction(
            engine::Sequence::create(engine::DelayTime::create(kBedDoneDelay),
                                     engine::CallFunc::create([this, bed] { setItemCannotTouch(bed); })));
        break;
    }
    case kCabinetTag:
        removeChildByTag(kCabinetSparkleTag);
        GameController::getInstance()->gotoSortToys(this, false);
        break;
    case kSwitchTag:
        onLightClicked();
        break;
    case kJumpToyTag:
        removeChildByTag(kJumpSparkleTag);
        GameController::getInstance()->gotoJumpLayer(false);
        break;
    default:
        break;
    }
}

void SortRoomLayer::onLightClicked() {
    SoundPlayer::getInstance()->playswitchLightEffect();
    lightOff = !lightOff;
    roomMenu->setEnabled(!lightOff);
    if (lightOff) {
        // A room item tapped just before would enable its menu again at the end of its tap block.
        for (int tag : {kBedTag, kCabinetTag, kJumpToyTag}) {
            if (MyItemSprite* item = getItem(tag)) {
                item->cancelMenuEnable();
            }
        }
    }
    if (!overlay) {
        return;
    }
    // A quick second tap may come during a fade; stopping it keeps two fades from pulling the
    // opacity in opposite directions.
    overlay->stopAllActions();
    if (lightOff) {
        overlay->runAction(engine::FadeIn::create(kDarkenSeconds));
    } else {
        overlay->runAction(engine::FadeOut::create(kBrightenSeconds));
    }
}

void SortRoomLayer::setItemCannotTouch(MyItemSprite* item) {
    item->setEnabled(false);
}

void SortRoomLayer::onNextBtnClicked() {
    GameLayerBase::onNextBtnClicked();
    GameController::getInstance()->gotoHouseLayer(true);
}

void SortRoomLayer::onEnter() {
    GameLayerBase::onEnter();
    // showTidyCabinet moves the state on, so later entries skip the swap.
    if (cabinetState == kToyPutAway) {
        showTidyCabinet();
    }
}

void SortRoomLayer::showTidyCabinet() {
    cabinetState = kCabinetTidy;
    MyItemSprite* cabinet = getItem(kCabinetTag);
    RefPtr<engine::Sprite> normal = engine::Sprite::create(kTidyCabinet);
    // A second sprite of the same picture, because the pressed tint set on it must not show on the
    // unpressed cabinet.
    RefPtr<engine::Sprite> selected = engine::Sprite::create(kTidyCabinet);
    if (!cabinet || !normal || !selected) {
        return;
    }
    selected->setColor(MyItemSprite::kPressedTint);
    cabinet->setNormalImage(normal);
    cabinet->setSelectedImage(selected);
}

std::vector<engine::PlayGoal> SortRoomLayer::playGoals() const {
    std::vector<engine::PlayGoal> goals;
    // In the dark the room's menu is disabled, so the lamp is the one goal; without a lamp the
    // list is empty.
    if (lightOff) {
        if (MyItemSprite* lamp = getItem(kLampTag)) {
            goals.push_back(engine::PlayGoal::tapOn(*lamp));
        }
        return goals;
    }
    // Each thing once: the bed while unmade, the cabinet and the jumping toy while they sparkle; then home.
    const std::pair<int, int> things[] = {
        {kBedTag, kBedSparkleTag}, {kCabinetTag, kCabinetSparkleTag}, {kJumpToyTag, kJumpSparkleTag}};
    for (const auto& [tag, sparkle] : things) {
        MyItemSprite* item = getItem(tag);
        // A thing whose sparkle failed to load is not offered, as the sparkle is what marks it as
        // still to do.
        if (item && item->isEnabled() && roomMenu->isEnabled() && getChildByTag(sparkle)) {
            goals.push_back(engine::PlayGoal::tapOn(*item));
        }
    }
    // Reached with no goals once the three sparkles are gone, but also while the room's menu is
    // disabled with the light on.
    if (goals.empty()) {
        if (engine::Node* next = getShownButton(kNextTag)) {
            goals.push_back(engine::PlayGoal::tapOn(*next));
        }
    }
    return goals;
}
