/*
 * Builds one garden bed from child sprites kept under fixed tags and carries it through its
 * stages, from mud to bloom. The methods share little more than those tags and a few counters, so
 * each stage looks its sprite up again and copes when it is not there. The order matters: the pit
 * comes from addhole before changeHole and plantSeed use it, and the plant from addTree before
 * firstGrowUp can show it growing. Later growth goes through ensurePlant, which makes the plant if
 * none is there.
 */
#include "garden/Field.h"

#include "DataContainer/DataContainer.h"
#include "SoundPlayer.h"
#include "garden/Insects.h"
#include "paint/DaubSprite.h"
#include "paint/Scribble.h"

#include "Director.h"
#include "actions/Actions.h"
#include "base/Log.h"
#include "scene/ParticleSystem.h"
#include "scene/Sprite.h"
#include "scene/Texture.h"
#include "scene/TextureCache.h"

#include <cstdio>

using engine::Point;
using engine::Rect;
using engine::RefPtr;
using engine::Sequence;

namespace {

constexpr const char* kMudBrush = "burshes/mub_brush.png";
constexpr const char* kStepDoneParticle = "particles/stepdoneparitcle.plist";
constexpr const char* kTreeParticle = "particles/treeanimation.plist";
constexpr int kMudZ = 1;
constexpr int kPitZ = 2;
constexpr int kSeedZ = 3;
constexpr int kPlantZ = 4;
constexpr int kInsectZ = 5;

engine::Texture* texture(const std::string& file) {
    return engine::Director::getInstance()->getTextureCache().addImage(file);
}

// Shows the picture on the sprite; a missing picture leaves the sprite as it was (the cache logs it).
void showPicture(engine::Sprite* sprite, const std::string& file) {
    if (engine::Texture* picture = texture(file)) {
        sprite->setTexture(picture);
    }
}

std::string numbered(const char* prefix, int n) {
    return std::string(prefix) + std::to_string(n) + ".png";
}

void addParticle(engine::Node* parent, const char* file, Point at) {
    if (RefPtr<engine::ParticleSystem> particle = engine::ParticleSystem::create(file)) {
        particle->setAutoRemoveOnFinish(true);
        particle->setPosition(at);
        parent->addChild(particle, Field::kParticleZ);
    }
}

} // namespace

// The index has to arrive before init runs, because the mud picture is chosen there.
RefPtr<Field> Field::create(int index) {
    return engine::makeInitialisedWith(&Field::initWithIndex, index);
}

// Defined here because the header only declares Scribble, and destroying the unique_ptr needs the
// complete type.
Field::~Field() = default;

bool Field::initWithIndex(int index) {
    if (!Layer::init()) {
        return false;
    }
    index_ = index;
    setContentSize({kWidth, kHeight});
    addmud();
    return true;
}

void Field::onEnter() {
    Layer::onEnter();
    // Taken on the first entry rather than in init, because the planting scene positions the bed
    // only after creating it. Entering again keeps the first rectangle.
    if (!waterRectTaken_) {
        waterRect_ = boundingBox();
        waterRectTaken_ = true;
    }
}

void Field::addmud() {
    mudThreshold_ = 0.98f;
    RefPtr<engine::Sprite> brushPicture = engine::Sprite::create(kMudBrush);
    // The bed owns the brush and hands the mud surface a plain pointer to it.
    brush_ = std::make_unique<Scribble>(brushPicture.get());
    brush_->setBrushShader();
    brush_->setTargetSolid(true);
    brush_->setTargetAlphaTestValue(0);
    brush_->setBrushType(kScribbleBrushErase);
    char file[64];
    std::snprintf(file, sizeof file, "planting/broken_mud_%d.png", index_);
    RefPtr<engine::Sprite> picture = engine::Sprite::create(file);
    RefPtr<DaubSprite> surface = DaubSprite::create(brush_.get(), picture);
    // Without a surface mud_ stays null: painting then does nothing and the bed counts as fully
    // wiped, so the raking step can still end.
    if (!surface) {
        engine::log("the mud %s cannot be shown", file);
        return;
    }
    surface->setPosition(centre());
    surface->show();
    mud_ = surface.get();
    addChild(surface, kMudZ);
}

void Field::mudPaint(Point from, Point to) {
    if (mud_) {
        mud_->paint(from, to);
    }
}

bool Field::caculateThePercent() {
    const float wiped = mud_ ? mud_->easePercent() : 1.0f;
    engine::log("the paint percent is %.2f", static_cast<double>(wiped));
    const bool reached = wiped >= mudThreshold_;
    // The flag is set once and stays set; the planting scene ignores the return value and reads
    // the flag through isMubStepFinished.
    if (reached && !mudStepFinished_) {
        playStepFinishedParticle();
        mudStepFinished_ = true;
        return false;
    }
    return reached;
}

