/*
 * Turns a time in seconds into a gain from 0 to 1, shaping the onset and fall first and scaling
 * the ending afterwards.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace sounds {

double Envelope::at(double t, double length) const {
    if (t < 0.0 || t > length) {
        return 0.0;
    }
    double level = 1.0;
    // A zero attack skips this division, because t is never negative here.
    if (t < attack) {
        level = t / attack;
    } else {
        level = sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
    }
    const double untilEnd = length - t;
    if (untilEnd < release) {
        level *= untilEnd / release;
    }
    return std::clamp(level, 0.0, 1.0);
}

} // namespace sounds
