#pragma once

#include "harness/PlayGoals.h"
#include "items/MovableItemDelegate.h"
#include "rooms/RoomSideTrip.h"
#include "rooms/SortRoomLayer.h"

#include "base/Geometry.h"
#include "base/Ref.h"

#include <array>
#include <vector>

namespace engine {
class Scene;
}

// Toy sorting: blocks, toy cars and dolls lie on the floor and three boxes stand on the right; a toy
// dropped over its own box shrinks into its place inside, anywhere else it glides back. A box sparkles
// at its fifth toy; when every toy is put away the result overlay comes, and the bedroom shows its tidy
// cabinet.
class SortToys : public RoomSideTrip<SortRoomLayer>,
                 public MovableItemDelegate,
                 public engine::PlayGoalSource {
public:
    enum Kind { kBlocks, kCars, kDolls, kKinds, kNoKind = kKinds };
    static constexpr int kFirstBlockTag = 51001;
    static constexpr int kFirstCarTag = 50111;
    static constexpr int kFirstDollTag = 51101;
    // The most toys a kind can have: its tags lie within five of its first.
    static constexpr int kMostToysOfAKind = 6;
    static constexpr int kBoxBackZ = 8;
    static constexpr int kPutAwayZ = 9;
    static constexpr int kBoxFrontZ = 10;
    static constexpr int kLabelZ = 10;
    static constexpr int kHeldZ = 11;
    static constexpr int kSparkleZ = 9;
    // The bottom of a box's picture that does not take toys.
    static constexpr float kDropAreaRaise = 50;
    static constexpr float kLabelGap = 20;
    static constexpr float kFlightSeconds = 0.3f;
    static constexpr float kPutAwayScale = 0.8f;
    // A box sparkles when this toy arrives; its count then jumps past it, so it sparkles once.
    static constexpr int kToysForSparkle = 5;
    static constexpr int kSparkled = 6;

    static engine::RefPtr<engine::Scene> scene(SortRoomLayer* owner);
    // Null when the background cannot be set up.
    static engine::RefPtr<SortToys> createWithObj(SortRoomLayer* owner);
    bool initWithObj(SortRoomLayer* owner);
    [[nodiscard]] const char* typeName() const override { return "SortToys"; }

    void itemTouchDidBegan(ItemBase* item, engine::Touch* touch) override;
    void itemDidMoved(MovableItem* item, engine::Point delta) override;
    void ItemDidBackToStartLocation(MovableItem* item) override;
    void onNextBtnClicked() override;
    void onResetButtonClicked() override;
    void onEnterTransitionDidFinish() override;

    void setZorderforItem(MovableItem* item);
    void caculateCounts();
    void checkToyCount();
    void resetpItems(int firstTag, int count);

    // The kind a toy's tag belongs to, or kNoKind.
    static Kind kindOfTag(int tag);
    [[nodiscard]] int getCount(Kind kind) const { return counts[kind]; }
    [[nodiscard]] int getToyCount(Kind kind) const { return toyCounts[kind]; }
    [[nodiscard]] engine::Rect getDropArea(Kind kind) const { return dropAreas[kind]; }
    [[nodiscard]] int getToysLeft() const { return toysLeft; }
    [[nodiscard]] MovableItem* getToy(Kind kind, int i) const;

    [[nodiscard]] std::vector<engine::PlayGoal> playGoals() const override;

private:
    void addKind(Kind kind);
    void putAway(MovableItem* toy, Kind kind);

    std::array<int, kKinds> counts{};
    std::array<int, kKinds> toyCounts{};
    std::array<engine::Rect, kKinds> dropAreas{};
    int toysLeft = 0;
};
