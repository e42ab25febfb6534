/*
 * Checks how the controller switches scenes: when a switch takes hold, whether it slides, and
 * whether it covers the old scene or replaces it. A table holds the moves, and one parameterised
 * test runs each of them and asks the director what is running. Separate tests cover what the main
 * menu resets and takes off the stack, and the touches during a slide. Each test has a game
 * session of its own, and the running scene changes when the test advances the session's driver,
 * not at the call.
 */
#include "GameController.h"
#include "Director.h"
#include "input/TouchDispatcher.h"
#include "scene/Scene.h"
#include "support/CasePrinters.h"
#include "support/GameSession.h"

#include <gtest/gtest.h>

#include <functional>

using engine::Director;

namespace {

using test_cases::PrintTo;

// Starts past the splash, on the main menu.
class GameControllerMoves : public ::testing::Test {
protected:
    // The wait has to outlast the splash, or the first move would start from the loading screen
    // instead of the menu.
    void SetUp() override { session.driver().wait(0.6); }

    GameController& controller = *GameController::getInstance();
    GameSession session;
};

// A move, the layer it must bring (the activities not built yet have a stand-in of the common frame), and
// how it comes.
struct Move {
    // Becomes the last part of the test's name, so it must be unique in the table and hold no
    // spaces.
    const char* name;
    std::function<void(GameController&)> go;
    const char* layer;
    // True when the old scene stays on the stack beneath the new one, which makes two scenes;
    // false when it is replaced, which leaves one.
    bool pushes;
    bool slides;
};

class EveryMove : public GameControllerMoves, public ::testing::WithParamInterface<Move> {};

TEST_P(EveryMove, SwitchesAtTheNextFrameTheWayItsTableSays) {
    engine::Scene* before = Director::getInstance()->getRunningScene();
    GetParam().go(controller);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), before) << "a switch waits for the next frame";

    session.driver().runFrames(1);
    engine::Scene* now = Director::getInstance()->getRunningScene();
    EXPECT_NE(now, before);
    // While a slide runs, the running scene is the transition itself, so its type one frame after
    // the call tells a slide from a plain switch.
    EXPECT_EQ(runningSceneType() == "TransitionMoveInR", GetParam().slides);

    // Long enough for a slide to end, so that the new scene itself is running and its layer can be
    // looked up.
    session.driver().wait(0.5);
    EXPECT_NE(runningSceneType(), "TransitionMoveInR");
    EXPECT_EQ(Director::getInstance()->getSceneCount(), GetParam().pushes ? 2u : 1u);
    EXPECT_NE(findInRunningScene(GetParam().layer), nullptr) << runningSceneType();
    // A pushed scene must leave the old one intact: after the pop and one frame the very same
    // scene object runs again, not a rebuilt one.
    if (GetParam().pushes) {
        Director::getInstance()->popScene();
        session.driver().runFrames(1);
        EXPECT_EQ(Director::getInstance()->getRunningScene(), before) << "the covered scene comes back";
    }
}

