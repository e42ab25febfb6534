#include "MonkeyGame.h"

#include "Director.h"
#include "harness/HeadlessDriver.h"
#include "support/CasePrinters.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using test_cases::PrintTo;

struct Run {
    uint64_t seed;
    engine::Size frame;
};

void PrintTo(const Run& run, std::ostream* out) {
    *out << "seed " << run.seed << " on ";
    engine::PrintTo(run.frame, out);
}

class MonkeyPlays : public testing::TestWithParam<Run> {};

// A few virtual minutes of random input on the 4:3 and the 16:9 layout: no fault, the game still runs at
// the end, and the menu was reached and left for the screens behind it.
TEST_P(MonkeyPlays, ThroughTheScreensAndKeepsRunning) {
    MonkeyGame game(GetParam().seed, GetParam().frame);
    ASSERT_TRUE(game.monkey().launched());
    const engine::Monkey::Report report = game.play(150);
    EXPECT_GE(report.virtualSeconds, 150);
    EXPECT_GT(report.gestures, 200u);
    EXPECT_TRUE(report.visited("MainMenu"));
    EXPECT_GE(report.screens.size(), 3u);
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyPlays,
                         testing::Values(Run{1, MonkeyGame::kSmallFrame}, Run{2, MonkeyGame::kWideFrame}));

// A reported seed must show the fault again: two runs of one seed end on the same scene.
TEST(Monkey, SameSeedPlaysTheSameRun) {
    std::string endings[2];
    unsigned events[2] = {};
    for (int run = 0; run < 2; ++run) {
        MonkeyGame game(7, MonkeyGame::kSmallFrame);
        events[run] = game.play(40).inputEvents;
        endings[run] = game.monkey().driver().dumpScene();
    }
    EXPECT_EQ(events[0], events[1]);
    EXPECT_EQ(endings[0], endings[1]);
}

// Seeds tried in turn for each activity. A change to any scene's goals shifts the routes every seed takes,
// so one of a few reaching the overlay is asked for, and the one that did is named.
constexpr uint64_t kSeeds[] = {1, 2, 3, 5, 8, 11, 13, 21};

struct Goal {
    const char* name;
};

class MonkeyReaches : public testing::TestWithParam<Goal> {
protected:
    static constexpr double kLimitSeconds = 400;
    static constexpr double kStepSeconds = 20;

    // Plays the seed until the screen's overlay shows or the time is up.
    static engine::Monkey::Report playToward(MonkeyGame& game, const std::string& screen) {
        engine::Monkey::Report report;
        for (double played = 0; played < kLimitSeconds && !report.reachedResult(screen);
             played += kStepSeconds) {
            report = game.monkey().play(kStepSeconds);
        }
        return report;
    }
};

// Playing toward the goals the screens name, the monkey gets from launch through the menu, the pets and the
// house to an activity's result overlay within a few virtual minutes, random play in between.
TEST_P(MonkeyReaches, TheResultWithinMinutes) {
    const std::string screen = GetParam().name;
    for (uint64_t seed : kSeeds) {
        MonkeyGame game(seed, MonkeyGame::kSmallFrame);
        const engine::Monkey::Report report = playToward(game, screen);
        std::printf("%s\n", report.summary().c_str());
        if (!report.reachedResult(screen)) {
            continue;
        }
        std::printf("%s: the overlay reached with seed %llu\n", screen.c_str(),
                    static_cast<unsigned long long>(seed));
        RecordProperty("seed", std::to_string(seed));
        const auto result = std::find_if(report.results.begin(), report.results.end(),
                                         [&screen](const auto& reached) { return reached.screen == screen; });
        EXPECT_LT(result->firstSeconds, kLimitSeconds);
        EXPECT_GT(report.goalGestures, 0u);
        EXPECT_LT(report.goalGestures, report.gestures);
        return;
    }
    FAIL() << "no seed of the list reached the overlay of " << screen;
}

INSTANTIATE_TEST_SUITE_P(Activities, MonkeyReaches,
                         testing::Values(Goal{"WashClothes"}, Goal{"DryClothes"}, Goal{"SortToys"},
                                         Goal{"CleanRoomLayer"}, Goal{"RunCarGame"}, Goal{"PlantingLayer"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
