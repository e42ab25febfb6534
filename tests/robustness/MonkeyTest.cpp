#include "MonkeyGame.h"

#include "Director.h"
#include "harness/HeadlessDriver.h"
#include "support/CasePrinters.h"

#include <gtest/gtest.h>

namespace {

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

// Playing toward the goals the screens name, the monkey gets from launch through the menu, the pets and the
// house to the washing game's result overlay within a few virtual minutes, random play in between.
TEST(Monkey, ReachesTheWashingResultWithinMinutes) {
    constexpr double kLimitSeconds = 400;
    constexpr double kStepSeconds = 20;
    MonkeyGame game(1, MonkeyGame::kSmallFrame);
    engine::Monkey::Report report;
    for (double played = 0; played < kLimitSeconds && !report.reachedResult("WashClothes");
         played += kStepSeconds) {
        report = game.monkey().play(kStepSeconds);
    }
    std::printf("%s\n", report.summary().c_str());
    ASSERT_TRUE(report.reachedResult("WashClothes"));
    EXPECT_LT(report.results.front().firstSeconds, kLimitSeconds);
    EXPECT_GT(report.goalGestures, 0u);
    EXPECT_LT(report.goalGestures, report.gestures);
}

} // namespace
