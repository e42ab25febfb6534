/*
 * Measures how loud a sound seems and how high it peaks, and imitates a small speaker. Loudness
 * filters the signal, reduces it to the power of overlapping blocks, then averages them twice,
 * with the first average setting the gate for the second. Nothing here changes the input signal.
 */
#include "Loudness.h"

#include "Filter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sounds {

namespace {

constexpr double silentLufs = -70.0;
constexpr double blockSeconds = 0.4;
constexpr double hopSeconds = 0.1;
constexpr double relativeGateLu = 10.0;

// The two stages of the K weighting: a high shelf for the head's effect, a high pass for the low end.
Signal kWeighted(const Signal& signal) {
    const Signal shelved =
        Filter::apply(signal, FilterKind::HighShelf, 1500.0, 1500.0, 1.0 / std::sqrt(2.0), 4.0);
    return Filter::apply(shelved, FilterKind::HighPass, 38.0, 38.0, 0.5);
}

double toLufs(double meanSquare) {
    // Zero power has no logarithm, so it maps to a value far below either gate.
    return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10(meanSquare) : -1e9;
}

} // namespace

double integratedLoudness(const Signal& signal) {
    if (signal.size() == 0) {
        return silentLufs;
    }
    const Signal weighted = kWeighted(signal);
    // For a sound shorter than 0.4 s the block shrinks to its length, and the loop below runs
    // exactly once.
    const auto block = std::min(weighted.size(), static_cast<std::size_t>(blockSeconds * Signal::sampleRate));
    const auto hop = static_cast<std::size_t>(hopSeconds * Signal::sampleRate);
    std::vector<double> blockPower;
    // Only whole blocks count: 0.95 s gives six, and the last 0.05 s is left out.
    for (std::size_t start = 0; start + block <= weighted.size(); start += hop) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + block; ++i) {
            sum += static_cast<double>(weighted[i]) * weighted[i];
        }
        blockPower.push_back(sum / static_cast<double>(block));
    }
    const auto gatedMean = [&](double gateLufs) {
        double sum = 0.0;
        int count = 0;
        for (double power : blockPower) {
            if (toLufs(power) > gateLufs) {
                // Averages power, not decibels, since LUFS values cannot be averaged linearly.
                sum += power;
                ++count;
            }
        }
        return count > 0 ? sum / count : 0.0;
    };
    const double ungated = gatedMean(silentLufs);
    if (ungated <= 0.0) {
        return silentLufs;
    }
    // With a first average of -20 LUFS, only blocks above -30 count, so pauses do not drag the
    // result down.
    return std::max(silentLufs, toLufs(gatedMean(toLufs(ungated) - relativeGateLu)));
}

Signal throughSmallSpeaker(const Signal& signal) {
    // Each pass falls 12 dB an octave, so the slope takes two.
    Signal out = Filter::apply(signal, FilterKind::HighPass, 300.0, 300.0);
    out = Filter::apply(out, FilterKind::HighPass, 300.0, 300.0);
    return Filter::apply(out, FilterKind::LowPass, 4000.0, 4000.0);
}

double peak(const Signal& signal) {
    float loudest = 0.0f;
    for (float sample : signal.samples()) {
        loudest = std::max(loudest, std::abs(sample));
    }
    return loudest;
}

} // namespace sounds