// Sliding and pushing are separate: WashCar slides in but replaces its scene. The flag of
// gotoJumpLayer picks between the two ways, false pushing with a slide and true replacing in
// place.
INSTANTIATE_TEST_SUITE_P(
    Table, EveryMove,
    ::testing::Values(
        Move{"MainMenu", [](GameController& c) { c.gotoMainMenu(false); }, "MainMenu", false, false},
        Move{"ChooseRole", [](GameController& c) { c.gotoChooseRole(false); }, "ChooseRole", false, false},
        Move{"House", [](GameController& c) { c.gotoHouseLayer(true); }, "HouseLayer", false, false},
        Move{"Planting", [](GameController& c) { c.gotoPlanting(false); }, "PlantingLayer", false, false},
        Move{"WashClothes", [](GameController& c) { c.gotoWashClothes(false); }, "WashClothes", false, false},
        Move{"DryClothes", [](GameController& c) { c.gotoDryClothes(false); }, "DryClothes", false, false},
        Move{"CleanRoom", [](GameController& c) { c.gotoCleanRoom(false); }, "CleanRoomLayer", false, false},
        Move{"SortRoom", [](GameController& c) { c.gotoSortRoom(false); }, "SortRoomLayer", false, false},
        Move{"SelectCar", [](GameController& c) { c.gotoSelectCar(false); }, "SelectCar", false, false},
        Move{"CarGame", [](GameController& c) { c.gotoCarGame(false); }, "RunCarGame", false, false},
        Move{"WashCar", [](GameController& c) { c.gotoWashCar(); }, "WashCar", false, true},
        Move{"RoomWindow", [](GameController& c) { c.gotoRoomWindow(nullptr); }, "WindowLayer", true, true},
        Move{"RoomMurals", [](GameController& c) { c.gotoRoomMurals(nullptr); }, "SortMuralsLayer", true,
             true},
        Move{"JumpPushed", [](GameController& c) { c.gotoJumpLayer(false); }, "JumpPanda", true, true},
        Move{"JumpRestart", [](GameController& c) { c.gotoJumpLayer(true); }, "JumpPanda", false, false},
        Move{"SortToys", [](GameController& c) { c.gotoSortToys(nullptr, false); }, "SortToys", true, true}),
    [](const ::testing::TestParamInfo<Move>& info) { return std::string(info.param.name); });

// No frame runs between the move and the checks, so the car's index has to be reset by the call
// itself and not by the scene that comes later.
TEST_F(GameControllerMoves, MainMenuForgetsTheCarButKeepsThePet) {
    controller.setChooseIndex(3);
    controller.setSelectedCarIndex(2);
    controller.gotoMainMenu(true);
    EXPECT_EQ(controller.getSelectCarIndex(), 0);
    EXPECT_EQ(controller.getChooseIndex(), 3);
}

// Builds a stack of three, the room, its window and its murals, and expects one move to the menu
// to leave a single scene.
TEST_F(GameControllerMoves, MainMenuTakesEveryPushedSceneOffTheStack) {
    controller.gotoCleanRoom(true);
    session.driver().runFrames(1);
    // This reference keeps the room alive after it leaves the stack, so its count can still be
    // read at the end. A count of 1 then shows that nothing in the engine or the game holds on to
    // it.
    engine::RefPtr<engine::Scene> room = Director::getInstance()->getRunningScene();
    controller.gotoRoomWindow(nullptr);
    session.driver().wait(0.6);
    controller.gotoRoomMurals(nullptr);
    session.driver().wait(0.6);
    ASSERT_EQ(Director::getInstance()->getSceneCount(), 3u);

    controller.gotoMainMenu(true);
    session.driver().runFrames(1);
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
    EXPECT_NE(findInRunningScene("MainMenu"), nullptr);
    EXPECT_EQ(room->getReferenceCount(), 1u) << "only this test still holds the room";
}

// Follows one slide at two moments: about 0.25 s in it still runs and touches are off, and 0.3 s
// later the plain scene runs, touches are back and the scene rests exactly at the origin.
TEST_F(GameControllerMoves, TouchesAreOffWhileASlideRunsAndBackAfter) {
    controller.gotoRoomWindow(nullptr);
    session.driver().runFrames(1);
    EXPECT_EQ(runningSceneType(), "TransitionMoveInR");
    session.driver().wait(0.25);
    EXPECT_EQ(runningSceneType(), "TransitionMoveInR");
    EXPECT_FALSE(Director::getInstance()->getTouchDispatcher().isDispatchEvents());
    session.driver().wait(0.3);
    EXPECT_EQ(runningSceneType(), "Scene");
    EXPECT_TRUE(Director::getInstance()->getTouchDispatcher().isDispatchEvents());
    EXPECT_EQ(Director::getInstance()->getRunningScene()->getPosition(), engine::Point(0, 0));
}

} // namespace
