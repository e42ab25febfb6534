#pragma once

#include "frame/GameLayerBase.h"
#include "garden/FieldDelegate.h"
#include "harness/PlayGoals.h"
#include "items/MovableItemDelegate.h"

#include "base/Geometry.h"
#include "base/Ref.h"

#include <array>

class Field;
class MovableItem;
class SnailLayer;
class SunSprite;

namespace engine {
class ProgressTimer;
class Scene;
class Sprite;
} // namespace engine

// The garden: three beds on a strip of earth, the pet looking on. The child rakes the mud away, digs a pit
// in each bed, sows and covers the seeds, waters the plants up, swats the insects, fills the sun meter by
// tapping little suns while clouds take sunshine away, drags the snails into a bottle, and waters a last
// time until the plants bloom; the result overlay ends it.
class PlantingLayer : public GameLayerBase,
                      public FieldDelegate,
                      public MovableItemDelegate,
                      public engine::PlayGoalSource {
public:
    static constexpr int kFirstBedTag = 2201;
    static constexpr int kRakeTag = 2221;
    static constexpr int kPetTag = 2222;
    static constexpr int kDiggingShovelTag = 2223;
    static constexpr int kSeedBagTag = 2224;
    static constexpr int kPlantingShovelTag = 2225;
    static constexpr int kKettleTag = 2226;
    static constexpr int kWaterTag = 2227;
    static constexpr int kMeterFrameTag = 2228;
    static constexpr int kMeterBarTag = 2229;
    static constexpr int kSunTag = 2230;
    static constexpr int kSnailTag = 2233;
    static constexpr int kBottleTag = 2234;
    static constexpr int kMeterIconTag = 2236;
    static constexpr int kSeedHintTag = 2235;
    static constexpr int kBeds = 3;
    static constexpr int kInsectsToSwat = 6;
    static constexpr int kSnailsToCatch = 12;
    static constexpr float kSunStep = 5;
    static constexpr float kCloudStep = 10;
    static constexpr float kFlightStep = 15;
    static constexpr float kMeterSlide = 500;
    static constexpr float kWateringInterval = 0.05f;
    // The kettle's turn while it pours, and its spout in its own space.
    static constexpr float kPourTilt = -20;
    static constexpr engine::Point kSpout{-80, -20};
    // Steps of the game, in the order the child takes them.
    enum Step {
        kRaking,
        kDigging,
        kSowing,
        kCovering,
        kWatering,
        kInsects,
        kWeather,
        kSnails,
        kBlooming,
        kDone
    };

    static engine::RefPtr<engine::Scene> scene();
    // Null when the background cannot be set up.
    static engine::RefPtr<PlantingLayer> create();
    bool init() override;
    [[nodiscard]] const char* typeName() const override { return "PlantingLayer"; }

    // Runs the start action of the current step.
    void performStateChanged();
    void theFieldmudFinished() override;
    void theHoleDugFinished() override;
    void showWellDone();

    void itemTouchDidBegan(ItemBase* item, engine::Touch* touch) override;
    void itemDidMoved(MovableItem* item, engine::Point delta) override;
    void ItemDidBackToStartLocation(MovableItem* item) override;
    // The swatter's taps in the insect step.
    bool onTouchBegan(engine::Touch* touch) override;

    // The big sun's production and the taps on what it sends.
    void addlittleSun();
    void onSunClicked();
    void onCloudeClicked();

    void onNextBtnClicked() override;
    void onResetButtonClicked() override;
    void onEnter() override;
    void onExit() override;

    [[nodiscard]] int getStep() const { return step; }
    [[nodiscard]] Field* getBed(int index) const { return beds[static_cast<size_t>(index)]; }
    [[nodiscard]] Field* getCurrentBed() const { return currentBed; }
    [[nodiscard]] int getInsectsLeft() const { return insectsLeft; }
    [[nodiscard]] bool isSunShown() const { return sunShown; }
    // Null before the weather step and once the suns have flown to the plants.
    [[nodiscard]] engine::ProgressTimer* getMeterBar() const;
    [[nodiscard]] SunSprite* getSun() const;
    [[nodiscard]] SnailLayer* getSnailLayer() const { return snailLayer; }
    [[nodiscard]] int getSnailsLeft() const { return snailsLeft; }
    // A bed's 80 x 80 hit box around its position.
    [[nodiscard]] static engine::Rect hitBoxOf(const Field* bed);

    [[nodiscard]] std::vector<engine::PlayGoal> playGoals() const override;

private:
    // The monkey's goals of each step (PlantingGoals.cpp).
    [[nodiscard]] std::vector<engine::PlayGoal> rakeGoals() const;
    [[nodiscard]] std::vector<engine::PlayGoal> sowGoals() const;
    [[nodiscard]] std::vector<engine::PlayGoal> pourGoals() const;
    [[nodiscard]] std::vector<engine::PlayGoal> swatGoals() const;
    [[nodiscard]] std::vector<engine::PlayGoal> sunGoals() const;
    [[nodiscard]] std::vector<engine::PlayGoal> snailGoals() const;

    void addFields();
    void addBaby();
    void addSun();
    [[nodiscard]] float visibleWidth() const;

    // The tool at its start location moved by the slide; untouchable until its hint ends.
    MovableItem* addTool(const char* file, engine::Point anchor, engine::Point slide, int tag,
                         int releaseType);
    void setItemCanMove(MovableItem* item);
    // The hint hand at its start, scale 0.
    engine::Sprite* addHand(engine::Point anchor, engine::Point start, int zOrder);

    void playMubTip();
    void playmubHandAnimation(float delay);
    void playShovel();
    void playpitHandAnimation(float delay);
    void addFingers();
    void showhandTip();
    void selectTheSeed(engine::Node* sender);
    void showhandMoving();
    void showShovel();
    void playMovingAction();
    void showKettle();
    void showkettleTip(float delay);
    void addKettleLast();

    void rake(MovableItem* tool, engine::Point delta);
    void dig(MovableItem* tool, engine::Point delta);
    void theSeedputonField(engine::Point point);
    void thePlantSeedField(engine::Point point);
    void moveKettle(MovableItem* kettle, engine::Point delta);
    void startWatering(MovableItem* kettle);
    void releaseKettle(MovableItem* kettle);
    void updateField(float dt);
    // Sends the tool home, then off by the visible width; the callback runs at the end.
    void leaveWith(MovableItem* tool, float homeDelay, float slideSeconds, bool removeSelf);
    [[nodiscard]] bool allBeds(bool (*done)(const Field&)) const;
    [[nodiscard]] Field* firstBedHit(engine::Point point, bool (*eligible)(const Field&)) const;

    void showInsects();
    void addTouchDelegate();
    void removeTouchDelegate();
    void addbatAtPoint(engine::Point point, bool hit);

    void showSunAndProgress();
    void sunSpriteRunAnimation();
    void removeLittleSun(engine::Node* node);
    void shakeMeter();
    // Up by a sun's share, or down by a cloud's.
    void progressAction(engine::Node* node, bool up);
    void updateForCheck(float dt);
    void playSunAnimation(float dt);
    void playSunAnimationEffect(float dt);
    // A little sun from the top of the meter's sunshine to the bed; the share is the meter's before the
    // flight.
    void createSunsby(int bed, float percentBefore);
    void secondGrowNow();

    void showFirstSnail();
    void showTipForSnail(engine::Sprite* snail);
    void updateForShowSnail();
    void addallSnails(float dt);
    void addSnailAnimation(float delay, engine::Sprite* snail);
    void moveSnail(MovableItem* snail, engine::Point delta);
    void dropSnail(MovableItem* snail);

    std::array<Field*, kBeds> beds{};
    Field* currentBed = nullptr;
    std::array<engine::Sprite*, kBeds> fingers{};
    MovableItem* kettle = nullptr;
    int step = kRaking;
    int insectsLeft = 0;
    bool watering = false;
    bool sunShown = false;
    SnailLayer* snailLayer = nullptr;
    int snailsLeft = 0;
};
