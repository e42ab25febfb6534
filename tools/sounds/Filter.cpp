/*
 * Shapes a signal sample by sample with a second-order recursive filter. Coefficients come from
 * the kind, the corner and q, while the last two inputs and outputs are kept as history. Tuning
 * replaces the coefficients and leaves that history alone, so the corner can move mid-signal
 * without restarting the filter.
 */
#include "Filter.h"

#include <algorithm>
#include <cmath>

namespace sounds {

Filter::Filter(FilterKind kind, double q, double gainDb) : kind_(kind), q_(q), gainDb_(gainDb) {}

void Filter::tune(double cornerHz) {
    // Keeps the corner below half the sample rate, where the formulas stop describing a usable
    // filter, and above zero.
    const double nyquistSafe = std::clamp(cornerHz, 10.0, Signal::sampleRate * 0.45);
    const double omega = 2.0 * M_PI * nyquistSafe / Signal::sampleRate;
    const double alpha = std::sin(omega) / (2.0 * q_);
    const double cosine = std::cos(omega);
    double b0 = 0, b1 = 0, b2 = 0;
    double a0 = 1.0 + alpha, a1 = -2.0 * cosine, a2 = 1.0 - alpha;
    switch (kind_) {
    case FilterKind::LowPass:
        b0 = (1.0 - cosine) / 2.0;
        b1 = 1.0 - cosine;
        b2 = b0;
        break;
    case FilterKind::HighPass:
        b0 = (1.0 + cosine) / 2.0;
        b1 = -(1.0 + cosine);
        b2 = b0;
        break;
    case FilterKind::BandPass:
        b0 = alpha;
        b1 = 0.0;
        b2 = -alpha;
        break;
    case FilterKind::HighShelf: {
        // The shelf's full gain is lift squared, hence 40 rather than 20: 4 dB gives a lift of
        // about 1.26 and a top gain of about 1.58.
        const double lift = std::pow(10.0, gainDb_ / 40.0);
        const double slope = 2.0 * std::sqrt(lift) * alpha;
        b0 = lift * ((lift + 1.0) + (lift - 1.0) * cosine + slope);
        b1 = -2.0 * lift * ((lift - 1.0) + (lift + 1.0) * cosine);
        b2 = lift * ((lift + 1.0) + (lift - 1.0) * cosine - slope);
        a0 = (lift + 1.0) - (lift - 1.0) * cosine + slope;
        a1 = 2.0 * ((lift - 1.0) - (lift + 1.0) * cosine);
        a2 = (lift + 1.0) - (lift - 1.0) * cosine - slope;
        break;
    }
    }
    // Dividing by a0 here lets process treat the current output's coefficient as 1.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

float Filter::process(float input) {
    const double output = b0_ * input + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = input;
    y2_ = y1_;
    y1_ = output;
    return static_cast<float>(output);
}

Signal Filter::apply(const Signal& input, FilterKind kind, double fromHz, double toHz, double q,
                     double gainDb) {
    Filter filter(kind, q, gainDb);
    Signal output = input;
    const double count = static_cast<double>(std::max<std::size_t>(input.size(), 1));
    // Re-tuning every 32 samples is smooth to the ear and keeps long sweeps cheap.
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (i % 32 == 0) {
            // Equal time steps give equal pitch ratios, so 300 to 1200 Hz passes 600 Hz halfway.
            // Both ends must be positive.
            filter.tune(fromHz * std::pow(toHz / fromHz, static_cast<double>(i) / count));
        }
        output[i] = filter.process(input[i]);
    }
    return output;
}

} // namespace sounds