void Field::playStepFinishedParticle() {
    SoundPlayer::getInstance()->playStarEffect();
    addParticle(this, kStepDoneParticle, centre());
}

engine::Sprite* Field::getPit() const {
    return dynamic_cast<engine::Sprite*>(getChildByTag(kPitTag));
}

engine::Sprite* Field::getPlant() const {
    return dynamic_cast<engine::Sprite*>(getChildByTag(kPlantTag));
}

void Field::addhole() {
    // Starting at -1 makes the first stroke stage 0, which only scales the pit up from nothing.
    // Strokes two to four show pictures 1, 2 and 3.
    pitStage_ = -1;
    if (RefPtr<engine::Sprite> pit = engine::Sprite::create("planting/pit_0.png")) {
        pit->setPosition(centre());
        pit->setScale(0);
        addChild(pit, kPitZ, kPitTag);
    }
}

bool Field::changeHole() {
    ++pitStage_;
    // Further strokes on a finished pit still count up, but change nothing and play no particle.
    if (pitStage_ > kLastPitStage) {
        return false;
    }
    if (engine::Sprite* pit = getPit()) {
        if (pit->getScale() < 1) {
            pit->runAction(engine::ScaleTo::create(0.2f, 1));
        } else {
            showPicture(pit, numbered("planting/pit_", pitStage_));
        }
    }
    if (pitStage_ != kLastPitStage) {
        return true;
    }
    playStepFinishedParticle();
    return false;
}

void Field::setSelectSeed(int seed) {
    selectedSeed_ = seed;
    // Choosing a seed marks the bed unsown, so the seed bag can find it as a target.
    seedAdded_ = false;
}

void Field::addSeed() {
    if (RefPtr<engine::Sprite> seed = engine::Sprite::create("planting/seed_0.png")) {
        seed->setPosition(centre());
        addChild(seed, kSeedZ, kSeedTag);
    }
    coverCount_ = 0;
    seedAdded_ = true;
    seedPlanted = false;
}

// Covers the seed by drawing the pit over it: the two swap depths, and the pit sprite then shows
// seed_1 to seed_4 on successive calls. The seed sprite goes at the third call, when the pit's own
// picture stands in for it.
void Field::plantSeed() {
    if (engine::Node* seed = getChildByTag(kSeedTag)) {
        reorderChild(seed, kPitZ);
    }
    engine::Sprite* pit = getPit();
    if (pit) {
        reorderChild(pit, kSeedZ);
    }
    ++coverCount_;
    const std::string picture = numbered("planting/seed_", coverCount_);
    if (pit) {
        showPicture(pit, picture);
    }
    engine::log("the plant seed picture is %s", picture.c_str());
    if (coverCount_ == 3) {
        if (engine::Node* seed = getChildByTag(kSeedTag)) {
            seed->removeFromParent();
        }
    }
}

std::string Field::plantPicture(int stage) const {
    const std::vector<NamedItem> seeds = DataContainer::getInstance()->getAllSeed();
    // A seed number outside the list falls back to blueberry, which gives planting/blueberry_2.png
    // for stage 2.
    const std::string name = selectedSeed_ >= 0 && selectedSeed_ < static_cast<int>(seeds.size())
                                 ? seeds[static_cast<size_t>(selectedSeed_)].name
                                 : std::string("blueberry");
    return "planting/" + name + "_" + std::to_string(stage) + ".png";
}

void Field::addTree() {
    RefPtr<engine::Sprite> plant = engine::Sprite::create(plantPicture(1));
    if (!plant) {
        return;
    }
    // The full size is read before the rect is cut to zero height; firstGrowUp scales from it. The
    // anchor at the bottom edge makes the plant rise from the bed's centre.
    plantFullSize_ = plant->getContentSize();
    plant->setTextureRect(Rect(0, 0, plantFullSize_.width, 0));
    plant->setAnchorPoint({0.5f, 0});
    plant->setPosition(centre());
    addChild(plant, kPlantZ, kPlantTag);
}

engine::Sprite* Field::ensurePlant(int stage, Point anchor) {
    // An existing plant is returned as it is: the stage and the anchor count only when a new one
    // is made.
    if (engine::Sprite* plant = getPlant()) {
        return plant;
    }
    RefPtr<engine::Sprite> plant = engine::Sprite::create(plantPicture(stage));
    if (!plant) {
        return nullptr;
    }
    plantFullSize_ = plant->getContentSize();
    plant->setAnchorPoint(anchor);
    plant->setPosition(centre());
    addChild(plant, kPlantZ, kPlantTag);
    return plant.get();
}

