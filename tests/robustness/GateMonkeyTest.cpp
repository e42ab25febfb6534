#include "MonkeyGame.h"

#include "frame/GrownUpGate.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Over an hour of the monkey's random play with the grown-up gate open all the time, over whatever screen
// the monkey reached: the request behind it never runs and the game never ends, though the gate opened
// again every time the monkey closed it. Six seeds of ten minutes each keep every test quick. The sums
// follow from the launch's fixed clock and the openings since, so a seed repeats its run in any process;
// about 2,900 openings at a chance of 5.6e-7 each make a chance pass one whole run in 600 at the worst.
class MonkeyAtTheGate : public testing::TestWithParam<uint64_t> {};

TEST_P(MonkeyAtTheGate, NeverPassesIt) {
    constexpr double kSeconds = 600;
    constexpr double kStepSeconds = 0.5;
    MonkeyGame game(GetParam(), MonkeyGame::kSmallFrame);
    ASSERT_TRUE(game.monkey().launched());
    int requests = 0;
    int openings = 0;
    engine::Monkey::Report report;
    while (report.virtualSeconds < kSeconds) {
        if (!GrownUpGate::current() && GrownUpGate::open([&requests] { ++requests; })) {
            ++openings;
        }
        report = game.monkey().play(kStepSeconds);
    }
    std::printf("%s\n  the gate opened %d times, a chance pass expected %.1e times\n",
                report.summary().c_str(), openings, openings * GrownUpGate::kRandomPassChance);
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(report.launches, 1u) << "a quit needs the gate too";
    EXPECT_GT(openings, 200) << "the monkey closed the gate again and again";
    EXPECT_GE(report.virtualSeconds, kSeconds);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyAtTheGate, testing::Values(3, 4, 5, 6, 7, 8));

} // namespace
