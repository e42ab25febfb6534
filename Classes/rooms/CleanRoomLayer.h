#pragma once

#include "frame/GameLayerBase.h"
#include "items/MovableItemDelegate.h"

#include "harness/PlayGoals.h"

#include "base/Geometry.h"
#include "base/Ref.h"

#include <array>
#include <memory>
#include <vector>

class DaubSprite;
class DragItemLayer;
class MyItemSprite;
class Scribble;

namespace engine {
class Scene;
class Sprite;
} // namespace engine

// The cleaning activity: five tools in a tray on the left, each with its own mess in the room; the spray
// bottle carried to the window opens the window scene and a tap on a crooked wall picture opens the
// pictures scene. Six tasks; the sixth brings the result overlay.
class CleanRoomLayer : public GameLayerBase, public MovableItemDelegate, public engine::PlayGoalSource {
public:
    using WindowStatues = int;
    using MuralsStatues = int;
    static constexpr WindowStatues kWindowDirty = 41;
    static constexpr WindowStatues kWindowCleaned = 42;
    static constexpr WindowStatues kWindowRecorded = 43;
    static constexpr MuralsStatues kMuralsCrooked = 411;
    static constexpr MuralsStatues kMuralsStraightened = 412;
    static constexpr MuralsStatues kMuralsRecorded = 413;

    static constexpr int kDusterTag = 4111;
    static constexpr int kVacuumTag = 4112;
    static constexpr int kSprayTag = 4113;
    static constexpr int kBroomTag = 4114;
    static constexpr int kMopTag = 4115;
    static constexpr int kFirstSparkleTag = 421;
    static constexpr int kPictures = 3;

    // Task indices, as the tools name them.
    static constexpr int kDusterTask = 0;
    static constexpr int kVacuumTask = 1;
    static constexpr int kBroomTask = 2;
    static constexpr int kMopTask = 3;
    static constexpr int kWindowTask = 4;
    static constexpr int kToolTasks = 5;
    static constexpr int kAllTasks = 6;
    // The most targets a task has (the duster's four dust patches and three webs).
    static constexpr int kMostTargets = 7;

    static constexpr float kCheckSeconds = 1.0f;
    static constexpr int kOpacityStep = 5;
    static constexpr int kGoneOpacity = 20;
    static constexpr float kPaperShrink = 0.019607844f;
    static constexpr double kPuddleShrink = 0.0196078431372549;
    static constexpr double kGoneScale = 0.1;
    static constexpr float kHeadHeight = 80;

    static engine::RefPtr<engine::Scene> scene();
    // Null when the background cannot be set up.
    static engine::RefPtr<CleanRoomLayer> create();
    bool init() override;
    ~CleanRoomLayer() override;
    [[nodiscard]] const char* typeName() const override { return "CleanRoomLayer"; }

    // Called by the window scene and the pictures scene, which hold this scene while they are shown.
    void setWindowStatues(WindowStatues status) { windowStatus = status; }
    void setMuralsStatues(MuralsStatues status) { muralsStatus = status; }

    void itemTouchDidBegan(ItemBase* item, engine::Touch* touch) override;
    void itemDidMoved(MovableItem* item, engine::Point delta) override;
    void ItemDidBackToStartLocation(MovableItem* item) override;

    void onResetButtonClicked() override;
    void onNextBtnClicked() override;
    void onPaintClicked();
    // The periodic checks while the duster or the broom is held: a patch wiped clean loses its finger.
    void checkFourDusts(float dt);
    void checkOneDust(float dt);
    // Coming back from a side scene records what was done there.
    void onEnter() override;
    void onExit() override;
    // For the monkey: the next tool to carry to its first mess still there, or the picture to tap.
    [[nodiscard]] std::vector<engine::PlayGoal> playGoals() const override;

