#include "platform/PrepareBudget.h"

namespace engine {

namespace {
// How much each new measure moves the cost per pixel: enough to follow a machine that got busier, little
// enough that one preempted piece does not stall the next frames' work.
constexpr double kLearning = 0.25;
} // namespace

void PrepareBudget::begin(std::optional<Clock::time_point> deadline) {
    deadline_ = deadline;
    begun_ = Clock::now();
    started_ = false;
}

bool PrepareBudget::mayStart(Work work, double pixels) {
    if (!deadline_) {
        return true;
    }
    const auto now = Clock::now();
    if (now >= *deadline_) {
        return false;
    }
    const auto expected =
        std::chrono::nanoseconds(static_cast<long long>(pixels * nanosPerPixel_[static_cast<size_t>(work)]));
    const bool fits = now + expected <= *deadline_;
    const bool neverFits = expected > *deadline_ - begun_;
    if (!fits && (started_ || !neverFits)) {
        return false;
    }
    started_ = true;
    return true;
}

void PrepareBudget::finished(Work work, double pixels, Clock::time_point start) {
    if (pixels <= 0) {
        return;
    }
    const double measured = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / pixels;
    double& rate = nanosPerPixel_[static_cast<size_t>(work)];
    rate += kLearning * (measured - rate);
}

} // namespace engine
