#include "platform/FramePacer.h"

#include <algorithm>

namespace engine {

namespace {
// How early, in intervals, a refresh may come and still run a frame.
constexpr double kSlack = 0.25;
} // namespace

bool FramePacer::due(double now, double interval) {
    if (!started_) {
        started_ = true;
        last_ = now;
        return true;
    }
    // A long stall (a hidden tab) is not made up for with a burst of frames.
    owed_ = std::min(owed_ + now - last_, 2 * interval);
    last_ = now;
    if (owed_ < interval * (1 - kSlack)) {
        return false;
    }
    owed_ = std::max(owed_ - interval, -interval);
    return true;
}

} // namespace engine
