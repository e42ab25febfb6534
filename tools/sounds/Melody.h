#pragma once

#include "Signal.h"

#include <functional>
#include <string_view>

namespace sounds {

// Frequency of a note name such as "C5", "F#4" or "Bb3" (A4 = 440 Hz, equal temperament).
[[nodiscard]] double noteHz(std::string_view name);

// A voice that plays one note of a given pitch and length.
using Instrument = std::function<Signal(double hz, double seconds)>;

// A small step sequencer: every part is written as space-separated steps of equal length. A step is a note
// ("E5"), several notes sounding together ("C4+E4+G4"), "-" to hold the previous note one step longer, or
// "." for silence.
class Melody {
public:
    explicit Melody(double stepSeconds);

    void addPart(std::string_view steps, const Instrument& instrument, double gain);
    // Drum-like parts: "x" strikes the hit, "." is silence, one character a step.
    void addHits(std::string_view pattern, const Signal& hit, double gain);
    // The mix, cut to a whole number of steps with its ringing tail folded back so the track loops.
    [[nodiscard]] Signal loop(int steps) const;

private:
    double stepSeconds_;
    Signal mix_;
};

} // namespace sounds