    [[nodiscard]] int getDoneCount() const { return doneCount; }
    [[nodiscard]] WindowStatues getWindowStatues() const { return windowStatus; }
    [[nodiscard]] MuralsStatues getMuralsStatues() const { return muralsStatus; }
    [[nodiscard]] DragItemLayer* getTray() const { return tray; }
    [[nodiscard]] MovableItem* getTool(int tag) const;
    [[nodiscard]] const std::vector<engine::RefPtr<engine::Sprite>>& getFingers() const { return fingers; }
    // The duster's four wall patches D0 to D3, then the broom's floor patch B0; null once removed.
    [[nodiscard]] std::vector<DaubSprite*> getDustSurfaces() const;
    // The prop of the task's target in hint order; null once the task's props are gone.
    [[nodiscard]] engine::Node* getTarget(int task, int index) const { return targets[task][index]; }
    [[nodiscard]] int getTargetCount(int task) const { return targetCounts[task]; }
    [[nodiscard]] engine::Point getHintPoint(int task, int index) const { return hintPoints[task][index]; }
    [[nodiscard]] bool isTargetDone(int task, int index) const { return targetDone[task][index] != 0; }
    [[nodiscard]] MyItemSprite* getPicture(int i) const { return pictures[i]; }
    [[nodiscard]] engine::Sprite* getWindowDust() const { return windowDust; }
    // A web's box grown by 50 points on each side, in scene space: where the duster reaches it.
    [[nodiscard]] static engine::Rect getSpiderBoudingBox(const engine::Node* web);
    // The strip of the bottom 80 points of a held broom or mop.
    [[nodiscard]] static engine::Rect headRect(const MovableItem* tool);

private:
    void addAllPictures();
    void addallDust();
    void addSpiderWebs();
    void addAlltools();
    void addVacuumItems();
    void addBroom2Items();
    void addMopItems();
    void addWindowDust();
    void showTip();
    // Remembers the prop as the task's next target and where its finger points.
    void addTarget(int task, engine::Node* prop);
    DaubSprite* addDust(const char* file, engine::Point position, int zOrder);
    engine::Sprite* addProp(const char* file, engine::Point position, int zOrder);

    void addFingerAtIndex(int task, int index);
    // Hides the target's finger and marks it done, when the finger is shown.
    void markTarget(int task, int index);
    void removeFingers();
    void stopChecks();

    void dust(MovableItem* tool, engine::Point delta);
    void vacuum(MovableItem* tool);
    void spray(MovableItem* tool);
    void sweep(MovableItem* tool, engine::Point delta);
    void mop(MovableItem* tool);
    // Fades the first of the props whose box holds the point; each index names its target in the task.
    void fadeFirstHit(int task, const std::vector<int>& indices, engine::Point point, bool enlarged);

    void showtoolLayer(MovableItem* tool);
    [[nodiscard]] bool isTaskDone(int task);
    void completeTask(MovableItem* tool, int task);
    void removeTaskProps(int task);
    void checkisDone();
    void recordSideTrips();
    void returnStrayTools();
    void paintTapped(engine::Node*) { onPaintClicked(); }
    void addToolGoal(std::vector<engine::PlayGoal>& goals, const MovableItem* tool) const;
    [[nodiscard]] bool isTargetClean(int task, int index) const;
    // Where the finger holding the task's tool must pass for the tool to clean the target.
    [[nodiscard]] engine::Rect fingerArea(int task, int index, engine::Size toolSize) const;

    int doneCount = 0;
    WindowStatues windowStatus = kWindowDirty;
    MuralsStatues muralsStatus = kMuralsCrooked;
    std::vector<engine::RefPtr<engine::Sprite>> fingers;
    std::unique_ptr<Scribble> painter;
    DragItemLayer* tray = nullptr;
    std::array<MyItemSprite*, kPictures> pictures{};
    engine::Sprite* windowDust = nullptr;
    std::array<std::array<engine::Node*, kMostTargets>, kToolTasks> targets{};
    std::array<int, kToolTasks> targetCounts{};
    std::array<std::array<engine::Point, kMostTargets>, kToolTasks> hintPoints{};
    std::array<std::array<int, kMostTargets>, kToolTasks> targetDone{};
};
