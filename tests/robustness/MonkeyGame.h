#pragma once

#include "AppDelegate.h"
#include "base/Geometry.h"
#include "harness/Monkey.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

// The whole game in-process under the monkey: on an asset root, with settings in a fresh temporary folder
// and a fixed wall clock, so that a seed repeats its run.
class MonkeyGame {
public:
    // Small frames keep the software renderer quick; every node is still visited and drawn.
    static constexpr engine::Size kSmallFrame{128, 96};
    static constexpr engine::Size kWideFrame{192, 108};

    MonkeyGame(uint64_t seed, engine::Size framePixels, const std::string& assetRoot = PETHOUSE_ASSET_DIR);
    ~MonkeyGame();
    MonkeyGame(const MonkeyGame&) = delete;
    MonkeyGame& operator=(const MonkeyGame&) = delete;

    engine::Monkey& monkey() { return *monkey_; }
    // Plays the seconds and prints the report, so that a failing run names its seed.
    engine::Monkey::Report play(double seconds);

private:
    std::filesystem::path dataDir_;
    AppDelegate app_;
    std::unique_ptr<engine::Monkey> monkey_;
};
