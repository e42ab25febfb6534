#pragma once

#include "frame/GameLayerBase.h"
#include "harness/PlayGoals.h"

class SMMenu;

namespace engine {
class Scene;
class Sprite;
} // namespace engine

// The hub between the activities: a board of six buttons, each a picture of the chosen pet at one
// activity; a tap switches to the play music and opens that activity.
class HouseLayer : public GameLayerBase, public engine::PlayGoalSource {
public:
    static constexpr int kActivityCount = 6;
    // The tag of each activity's button on the board, in the board's order.
    enum Row { kPlantingRow, kWashingRow, kDryingRow, kCleaningRow, kSortingRow, kCarsRow };

    // The flag is handed on by the scene switch and not used.
    static engine::RefPtr<engine::Scene> scene(bool flag);
    // Null when the layer cannot be initialised.
    static engine::RefPtr<HouseLayer> create(bool flag);
    using GameLayerBase::init;
    bool init(bool flag);
    [[nodiscard]] const char* typeName() const override { return "HouseLayer"; }

    // The board and its six buttons for the pet chosen last.
    void addHouse();
    // The target of the six buttons; the sender's tag is its activity's row.
    void onTypdeItemClicked(engine::Node* sender);

    // The menu track, started again when coming back from an activity.
    void onEnter() override;
    // A tap on any of the six buttons.
    [[nodiscard]] std::vector<engine::PlayGoal> playGoals() const override;

    [[nodiscard]] engine::Sprite* getBoard() const { return board; }
    [[nodiscard]] SMMenu* getHouseMenu() const { return houseMenu; }

private:
    engine::Sprite* board = nullptr;
    SMMenu* houseMenu = nullptr;
};
