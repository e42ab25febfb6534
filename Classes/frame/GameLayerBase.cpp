/*
 * Gives the game's layers their common corner buttons, start-over question, result overlay and
 * back key handling. Each button is made on first request from a table row chosen by its tag, and
 * is later found again through that tag on its menu. One flag per button remembers that it was
 * made. The click methods are defaults that subclasses extend, often calling the base first for
 * its sound. Entering and leaving the scene add and remove the layer as a receiver of key presses.
 */
#include "frame/GameLayerBase.h"

#include "Director.h"
#include "GameController.h"
#include "NotificationCenter.h"
#include "SoundPlayer.h"
#include "base/Log.h"
#include "frame/HomeTipDialog.h"
#include "frame/KeypadDispatchCenter.h"
#include "frame/TipLayer.h"
#include "frame/WellDoneLayer.h"
#include "scene/Sprite.h"
#include "scene/TextureCache.h"
#include "utils/MyItemSprite.h"
#include "utils/NodeHelper.h"
#include "utils/QVVisibleRect.h"
#include "utils/SMMenu.h"

using engine::Point;
using engine::Size;
using namespaceQV::QVVisibleRect;

namespace {
// Both requests ask the same question; the code tells whether the home button or the back key
// raised it.
constexpr int kHomeRequestCode = 52;
constexpr int kBackKeyRequestCode = 522;
constexpr int kTwoButtonDialog = 2;
// The dialog's user data is the integer 1 carried as an opaque pointer.
void* const kDialogUserData = reinterpret_cast<void*>(1);
const Point kLowButtonShift{0, -20};
} // namespace

namespace {

// A corner button: its picture, menu tag, z-order and priority, and where it goes given its own size.
struct ButtonLook {
    const char* picture;
    int tag;
    int zOrder;
    int touchPriority;
    Point anchor;
    // Called when the button is made, so the screen's edges are read then and not when the table
    // is set up. A plain function pointer takes only lambdas without captures.
    Point (*place)(Size);
    // Added to the menu's position after the item has been placed, so it moves the button without
    // changing the item's own coordinates.
    Point menuShift;
};

float right() {
    return QVVisibleRect::getPointOfSceneRightUp().x;
}
float top() {
    return QVVisibleRect::getPointOfSceneRightUp().y;
}
float left() {
    return QVVisibleRect::getOriginalPoint().x;
}
float bottom() {
    return QVVisibleRect::getOriginalPoint().y;
}

// The button's right edge ends 10 units from the screen's right and its top edge 15 from the top,
// whatever its size.
Point topRightCorner(Size s) {
    return {right() - 10 - s.width / 2, top() - 15 - s.height / 2};
}

// lookOf finds a row by counting from kNextTag, so the rows must stand in tag order without gaps:
// home, the fourth row, needs kNextTag + 3. Home and reset share one corner. The favourite button
// stands to the left of it: with both 80 wide, home reaches from right - 90 to right - 10 and the
// favourite from right - 185 to right - 105.
const ButtonLook kLooks[] = {
    {"ui/btn_next.png",
     GameLayerBase::kNextTag,
     300,
     -178,
     {0.5f, 0},
     [](Size s) { return Point(right() - 10 - s.width / 2, bottom() - 5); },
     {}},
    {"ui/btn_back.png",
     GameLayerBase::kBackTag,
     200,
     -130,
     {0.5f, 0.5f},
     [](Size s) { return Point(left() + 10 + s.width / 2, QVVisibleRect::getCenterOfScene().y); },
     {}},
    {"start/btn_fav.png",
     GameLayerBase::kFavTag,
     200,
     -130,
     {0.5f, 0.5f},
     [](Size s) { return Point(right() - 25 - 1.5f * s.width, top() - 15 - s.height / 2); },
     {}},
    {"ui/btn_home.png", GameLayerBase::kHomeTag, 200, -130, {0.5f, 0.5f}, topRightCorner, {}},
    {"btn_list.png",
     GameLayerBase::kListTag,
     200,
     -130,
     {0.5f, 0.5f},
     [](Size) { return Point(left() + 53.5f, bottom() + 53.5f); },
     kLowButtonShift},
    {"btn_reset.png", GameLayerBase::kResetTag, 200, -130, {0.5f, 0.5f}, topRightCorner, {}},
    {"btn_map.png",
     GameLayerBase::kMapTag,
     200,
     -130,
     {1, 0},
     [](Size) { return Point(right() - 5, bottom() + 5); },
     kLowButtonShift},
};

// No range check: the tag must be one of the table's, or the index runs outside the array.
const ButtonLook& lookOf(int tag) {
    return kLooks[tag - GameLayerBase::kNextTag];
}

} // namespace

GameLayerBase::~GameLayerBase() {
    engine::log("the class %s consturctor========", "~GameLayerBase");
}

