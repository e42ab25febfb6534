#pragma once

#include "frame/GameLayerBase.h"
#include "hub/BabyDelegate.h"
#include "hub/DRScrollViewDelegate.h"

#include "harness/PlayGoals.h"

class DRScrollView;

namespace engine {
class Scene;
}

// The pet selection between the main menu and the house: the four pets in a row that slides in from the
// right, blinking now and then; a tapped pet laughs and, half a second later, becomes the chosen one.
class ChooseRole : public GameLayerBase,
                   public BabyDelegate,
                   public DRScrollViewDelegate,
                   public engine::PlayGoalSource {
public:
    static constexpr int kPetCount = 4;
    static constexpr float kPetSpacing = 242;
    static constexpr float kRowY = 363;
    // The first pet stands this much higher than the others.
    static constexpr float kFirstPetRaise = 17;
    static constexpr float kRowWidth = 1048;
    static constexpr float kSlideSeconds = 1.0f;

    static engine::RefPtr<engine::Scene> scene();
    // Null when the background cannot be loaded.
    static engine::RefPtr<ChooseRole> create();
    bool init() override;
    [[nodiscard]] const char* typeName() const override { return "ChooseRole"; }

    // The scroll view holding the row of pets.
    void createCrollView();
    // Remembers the pet and goes to the house; nothing on the screen reacts any more.
    void onBabyClicked(int index) override;
    // A tap on any pet that is on the screen and ready to laugh, else a wait.
    [[nodiscard]] std::vector<engine::PlayGoal> playGoals() const override;

    // The x of the first pet's centre, from the left edge of the visible area.
    [[nodiscard]] static float firstColumnX(float visibleWidth);
    [[nodiscard]] DRScrollView* getScrollView() const { return scrollView; }

private:
    DRScrollView* scrollView = nullptr;
};
