/*
 * Feeds a frame pacer made-up refresh times and checks how many game intervals of 1/60 second it
 * reports as due at each. The rate cases run one second of refreshes and compare shown frames and
 * game time with real time, the jitter cases shake the refresh times, and the last test leaves a
 * long gap. Each test has its own pacer, whose first call at time 0 yields one interval.
 */
#include "platform/FramePacer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

constexpr double kInterval = 1.0 / 60;

struct Display {
    double hertz;
    // Refreshes that show a new frame in the display's first second.
    int frames;
    friend void PrintTo(const Display& display, std::ostream* out) { *out << display.hertz << " Hz"; }
};

class FramePacerRate : public ::testing::TestWithParam<Display> {};

TEST_P(FramePacerRate, GameTimeFollowsRealTimeAtMostAtTheGamesRate) {
    engine::FramePacer pacer;
    int frames = 0;
    int intervals = 0;
    const int refreshes = static_cast<int>(GetParam().hertz);
    for (int refresh = 0; refresh < refreshes; ++refresh) {
        const int due = pacer.due(refresh / GetParam().hertz, kInterval);
        // A refresh with several intervals due still shows one frame: at 30 Hz the 30 refreshes
        // show 30 frames but move the game on by about 59 intervals.
        frames += due > 0 ? 1 : 0;
        intervals += due;
    }
    EXPECT_NEAR(frames, GetParam().frames, 1);
    // The refreshes span one second less one refresh; the first moves the game on by one interval.
    EXPECT_NEAR(intervals * kInterval, (refreshes - 1) / GetParam().hertz + kInterval, kInterval);
}

INSTANTIATE_TEST_SUITE_P(Displays, FramePacerRate,
                         ::testing::Values(Display{24, 24}, Display{30, 30}, Display{45, 45}, Display{50, 50},
                                           Display{60, 60}, Display{75, 60}, Display{90, 60},
                                           Display{120, 60}, Display{144, 60}, Display{240, 60}),
                         [](const auto& info) {
                             return "At" + std::to_string(static_cast<int>(info.param.hertz)) + "Hz";
                         });

struct Jitter {
    const char* name;
    double hertz;
    // Intervals every refresh moves the game on by.
    int intervals;
    friend void PrintTo(const Jitter& jitter, std::ostream* out) { *out << jitter.name; }
};

class FramePacerJitter : public ::testing::TestWithParam<Jitter> {};

TEST_P(FramePacerJitter, EveryRefreshMovesTheGameOnAlike) {
    engine::FramePacer pacer;
    double now = 0;
    ASSERT_EQ(pacer.due(now, kInterval), 1);
    for (int refresh = 0; refresh < 600; ++refresh) {
        // Short and long refreshes alternate, 15 ms and 18.3 ms at 60 Hz. Each pair adds up to two
        // exact periods, so the times shake but never drift from the display's rate.
        now += (refresh % 2 == 0 ? 0.9 : 1.1) / GetParam().hertz;
        EXPECT_EQ(pacer.due(now, kInterval), GetParam().intervals) << "refresh " << refresh;
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, FramePacerJitter,
                         ::testing::Values(Jitter{"AtTheGamesRate", 60, 1},
                                           Jitter{"AtHalfTheGamesRate", 30, 2}),
                         [](const auto& info) { return info.param.name; });

TEST(FramePacer, AStallIsNotMadeUpForWithALeap) {
    engine::FramePacer pacer;
    ASSERT_EQ(pacer.due(0, kInterval), 1);
    // Five seconds hold 300 intervals; at most 4 may come at once.
    EXPECT_LE(pacer.due(5, kInterval), 4) << "the first refresh after five seconds";
    int intervals = 0;
    for (int refresh = 1; refresh <= 120; ++refresh) {
        // One second is worth 60 intervals, so the limit of 62 also catches a stall that is paid
        // back in small parts over the following refreshes.
        intervals += pacer.due(5 + refresh / 120.0, kInterval);
    }
    EXPECT_LE(intervals, 62) << "a second at 120 Hz after the stall";
}

} // namespace
