// Cleaning, laundry and the garage. Most of these loop while the child keeps using a tool.
#include "Generators.h"
#include "Melody.h"
#include "Recipe.h"
#include "SoundKit.h"

namespace sounds {

namespace {
// Length in seconds of every tool loop. Stroke spacings of 0.25, 0.5 and 1 s divide it evenly, and
// motor pitches and modulation rates make whole cycles in it, so a new length means checking all
// of them.
constexpr double toolLoop = 2.0;

// A steady bed of filtered noise that loops without a seam.
Signal noiseBed(FilterKind kind, double cornerHz, double q, std::uint32_t seed) {
    // Made a quarter second longer than the loop, and that surplus is what the crossfade blends
    // over the seam. The seeds in this file all differ, so no two layers are the same noise.
    Signal bed =
        shapedNoise(toolLoop + 0.25, kind, cornerHz, cornerHz, q, Envelope::swell(0.001, 0.001), seed);
    bed.crossfadeLoop(toolLoop, 0.25);
    return bed;
}

// A motor: a low note with overtones, an exact number of cycles per loop. Above 0, lowestHz thins out what
// lies below it, leaving the growl of the overtones that a small speaker carries.
Signal motor(Wave wave, double hz, double brightnessHz, double lowestHz = 0.0) {
    // hz times toolLoop must be whole: 310 Hz makes 620 cycles in 2 s, so the surplus is in step
    // with the start and the crossfade does not cancel the tone.
    Signal hum = tone({.wave = wave,
                       .fromHz = hz,
                       .toHz = hz,
                       .seconds = toolLoop + 0.25,
                       .envelope = Envelope::swell(0.001, 0.001)});
    hum = Filter::apply(hum, FilterKind::LowPass, brightnessHz, brightnessHz);
    if (lowestHz > 0.0) {
        hum = Filter::apply(hum, FilterKind::HighPass, lowestHz, lowestHz);
    }
    hum.crossfadeLoop(toolLoop, 0.25);
    return hum;
}

Signal broom() {
    // A 0.4 s stroke every half second: four strokes to the loop, with 0.1 s between them.
    Signal out =
        repeated(shapedNoise(0.4, FilterKind::BandPass, 2600, 1500, 0.7, Envelope::swell(0.12, 0.22), 111),
                 0.5, toolLoop);
    return out;
}

Signal vacuum() {
    Signal out = noiseBed(FilterKind::LowPass, 3000, 0.7, 121);
    out.mix(motor(Wave::Saw, 310, 1200), 0.0, 0.6);
    out.mix(motor(Wave::Sine, 620, 2000), 0.0, 0.2);
    // Half a cycle a second makes one full swing per loop, so the level meets itself at the seam.
    modulate(out, 0.5, 0.1);
    return out;
}

Signal mop() {
    Signal out =
        repeated(shapedNoise(0.8, FilterKind::BandPass, 900, 1400, 1.0, Envelope::swell(0.2, 0.3), 131), 1.0,
                 toolLoop);
    Signal drops = droplets(toolLoop, 10, 300, 900, 132);
    // A drop falling near the end rings past it. Folding that tail back before the mix keeps the
    // loop at two seconds, since mixing in a longer sound would lengthen it.
    drops.wrapTail(toolLoop);
    out.mix(drops, 0.0, 0.3);
    return out;
}

Signal glass() {
    Signal rub = tone({.wave = Wave::Triangle,
                       .fromHz = 1400,
                       .toHz = 1700,
                       .seconds = 0.35,
                       .envelope = Envelope::swell(0.06, 0.12),
                       .vibratoHz = 25.0,
                       .vibratoDepth = 0.02});
    // The noise shares the squeak's length and swell, so the two rise and fall as one rub.
    rub.mix(shapedNoise(0.35, FilterKind::BandPass, 3000, 3000, 1.0, Envelope::swell(0.06, 0.12), 141), 0.0,
            0.5);
    return repeated(rub, 0.5, toolLoop);
}

Signal spray() {
    Signal psst = shapedNoise(0.3, FilterKind::BandPass, 1800, 2600, 0.8, {0.01, 0.12, 0.0, 0.05}, 151);
    psst.mix(shapedNoise(0.3, FilterKind::HighPass, 4000, 6000, 0.7, {0.01, 0.12, 0.0, 0.05}, 153), 0.0, 0.2);
    // A 10 ms click at the very start of the hiss, as of the trigger.
    psst.mix(shapedNoise(0.01, FilterKind::BandPass, 1500, 1500, 1.0, Envelope::pluck(0.003), 152), 0.0, 0.5);
    return repeated(psst, 0.5, toolLoop);
}

Signal tapPainting() {
    // Played once, so nothing here has to meet at a seam; the three layers all start together.
    Signal out = pop(600, 580, 0.2);
    out.mix(tone({.fromHz = 1450, .toHz = 1450, .seconds = 0.08, .envelope = Envelope::pluck(0.015)}), 0.0,
            0.5);
    out.mix(shapedNoise(0.02, FilterKind::BandPass, 2000, 2000, 1.0, Envelope::pluck(0.004), 161), 0.0, 0.4);
    return out;
}

Signal bedTidy() {
    Signal out = shapedNoise(0.4, FilterKind::LowPass, 800, 200, 0.7, {0.05, 0.12, 0.0, 0.1}, 171);
    out.mix(pop(160, 90, 0.25), 0.02, 0.5);
    const char* notes[] = {"C5", "E5", "G5"};
    for (int i = 0; i < 3; ++i) {
        // The bells enter at 0.3, 0.4 and 0.5 s, the first while the rustle is still fading, and
        // the last rings until 0.95 s.
        out.mix(bell(noteHz(notes[i]), 0.45), 0.3 + i * 0.1, 0.4);
    }
    return out;
}

Signal powder() {
    Signal out = noiseBed(FilterKind::BandPass, 2500, 0.7, 181);
    // Scaled before the grains are mixed in, so only the bed is lowered and the grains stand out
    // over it.
    out.scale(0.3);
    Signal grains = droplets(toolLoop, 80, 1500, 4000, 182);
    grains.wrapTail(toolLoop);
    out.mix(grains);
    return out;
}

Signal washMachine() {
    // A motor hum whose overtones a small speaker still plays, and the water churning in the drum.
    Signal out = motor(Wave::Organ, 150, 1500);
    // Lowers only the first motor; the layers mixed in afterwards keep the gains given to them.
    out.scale(0.4);
    out.mix(motor(Wave::Sine, 600, 1500), 0.0, 0.15);
    Signal slosh = noiseBed(FilterKind::BandPass, 700, 0.8, 191);
    // The drum turns once a second; the water rises and falls with it.
    modulate(slosh, 1.0, 0.8);
    out.mix(slosh, 0.0, 1.2);
    Signal gurgle = droplets(toolLoop, 12, 400, 1200, 192);
    gurgle.wrapTail(toolLoop);
    out.mix(gurgle, 0.0, 0.3);
    // Comes after all the mixing, so hum, water and gurgle throb together, eight times a loop,
    // whereas the slower swing above is applied to the water alone.
    modulate(out, 4.0, 0.25);
    return out;
}

Signal garageDoor() {
    Signal out = shapedNoise(0.7, FilterKind::BandPass, 900, 800, 0.8, Envelope::swell(0.05, 0.15), 201);
    // The rattle is applied before the thud is added, which therefore stays whole. The thud starts
    // at 0.7 s, just as the rolling noise ends.
    modulate(out, 18.0, 0.5);
    out.mix(pop(200, 100, 0.2), 0.7);
    out.mix(shapedNoise(0.15, FilterKind::BandPass, 1500, 500, 0.8, Envelope::pluck(0.03), 202), 0.7, 0.6);
    return out;
}

Signal oil() {
    Signal out = noiseBed(FilterKind::BandPass, 800, 0.7, 211);
    out.scale(0.3);
    const double pitches[] = {360, 420, 340, 460, 380, 440, 350, 410};
    for (int glug = 0; glug < 8; ++glug) {
        const double hz = pitches[glug];
        // Each glug slides up by 1.7 times, the first from 360 to 612 Hz. The last starts at 1.75
        // s and ends at 1.87 s, inside the loop.
        out.mix(tone({.fromHz = hz, .toHz = hz * 1.7, .seconds = 0.12, .envelope = Envelope::pluck(0.05)}),
                glug * 0.25);
    }
    out.wrapTail(toolLoop);
    return out;
}

Signal pump() {
    Signal stroke = shapedNoise(0.3, FilterKind::BandPass, 2500, 2200, 0.8, {0.05, 0.12, 0.0, 0.05}, 221);
    // The low thump starts with the hiss and is over in 0.1 s, so it marks the beginning of each
    // of the four strokes.
    stroke.mix(pop(120, 80, 0.1), 0.0, 0.6);
    return repeated(stroke, 0.5, toolLoop);
}

Signal sponge() {
    Signal squish = shapedNoise(0.35, FilterKind::LowPass, 1500, 500, 0.7, Envelope::swell(0.05, 0.2), 231);
    Signal out = repeated(squish, 0.5, toolLoop);
    Signal bubbles = droplets(toolLoop, 8, 500, 1400, 232);
    bubbles.wrapTail(toolLoop);
    out.mix(bubbles, 0.0, 0.4);
    return out;
}

Signal brush() {
    // Starts as two seconds of silence because the last stroke ends at 1.93 s; without it the
    // strokes alone would set the length and the loop would come round early.
    Signal out(toolLoop);
    for (int stroke = 0; stroke < 8; ++stroke) {
        // Two pitches alternate for the strokes there and back. The number of strokes is even, so
        // the alternation carries on over the seam.
        const double hz = stroke % 2 == 0 ? 2000 : 2800;
        out.mix(
            shapedNoise(0.18, FilterKind::BandPass, hz, hz, 1.0, Envelope::swell(0.02, 0.06), 241 + stroke),
            stroke * 0.25);
    }
    out.wrapTail(toolLoop);
    return out;
}

Signal towel() {
    Signal out = noiseBed(FilterKind::LowPass, 900, 0.7, 251);
    // Two swings a second give four whole ones per loop, one for each rub.
    modulate(out, 2.0, 0.7);
    return out;
}

Signal wax() {
    Signal out = bell(noteHz("E6"), 0.8);
    // B6 is a fifth above E6 and follows 80 ms later, while the first bell still rings.
    out.mix(bell(noteHz("B6"), 0.7), 0.08);
    out.mix(tone({.fromHz = 2000, .toHz = 4000, .seconds = 0.4, .envelope = Envelope::pluck(0.12)}), 0.05,
            0.25);
    out.mix(shapedNoise(0.5, FilterKind::HighPass, 7000, 7000, 0.7, Envelope::pluck(0.15), 261), 0.0, 0.3);
    return out;
}

Signal carSetsOff() {
    Signal out;
    // Two toots of 0.12 s with 0.06 s between them; they end at 0.3 s, just before the engine
    // comes in at 0.35 s.
    for (double at : {0.0, 0.18}) {
        out.mix(chord(Wave::Square, {noteHz("A4"), noteHz("C#5")}, 0.12, Envelope::swell(0.01, 0.03)), at,
                0.5);
    }
    Signal engine = tone({.wave = Wave::Saw,
                          .fromHz = 120,
                          .toHz = 260,
                          .seconds = 1.4,
                          .envelope = Envelope::swell(0.1, 0.4)});
    // The growl of the engine's overtones, which a small speaker carries, over its low fundamental.
    engine = Filter::apply(engine, FilterKind::HighPass, 250, 250);
    out.mix(Filter::apply(engine, FilterKind::LowPass, 2500, 3000), 0.35);
    // The noise has the engine's start, length and swell, so both fade out together at 1.75 s.
    out.mix(shapedNoise(1.4, FilterKind::BandPass, 800, 1000, 0.7, Envelope::swell(0.1, 0.4), 271), 0.35,
            1.0);
    return out;
}

Signal onRoad() {
    // The high-pass at 250 Hz thins the 140 Hz fundamental and leaves its overtones from 280 Hz
    // up. The second motor sits on the first of those, an octave above, and also makes whole
    // cycles per loop.
    Signal out = motor(Wave::Saw, 140, 2500, 250);
    out.mix(motor(Wave::Organ, 280, 2000), 0.0, 0.5);
    out.mix(noiseBed(FilterKind::BandPass, 900, 0.7, 281), 0.0, 1.0);
    modulate(out, 0.5, 0.1);
    return out;
}
} // namespace

// The name is the key a recipe is found by and need not match its function. A ToolLoop entry needs
// a function that returns a seamless sound of toolLoop seconds; a Cue plays once and may have any
// length.
std::vector<Recipe> choreRecipes() {
    return {
        {"clean", Role::ToolLoop, broom},
        {"cleaner", Role::ToolLoop, vacuum},
        {"floor", Role::ToolLoop, mop},
        {"glass", Role::ToolLoop, glass},
        {"spray", Role::ToolLoop, spray},
        {"tap_painting", Role::Cue, tapPainting},
        {"bed_tide", Role::Cue, bedTidy},
        {"powder", Role::ToolLoop, powder},
        {"washmachine", Role::ToolLoop, washMachine},
        {"door", Role::Cue, garageDoor},
        {"oil", Role::ToolLoop, oil},
        {"pipe", Role::ToolLoop, pump},
        {"sponge", Role::ToolLoop, sponge},
        {"brush", Role::ToolLoop, brush},
        {"towel", Role::ToolLoop, towel},
        {"wax", Role::Cue, wax},
        {"road3", Role::Cue, carSetsOff},
        {"onroad", Role::ToolLoop, onRoad},
    };
}

} // namespace sounds
