#pragma once

#include "frame/GameLayerBase.h"
#include "items/MovableItemDelegate.h"

#include "base/Geometry.h"
#include "base/Ref.h"
#include "harness/PlayGoals.h"

#include <functional>
#include <string>
#include <vector>

class Baby;
class MyItemSprite;

namespace engine {
class Layer;
class RenderTexture;
class Scene;
class Speed;
class Sprite;
class Texture;
} // namespace engine

// The washing activity: the pet shows the hint, twelve clothes are sorted into two baskets, then each
// basket's load is washed in the machine (drawer, detergent, power, wait, clean load back to its basket).
// The scene is the delegate of every prop in it; a pointing hand makes the next thing touchable.
class WashClothes : public GameLayerBase, public MovableItemDelegate, public engine::PlayGoalSource {
public:
    static constexpr int kStepSorting = 31;
    static constexpr int kStepWashingColoured = 32;
    static constexpr int kStepWashingWhite = 33;
    static constexpr int kStepFinished = 34;

    static constexpr int kWashDirty = 311;
    static constexpr int kWashFoamy = 312;
    static constexpr int kWashClean = 313;

    static constexpr int kFirstColouredClotheTag = 3331;
    static constexpr int kFirstWhiteClotheTag = 33331;
    static constexpr int kClothesPerBasket = 6;
    static constexpr int kColouredDetergentTag = 331;
    static constexpr int kWhiteDetergentTag = 332;
    static constexpr int kColouredLoadTag = 333;
    static constexpr int kWhiteLoadTag = 334;
    static constexpr int kPowderTag = 335;
    static constexpr int kCleanColouredLoadTag = 336;
    static constexpr int kCleanWhiteLoadTag = 337;

    // Frames of pouring inside the drawer that fill it.
    static constexpr int kPouringFrames = 100;
    static constexpr float kSlowestDrumSpeed = 0.01f;
    static constexpr float kFastestDrumSpeed = 5.0f;

    static engine::RefPtr<engine::Scene> scene();
    // Null when the background cannot be set up.
    static engine::RefPtr<WashClothes> create();
    bool init() override;
    [[nodiscard]] const char* typeName() const override { return "WashClothes"; }

    void itemTouchDidBegan(ItemBase* item, engine::Touch* touch) override;
    void ItemDidBackToStartLocation(MovableItem* item) override;
    void itemDidMoved(MovableItem* item, engine::Point delta) override;

    void onResetButtonClicked() override;
    void onNextBtnClicked() override;
    // Silences the washing loop for good: its id would otherwise bring it back at the next foreground.
    void onExit() override;
    // Each touchable prop to where it belongs, the drawer and the power button while they wait for a tap,
    // the next button once the result shows, and a wait in between.
    [[nodiscard]] std::vector<engine::PlayGoal> playGoals() const override;

    [[nodiscard]] int getStep() const { return step; }
    [[nodiscard]] int getSortedCount() const { return sortedCount; }
    [[nodiscard]] int getPowderTicks() const { return powderTicks; }
    [[nodiscard]] int getWashTicks() const { return washTicks; }
    [[nodiscard]] int getWashState() const { return washState; }
    [[nodiscard]] bool isWasherOn() const { return washerOn; }
    [[nodiscard]] bool isColorReturned() const { return colorReturned; }
    [[nodiscard]] bool isWhiteReturned() const { return whiteReturned; }
    // The drum's speed factor while a wash runs, 0 otherwise.
    [[nodiscard]] float getDrumSpeed() const;
    [[nodiscard]] engine::Rect getColorBasketRect() const { return colorBasketRect; }
    [[nodiscard]] engine::Rect getWhiteBasketRect() const { return whiteBasketRect; }
    [[nodiscard]] engine::Rect getDrawerRect() const { return drawerRect; }
    // The square a load's centre must be dropped in; empty before the machine arrives.
    [[nodiscard]] engine::Rect getDrumRect() const;
    [[nodiscard]] engine::Sprite* getWasher() const { return washer; }
    [[nodiscard]] engine::Sprite* getDoor() const { return door; }
    [[nodiscard]] MyItemSprite* getDrawerItem() const { return drawerItem; }
    [[nodiscard]] MyItemSprite* getPowerItem() const { return powerItem; }

private:
    using PutClothe = void (WashClothes::*)(MovableItem*);

