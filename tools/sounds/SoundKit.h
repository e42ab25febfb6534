#pragma once

#include "Envelope.h"
#include "Filter.h"
#include "Signal.h"

#include <cstdint>

namespace sounds {

// Noise through a filter whose corner glides from fromHz to toHz: swishes, hisses, puffs and rumbles.
[[nodiscard]] Signal shapedNoise(double seconds, FilterKind kind, double fromHz, double toHz, double q,
                                 Envelope envelope, std::uint32_t seed);
// A soft sine pop falling (or rising) from fromHz to toHz.
[[nodiscard]] Signal pop(double fromHz, double toHz, double seconds);
// unit struck every `every` seconds through one loop of loopSeconds, its tail folded back for a seamless
// loop.
[[nodiscard]] Signal repeated(const Signal& unit, double every, double loopSeconds);

} // namespace sounds
