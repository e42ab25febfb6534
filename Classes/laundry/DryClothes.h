#pragma once

#include "frame/GameLayerBase.h"
#include "items/MovableItemDelegate.h"

#include "base/Geometry.h"
#include "base/Ref.h"
#include "harness/PlayGoals.h"

#include <vector>

class DragItemLayer;
class LittleClothe;
struct DryClothe;

namespace engine {
class Scene;
class ScrollView;
} // namespace engine

// The drying activity: twelve clothes lie in a scrolling tray at the bottom and their outlines hang on a
// line across the upper half; each clothe dragged onto its own outline is pegged there, and when all hang
// the tray sinks away and the result overlay comes.
class DryClothes : public GameLayerBase, public MovableItemDelegate, public engine::PlayGoalSource {
public:
    static constexpr int kFirstTrayClotheTag = 3334;
    static constexpr int kFirstOutlineTag = 3112;
    // A tray clothe's tag less this is the tag of its outline.
    static constexpr int kTrayToOutline = 222;
    static constexpr int kClothesPerSet = 6;
    static constexpr int kClothesCount = 2 * kClothesPerSet;
    static constexpr int kTrayZ = 8;
    static constexpr int kLineZ = 8;
    static constexpr int kLineViewZ = 9;
    static constexpr int kDraggedZ = 10;
    static constexpr float kLineHeight = 218;
    static constexpr float kOutlineGap = 100;
    static constexpr float kPanDelay = 3.0f;
    static constexpr float kPanSeconds = 0.5f;
    static constexpr float kTrayScale = 0.8f;
    static constexpr float kLiftedScale = 1.1f;

    static engine::RefPtr<engine::Scene> scene();
    // Null when the background cannot be set up.
    static engine::RefPtr<DryClothes> create();
    bool init() override;
    [[nodiscard]] const char* typeName() const override { return "DryClothes"; }

    // 1..6 for the coloured clothes, 7..12 for the white ones, 0 for a name that is neither.
    static int modelIndexOf(const DryClothe& clothe);

    void itemTouchDidBegan(ItemBase* item, engine::Touch* touch) override;
    void itemTouchDidEnded(ItemBase* item, engine::Touch* touch) override;
    void ItemDidBackToStartLocation(MovableItem* item) override;
    void itemDidMoved(MovableItem* item, engine::Point delta) override;

    void onResetButtonClicked() override;
    void onNextBtnClicked() override;
    // Each clothe showing in the tray up onto its outline when that shows above it, or the line dragged to
    // bring the outline over the clothe; the next button once the result shows; a wait while the hint
    // shows or the line pans.
    [[nodiscard]] std::vector<engine::PlayGoal> playGoals() const override;

    // Pans the line from its right end to its left end and the tray to its start.
    void scrollClothes();

    [[nodiscard]] int getHungCount() const { return hungCount; }
    // How many clothes the line waits for: twelve, or fewer when the catalogue lacks some.
    [[nodiscard]] int getClothesToHang() const { return clothesToHang; }
    [[nodiscard]] engine::Node* getLineContainer() const { return lineContainer; }
    [[nodiscard]] engine::ScrollView* getLineScrollView() const { return lineScrollView; }
    // Null once the tray has sunk away.
    [[nodiscard]] DragItemLayer* getItemTray() const { return itemTray; }
    [[nodiscard]] LittleClothe* outlineOf(const ItemBase* trayClothe) const;

private:
    // The outlines the catalogue names, each for one clothe, in catalogue order; what cannot be hung is
    // logged and left out.
    std::vector<engine::RefPtr<LittleClothe>> makeOutlines(const std::vector<DryClothe>& records);
    void addLine();
    void addTray(const std::vector<engine::RefPtr<ItemBase>>& clothes);
    [[nodiscard]] bool isLifted(const ItemBase* item) const;
    void hang(MovableItem* item, LittleClothe* outline);
    // The monkey's way to hang the clothe: straight onto its outline, or first the line under it.
    [[nodiscard]] engine::PlayGoal goalFor(const ItemBase& clothe) const;
    void sendBack(MovableItem* item);

    engine::Node* lineContainer = nullptr;
    DragItemLayer* itemTray = nullptr;
    engine::ScrollView* lineScrollView = nullptr;
    int hungCount = 0;
    int clothesToHang = 0;
};
