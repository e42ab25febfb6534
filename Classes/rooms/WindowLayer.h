#pragma once

#include "items/MovableItemDelegate.h"
#include "rooms/CleanRoomLayer.h"
#include "rooms/RoomSideTrip.h"

#include "harness/PlayGoals.h"

#include "base/Geometry.h"
#include "base/Ref.h"

#include <functional>
#include <memory>

class CleanRoomLayer;
class DaubSprite;
class Scribble;

namespace engine {
class Scene;
}

// The clean room's window close up: spray it with the bottle for a while, then wipe the grime off with the
// rag that comes instead; stars once it is clean. The next button goes back and tells the room.
class WindowLayer : public RoomSideTrip<CleanRoomLayer>,
                    public MovableItemDelegate,
                    public engine::PlayGoalSource {
public:
    static constexpr int kRagTag = 412;
    static constexpr int kSprayBottleTag = 413;
    static constexpr int kSprayTag = 414;
    // Drag reports of the bottle after which a release sends it away.
    static constexpr int kSprayMovesNeeded = 100;
    static constexpr double kCleanShare = 0.9;
    static constexpr float kToolArrivalDelay = 0.5f;

    static engine::RefPtr<engine::Scene> scene(CleanRoomLayer* owner);
    // Null when the background cannot be set up.
    static engine::RefPtr<WindowLayer> createWithObj(CleanRoomLayer* owner);
    bool initWithobj(CleanRoomLayer* owner);
    ~WindowLayer() override;
    [[nodiscard]] const char* typeName() const override { return "WindowLayer"; }

    void addDust();
    void addAmazintool();
    void addMopTool();

    void itemTouchDidBegan(ItemBase* item, engine::Touch* touch) override;
    void itemDidMoved(MovableItem* item, engine::Point delta) override;
    void ItemDidBackToStartLocation(MovableItem* item) override;
    void onNextBtnClicked() override;
    // For the monkey: rub with the bottle, then with the rag over the grime, then next.
    [[nodiscard]] std::vector<engine::PlayGoal> playGoals() const override;

    [[nodiscard]] bool isWindowClean() const { return windowClean; }
    [[nodiscard]] int getSprayMoves() const { return sprayMoves; }
    // Null once the window is clean.
    [[nodiscard]] DaubSprite* getGrime() const { return grime; }

private:
    // Makes a tool of the window scene that slides in from the left.
    MovableItem* bringInTool(const char* file, int tag);
    // Slides the tool off to the left; then runs the step and the tool is gone.
    void sendAway(MovableItem* tool, std::function<void()> then);
    [[nodiscard]] static engine::Point nozzleOf(const MovableItem* bottle);
    void wiped(MovableItem* rag);
    void sprayed(MovableItem* bottle);

    bool windowClean = false;
    int sprayMoves = 0;
    std::unique_ptr<Scribble> painter;
    DaubSprite* grime = nullptr;
};
