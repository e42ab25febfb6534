#pragma once

#include <cstddef>
#include <vector>

namespace sounds {

// Mono samples in [-1, 1] at one fixed rate; every generator and recipe works on these.
class Signal {
public:
    static constexpr int sampleRate = 44100;

    Signal() = default;
    explicit Signal(double seconds);

    [[nodiscard]] double seconds() const { return static_cast<double>(samples_.size()) / sampleRate; }
    [[nodiscard]] std::size_t size() const { return samples_.size(); }
    [[nodiscard]] const std::vector<float>& samples() const { return samples_; }
    [[nodiscard]] float& operator[](std::size_t index) { return samples_[index]; }
    [[nodiscard]] float operator[](std::size_t index) const { return samples_[index]; }

    // Adds other, scaled by gain, starting at atSeconds; grows to fit.
    void mix(const Signal& other, double atSeconds = 0.0, double gain = 1.0);
    void scale(double gain);
    // Root-mean-square level, a fair measure of how loud a sound seems.
    [[nodiscard]] double rms() const;
    // Scales so the loudest sample reaches peak (a silent signal stays silent).
    void normalise(double peak);
    // Turns the gain down around every sample louder than ceiling, smoothly over a few milliseconds, so that
    // no sample exceeds it; circular treats the end as running on into the start (a loop stays seamless).
    void limit(double ceiling, bool circular);
    // Short fades at both ends so a one-shot starts and stops without a click.
    void fadeEdges(double seconds);
    // Ends the signal at loopSeconds and adds what rang on past it to the beginning, so it loops seamlessly.
    void wrapTail(double loopSeconds);
    // Ends the signal at loopSeconds, cross-fading the next fadeSeconds into the beginning (noise beds).
    void crossfadeLoop(double loopSeconds, double fadeSeconds);

private:
    std::vector<float> samples_;
};

} // namespace sounds
