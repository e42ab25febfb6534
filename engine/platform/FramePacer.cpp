#include "platform/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// How early, in intervals, a refresh may come and still run a frame.
constexpr double kSlack = 0.25;
// The most intervals one refresh makes up: below a quarter of the game's rate it slows down instead.
constexpr int kMostIntervals = 4;
} // namespace

int FramePacer::due(double now, double interval) {
    if (!started_) {
        started_ = true;
        last_ = now;
        return 1;
    }
    // A long stall (a hidden tab) is not made up for with a leap.
    owed_ = std::min(owed_ + now - last_, kMostIntervals * interval);
    last_ = now;
    const int intervals = static_cast<int>(std::floor(owed_ / interval + kSlack));
    if (intervals <= 0) {
        return 0;
    }
    owed_ = std::max(owed_ - intervals * interval, -interval);
    return intervals;
}

} // namespace engine
