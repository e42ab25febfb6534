/*
 * Builds a board of picture buttons from a table and opens the activity whose button is tapped. A
 * button's row in the table is stored as its tag, and the click handler uses that tag to find the
 * controller method to call. The chosen pet is read while the board is built, so it must be set
 * before the layer is created. Entering the layer starts one music track and tapping a button
 * starts another.
 */
#include "hub/HouseLayer.h"

#include "DataContainer/DataContainer.h"
#include "GameController.h"
#include "SoundPlayer.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "utils/MyItemSprite.h"
#include "utils/NodeHelper.h"
#include "utils/QVVisibleRect.h"
#include "utils/SMMenu.h"

#include <string>

using engine::Point;
using namespaceQV::QVVisibleRect;

namespace {
constexpr const char* kBackground = "bg/bg_select_game.jpg";
constexpr const char* kBoardPicture = "bg/bg_select_game.png";
constexpr const char* kButtonFolder = "select_game/";
constexpr const char* kMenuMusic = "sound/startmusic.mp3";
constexpr const char* kPlayMusic = "sound/bgmusic.mp3";
constexpr float kBoardRaise = 50;

// One button of the board: its activity (also the name of the activity's asset folder), where it sits on
// the board, and the switch that opens it.
struct Activity {
    const char* name;
    Point onBoard;
    void (GameController::*open)(bool);
};

// The row number doubles as the button's tag. Each name is joined with the pet's into a path such
// as select_game/planting_ plus the pet and .png, so renaming a row means renaming its pictures. A
// missing row would still compile, but leave a null name and a null switch.
const Activity kActivities[HouseLayer::kActivityCount] = {
    {"planting", {346.5f, 398.5f}, &GameController::gotoPlanting},
    {"washing_clothes", {543.5f, 398.5f}, &GameController::gotoWashClothes},
    {"drying", {740.5f, 398.5f}, &GameController::gotoDryClothes},
    {"cleaning", {340.5f, 242.5f}, &GameController::gotoCleanRoom},
    {"sorting", {542.5f, 242.5f}, &GameController::gotoSortRoom},
    {"washing_cars", {744.5f, 242.5f}, &GameController::gotoSelectCar},
};
} // namespace

engine::RefPtr<engine::Scene> HouseLayer::scene(bool flag) {
    return NodeHelper::sceneWith(create(flag));
}

engine::RefPtr<HouseLayer> HouseLayer::create(bool flag) {
    return engine::makeInitialised<HouseLayer>(flag);
}

bool HouseLayer::init(bool) {
    if (!initWithBgFileName(kBackground, true)) {
        return false;
    }
    addHouse();
    return true;
}

void HouseLayer::addHouse() {
    engine::RefPtr<engine::Sprite> boardSprite = engine::Sprite::create(kBoardPicture);
    // The member is a plain pointer; the local reference keeps the sprite alive until it is added
    // to the layer at the end.
    board = boardSprite;
    board->setPosition(QVVisibleRect::getCenterOfScene() + Point(0, kBoardRaise));

    const std::string pet =
        DataContainer::getInstance()->getBabyByIndex(GameController::getInstance()->getChooseIndex());
    engine::RefPtr<SMMenu> menu = SMMenu::create();
    houseMenu = menu;
    for (int row = 0; row < kActivityCount; ++row) {
        const std::string picture = kButtonFolder + std::string(kActivities[row].name) + "_" + pet + ".png";
        engine::RefPtr<MyItemSprite> button = MyItemSprite::menuItems(picture.c_str(), true);
        button->setPosition(kActivities[row].onBoard);
        button->setTarget(this, &HouseLayer::onTypdeItemClicked);
        button->setTag(row);
        houseMenu->addChild(button);
    }
    // With anchor and position at zero, the table's coordinates count from the board's lower left
    // corner.
    houseMenu->setAnchorPoint({0, 0});
    houseMenu->setPosition(0, 0);
    board->addChild(menu);
    addChild(boardSprite);
}

void HouseLayer::onTypdeItemClicked(engine::Node* sender) {
    SoundPlayer::getInstance()->playBackGroundMusic(kPlayMusic);
    const int row = sender->getTag();
    // The tag indexes the table directly, so a sender with a tag outside 0 to 5 opens nothing.
    if (row >= 0 && row < kActivityCount) {
        (GameController::getInstance()->*kActivities[row].open)(false);
    }
}

std::vector<engine::PlayGoal> HouseLayer::playGoals() const {
    std::vector<engine::PlayGoal> goals;
    // Reads the menu that addHouse builds, so it needs a layer whose init has succeeded.
    for (const auto& button : houseMenu->getChildren()) {
        goals.push_back(engine::PlayGoal::tapOn(*button));
    }
    return goals;
}

void HouseLayer::onEnter() {
    GameLayerBase::onEnter();
    SoundPlayer::getInstance()->playBackGroundMusic(kMenuMusic);
}
