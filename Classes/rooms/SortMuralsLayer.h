#pragma once

#include "items/MovableItemDelegate.h"
#include "rooms/CleanRoomLayer.h"
#include "rooms/RoomSideTrip.h"

#include "harness/PlayGoals.h"

#include "base/Geometry.h"
#include "base/Ref.h"

#include <array>

class CleanRoomLayer;

namespace engine {
class Scene;
}

// The clean room's wall pictures close up: each crooked picture is dragged onto its frame, where it
// straightens; when all three hang right the room is told, and the next button goes back to it.
class SortMuralsLayer : public RoomSideTrip<CleanRoomLayer>,
                        public MovableItemDelegate,
                        public engine::PlayGoalSource {
public:
    static constexpr int kPictures = 3;
    static constexpr int kFirstPictureTag = 4441;
    static constexpr int kHeldZ = 15;
    // The side of the square around a released picture that must hold its frame's slot.
    static constexpr float kSnapSide = 100;
    static constexpr float kFlightSeconds = 0.3f;

    static engine::RefPtr<engine::Scene> scene(CleanRoomLayer* owner);
    // Null when the background cannot be set up.
    static engine::RefPtr<SortMuralsLayer> createWithObj(CleanRoomLayer* owner);
    bool initWithObj(CleanRoomLayer* owner);
    [[nodiscard]] const char* typeName() const override { return "SortMuralsLayer"; }

    void itemTouchDidBegan(ItemBase* item, engine::Touch* touch) override;
    void itemDidMoved(MovableItem* item, engine::Point delta) override;
    void ItemDidBackToStartLocation(MovableItem* item) override;
    void onNextBtnClicked() override;
    void setItemCanTouch(MovableItem* item);
    void updateCount();
    // For the monkey: each crooked picture onto its place, then next.
    [[nodiscard]] std::vector<engine::PlayGoal> playGoals() const override;

    [[nodiscard]] int getCount() const { return count; }
    [[nodiscard]] engine::Point getSlot(int i) const { return slots[i]; }
    [[nodiscard]] MovableItem* getPicture(int i) const;

private:
    int count = 0;
    std::array<engine::Point, kPictures> slots{};
};
