#pragma once

#include "Signal.h"

namespace sounds {

// Integrated loudness in LUFS as ITU-R BS.1770 measures it: K-weighted mean square over 400 ms blocks
// overlapping by 75 %, with the absolute (-70 LUFS) and relative (-10 LU) gates. A sound shorter than one
// block is one block of its own length, so a short tap is measured while it sounds. Silence: -70.
[[nodiscard]] double integratedLoudness(const Signal& signal);

// The sound as a phone's small speaker plays it: nothing below 300 Hz (falling 24 dB an octave), little
// above 4 kHz.
[[nodiscard]] Signal throughSmallSpeaker(const Signal& signal);

// The loudest sample's magnitude.
[[nodiscard]] double peak(const Signal& signal);

} // namespace sounds
