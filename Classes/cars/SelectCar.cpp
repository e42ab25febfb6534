/*
 * Shows the cars as a scrolling row and sends the chosen one on to the wash. init builds the row
 * scrolled to its right end, and the end of the scene transition starts the slide back to the
 * left. A tap stores the car's index, then replaces the button with a copy on this layer, so the
 * row can drop away while the car drives off. The scene changes at the end of the copy's action
 * sequence. carScroll is the shared state: taps and goals check it for null and for running
 * movement.
 */
#include "cars/SelectCar.h"

#include "DataContainer/DataContainer.h"
#include "GameController.h"
#include "SoundPlayer.h"
#include "utils/MyItemSprite.h"
#include "utils/NodeHelper.h"
#include "utils/QVVisibleRect.h"
#include "utils/ScrollMenu.h"

#include "actions/Actions.h"
#include "base/Log.h"
#include "scene/Menu.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

#include <algorithm>
#include <cstdio>
#include <string>

using engine::Point;
using engine::RefPtr;
using namespaceQV::QVVisibleRect;

namespace {
constexpr float kDropSeconds = 0.5f;
constexpr float kDepartDelay = 0.5f;
constexpr float kHopSeconds = 0.2f;
constexpr float kHopDepth = 50;
constexpr float kDriveOffSeconds = 0.5f;
constexpr float kArrowMargin = 10;
} // namespace

RefPtr<engine::Scene> SelectCar::scene() {
    return NodeHelper::sceneWith(create());
}

RefPtr<SelectCar> SelectCar::create() {
    return engine::makeInitialised<SelectCar>();
}

bool SelectCar::init() {
    if (!initWithBgFileName("bg/bg_select_cars.jpg", true)) {
        return false;
    }
    slideDone = false;
    // createMenu adds to this width and does not reset it, so it has to be zero before
    // addScrollView runs.
    rowWidth = 0;
    addScrollView();
    showNextBtn();
    // The row of cars runs under both bottom corners at every scroll: the arrow waits at the top left.
    if (engine::Node* next = getShownButton(kNextTag)) {
        // The arrow is anchored at its bottom centre, so x takes half its width but y its whole
        // height.
        const Point top = QVVisibleRect::getPointOfSceneLeftUp();
        const engine::Size size = next->getContentSize();
        next->setPosition(top.x + kArrowMargin + size.width / 2, top.y - kArrowMargin - size.height);
    }
    return true;
}

// Lays the buttons out from left to right, with rowWidth as the next free x. Widths of 200 and 300
// give positions 0 and 230 and a final rowWidth of 560, which includes a gap after the last car.
RefPtr<engine::Menu> SelectCar::createMenu() {
    RefPtr<engine::Menu> menu = engine::Menu::create();
    const std::vector<CarItemType> cars = DataContainer::getInstance()->getallCars();
    for (size_t i = 0; i < cars.size(); ++i) {
        const std::string file = "washing_cars/select_cars/" + cars[i].item + ".png";
        RefPtr<MyItemSprite> button = MyItemSprite::menuItems(file.c_str(), true);
        // A skipped car takes no room in the row, since rowWidth is left as it was.
        if (!button || button->getContentSize().width <= 0) {
            engine::log("the car %s cannot be shown", cars[i].item.c_str());
            continue;
        }
        button->setAnchorPoint({0, 0});
        button->setPosition(rowWidth, kButtonY);
        // The tag is the index in the catalogue, not the place in the row, so it stays right when
        // an earlier car was skipped.
        button->setTag(static_cast<int>(i));
        button->setTarget(this, &SelectCar::onItemClicked);
        rowWidth += button->getContentSize().width + kButtonGap;
        menu->addChild(button);
    }
    return menu;
}

void SelectCar::addScrollView() {
    const engine::Size visible = QVVisibleRect::getGlvisibleSize();
    // The menu has to be created first, because the content size and the starting offset below use
    // the rowWidth it works out.
    RefPtr<engine::Menu> menu = createMenu();
    RefPtr<ScrollMenu> scroll = ScrollMenu::create();
    carScroll = scroll;
    carScroll->setViewSize(visible);
    carScroll->setDirection(engine::ScrollView::Direction::Horizontal);
    carScroll->setMenu(menu);
    carScroll->setPosition(QVVisibleRect::getOriginalPoint());
    carScroll->setContentSize({rowWidth, visible.height});
    addChild(carScroll);
    // This offset shows the row's right end: a view of 1000 and a row of 2500 give -1500.
    // onEnterTransitionDidFinish then slides it to 0.
    carScroll->setContentOffset({visible.width - rowWidth, 0}, false);
}

