#include "platform/FramePacer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

constexpr double kInterval = 1.0 / 60;

struct Display {
    const char* name;
    double hertz;
    // Frames the game runs in the display's first second.
    int frames;
    friend void PrintTo(const Display& display, std::ostream* out) { *out << display.name; }
};

class FramePacerRate : public ::testing::TestWithParam<Display> {};

TEST_P(FramePacerRate, RunsAtMostTheGamesRate) {
    engine::FramePacer pacer;
    int frames = 0;
    for (int refresh = 0; refresh < static_cast<int>(GetParam().hertz); ++refresh) {
        frames += pacer.due(refresh / GetParam().hertz, kInterval) ? 1 : 0;
    }
    EXPECT_NEAR(frames, GetParam().frames, 1) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Displays, FramePacerRate,
                         ::testing::Values(Display{"30 Hz, every refresh", 30, 30}, Display{"60 Hz", 60, 60},
                                           Display{"75 Hz", 75, 60}, Display{"90 Hz", 90, 60},
                                           Display{"120 Hz", 120, 60}, Display{"144 Hz", 144, 60},
                                           Display{"240 Hz", 240, 60}),
                         [](const auto& info) {
                             return "At" + std::to_string(static_cast<int>(info.param.hertz)) + "Hz";
                         });

TEST(FramePacer, JitterAtTheGamesRateSkipsNoRefresh) {
    engine::FramePacer pacer;
    double now = 0;
    for (int refresh = 0; refresh < 600; ++refresh) {
        now += kInterval * (refresh % 2 == 0 ? 0.9 : 1.1);
        EXPECT_TRUE(pacer.due(now, kInterval)) << "refresh " << refresh;
    }
}

TEST(FramePacer, AStallIsNotMadeUpForWithABurst) {
    engine::FramePacer pacer;
    ASSERT_TRUE(pacer.due(0, kInterval));
    EXPECT_TRUE(pacer.due(5, kInterval)) << "the first refresh after five seconds";
    int frames = 0;
    for (int refresh = 1; refresh <= 120; ++refresh) {
        frames += pacer.due(5 + refresh / 120.0, kInterval) ? 1 : 0;
    }
    EXPECT_LE(frames, 62) << "a second at 120 Hz after the stall";
}

} // namespace
