#include "MonkeyGame.h"

#include "DataContainer/DataContainer.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "platform/WallClock.h"
#include "scene/BitmapFont.h"
#include "scene/ParticleSystem.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr std::time_t kClock = 1700000000;

std::filesystem::path freshDataDir() {
    static std::atomic<int> counter{0};
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("pethouse-monkey-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// What a new process would start from: empty catalogue lists, read again at launch.
void forgetCatalogue() {
    DataContainer::getInstance()->clear();
}

} // namespace

MonkeyGame::MonkeyGame(uint64_t seed, engine::Size framePixels, const std::string& assetRoot)
    : dataDir_(freshDataDir()) {
    // Silent but decoding, as the game's own headless runs are, whatever driver the test run left out.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::FileUtils::getInstance()->setAssetRoot(assetRoot);
    // What earlier runs read from another asset root must not stand in for these files.
    engine::BitmapFont::purgeCachedFonts();
    engine::ParticleSystem::purgeCachedFiles();
    engine::KeyValueStore::getInstance()->setDirectory(dataDir_.string());
    engine::setVirtualWallClock(kClock);
    forgetCatalogue();
    monkey_ = std::make_unique<engine::Monkey>(app_, framePixels, seed);
    monkey_->setRelaunchHook(forgetCatalogue);
    monkey_->setResultLayer("WellDoneLayer");
}

MonkeyGame::~MonkeyGame() {
    monkey_.reset();
    engine::useRealWallClock();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}

engine::Monkey::Report MonkeyGame::play(double seconds) {
    const engine::Monkey::Report report = monkey_->play(seconds);
    std::printf("%s\n", report.summary().c_str());
    return report;
}