bool GameLayerBase::init() {
    if (!Layer::init()) {
        return false;
    }
    // These flags say that a button was made, not that it can be seen; hiding one leaves its flag
    // set.
    nextShown = backShown = homeShown = favShown = mapShown = listShown = resetShown = false;
    return true;
}

// Calls init by its qualified name because a virtual call would reach a subclass's init, such as
// SelectCar's, which calls this method again without end. The home button is only noted here;
// onEnter makes it.
bool GameLayerBase::initWithBgFileName(const char* fileName, bool showHomeBtn) {
    // Only this class's own set-up: a subclass's init is usually what called us.
    if (!GameLayerBase::init()) {
        return false;
    }
    background = NodeHelper::AddSprite(fileName, this, 0, 0);
    const Size design = QVVisibleRect::getDesignSize();
    QVVisibleRect::setPosition(background, design.width * 0.5f, design.height * 0.5f, false, false, false,
                               false);
    background->setScale(QVVisibleRect::getCoverScale());
    showHomeBtnFlag = showHomeBtn;
    return true;
}

// Builds one item in a menu of its own. The item is placed after its anchor is set and from its
// loaded size. The menu has anchor and position 0, so the item's position is in the layer's
// coordinates unless the row has a shift. The returned menu is held by the child list.
engine::Menu* GameLayerBase::makeButton(int tag, Handler handler) {
    const ButtonLook& look = lookOf(tag);
    engine::RefPtr<MyItemSprite> item = MyItemSprite::menuItems(look.picture, true);
    if (look.anchor != Point(0.5f, 0.5f)) {
        item->setAnchorPoint(look.anchor);
    }
    item->setPosition(look.place(item->getContentSize()));
    item->setTarget(this, handler);
    engine::RefPtr<SMMenu> menu = SMMenu::createWithItem(item);
    menu->setAnchorPoint({0, 0});
    menu->setPosition(0, 0);
    // The tag goes on the menu, not the item, so looking it up among the layer's children gives
    // the menu.
    menu->setTag(look.tag);
    addChild(menu, look.zOrder);
    menu->setTouchPriority(look.touchPriority);
    // For the list button, 53.5 above the bottom and a shift of -20 make 33.5.
    if (look.menuShift != Point()) {
        menu->setPosition(menu->getPosition() + look.menuShift);
    }
    return menu;
}

// The flag comes by reference and is set on the first call, so later calls only make the existing
// button visible again and no second menu appears under the same tag.
void GameLayerBase::showOrMake(bool& shown, int tag, Handler handler) {
    if (shown) {
        setButtonVisible(tag, true);
        return;
    }
    shown = true;
    makeButton(tag, handler);
}

// Returns the item inside the menu, for moving or tapping it. Null means the button was not made,
// is hidden or its menu is empty.
engine::Node* GameLayerBase::getShownButton(int tag) const {
    const engine::Node* menu = getChildByTag(tag);
    return menu && menu->isVisible() && !menu->getChildren().empty() ? menu->getChildren().front().get()
                                                                     : nullptr;
}

// No value means that no overlay decides and the caller goes on with its own goals. An empty list
// is different: the result overlay is up but no next button shows, so there is nothing to tap yet.
// Hints count only with HintGoal::kWait, and the first matching child decides.
std::optional<std::vector<engine::PlayGoal>> GameLayerBase::overlayGoals(HintGoal hint) const {
    using engine::PlayGoal;
    for (const auto& child : getChildren()) {
        if (dynamic_cast<const WellDoneLayer*>(child.get())) {
            engine::Node* next = getShownButton(kNextTag);
            return next ? std::vector{PlayGoal::tapOn(*next)} : std::vector<PlayGoal>{};
        }
        if (hint == HintGoal::kWait && dynamic_cast<const TipLayer*>(child.get())) {
            return std::vector{PlayGoal::wait()};
        }
    }
    return std::nullopt;
}

void GameLayerBase::setButtonVisible(int tag, bool visible) {
    if (engine::Node* menu = getChildByTag(tag)) {
        menu->setVisible(visible);
    }
}

// Hides the back button every time, also when the next button already exists. The argument of the
// hidden... methods is the wanted visibility, so true shows the button again.
void GameLayerBase::showNextBtn() {
    hiddenBackBtn(false);
    if (nextShown) {
        engine::log("======next button return!======");
        hiddenNextBtn(true);
        return;
    }
    engine::log("=====show the next button===");
    nextShown = true;
    makeButton(kNextTag, &GameLayerBase::nextTapped);
}

// Makes the button once and, unlike showOrMake, does not show a hidden one again.
void GameLayerBase::showHomeBtn() {
    if (!homeShown) {
        homeShown = true;
        makeButton(kHomeTag, &GameLayerBase::homeTapped);
    }
}

