// The garden: soil, water, insects, sunshine, clouds and snails.
#include "Generators.h"
#include "Melody.h"
#include "Recipe.h"
#include "SoundKit.h"

namespace sounds {

namespace {
// Strokes start at 0, 0.3 and 0.6 s and last 0.25 s, leaving a short gap between them. Each has
// its own seed, so the noise does not repeat.
Signal rake() {
    Signal out;
    for (int stroke = 0; stroke < 3; ++stroke) {
        Signal scratch = shapedNoise(0.25, FilterKind::BandPass, 2500, 3600, 1.5, Envelope::swell(0.03, 0.08),
                                     61 + stroke);
        // The tines catching on clods give the scratch its ticking grain.
        modulate(scratch, 45.0, 0.8);
        out.mix(scratch, stroke * 0.3);
    }
    return out;
}

// A low thud carries the impact, a falling noise band the soil, and a quieter, brighter burst 50
// ms later the loose grains.
Signal shovel() {
    Signal out = pop(500, 250, 0.25);
    out.mix(shapedNoise(0.3, FilterKind::BandPass, 2500, 600, 0.8, Envelope::pluck(0.08), 71), 0.0, 0.8);
    out.mix(shapedNoise(0.15, FilterKind::BandPass, 3000, 2500, 1.0, Envelope::pluck(0.04), 72), 0.05, 0.4);
    return out;
}

// The drops start within 0.25 s and last at most about 25 ms, so they have died away before the
// pop and dull noise land together at 0.3 s.
Signal seed() {
    Signal out = droplets(0.25, 6, 2500, 4200, 81);
    out.mix(pop(500, 250, 0.12), 0.3, 0.8);
    out.mix(shapedNoise(0.12, FilterKind::LowPass, 900, 300, 0.7, Envelope::pluck(0.03), 82), 0.3, 0.5);
    return out;
}

// A steady stream with separate drops over it, both brought to the same 2.0 s length before they
// are mixed. Changing one length means changing the other.
Signal watering() {
    Signal stream =
        shapedNoise(2.3, FilterKind::BandPass, 1800, 1800, 0.8, Envelope::swell(0.001, 0.001), 91);
    // One swell a second makes two whole cycles in the 2.0 s loop, so the level matches at the
    // seam.
    modulate(stream, 1.0, 0.25);
    // The 2.3 s of noise leaves 0.3 s beyond the loop point, enough for the 0.25 s crossfade.
    stream.crossfadeLoop(2.0, 0.25);
    Signal drops = droplets(2.0, 40, 700, 2000, 92);
    // A drop may start just before 2.0 s and ring past it, so its tail has to be folded back to
    // the start.
    drops.wrapTail(2.0);
    stream.mix(drops, 0.0, 0.5);
    return stream;
}

// The vibrato swings the pitch by 4 %, about 12 Hz either way, and the low pass takes the edge off
// the saw's upper harmonics.
Signal flyguy() {
    Signal buzz = tone({.wave = Wave::Saw,
                        .fromHz = 320,
                        .toHz = 280,
                        .seconds = 0.6,
                        .envelope = Envelope::swell(0.05, 0.25),
                        .vibratoHz = 11.0,
                        .vibratoDepth = 0.04});
    return Filter::apply(buzz, FilterKind::LowPass, 3500, 2500);
}

// Starts are only 50 ms apart while each bell rings for 0.7 s, so the notes pile up into a chord.
Signal tapSun() {
    Signal out;
    const char* notes[] = {"C6", "E6", "G6"};
    for (int i = 0; i < 3; ++i) {
        out.mix(bell(noteHz(notes[i]), 0.7), i * 0.05);
    }
    return out;
}

Signal tapCloud() {
    Signal out = shapedNoise(0.45, FilterKind::BandPass, 1200, 500, 0.7, {0.02, 0.1, 0.0, 0.05}, 101);
    out.mix(pop(400, 250, 0.3), 0.0, 0.5);
    return out;
}

Signal snails() {
    Signal out;
    for (int bloop = 0; bloop < 2; ++bloop) {
        // Each bloop falls an octave, 620 to 310 Hz and then 500 to 250 Hz. The second enters at
        // 0.2 s, while the first is still fading.
        const double hz = bloop == 0 ? 620 : 500;
        out.mix(tone({.fromHz = hz,
                      .toHz = hz / 2,
                      .seconds = 0.3,
                      .envelope = Envelope::swell(0.02, 0.15),
                      .vibratoHz = 9.0,
                      .vibratoDepth = 0.05}),
                bloop * 0.2);
    }
    return out;
}
} // namespace

std::vector<Recipe> gardenRecipes() {
    return {
        {"rake", Role::Cue, rake},         {"shovel", Role::Cue, shovel},
        {"seed", Role::Cue, seed},         {"watering", Role::ToolLoop, watering},
        {"flyguy", Role::Cue, flyguy},     {"tapsun", Role::Cue, tapSun},
        {"tapcloud", Role::Cue, tapCloud}, {"snails", Role::Cue, snails},
    };
}

} // namespace sounds
