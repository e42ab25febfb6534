#pragma once

#include "SingleTon.h"

#include "base/Ref.h"

namespace engine {
class Scene;
} // namespace engine

// Builds every scene of the game and tells the director to run, replace or push it; carries the player's
// two choices (the pet and the car) from screen to screen for the life of the process.
class GameController : public SingleTon<GameController> {
public:
    GameController();

    void gotoloadingPage();
    void gotoMainMenu(bool);
    void gotoChooseRole(bool);
    void gotoHouseLayer(bool b);
    void gotoPlanting(bool);
    void gotoWashClothes(bool);
    void gotoDryClothes(bool);
    void gotoCleanRoom(bool);
    void gotoSortRoom(bool);
    void gotoSelectCar(bool);
    void gotoCarGame(bool);
    void gotoWashCar();
    void gotoRoomWindow(engine::Ref* sender);
    void gotoRoomMurals(engine::Ref* sender);
    void gotoJumpLayer(bool restart);
    void gotoSortToys(engine::Ref* sender, bool);

    void setChooseIndex(int index) { chooseIndex = index; }
    [[nodiscard]] int getChooseIndex() const { return chooseIndex; }
    void setSelectedCarIndex(int index) { selectedCarIndex = index; }
    [[nodiscard]] int getSelectCarIndex() const { return selectedCarIndex; }
    void resetGameData() { selectedCarIndex = 0; }

private:
    // Replaces the running scene, or runs the scene first when nothing runs yet.
    static void replaceOrRun(engine::Scene* scene);
    // Wraps the scene in the half-second move-in from the right.
    static engine::RefPtr<engine::Scene> slide(engine::Scene* scene);

    int chooseIndex;
    int selectedCarIndex = 0;
};
