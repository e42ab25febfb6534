#pragma once

#include "frame/GameLayerBase.h"
#include "items/MovableItemDelegate.h"

#include "harness/PlayGoals.h"

#include "base/Geometry.h"
#include "base/Ref.h"

#include <functional>

class CarItem;
class MovableItem;
class ScrollMenu;

namespace engine {
class Menu;
class ParticleSystem;
class Scene;
class Sprite;
} // namespace engine

// The car wash: the child pulls the garage door's strap down, the muddy car drives in and a bar of seven
// step icons slides down; one tool after another comes in from an edge and leaves when the car reports its
// step complete (oil, tyres, hose, sponge, squeegee, rinse, wax). After the wax the next arrow leads to the
// race.
class WashCar : public GameLayerBase, public MovableItemDelegate, public engine::PlayGoalSource {
public:
    static constexpr int kStrapTag = 6111;
    static constexpr int kNozzleTag = 6112;
    static constexpr int kOilJetTag = 6113;
    static constexpr int kPumpTag = 6114;
    static constexpr int kHoseTag = 6115;
    static constexpr int kSpongeTag = 6116;
    static constexpr int kSqueegeeTag = 6117;
    static constexpr int kWaxTag = 6118;
    static constexpr int kOilStep = 61;
    static constexpr int kTyreStep = 62;
    static constexpr int kHoseStep = 63;
    static constexpr int kSpongeStep = 64;
    static constexpr int kSqueegeeStep = 65;
    static constexpr int kRinseStep = 66;
    static constexpr int kWaxStep = 67;
    static constexpr int kDoneStep = 68;
    static constexpr int kDoorZ = 1;
    static constexpr int kStrapZ = 2;
    static constexpr int kDoorHandZ = 5;
    static constexpr int kCarZ = 10;
    static constexpr int kToolZ = 11;
    static constexpr int kJetZ = 12;
    static constexpr int kBarZ = 20;
    static constexpr float kOpenPull = 100;
    static constexpr float kDriveInSeconds = 0.8f;
    static constexpr float kIconStep = 153;

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<WashCar> create();
    bool init() override;
    [[nodiscard]] const char* typeName() const override { return "WashCar"; }
    void onEnterTransitionDidFinish() override;

    void itemTouchDidBegan(ItemBase* item, engine::Touch* touch) override;
    void ItemDidBackToStartLocation(MovableItem* item) override;
    void itemDidMoved(MovableItem* item, engine::Point delta) override;
    void onNextBtnClicked() override;
    [[nodiscard]] std::vector<engine::PlayGoal> playGoals() const override;

    void playHandTip();
    void performState();
    void addtooltips();
    void moveToolTip();
    void addgasTool();
    void checkoilin(float dt);
    void addblowTool();
    void firstPlayhandTip() { blowHandTip(true); }
    void blowHandTip(bool atStart);
    void playBlowAnimation();
    void finishblowstep();
    void addhoseTools();
    void addSpongeTool();
    void addCleanTool();
    void addWaxTool();
    void setTouchItemCanTouch(MovableItem* item);

    [[nodiscard]] int getWashStep() const { return washStep; }
    [[nodiscard]] CarItem* getCar() const { return car; }
    [[nodiscard]] ScrollMenu* getToolBar() const { return toolBar; }
    [[nodiscard]] engine::Menu* getToolMenu() const { return toolMenu; }
    [[nodiscard]] MovableItem* getStrap() const { return strap; }
    [[nodiscard]] float getDoorTravel() const { return doorTravel; }
    // The tool of the current step while it is on the stage, else null.
    [[nodiscard]] MovableItem* currentTool() const;

private:
    // Places a tool at its resting point, shifted by the visible width, and slides it in; then `arrived`.
    void slideInFromRight(MovableItem* tool, std::function<void()> arrived);
    // The tool slides out to the left and is removed, after `left` runs.
    void leaveToLeft(MovableItem* tool, std::function<void()> left);
    // A tool set up as every tool: untouchable until it has arrived, reporting where it is released.
    engine::RefPtr<MovableItem> makeTool(const char* picture, int tag, engine::Point at);
    void openDoor();
    // Moves the tool by delta when its moved box stays strictly inside the area.
    static void moveInside(MovableItem* tool, engine::Point delta, const engine::Rect& area);
    void addParticle(const char* file, engine::Point at, int z);
    [[nodiscard]] engine::Point toCar(engine::Point scenePoint) const;
    [[nodiscard]] bool carContains(engine::Point scenePoint) const;
    void releaseNozzle();
    void releaseHose();

    ScrollMenu* toolBar = nullptr;
    engine::Menu* toolMenu = nullptr;
    int washStep = kOilStep;
    CarItem* car = nullptr;
    bool handShown = false;
    engine::Sprite* garageDoor = nullptr;
    MovableItem* strap = nullptr;
    float doorTravel = 0;
    MovableItem* gasNozzle = nullptr;
    engine::Sprite* gasBase = nullptr;
    float gasMaxY = 0;
    float gasMinY = 0;
    engine::RefPtr<engine::ParticleSystem> oilParticle;
    MovableItem* pump = nullptr;
    float pumpMaxX = 0;
    float pumpMinX = 0;
    engine::RefPtr<MovableItem> hose;
    engine::RefPtr<engine::ParticleSystem> waterParticle;
    float hoseMinY = 0;
    float hoseMaxY = 0;
    MovableItem* sponge = nullptr;
    MovableItem* squeegee = nullptr;
    MovableItem* waxCloth = nullptr;
};
