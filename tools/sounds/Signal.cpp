#include "Signal.h"

#include <algorithm>
#include <cmath>

namespace sounds {

namespace {
std::size_t toSamples(double seconds) {
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * Signal::sampleRate));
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
