#include "Signal.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace sounds {

namespace {
std::size_t toSamples(double seconds) {
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * Signal::sampleRate));
}
// Half the width of the limiter's smoothing; its gain follows a peak within twice this.
constexpr double limiterHalfSeconds = 0.003;

// The value at any index: past the ends the values run on circularly, or the end values hold.
double valueAt(const std::vector<double>& values, std::ptrdiff_t i, bool circular) {
    const auto n = static_cast<std::ptrdiff_t>(values.size());
    return values[static_cast<std::size_t>(circular ? ((i % n) + n) % n
                                                    : std::clamp<std::ptrdiff_t>(i, 0, n - 1))];
}

// Each value replaced by the smallest within reach on either side, reading past the ends circularly or not.
std::vector<double> runningMinimum(const std::vector<double>& values, std::size_t reach, bool circular) {
    const auto n = static_cast<std::ptrdiff_t>(values.size());
    const auto r = static_cast<std::ptrdiff_t>(reach);
    const auto at = [&](std::ptrdiff_t i) { return valueAt(values, i, circular); };
    std::vector<double> out(values.size());
    std::deque<std::pair<std::ptrdiff_t, double>> window; // increasing values, the window's candidates
    for (std::ptrdiff_t i = -r; i < n + r; ++i) {
        const double value = at(i);
        while (!window.empty() && window.back().second >= value) {
            window.pop_back();
        }
        window.emplace_back(i, value);
        const std::ptrdiff_t centre = i - r;
        if (centre < 0) {
            continue;
        }
        while (window.front().first < centre - r) {
            window.pop_front();
        }
        out[static_cast<std::size_t>(centre)] = window.front().second;
    }
    return out;
}

// Each value replaced by the mean of those within reach on either side.
std::vector<double> runningMean(const std::vector<double>& values, std::size_t reach, bool circular) {
    const auto n = static_cast<std::ptrdiff_t>(values.size());
    const auto r = static_cast<std::ptrdiff_t>(reach);
    const auto at = [&](std::ptrdiff_t i) { return valueAt(values, i, circular); };
    double sum = 0.0;
    for (std::ptrdiff_t i = -r; i <= r; ++i) {
        sum += at(i);
    }
    std::vector<double> out(values.size());
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        out[static_cast<std::size_t>(i)] = sum / static_cast<double>(2 * r + 1);
        sum += at(i + r + 1) - at(i - r);
    }
    return out;
}
} // namespace

Signal::Signal(double seconds) : samples_(toSamples(seconds), 0.0f) {}

void Signal::mix(const Signal& other, double atSeconds, double gain) {
    const std::size_t start = toSamples(atSeconds);
    if (samples_.size() < start + other.size()) {
        samples_.resize(start + other.size(), 0.0f);
    }
    for (std::size_t i = 0; i < other.size(); ++i) {
        samples_[start + i] += static_cast<float>(other[i] * gain);
    }
}

void Signal::scale(double gain) {
    for (float& sample : samples_) {
        sample = static_cast<float>(sample * gain);
    }
}

double Signal::rms() const {
    double sum = 0.0;
    for (float sample : samples_) {
        sum += static_cast<double>(sample) * sample;
    }
    return samples_.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples_.size()));
}

void Signal::normalise(double peak) {
    float loudest = 0.0f;
    for (float sample : samples_) {
        loudest = std::max(loudest, std::abs(sample));
    }
    if (loudest > 0.0f) {
        scale(peak / loudest);
    }
}

void Signal::limit(double ceiling, bool circular) {
    if (samples_.empty()) {
        return;
    }
    std::vector<double> needed(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        const double magnitude = std::abs(samples_[i]);
        needed[i] = magnitude > ceiling ? ceiling / magnitude : 1.0;
    }
    // The mean over half the reach of minima over the whole reach never exceeds the gain a sample needs.
    const std::size_t half = toSamples(limiterHalfSeconds);
    const std::vector<double> gain = runningMean(runningMinimum(needed, 2 * half, circular), half, circular);
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        samples_[i] = static_cast<float>(samples_[i] * gain[i]);
    }
}

void Signal::fadeEdges(double seconds) {
    const std::size_t length = std::min(toSamples(seconds), samples_.size() / 2);
    for (std::size_t i = 0; i < length; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(length);
        samples_[i] *= gain;
        samples_[samples_.size() - 1 - i] *= gain;
    }
}

void Signal::wrapTail(double loopSeconds) {
    const std::size_t length = toSamples(loopSeconds);
    samples_.resize(std::max(samples_.size(), length), 0.0f);
    for (std::size_t i = length; i < samples_.size(); ++i) {
        samples_[i % length] += samples_[i];
    }
    samples_.resize(length);
}

void Signal::crossfadeLoop(double loopSeconds, double fadeSeconds) {
    const std::size_t length = toSamples(loopSeconds);
    const std::size_t fade = toSamples(fadeSeconds);
    samples_.resize(std::max(samples_.size(), length + fade), 0.0f);
    // Equal-power curves keep the loudness of uncorrelated noise steady across the seam.
    for (std::size_t i = 0; i < fade; ++i) {
        const double phase = (static_cast<double>(i) + 0.5) / static_cast<double>(fade) * M_PI / 2.0;
        samples_[i] =
            static_cast<float>(samples_[i] * std::sin(phase) + samples_[length + i] * std::cos(phase));
    }
    samples_.resize(length);
}

} // namespace sounds
