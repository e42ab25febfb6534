#pragma once

#include "harness/PlayGoals.h"
#include "items/MovableItemDelegate.h"
#include "jump/JumpGame.h"
#include "rooms/RoomSideTrip.h"
#include "rooms/SortRoomLayer.h"

#include "base/Geometry.h"
#include "base/Ref.h"

#include <vector>

class PandaItem;

namespace engine {
class Label;
class Scene;
class Sprite;
} // namespace engine

// The jump game: the panda falls from the top and the child slides the trampoline under it so that it
// bounces back up; skulls fall too. A skull in the trampoline's bed or a panda past it loses, the end of
// the 20-second countdown wins.
// Pushed over the bedroom, which it leaves for the main menu together with it.
class JumpPanda : public RoomSideTrip<SortRoomLayer>,
                  public MovableItemDelegate,
                  public JumpGame,
                  public engine::PlayGoalSource {
public:
    static constexpr int kSeconds = 20;
    // Countdown skulls come at every multiple of this many seconds left.
    static constexpr int kSkullEverySeconds = 4;
    static constexpr float kTickInterval = 1.0f / 30;
    static constexpr float kTipDelay = 0.5f;
    static constexpr float kPandaWait = 4.0f;
    static constexpr float kBounceShowSeconds = 0.2f;
    static constexpr int kTrampolineZ = 1;
    static constexpr int kPandaZ = 10;
    static constexpr int kSkullZ = 10;
    static constexpr int kTimerZ = 11;
    // The trampoline's bed, from its left edge and its top.
    static constexpr float kBedInset = 30;
    static constexpr float kBedBelowTop = 200;
    static constexpr float kBedWidth = 326;
    static constexpr float kBedHeight = 60;
    // The panda loses below the trampoline's top less this.
    static constexpr float kFailBelowTop = 300;

    static engine::RefPtr<engine::Scene> scene();
    // Null when the background cannot be set up.
    static engine::RefPtr<JumpPanda> create();
    bool init() override;
    ~JumpPanda() override;
    [[nodiscard]] const char* typeName() const override { return "JumpPanda"; }

    void onEnterTransitionDidFinish() override;
    void showTip();
    void startGameDelay();
    void updatePos(float dt);

    void addSkull(bool angled) override;
    void changeJumpDesktop() override;
    void jumpFailed() override;
    [[nodiscard]] bool getGameFinished() const override { return gameFinished; }
    [[nodiscard]] engine::Rect getPandaRect() const override { return bounceZone; }

    void itemDidMoved(MovableItem* item, engine::Point delta) override;

    void onNextBtnClicked() override;
    void onResetButtonClicked() override;
    void onHomeBtnClicked() override;
    void onClickTheconfirmButton(bool confirmed) override;
    void oninsterialShown();
    void oninsterialDismiss();

    [[nodiscard]] PandaItem* getPanda() const { return panda; }
    [[nodiscard]] MovableItem* getTrampoline() const { return trampoline; }
    [[nodiscard]] engine::Label* getTimerLabel() const { return timerLabel; }
    [[nodiscard]] int getSecondsLeft() const { return secondsLeft; }

    [[nodiscard]] std::vector<engine::PlayGoal> playGoals() const override;

private:
    // Pauses or resumes this scene and its children, all but an open dialog, which must keep answering.
    void setPaused(bool paused);
    void showResult(bool won);

    engine::Rect bounceZone;
    PandaItem* panda = nullptr;
    MovableItem* trampoline = nullptr;
    engine::Label* timerLabel = nullptr;
    int secondsLeft = kSeconds;
    int tickCount = 0;
    bool gameFinished = false;
};
