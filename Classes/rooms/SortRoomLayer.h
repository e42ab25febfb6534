#pragma once

#include "frame/GameLayerBase.h"
#include "harness/PlayGoals.h"

#include "base/Ref.h"

#include <vector>

class MyItemSprite;
class SMMenu;

namespace engine {
class Scene;
class Sprite;
} // namespace engine

// The bedroom: the unmade bed gets made with a tap, the light switch and the lamp turn the light off and
// on, the toy cabinet opens the toy sorting and the jumping toy the jump game; coming back from the
// sorting with a toy put away, the cabinet stands tidy.
class SortRoomLayer : public GameLayerBase, public engine::PlayGoalSource {
public:
    static constexpr int kBedTag = 5111;
    static constexpr int kCabinetTag = 5112;
    static constexpr int kSwitchTag = 5113;
    static constexpr int kLampTag = 5124;
    static constexpr int kJumpToyTag = 5125;
    static constexpr int kRoomMenuTag = 5126;
    static constexpr int kCabinetSparkleTag = 5127;
    static constexpr int kJumpSparkleTag = 5128;
    static constexpr int kBedSparkleTag = 5129;
    static constexpr int kOverlayZ = 50;
    static constexpr int kSwitchMenuZ = 51;
    static constexpr int kRoomMenuZ = 2;
    static constexpr int kLampMenuZ = 2;
    static constexpr int kSparkleZ = 10;
    // Cabinet states.
    static constexpr int kToysLoose = 1;
    static constexpr int kToyPutAway = 2;
    static constexpr int kCabinetTidy = 3;
    static constexpr float kBedDoneDelay = 0.6f;
    static constexpr float kDarkenSeconds = 0.3f;
    static constexpr float kBrightenSeconds = 0.2f;

    static engine::RefPtr<engine::Scene> scene();
    // Null when the background cannot be set up.
    static engine::RefPtr<SortRoomLayer> create();
    bool init() override;
    [[nodiscard]] const char* typeName() const override { return "SortRoomLayer"; }

    void onSortItemsClicked(engine::Node* sender);
    void onLightClicked();
    void setItemCannotTouch(MyItemSprite* item);
    void onNextBtnClicked() override;
    void onEnter() override;

    // Written by the toy sorting.
    void setCabinetState(int state) { cabinetState = state; }
    [[nodiscard]] int getCabinetState() const { return cabinetState; }
    [[nodiscard]] bool isLightOff() const { return lightOff; }
    [[nodiscard]] engine::Sprite* getOverlay() const { return overlay; }
    [[nodiscard]] MyItemSprite* getItem(int tag) const;
    [[nodiscard]] SMMenu* getRoomMenu() const { return roomMenu; }

    [[nodiscard]] std::vector<engine::PlayGoal> playGoals() const override;

private:
    void addAllSortItems();
    // The menu item of the picture at the position with its tap target, or null when it cannot be made.
    MyItemSprite* addItem(std::vector<engine::RefPtr<MyItemSprite>>& held, const char* file, int tag);
    void addSparkle(engine::Point at, int tag);
    // On its own cord; a screen that cuts the background's top would cut the lamp, so there it hangs lower,
    // whole under the top edge, and beside the switch rather than over it.
    void hangLamp(MyItemSprite* lamp, const MyItemSprite* lightSwitch);
    void itemTapped(engine::Node* sender) { onSortItemsClicked(sender); }
    void lampTapped(engine::Node*) { onLightClicked(); }
    void showTidyCabinet();

    int cabinetState = kToysLoose;
    bool lightOff = false;
    engine::Sprite* overlay = nullptr;
    SMMenu* roomMenu = nullptr;
    SMMenu* switchMenu = nullptr;
    SMMenu* lampMenu = nullptr;
};
