#pragma once

#include "base/Geometry.h"
#include "base/Ref.h"
#include "scene/Layer.h"

#include <memory>
#include <string>

class DaubSprite;
class FieldDelegate;
class Scribble;

namespace engine {
class Sprite;
}

// One garden bed: the broken mud raked away, the pit dug in four strokes, the seed sown and covered, the
// plant grown by watering and the two insects on it. It never reads touches: the planting scene turns the
// child's drags and taps into calls on it, and reads its counters to decide when a step is done.
class Field : public engine::Layer {
public:
    static constexpr float kWidth = 448;
    static constexpr float kHeight = 168;
    static constexpr int kPitTag = 222;
    static constexpr int kSeedTag = 223;
    static constexpr int kPlantTag = 224;
    static constexpr int kFirstInsectTag = 225;
    static constexpr int kSecondInsectTag = 226;
    static constexpr int kParticleZ = 10;
    static constexpr int kLastPitStage = 3;
    static constexpr int kCoverFrames = 4;
    // Watering ticks of each stage of the first growth, and of the final bloom.
    static constexpr int kStageTicks = 30;
    static constexpr int kFirstGrowthTicks = 150;
    static constexpr int kLastGrowthTicks = 50;
    static constexpr float kWetSoilScaleX = 0.97333336f;

    // Index 1, 2 or 3 chooses the mud picture; null when the layer cannot be set up.
    static engine::RefPtr<Field> create(int index);
    bool initWithIndex(int index);
    ~Field() override;
    [[nodiscard]] const char* typeName() const override { return "Field"; }

    void setDelegate(FieldDelegate* delegate) { delegate_ = delegate; }
    [[nodiscard]] FieldDelegate* getDelegate() const { return delegate_; }
    void setmubeaserPercent(float threshold) { mudThreshold_ = threshold; }
    [[nodiscard]] float getMudThreshold() const { return mudThreshold_; }

    // Wipes the mud along the segment, both ends in world space.
    void mudPaint(engine::Point from, engine::Point to);
    // Whether the wiped share has reached the threshold; false on the call that first reaches it, which
    // plays the star and the particle once.
    bool caculateThePercent();
    [[nodiscard]] bool isMubStepFinished() const { return mudStepFinished_; }

    void addhole();
    // One digging stroke: true while the pit is still growing, false for the finishing stroke and after.
    bool changeHole();
    // 1 while this bed still needs digging, else 0.
    [[nodiscard]] int getHoleCount() const { return pitStage_ < kLastPitStage ? 1 : 0; }
    [[nodiscard]] int getPitStage() const { return pitStage_; }

    void setSelectSeed(int seed);
    [[nodiscard]] int getSelectSeed() const { return selectedSeed_; }
    void addSeed();
    [[nodiscard]] bool getisAddSeed() const { return seedAdded_; }
    // One covering frame on the pit; the scene calls it four times.
    void plantSeed();
    [[nodiscard]] int getCoverCount() const { return coverCount_; }

    void addTree();
    // One watering tick of the first growth.
    void firstGrowUp();
    void secondGrow();
    // One watering tick of the final bloom.
    void lastGrowUp();
    [[nodiscard]] int getFirstGrowthTicks() const { return firstGrowthTicks_; }
    [[nodiscard]] int getLastGrowthTicks() const { return lastGrowthTicks_; }

    void addInsects(float delay);
    // Whether an insect's box holds the point (in this bed's space); remembers which one.
    bool checkHaspad(engine::Point pointInField);
    void insectDisAppear();
    [[nodiscard]] int getLastHitInsect() const { return lastHitInsect_; }

    [[nodiscard]] engine::Rect getWaterRect() const { return waterRect_; }
    void playStepFinishedParticle();
    [[nodiscard]] DaubSprite* getMud() const { return mud_; }
    [[nodiscard]] engine::Sprite* getPit() const;
    [[nodiscard]] engine::Sprite* getPlant() const;
    // The plant picture 1, 2 or 3 of the chosen seed.
    [[nodiscard]] std::string plantPicture(int stage) const;

    void onEnter() override;

    // Read and set by the scene.
    bool seedPlanted = false;
    bool firstGrowthDone = false;
    bool lastGrowthDone = false;

private:
    void addmud();
    // Makes the plant from the picture when it is missing.
    engine::Sprite* ensurePlant(int stage, engine::Point anchor);
    void addTreeParticle();
    [[nodiscard]] engine::Point centre() const { return {kWidth / 2, kHeight / 2}; }

    int index_ = 1;
    FieldDelegate* delegate_ = nullptr;
    std::unique_ptr<Scribble> brush_;
    DaubSprite* mud_ = nullptr;
    float mudThreshold_ = 0.98f;
    bool mudStepFinished_ = false;
    int pitStage_ = -1;
    bool seedAdded_ = false;
    int coverCount_ = 0;
    int selectedSeed_ = 0;
    engine::Size plantFullSize_;
    int firstGrowthTicks_ = 0;
    int lastGrowthTicks_ = 0;
    engine::Rect waterRect_;
    bool waterRectTaken_ = false;
    int lastHitInsect_ = kPitTag;
};
