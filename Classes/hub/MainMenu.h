#pragma once

#include "frame/GameLayerBase.h"
#include "harness/PlayGoals.h"

class MyItemSprite;

namespace engine {
class Scene;
}

// The first screen after the splash: the logo, the pulsing play button, the sound switch and the
// more-games button over the menu music; the back key asks before quitting. The more-games page and the
// quit itself wait behind the grown-up gate.
class MainMenu : public GameLayerBase, public engine::PlayGoalSource {
public:
    static constexpr int kPlayTag = 1110;
    static constexpr int kSoundTag = 1112;
    static constexpr int kMoreGamesTag = 1113;

    static engine::RefPtr<engine::Scene> scene();
    // Null when the layer cannot be initialised.
    static engine::RefPtr<MainMenu> create();
    bool init() override;
    [[nodiscard]] const char* typeName() const override { return "MainMenu"; }

    // The target of all three buttons, told apart by the sender's tag.
    void onBtnClicked(engine::Node* sender);
    // Asks whether to quit the game.
    void onBackKey() override;
    // Yes to quitting opens the grown-up gate; passing it tells the host that play has ended and ends the
    // director.
    void onClickTheconfirmButton(bool confirmed) override;
    // The play button.
    [[nodiscard]] std::vector<engine::PlayGoal> playGoals() const override;

private:
    MyItemSprite* playButton = nullptr;
};