    void loadAllPoint();
    void addplant();
    void addTwoBasket();
    void perFormByStep();
    void addBaby();
    void showTip();
    void removeBaby(engine::Node* pet);
    void addAllClothes();
    void putColorClothe(MovableItem* clothe);
    void putClothe(MovableItem* clothe);
    void sortedSucceed();
    // Shows the hand pointing at the node after the delay; the action runs when the hand has gone.
    void handTip(float delay, engine::Node* node, std::function<void()> action);
    void setItemcanMove(MovableItem* item);
    void setMenuItemCanTouch(MyItemSprite* item);
    void backtoStartZorder(MovableItem* item);
    void runOpenAnimation();
    void runCloseAnimation();
    void powderClicked();
    void loopJumpAction(engine::Sprite* sprite, int n);
    void updatepowder();
    void restorePowderContainer();
    void powerBtnClicked();
    void updateWashing(float dt);
    void playWellDone();

    engine::Sprite* addSpriteAtDesignPoint(const char* file, engine::Point designPoint, int zOrder);
    MovableItem* addDetergent(const char* file, int tag, engine::Point designPoint);
    void layOutClothes(const std::string& picturePrefix, const std::vector<engine::Point>& points,
                       int firstTag);
    // Lands a released clothe in the basket near its box, or sends it back.
    void sortClothe(MovableItem* clothe, engine::Rect basket, float extraHeight, PutClothe put);
    void putIntoBasket(MovableItem* clothe, engine::Layer* basketLayer);
    // Makes the basket layer's picture into a draggable load and removes the layer.
    MovableItem* makeLoad(engine::RenderTexture& canvas, engine::Layer* basketLayer, int tag, int zOrder);
    void loadIntoDrum(MovableItem* load);
    void detergentReturned(MovableItem* detergent);
    void returnCleanLoad(MovableItem* load);
    // Glides the item back to its start location, untouchable until it is there.
    void returnItem(MovableItem* item);
    [[nodiscard]] engine::RefPtr<Baby> makePet() const;
    // From the moment a load is dropped in until its clean load is back in its basket.
    [[nodiscard]] bool drumHoldsALoad() const;
    [[nodiscard]] MovableItem* detergentOfStep() const;
    [[nodiscard]] MovableItem* loadOfStep() const;
    [[nodiscard]] engine::Point washerPoint(engine::Point local) const;
    void runDoorFrames(const std::vector<int>& frames, float secondsPerFrame);
    static void showPicture(engine::Sprite* sprite, const std::string& file);
    // The button's normal picture, and its pressed picture too when asked (the same picture, tinted).
    static void setButtonPicture(MyItemSprite* item, const char* file, bool pressedToo);
    void drawerTapped(engine::Node*) { powderClicked(); }
    void powerTapped(engine::Node*) { powerBtnClicked(); }

    int step = kStepSorting;
    int sortedCount = 0;
    MovableItem* colorDetergent = nullptr;
    MovableItem* whiteDetergent = nullptr;
    std::vector<engine::Point> colorClothePoints;
    std::vector<engine::Point> whiteClothePoints;
    engine::Rect colorBasketRect;
    engine::Rect whiteBasketRect;
    engine::Layer* colorBasketLayer = nullptr;
    engine::Layer* whiteBasketLayer = nullptr;
    engine::Sprite* washer = nullptr;
    MyItemSprite* drawerItem = nullptr;
    MyItemSprite* powerItem = nullptr;
    engine::Sprite* door = nullptr;
    // Asked for with the scene, so that they decode while it comes in, not in the frame the door swings.
    std::vector<engine::RefPtr<engine::Texture>> doorFrames;
    int powderTicks = 0;
    engine::Rect drawerRect;
    engine::RefPtr<engine::Speed> drumAction;
    bool washerOn = false;
    int washTicks = 0;
    int washState = kWashDirty;
    bool colorReturned = false;
    bool whiteReturned = false;
};
