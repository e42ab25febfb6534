/*
 * Moves the game from screen to screen by building the next scene and handing it to the director.
 * Most activities take the place of the running scene, while the room window, the murals, the toys
 * and the first entry to the jump game are pushed over it, so the scene beneath is kept. Going to
 * the main menu drops such pushed scenes and sets the chosen car back to the first one.
 */
#include "GameController.h"

#include "Director.h"
#include "LoadingLayer.h"
#include "cars/RunCarGame.h"
#include "cars/SelectCar.h"
#include "cars/WashCar.h"
#include "garden/PlantingLayer.h"
#include "hub/ChooseRole.h"
#include "hub/HouseLayer.h"
#include "hub/MainMenu.h"
#include "jump/JumpPanda.h"
#include "laundry/DryClothes.h"
#include "laundry/WashClothes.h"
#include "rooms/CleanRoomLayer.h"
#include "rooms/SortMuralsLayer.h"
#include "rooms/SortRoomLayer.h"
#include "rooms/SortToys.h"
#include "rooms/WindowLayer.h"
#include "scene/TransitionScene.h"

namespace {
constexpr float kSlideSeconds = 0.5f;
}

GameController::GameController() : chooseIndex(0) {}

void GameController::replaceOrRun(engine::Scene* scene) {
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
}

engine::RefPtr<engine::Scene> GameController::slide(engine::Scene* scene) {
    return engine::TransitionMoveInR::create(kSlideSeconds, scene);
}

void GameController::gotoloadingPage() {
    engine::Director::getInstance()->runWithScene(LoadingLayer::scene());
}

void GameController::gotoMainMenu(bool) {
    // Only the car index goes back to 0; the chosen pet is kept.
    resetGameData();
    // Scenes pushed over an activity go with it, so nothing of the activity stays alive beneath the menu.
    engine::Director::getInstance()->popToRootScene();
    // Comes after the pop, because replacing alone would swap just the top scene and leave the
    // ones below it in place.
    replaceOrRun(MainMenu::scene());
}

void GameController::gotoChooseRole(bool) {
    replaceOrRun(ChooseRole::scene());
}

void GameController::gotoHouseLayer(bool b) {
    // Here the flag is passed on to the scene; the unnamed bool parameters of the other methods
    // have no effect.
    replaceOrRun(HouseLayer::scene(b));
}

void GameController::gotoPlanting(bool) {
    replaceOrRun(PlantingLayer::scene());
}

void GameController::gotoWashClothes(bool) {
    replaceOrRun(WashClothes::scene());
}

void GameController::gotoDryClothes(bool) {
    replaceOrRun(DryClothes::scene());
}

void GameController::gotoCleanRoom(bool) {
    replaceOrRun(CleanRoomLayer::scene());
}

void GameController::gotoSortRoom(bool) {
    replaceOrRun(SortRoomLayer::scene());
}

void GameController::gotoSelectCar(bool) {
    replaceOrRun(SelectCar::scene());
}

void GameController::gotoCarGame(bool) {
    replaceOrRun(RunCarGame::scene());
}

void GameController::gotoWashCar() {
    replaceOrRun(slide(WashCar::scene()));
}

void GameController::gotoRoomWindow(engine::Ref* sender) {
    // The sender arrives as a plain Ref; if it is not a CleanRoomLayer, the cast hands
    // WindowLayer::scene a null pointer.
    engine::Director::getInstance()->pushScene(
        slide(WindowLayer::scene(dynamic_cast<CleanRoomLayer*>(sender))));
}

void GameController::gotoRoomMurals(engine::Ref* sender) {
    engine::Director::getInstance()->pushScene(
        slide(SortMuralsLayer::scene(dynamic_cast<CleanRoomLayer*>(sender))));
}

void GameController::gotoJumpLayer(bool restart) {
    engine::RefPtr<engine::Scene> scene = JumpPanda::scene();
    // A restart swaps the game that is on top, without the slide, so repeated restarts do not pile
    // up scenes. The first entry is pushed and leaves the caller's scene beneath.
    if (restart) {
        engine::Director::getInstance()->replaceScene(scene);
    } else {
        engine::Director::getInstance()->pushScene(slide(scene));
    }
}

void GameController::gotoSortToys(engine::Ref* sender, bool) {
    engine::Director::getInstance()->pushScene(slide(SortToys::scene(dynamic_cast<SortRoomLayer*>(sender))));
}
