#pragma once

#include "Signal.h"

#include <string>

namespace sounds {

// Writes 16-bit mono PCM in a RIFF/WAVE container, the hand-off format to the encoder; false on an I/O error.
[[nodiscard]] bool writeWav(const std::string& path, const Signal& signal);

} // namespace sounds
