#pragma once

#include "Director.h"
#include "harness/HeadlessDriver.h"
#include "harness/PlayGoals.h"
#include "scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

// What every goal source of the running scene offers now, depth first.
inline std::vector<engine::PlayGoal> goalsOfTheRunningScene() {
    std::vector<engine::PlayGoal> goals;
    std::function<void(engine::Node*)> walk = [&goals, &walk](engine::Node* node) {
        if (const auto* source = dynamic_cast<const engine::PlayGoalSource*>(node)) {
            const std::vector<engine::PlayGoal> offered = source->playGoals();
            goals.insert(goals.end(), offered.begin(), offered.end());
        }
        for (const auto& child : node->getChildren()) {
            walk(child.get());
        }
    };
    if (engine::Node* scene = engine::Director::getInstance()->getRunningScene()) {
        walk(scene);
    }
    return goals;
}

// Plays one goal a scene names for the monkey the way the monkey plays it: a finger down, moved one step a
// frame (by way of the goal's passing point if it has one), held, lifted; a wait runs its frames.
inline void playGoal(engine::HeadlessDriver& driver, const engine::PlayGoal& goal) {
    using engine::PlayGoal;
    using engine::Point;
    constexpr double kFramesPerSecond = 60;
    const int frames = std::max(1, static_cast<int>(std::lround(goal.seconds * kFramesPerSecond)));
    const int holdFrames = static_cast<int>(std::lround(goal.holdSeconds * kFramesPerSecond));
    if (goal.kind == PlayGoal::Kind::Wait) {
        driver.runFrames(frames);
        return;
    }
    const auto slide = [&driver](Point from, Point to, int steps) {
        for (int i = 1; i <= steps; ++i) {
            driver.touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            driver.runFrames(1);
        }
    };
    if (goal.kind == PlayGoal::Kind::Scribble) {
        const std::vector<Point> path = goal.rubPath(frames);
        driver.touchDown(path.front());
        driver.runFrames(1);
        for (size_t i = 1; i < path.size(); ++i) {
            driver.touchMove(path[i]);
            driver.runFrames(1);
        }
        driver.touchUp(path.back());
        driver.runFrames(1);
        return;
    }
    driver.touchDown(goal.from);
    driver.runFrames(1);
    if (goal.kind == PlayGoal::Kind::Drag && goal.via) {
        slide(goal.from, *goal.via, std::max(1, frames / 2));
        slide(*goal.via, goal.to, std::max(1, frames - frames / 2));
    } else if (goal.kind == PlayGoal::Kind::Drag) {
        slide(goal.from, goal.to, frames);
    }
    driver.runFrames(holdFrames);
    driver.touchUp(goal.kind == PlayGoal::Kind::Tap ? goal.from : goal.to);
    driver.runFrames(1);
}
