#pragma once

#include "Signal.h"

namespace sounds {

enum class FilterKind { LowPass, HighPass, BandPass, HighShelf };

// Two-pole resonant filter whose corner may glide, which shapes noise into swishes, hisses and splashes.
class Filter {
public:
    // gainDb is the lift of a high shelf; the other kinds ignore it.
    Filter(FilterKind kind, double q, double gainDb = 0.0);

    void tune(double cornerHz);
    float process(float input);

    // Filters the whole signal while the corner glides exponentially from fromHz to toHz.
    [[nodiscard]] static Signal apply(const Signal& input, FilterKind kind, double fromHz, double toHz,
                                      double q = 0.707, double gainDb = 0.0);

private:
    FilterKind kind_;
    double q_;
    double gainDb_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

} // namespace sounds
