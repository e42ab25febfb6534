#pragma once

#include "AppDelegate.h"
#include "base/Geometry.h"
#include "harness/HeadlessDriver.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Node;
}

// The whole game launched in the in-process headless driver, on the built assets, with settings in a
// fresh temporary folder that is removed afterwards.
class GameSession {
public:
    explicit GameSession(engine::Size framePixels = {1024, 768});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::HeadlessDriver& driver() { return *driver_; }
    [[nodiscard]] const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
    AppDelegate app_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

// The running scene's C++ class name, or "" when nothing runs.
[[nodiscard]] std::string runningSceneType();
// The first node of that class in the subtree (depth first), or null.
[[nodiscard]] engine::Node* findNodeOfType(engine::Node* root, const std::string& type);
// The first node of that class in the running scene, or null.
[[nodiscard]] engine::Node* findInRunningScene(const std::string& type);
// The middle of the node's box in world points: where a finger taps it.
[[nodiscard]] engine::Point centreOf(const engine::Node* node);
