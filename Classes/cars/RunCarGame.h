#pragma once

#include "frame/GameLayerBase.h"

#include "harness/PlayGoals.h"

#include "base/Ref.h"

class CarItem;

namespace engine {
class LayerColor;
class Scene;
class Sprite;
} // namespace engine

// The race: the clean car stands on a road in front of two layers of landscape. While a finger holds the car
// it speeds up, its wheels turn faster and road and landscape scroll left; lifted, it slows quickly. At the
// landscape's end the finish line slides in, the car drives to the right edge and the result overlay comes.
class RunCarGame : public GameLayerBase, public engine::PlayGoalSource {
public:
    static constexpr float kTopSpeed = 2;
    static constexpr float kSpeedUp = 0.01f;
    static constexpr float kSlowDown = 0.1f;
    static constexpr float kLandscapePace = 50;
    static constexpr float kRoadPace = 1000;
    // The landscape and road pictures are drawn this wide and scaled by the design scale.
    static constexpr float kPictureWidth = 1024;
    static constexpr float kRoadHeight = 430;
    // The middle landscape's pictures stand this high above the screen's bottom.
    static constexpr float kMidPictureBottom = 265;
    static constexpr float kRaceLength = 2000;
    static constexpr int kFinishLineTag = 71;
    static constexpr int kCarZ = 10;

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<RunCarGame> create();
    bool init() override;
    [[nodiscard]] const char* typeName() const override { return "RunCarGame"; }
    void onEnterTransitionDidFinish() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    void runningCar();
    void updateRunning(float dt);
    void playFinisheAnimation();
    void showTipLayer();
    void onNextBtnClicked() override;
    void onResetButtonClicked() override;
    [[nodiscard]] std::vector<engine::PlayGoal> playGoals() const override;

    [[nodiscard]] CarItem* getCar() const { return car; }
    [[nodiscard]] float getCarSpeed() const { return carSpeed; }
    [[nodiscard]] bool isAccelerating() const { return accelerating; }
    [[nodiscard]] engine::LayerColor* getFarLayer() const { return farLayer; }
    [[nodiscard]] engine::LayerColor* getMidLayer() const { return midLayer; }
    [[nodiscard]] engine::LayerColor* getRoadLayer() const { return roadLayer; }
    [[nodiscard]] engine::Sprite* getRoadTile(int which) const { return which == 1 ? roadTile1 : roadTile2; }

private:
    engine::LayerColor* addLandscape(engine::Color4 colour, float height, int z);
    engine::Sprite* addPicture(engine::Node* layer, const char* file, float x);
    void endTouch();

    engine::LayerColor* farLayer = nullptr;
    engine::LayerColor* midLayer = nullptr;
    engine::LayerColor* roadLayer = nullptr;
    engine::Sprite* roadTile1 = nullptr;
    engine::Sprite* roadTile2 = nullptr;
    CarItem* car = nullptr;
    float carSpeed = 0;
    bool accelerating = false;
    bool carAdded = false;
    engine::Sprite* midPicture1 = nullptr;
    engine::Sprite* midPicture2 = nullptr;
};