// Picks the phase from the number of ticks already done. The first 29 calls change nothing, the
// next 30 show soil_1, then 30 soil_2, then 30 shrink soil_3, then 30 uncover the plant, and call
// 150 finishes. The share restarts every 30 ticks: at tick 135 it is 15 / 30, so half of the
// plant's height shows.
void Field::firstGrowUp() {
    const int before = firstGrowthTicks_;
    const int now = ++firstGrowthTicks_;
    const float stageShare = static_cast<float>(now % kStageTicks) / kStageTicks;
    engine::Sprite* pit = getPit();
    if (before < 29) {
        return;
    }
    if (before < 89) {
        if (pit) {
            showPicture(pit, before < 59 ? "planting/soil_1.png" : "planting/soil_2.png");
        }
        return;
    }
    if (before < 119) {
        if (pit) {
            showPicture(pit, "planting/soil_3.png");
            // The strip of wet soil gets lower with the share: at tick 105 it is 168 * 0.5 = 84
            // points high.
            pit->setTextureRect(Rect(0, 0, pit->getContentSize().width, kHeight * (1 - stageShare)));
            pit->setPosition(pit->getPosition() +
                             Point(0, pit->getContentSize().height * 0.5f / kStageTicks));
            pit->setScaleX(kWetSoilScaleX);
        }
        return;
    }
    engine::Sprite* plant = getPlant();
    if (before < 149) {
        if (plant) {
            plant->setTextureRect(Rect(0, 0, plantFullSize_.width, stageShare * plantFullSize_.height));
        }
        return;
    }
    // Tested for equality, so the star, the flag and the particle come once even if more ticks
    // arrive. The flag is set without a plant too, which lets the watering step end.
    if (before == 149) {
        SoundPlayer::getInstance()->playStarEffect();
        firstGrowthDone = true;
        addTreeParticle();
    }
}

void Field::addTreeParticle() {
    if (engine::Sprite* plant = getPlant()) {
        addParticle(this, kTreeParticle,
                    plant->getPosition() + Point(0, plant->getContentSize().height * 0.5f));
    }
}

void Field::secondGrow() {
    engine::Sprite* plant = ensurePlant(1, {0.5f, 0});
    if (!plant) {
        return;
    }
    // The rect is read before the texture changes and put back afterwards, so the second picture
    // shows through the same cut as the first.
    const Rect kept = plant->getTextureRect();
    if (engine::Texture* picture = texture(plantPicture(2))) {
        plant->setTexture(picture);
        plant->setTextureRect(kept);
    }
}

void Field::lastGrowUp() {
    if (++lastGrowthTicks_ < kLastGrowthTicks) {
        return;
    }
    // The counter returns to 0 when the bloom is reached, so it cannot tell whether the bed has
    // bloomed; lastGrowthDone does.
    lastGrowthTicks_ = 0;
    if (engine::Sprite* plant = ensurePlant(2, {0.5f, 0})) {
        SoundPlayer::getInstance()->playStarEffect();
        showPicture(plant, plantPicture(3));
        lastGrowthDone = true;
        addTreeParticle();
    } else {
        // Marked done even without a plant, since the planting scene waits for this flag on every
        // bed.
        lastGrowthDone = true;
    }
}

void Field::addInsects(float delay) {
    ensurePlant(1, {0.5f, 0.5f});
    const Point places[2] = {{150, 100}, {250, 70}};
    for (int kind = 1; kind <= 2; ++kind) {
        RefPtr<Insects> insect = Insects::createWithParam(kind);
        if (!insect) {
            continue;
        }
        // A plain pointer for the callback: the insect runs this action itself, and a counted
        // reference inside it would hold the insect through its own action.
        Insects* bug = insect.get();
        bug->setOpacity(0);
        bug->setPosition(places[kind - 1]);
        const float wait = delay + (kind == 2 ? 0.1f : 0.0f);
        bug->runAction(Sequence::create(engine::FadeIn::create(0.3f), engine::DelayTime::create(wait),
                                        engine::CallFunc::create([bug] { bug->runAnimation(); })));
        addChild(insect, kInsectZ, kFirstInsectTag + kind - 1);
    }
    // The pit's tag stands for no insect hit yet; insectDisAppear ignores every tag but the two
    // insect ones.
    lastHitInsect_ = kPitTag;
}

bool Field::checkHaspad(Point pointInField) {
    for (int tag : {kFirstInsectTag, kSecondInsectTag}) {
        engine::Node* insect = getChildByTag(tag);
        // An insect already removed is no longer found, so touching its old place is a miss.
        if (insect && insect->boundingBox().containsPoint(pointInField)) {
            lastHitInsect_ = tag;
            return true;
        }
    }
    return false;
}

void Field::insectDisAppear() {
    if (lastHitInsect_ != kFirstInsectTag && lastHitInsect_ != kSecondInsectTag) {
        return;
    }
    if (engine::Node* insect = getChildByTag(lastHitInsect_)) {
        // The insect is gone after 0.3 + 0.2 = 0.5 seconds; until then its box can still be hit.
        insect->runAction(Sequence::create(engine::DelayTime::create(0.3f), engine::FadeOut::create(0.2f),
                                           engine::RemoveSelf::create()));
    }
}
