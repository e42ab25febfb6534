#pragma once

#include <array>
#include <chrono>
#include <optional>

namespace engine {

// Paces the work a frame does to make a scene ready (pictures brought to the GPU, screen copies made): a
// piece starts only when it is expected to end by the deadline, from what such pieces have cost per pixel
// so far, so that one large piece begun late does not stretch the frame.
class PrepareBudget {
public:
    using Clock = std::chrono::steady_clock;
    // A drawable's set-up is its own work over its pixels that it leaves to the frames making it ready.
    enum class Work { Upload, Copy, SetUp };

    // Without a deadline every piece may start.
    void begin(std::optional<Clock::time_point> deadline);
    [[nodiscard]] bool hasDeadline() const { return deadline_.has_value(); }
    // Whether a piece of work over that many pixels may start now. One that could never end in time starts
    // only as the first piece after begin().
    [[nodiscard]] bool mayStart(Work work, double pixels);
    // Learns from a piece of work over that many pixels that began at start and has just ended.
    void finished(Work work, double pixels, Clock::time_point start);

private:
    std::optional<Clock::time_point> deadline_;
    Clock::time_point begun_;
    bool started_ = false;
    // Nanoseconds per pixel, first guesses from SDL's software renderer on a desktop processor.
    std::array<double, 3> nanosPerPixel_{2.0, 6.0, 3.0};
};

} // namespace engine
