#pragma once

#include "GameController.h"
#include "garden/Field.h"
#include "garden/LittleSun.h"
#include "garden/PlantingLayer.h"
#include "garden/SnailLayer.h"
#include "items/MovableItem.h"
#include "scene/ProgressTimer.h"
#include "support/GameSession.h"
#include "support/GoalPlayer.h"
#include "support/LaunchedGame.h"
#include "utils/QVVisibleRect.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The game launched headless with the garden opened, every sound call recorded. Tools are moved as a child
// moves them: a finger down on the tool, moves to where the tool's working point must go, and off.
class GardenSession : public LaunchedGame {
public:
    // From the scene's start to the end of the rake's hint.
    static constexpr double kRakeReadySeconds = 6.0;

    explicit GardenSession(engine::Size screen = {1024, 768}) : LaunchedGame(screen) {}

    void openGarden() {
        GameController::getInstance()->gotoPlanting(false);
        driver().runFrames(2);
        ASSERT_NE(garden(), nullptr);
    }
    static PlantingLayer* garden() {
        return dynamic_cast<PlantingLayer*>(findInRunningScene("PlantingLayer"));
    }
    static MovableItem* tool(int tag) { return dynamic_cast<MovableItem*>(garden()->getChildByTag(tag)); }
    static Field* bed(int index) { return garden()->getBed(index); }

