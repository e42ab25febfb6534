/*
 * Points the process-wide file, settings, clock and catalogue objects at one test's world, then
 * starts the game by building the headless driver. The lookups below go from a type name to a node
 * of the running scene, and from that node to the world point a test can touch. Since the state is
 * shared across the process, two sessions must not overlap.
 */
#include "support/GameSession.h"

#include "DataContainer/DataContainer.h"
#include "Director.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "platform/WallClock.h"
#include "scene/Scene.h"

#include <atomic>
#include <unistd.h>

namespace {
constexpr std::time_t kSessionEpoch = 1700000000;

// The process id keeps parallel test processes apart and the counter keeps sessions in one process
// apart: process 42 gets "pethouse-test-42-0", then "pethouse-test-42-1".
std::filesystem::path freshDataDir() {
    static std::atomic<int> counter{0};
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("pethouse-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    return dir;
}
} // namespace

GameSession::GameSession(engine::Size framePixels) : dataDir_(freshDataDir()) {
    engine::FileUtils::getInstance()->setAssetRoot(PETHOUSE_ASSET_DIR);
    engine::KeyValueStore::getInstance()->setDirectory(dataDir_.string());
    // Every run draws the same random numbers.
    engine::setVirtualWallClock(kSessionEpoch);
    // Each launch reads the catalogue again; a process normally launches once.
    DataContainer::getInstance()->clear();
    driver_ = std::make_unique<engine::HeadlessDriver>(app_, framePixels);
}

GameSession::~GameSession() {
    // Left to member destruction, the driver would outlive the virtual clock and the data folder.
    driver_.reset();
    engine::useRealWallClock();
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}

std::string runningSceneType() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->typeName() : "";
}

engine::Node* findNodeOfType(engine::Node* root, const std::string& type) {
    if (!root) {
        return nullptr;
    }
    if (type == root->typeName()) {
        return root;
    }
    for (const auto& child : root->getChildren()) {
        if (engine::Node* found = findNodeOfType(child, type)) {
            return found;
        }
    }
    return nullptr;
}

engine::Node* findInRunningScene(const std::string& type) {
    return findNodeOfType(engine::Director::getInstance()->getRunningScene(), type);
}

engine::Point centreOf(const engine::Node* node) {
    const engine::Rect box = node->worldBoundingBox();
    return {box.getMidX(), box.getMidY()};
}
