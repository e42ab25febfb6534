#pragma once

#include "DataContainer/CatalogueRecords.h"

#include "base/Geometry.h"
#include "base/Ref.h"
#include "scene/LayerColor.h"

#include <memory>
#include <string>

class DaubSprite;
class Scribble;

namespace engine {
class Sprite;
class Speed;
} // namespace engine

// The chosen car as one node: its body and two wheels and, in the car wash, the layers each washing step
// adds, changes and takes away (mud, oil gauge, tyre bubble, droplets, foam). The wash asks it whether a
// step is complete; the race lets its wheels roll at the speed it sets.
class CarItem : public engine::LayerColor {
public:
    static constexpr int kWheel1Tag = 61;
    static constexpr int kWheel2Tag = 62;
    static constexpr int kFoamSpriteZ = 20;
    static constexpr float kWheelScale = 0.8f;
    // The muddy car sits this low on its flat tyres; eight pump stages lift it back.
    static constexpr float kFlatDrop = 10;
    static constexpr int kFullStage = 4;
    static constexpr int kOilStageFrames = 100;
    static constexpr int kPumpStageFrames = 200;
    static constexpr double kDoneShare = 0.9;

    // Null when the catalogue has no car at the chosen index or its body picture cannot be drawn.
    static engine::RefPtr<CarItem> create(bool wash);
    bool initWithWash(bool wash);
    ~CarItem() override;
    [[nodiscard]] const char* typeName() const override { return "CarItem"; }
    void onExit() override;

    // Oil.
    void addGas();
    void showGas();
    void hideGas();
    void removeGas();
    void judgeByPoint(engine::Point p);
    [[nodiscard]] bool getisFull() const { return isFull; }
    // Tyres.
    void addTireTip();
    void checkTireToolin(engine::Point p);
    bool checkisSelected();
    void tireUpdate(float dt);
    // Water, foam and wax.
    void addhoseBubble();
    void changeBubbleState();
    [[nodiscard]] bool isHoseStepFinished() const { return hoseStepFinished; }
    void addspongePainter();
    void spongePanit(engine::Point a, engine::Point b);
    void spongeMoveEnd();
    [[nodiscard]] bool isPaintFinished() const { return paintFinished; }
    void changePainttype();
    void cleanByPosition(engine::Point a, engine::Point b);
    void caculatePercent();
    [[nodiscard]] bool isCleanHasFinished() const { return cleanHasFinished; }
    void changeDirtyLayer();
    [[nodiscard]] bool isHose2Finished() const { return hose2Finished; }
    void rechangeBubbleState();
    [[nodiscard]] bool isWaxHasFinished() const { return waxHasFinished; }
    // Driving.
    void moveByDistance(float duration, engine::Point delta);
    void runTirecircle();
    void setSpeedforTire(float speed);
    void stopTirecircle();

    [[nodiscard]] const CarItemType& getCarType() const { return carType; }
    [[nodiscard]] engine::Sprite* getCarBody() const { return carBody; }
    [[nodiscard]] engine::Sprite* getGasGauge() const { return gasGauge; }
    [[nodiscard]] int getOilLevel() const { return oilLevel; }
    [[nodiscard]] int getPumpLevel() const { return pumpLevel; }
    [[nodiscard]] bool isTire1Full() const { return tire1Full; }
    [[nodiscard]] bool isTire2Full() const { return tire2Full; }
    [[nodiscard]] engine::Sprite* getSelectedTire() const { return selectedTire; }
    [[nodiscard]] engine::Sprite* getTireTip() const { return tireTip; }
    [[nodiscard]] engine::Sprite* getWaterBubble() const { return waterBubble; }
    [[nodiscard]] engine::Sprite* getFoamSprite() const { return foamSprite; }
    // Null once wiped off.
    [[nodiscard]] DaubSprite* getDirtyLayer() const { return dirtyLayer; }
    [[nodiscard]] DaubSprite* getFoamLayer() const { return foamLayer; }
    [[nodiscard]] float getTireSpeed() const;

    // "washing_cars/garage/wheel/<name>_<stage>.png".
    static std::string wheelPicture(const std::string& name, int stage);

private:
    void addChildInTurn(engine::Node* child);
    engine::Sprite* addWheel(engine::Point at, int tag, int stage);
    void addDirtyLayer();
    void wheelFull();
    void closeTireTip(float seconds);

    int childCount = 0;
    engine::Sprite* carBody = nullptr;
    CarItemType carType;
    engine::Sprite* tire1 = nullptr;
    engine::Sprite* tire2 = nullptr;
    DaubSprite* dirtyLayer = nullptr;
    std::unique_ptr<Scribble> dirtyScribble;
    engine::Sprite* tireTip = nullptr;
    engine::Sprite* tipTire = nullptr;
    engine::Sprite* selectedTire = nullptr;
    int pumpFrames = 0;
    int pumpLevel = 0;
    bool tire1Full = false;
    bool tire2Full = false;
    engine::Sprite* gasGauge = nullptr;
    int oilFrames = 0;
    int oilLevel = 0;
    bool isFull = false;
    engine::Sprite* waterBubble = nullptr;
    bool hoseStepFinished = false;
    DaubSprite* foamLayer = nullptr;
    std::unique_ptr<Scribble> foamScribble;
    bool paintFinished = false;
    bool cleanHasFinished = false;
    bool hose2Finished = false;
    engine::Sprite* foamSprite = nullptr;
    bool waxHasFinished = false;
    engine::Speed* tire1Spin = nullptr;
    engine::Speed* tire2Spin = nullptr;
};