void SelectCar::onEnterTransitionDidFinish() {
    GameLayerBase::onEnterTransitionDidFinish();
    if (slideDone) {
        return;
    }
    slideDone = true;
    if (carScroll) {
        carScroll->setContentOffsetInDuration({0, 0}, kSlideSeconds);
    }
}

void SelectCar::onItemClicked(engine::Node* sender) {
    // Taps during the opening slide, and any after a car was chosen, do nothing.
    if (!carScroll || carScroll->isAnimatingOffset() || carScroll->numberOfRunningActions() > 0) {
        return;
    }
    auto* button = dynamic_cast<MyItemSprite*>(sender);
    if (!button) {
        return;
    }
    // The next arrow goes away so that it cannot lead elsewhere while the chosen car is leaving.
    hiddenNextBtn(false);
    GameController::getInstance()->setSelectedCarIndex(button->getTag());
    // Turns the button's place in the row into one on this layer: a button at x 860 with the row
    // scrolled to -500 lies at 360, plus the visible origin.
    const Point p = button->getPosition() + carScroll->getContentOffset() + QVVisibleRect::getOriginalPoint();
    char text[96];
    std::snprintf(text, sizeof text, "{x:%g,y:%g}", p.x, p.y);
    engine::log("the position is %s", text);

    RefPtr<engine::Sprite> copy;
    if (auto* normal = dynamic_cast<engine::Sprite*>(button->getNormalImage())) {
        copy = engine::Sprite::createWithTexture(normal->getTexture());
    } else {
        // An empty sprite still runs the actions below, so the scene changes even when the
        // button's image is not a sprite.
        copy = engine::Sprite::create();
    }
    // The same anchor as the buttons have, so the copy covers the original exactly at p.
    copy->setAnchorPoint({0, 0});
    copy->setPosition(p);
    addChild(copy, kCopyZ);
    button->setOpacity(0);
    if (button->getNormalImage()) {
        button->getNormalImage()->setOpacity(0);
    }

    carScroll->setTouchEnabled(false);
    // The pointer is cleared before RemoveSelf takes the row away, so neither playGoals nor
    // getCarScroll can meet a removed node.
    carScroll->runAction(engine::Sequence::create(
        engine::MoveBy::create(kDropSeconds, {0, -QVVisibleRect::getGlvisibleSize().height}),
        engine::CallFunc::create([this] { carScroll = nullptr; }), engine::RemoveSelf::create()));
    const float offscreenX = QVVisibleRect::getPointOfSceneRightBottom().x;
    // The delay equals the row's drop time, so the car sets off as the row is gone. With 0.5
    // waiting, 0.2 down and 0.5 across, the scene changes after 1.2 seconds.
    copy->runAction(engine::Sequence::create(
        engine::DelayTime::create(kDepartDelay), engine::CallFunc::create([this] { playCareffect(); }),
        engine::MoveBy::create(kHopSeconds, {0, -kHopDepth}),
        engine::MoveTo::create(kDriveOffSeconds, {offscreenX, p.y - kHopDepth}),
        engine::CallFunc::create([this] { changeScene(); })));
}

void SelectCar::playCareffect() {
    SoundPlayer::getInstance()->playRunningcarEffect();
}

void SelectCar::changeScene() {
    GameController::getInstance()->gotoWashCar();
}

void SelectCar::onNextBtnClicked() {
    GameController::getInstance()->gotoHouseLayer(true);
}

// Goals for the monkey: a tap on a car the row shows.
std::vector<engine::PlayGoal> SelectCar::playGoals() const {
    // The same test as in onItemClicked, so no tap is proposed that it would ignore.
    if (!carScroll || carScroll->isAnimatingOffset() || carScroll->numberOfRunningActions() > 0) {
        return {engine::PlayGoal::wait(0.5f)};
    }
    const engine::Rect screen(QVVisibleRect::getOriginalPoint(), QVVisibleRect::getGlvisibleSize());
    std::vector<engine::PlayGoal> goals;
    for (const auto& button : carScroll->getMenu()->getChildren()) {
        const engine::Rect box = button->worldBoundingBox();
        // Aims at the button's middle, pulled to at least 30 units inside the screen. On a screen
        // from 0 to 1000, a box from 900 to 1200 is tapped at 970, while one from 980 to 1280 is
        // left out because 970 lies outside it.
        const float x = std::clamp(box.getMidX(), screen.getMinX() + 30, screen.getMaxX() - 30);
        if (x > box.getMinX() && x < box.getMaxX()) {
            goals.push_back(engine::PlayGoal::tap({x, box.getMidY()}));
        }
    }
    return goals;
}