    // Down on the tool's middle, then the tool's working point (its position) through each point, and up.
    void stroke(int tag, const std::vector<engine::Point>& workingPoints, double restSeconds = 0.5) {
        MovableItem* item = tool(tag);
        ASSERT_NE(item, nullptr);
        const engine::Point grip = centreOf(item);
        const engine::Point offset = grip - item->getPosition();
        driver().touchDown(grip);
        driver().runFrames(1);
        engine::Point last = grip;
        for (engine::Point p : workingPoints) {
            last = p + offset;
            driver().touchMove(last);
            driver().runFrames(1);
        }
        driver().touchUp(last);
        driver().wait(restSeconds);
    }
    // Three rows over every bed's mud.
    void rakeAllBeds() {
        std::vector<engine::Point> path;
        for (int k = 0; k < PlantingLayer::kBeds; ++k) {
            const engine::Point c = bed(k)->getPosition();
            for (float dy : {-45.0f, -15.0f, 15.0f, 45.0f}) {
                path.push_back(c + engine::Point(-150, dy));
                path.push_back(c + engine::Point(150, dy));
            }
        }
        stroke(PlantingLayer::kRakeTag, path);
    }
    // One digging stroke into the bed.
    void dig(int k) { stroke(PlantingLayer::kDiggingShovelTag, {bed(k)->getPosition()}); }
    void digAllBeds() {
        for (int k = 0; k < PlantingLayer::kBeds; ++k) {
            for (int s = 0; s <= Field::kLastPitStage; ++s) {
                dig(k);
            }
        }
    }
    // Every node of the type in the running scene, depth first.
    static std::vector<engine::Node*> allOfType(engine::Node* root, const std::string& type) {
        std::vector<engine::Node*> found;
        if (root->typeName() == type) {
            found.push_back(root);
        }
        for (const auto& child : root->getChildren()) {
            const std::vector<engine::Node*> more = allOfType(child.get(), type);
            found.insert(found.end(), more.begin(), more.end());
        }
        return found;
    }
    // The seed bag of the seed index tapped, then each bed sown.
    void sow(int seed) {
        for (engine::Node* button : allOfType(garden(), "MyItemSprite")) {
            if (button->getTag() == seed) {
                driver().tap(centreOf(button));
                break;
            }
        }
        driver().wait(4.0);
        for (int k = 0; k < PlantingLayer::kBeds; ++k) {
            stroke(PlantingLayer::kSeedBagTag, {bed(k)->getPosition()}, 0.6);
        }
    }
    void coverAll() {
        for (int k = 0; k < PlantingLayer::kBeds; ++k) {
            stroke(PlantingLayer::kPlantingShovelTag, {bed(k)->getPosition()}, 1.0);
        }
    }
    // Where the spout goes for each bed alone: bed 1 left of bed 2's water, bed 2 left of bed 3's.
    static engine::Point spoutPlace(int k) {
        const engine::Point p = bed(k)->getPosition();
        return k == 0 ? p + engine::Point(-60, 0) : p;
    }
    // The kettle held with its spout over each bed in turn for the seconds.
    void water(double secondsPerBed) {
        MovableItem* kettle = tool(PlantingLayer::kKettleTag);
        ASSERT_NE(kettle, nullptr);
        engine::Point finger = centreOf(kettle);
        driver().touchDown(finger);
        driver().runFrames(1);
        for (int k = 0; k < PlantingLayer::kBeds; ++k) {
            const engine::Point spout = kettle->convertToWorldSpace({-80, -20});
            finger = finger + (spoutPlace(k) - spout);
            driver().touchMove(finger);
            driver().runFrames(1);
            driver().wait(secondsPerBed);
        }
        driver().touchUp(finger);
        driver().wait(1.5);
    }
    void swatAll() {
        for (int k = 0; k < PlantingLayer::kBeds; ++k) {
            for (int tag : {Field::kFirstInsectTag, Field::kSecondInsectTag}) {
                if (engine::Node* insect = bed(k)->getChildByTag(tag)) {
                    driver().tap(bed(k)->convertToWorldSpace(insect->getPosition()));
                    driver().wait(0.6);
                }
            }
        }
    }
    // The garden's own goals for the monkey, taken in turn as the monkey plays them, until the condition
    // holds; false when the garden is left or its goals run out first.
    bool playGoalsUntil(const std::function<bool()>& reached) {
        constexpr int kMostGoals = 600;
        for (int played = 0; played < kMostGoals && garden() && !reached(); ++played) {
            const std::vector<engine::PlayGoal> goals = goalsOfTheRunningScene();
            if (goals.empty()) {
                return false;
            }
            playGoal(driver(), goals[static_cast<size_t>(played) % goals.size()]);
        }
        return garden() && reached();
    }
    // At the step with the child's next move open: the goals ask for more than waiting.
    bool reachStep(int step) {
        return playGoalsUntil([step] {
            const std::vector<engine::PlayGoal> goals = goalsOfTheRunningScene();
            return garden()->getStep() == step && !goals.empty() &&
                   goals.front().kind != engine::PlayGoal::Kind::Wait;
        });
    }
    // From the scene's start to the insects swatted; the weather step begins.
    void playToWeather() {
        openGarden();
        driver().wait(kRakeReadySeconds);
        rakeAllBeds();
        driver().wait(4.0);
        digAllBeds();
        driver().wait(1.5);
        sow(1);
        driver().wait(1.0);
        driver().wait(4.0);
        coverAll();
        driver().wait(3.5);
        water(7.8);
        driver().wait(3.0);
        swatAll();
    }
    // The newest little sun at full size on screen, or null.
    static engine::Node* tappableLittleSun() {
        engine::Node* newest = nullptr;
        for (const auto& child : garden()->getChildren()) {
            if (child->getTag() == LittleSun::kSunTag && child->getScale() >= 1 &&
                namespaceQV::QVVisibleRect::getMovableRect().containsPoint(child->getPosition())) {
                newest = child.get();
            }
        }
        return newest;
    }
    // Little suns tapped as they come until the meter is full.
    void fillTheMeter() {
        for (int tries = 0;
             tries < 400 && garden()->getMeterBar() && garden()->getMeterBar()->getPercentage() < 100;
             ++tries) {
            if (engine::Node* sun = tappableLittleSun()) {
                driver().tap(sun->getPosition());
            }
            driver().wait(0.2);
        }
    }
};
