#pragma once

#include "frame/GameLayerBase.h"

#include "harness/PlayGoals.h"

#include "base/Ref.h"

class ScrollMenu;

namespace engine {
class Menu;
class Node;
class Scene;
} // namespace engine

// The entry of the car games: every car of the catalogue as a button in one row that scrolls by dragging.
// The tapped car is remembered, the row drops away, the car drives off to the right and the car wash comes.
class SelectCar : public GameLayerBase, public engine::PlayGoalSource {
public:
    static constexpr float kButtonY = 30;
    static constexpr float kButtonGap = 30;
    static constexpr float kSlideSeconds = 1.0f;
    static constexpr int kCopyZ = 10;

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<SelectCar> create();
    bool init() override;
    [[nodiscard]] const char* typeName() const override { return "SelectCar"; }
    void onEnterTransitionDidFinish() override;

    // The car buttons, tagged with their catalogue index; a car whose picture cannot be drawn is left out.
    engine::RefPtr<engine::Menu> createMenu();
    void addScrollView();
    void onItemClicked(engine::Node* sender);
    void playCareffect();
    void changeScene();
    void onNextBtnClicked() override;
    [[nodiscard]] std::vector<engine::PlayGoal> playGoals() const override;

    // Null once a car was chosen and the row has dropped away.
    [[nodiscard]] ScrollMenu* getCarScroll() const { return carScroll; }
    [[nodiscard]] float getRowWidth() const { return rowWidth; }

private:
    ScrollMenu* carScroll = nullptr;
    bool slideDone = false;
    float rowWidth = 0;
};
