/*
 * Builds reusable effects from the generators: noise filtered first and shaped after, plucked
 * tones, and a struck loop.
 */
#include "SoundKit.h"

#include "Generators.h"

namespace sounds {

Signal shapedNoise(double seconds, FilterKind kind, double fromHz, double toHz, double q, Envelope envelope,
                   std::uint32_t seed) {
    Signal raw = Filter::apply(noise(seconds, Envelope::swell(0.001, 0.001), seed), kind, fromHz, toHz, q);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        raw[i] =
            static_cast<float>(raw[i] * envelope.at(static_cast<double>(i) / Signal::sampleRate, seconds));
    }
    return raw;
}

Signal pop(double fromHz, double toHz, double seconds) {
    return tone(
        {.fromHz = fromHz, .toHz = toHz, .seconds = seconds, .envelope = Envelope::pluck(seconds / 4)});
}

Signal repeated(const Signal& unit, double every, double loopSeconds) {
    Signal out(loopSeconds);
    // The margin absorbs rounding: ten steps of 0.1 add up to just under 1.0, and an extra strike
    // there would be folded onto the first. The step must be positive.
    for (double at = 0.0; at < loopSeconds - 1e-9; at += every) {
        out.mix(unit, at);
    }
    out.wrapTail(loopSeconds);
    return out;
}

} // namespace sounds