void GameLayerBase::showBackBtn() {
    showOrMake(backShown, kBackTag, &GameLayerBase::backTapped);
}

void GameLayerBase::showFavBtn() {
    showOrMake(favShown, kFavTag, &GameLayerBase::favTapped);
}

void GameLayerBase::ShowResetBtn() {
    showOrMake(resetShown, kResetTag, &GameLayerBase::resetTapped);
}

// Does by hand what showOrMake does, because the new menu is also kept in listMenu.
void GameLayerBase::showListBtn() {
    if (listShown) {
        hiddenListBtn(true);
        return;
    }
    listShown = true;
    listMenu = makeButton(kListTag, &GameLayerBase::listTapped);
}

// The map button brings the list button with it, and shows that one again if it was hidden.
void GameLayerBase::ShowMapBtn() {
    showListBtn();
    if (!mapShown) {
        mapShown = true;
        makeButton(kMapTag, &GameLayerBase::mapTapped);
    }
}

void GameLayerBase::onNextBtnClicked() {
    engine::log("===onNextBtnClicked===");
    SoundPlayer::getInstance()->playNextClickedEffect();
}

// Only asks the question; the layer stays until the answer is a yes.
void GameLayerBase::onHomeBtnClicked() {
    engine::log("===onHomeBtnClicked===");
    SoundPlayer::getInstance()->playHomeClickedEffect();
    showStartOverDialog(kHomeRequestCode);
}

void GameLayerBase::onResetBtnClicked() {
    engine::log("===onResetBtnClicked===");
    SoundPlayer::getInstance()->playResetClickedEffect();
}

void GameLayerBase::onBackBtnClicked() {
    engine::log("===onBackBtnClicked===");
}
void GameLayerBase::onFavBtnClicked() {
    engine::log("===onFavBtnClicked===");
}
void GameLayerBase::onMapBtnClicked() {
    engine::log("===onMapBtnClicked===");
}
void GameLayerBase::onListBtnClicked() {
    engine::log("===onListBtnClicked===");
}
void GameLayerBase::onRestartClick() {
    engine::log("gameLayerBase::onRestartClick");
}

// A tap type of 0 leads to the start-over question, any other value to the restart hook.
void GameLayerBase::onLeftButtonClicked(TapType tap) {
    if (tap == 0) {
        onHomeBtnClicked();
    } else {
        onRestartClick();
    }
}

// Hides the next arrow before a subclass goes on; RunCarGame then leaves for the car selection.
void GameLayerBase::onResetButtonClicked() {
    engine::log("gameLayerBase::onResetButtonClicked");
    hiddenNextBtn(false);
    SoundPlayer::getInstance()->playResetClickedEffect();
}

// A refusal changes nothing, and the sounds play on. After a yes they are stopped before the main
// menu is called up.
void GameLayerBase::onClickTheconfirmButton(bool confirmed) {
    if (!confirmed) {
        return;
    }
    SoundPlayer::getInstance()->stopWashingEffect();
    SoundPlayer::getInstance()->stopAlleffect();
    GameController::getInstance()->gotoMainMenu(true);
}

void GameLayerBase::onBackKey() {
    engine::log("the key back  Clicked");
    engine::NotificationCenter::getInstance()->postNotification("InstertialShown");
    showStartOverDialog(kBackKeyRequestCode);
}

// The layer is set as delegate before the overlay is shown. When none can be created, nothing
// happens.
void GameLayerBase::showResultOverlay(bool success) {
    if (engine::RefPtr<WellDoneLayer> overlay = WellDoneLayer::createWithBoolen(success)) {
        overlay->setDelegate(this);
        overlay->showINtheNode(this);
    }
}

void GameLayerBase::showStartOverDialog(int requestCode) {
    showQuestionDialog("Do you want to start over?", requestCode);
}

void GameLayerBase::showQuestionDialog(const char* message, int requestCode) {
    HomeTipDialog::getInstance()->ShowhomeTipDialog(HomeTipDialog::kNoTitle, message, kDialogUserData,
                                                    kTwoButtonDialog, requestCode, this, this);
}

// Can run more than once for a layer; showHomeBtn makes its button only the first time. The flag
// must be set before this, by initWithBgFileName or, as in RunCarGame, by setShowHomeBtn in init.
void GameLayerBase::onEnter() {
    Layer::onEnter();
    engine::Director::getInstance()->getTextureCache().removeUnusedTextures();
    KeypadDispatchCenter::getInstance()->addDelegate(this);
    if (showHomeBtnFlag) {
        showHomeBtn();
    }
}

// Undoes the registration from onEnter, so key presses do not go to a layer that has left. A
// subclass overriding either method has to call the base to keep the pair matched.
void GameLayerBase::onExit() {
    KeypadDispatchCenter::getInstance()->removeDelegate(this);
    SoundPlayer::getInstance()->stopSceneEffects();
    Layer::onExit();
}
