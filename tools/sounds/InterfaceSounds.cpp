// Buttons, results, pets and the little rewards: short, bright and friendly.
#include "Generators.h"
#include "Melody.h"
#include "Recipe.h"
#include "SoundKit.h"

namespace sounds {

namespace {
Signal bells(std::initializer_list<const char*> names, double spacing, double ring) {
    Signal out;
    double at = 0.0;
    for (const char* name : names) {
        out.mix(bell(noteHz(name), ring), at);
        at += spacing;
    }
    return out;
}

// Two voices glide by the same ratio and stay an octave apart. The upper one is quieter and decays
// faster, so it brightens the start and leaves the wobbling sine to ring.
Signal trampoline(double fromHz, double toHz, double seconds) {
    Signal out = tone({.fromHz = fromHz,
                       .toHz = toHz,
                       .seconds = seconds,
                       .envelope = Envelope::pluck(seconds / 3),
                       .vibratoHz = 16.0,
                       .vibratoDepth = 0.05});
    out.mix(tone({.wave = Wave::Triangle,
                  .fromHz = fromHz * 2,
                  .toHz = toHz * 2,
                  .seconds = seconds,
                  .envelope = Envelope::pluck(seconds / 5)}),
            0.0, 0.3);
    return out;
}

Signal home() {
    return bells({"G5", "C5"}, 0.14, 0.45);
}
// Rises a fifth where home falls the same fifth, so the two read as opposites.
Signal next() {
    return bells({"C5", "G5"}, 0.11, 0.45);
}

Signal reset() {
    Signal out = tone({.wave = Wave::Triangle,
                       .fromHz = 330,
                       .toHz = 990,
                       .seconds = 0.22,
                       .envelope = Envelope::swell(0.02, 0.05)});
    // The bell enters 20 ms before the sweep ends, covering its fade so that no gap is heard.
    out.mix(bell(noteHz("E6"), 0.4), 0.2, 0.8);
    return out;
}

Signal start() {
    Signal out = bells({"C5", "E5", "G5", "C6"}, 0.08, 0.5);
    // The notes start every 0.08 s, so 0.32 s is where a fifth one would fall and the chord
    // arrives on the beat.
    out.mix(chord(Wave::Organ, {noteHz("C5"), noteHz("E5"), noteHz("G5")}, 0.5, Envelope::pluck(0.2)), 0.32,
            0.6);
    return out;
}

// A rising run leads into a held chord from 0.42 to 1.72 s. The high bells start at 0.6 s and end
// at about 1.43 s, so they sparkle within the chord and do not outlast it.
Signal complete() {
    Signal out = bells({"G4", "C5", "E5", "G5"}, 0.1, 0.5);
    // chord divides the level among its four voices, so a gain of 1.2 leaves each at 0.3.
    out.mix(chord(Wave::Organ, {noteHz("C5"), noteHz("E5"), noteHz("G5"), noteHz("C6")}, 1.3,
                  {0.01, 0.5, 0.35, 0.4}),
            0.42, 1.2);
    out.mix(bells({"C7", "G6", "E7", "C7"}, 0.16, 0.35), 0.6, 0.35);
    return out;
}

// Four falling semitones start 0.36 s apart. The first three last 0.32 s and stay separate, while
// the last is held for 0.9 s.
Signal failed() {
    Signal out;
    const char* steps[] = {"G4", "F#4", "F4", "E4"};
    for (int i = 0; i < 4; ++i) {
        const double length = i == 3 ? 0.9 : 0.32;
        Signal wah = tone({.wave = Wave::Saw,
                           .fromHz = noteHz(steps[i]),
                           .toHz = noteHz(steps[i]),
                           .seconds = length,
                           .envelope = Envelope::swell(0.04, 0.12),
                           .vibratoHz = i == 3 ? 6.0 : 0.0,
                           .vibratoDepth = 0.015});
        // Opening the low pass from 500 to 1400 Hz during each note makes the "wah". It runs per
        // note, before mixing, so the sweep starts again each time.
        out.mix(Filter::apply(wah, FilterKind::LowPass, 500, 1400), i * 0.36);
    }
    return out;
}

Signal star() {
    return bells({"E6", "G6", "C7", "E7"}, 0.07, 0.6);
}

Signal puzzleRight() {
    Signal out = bells({"E5", "A5"}, 0.1, 0.45);
    // A faint high bell lands on the next 0.1 s beat after the two notes.
    out.mix(bell(noteHz("E7"), 0.3), 0.2, 0.2);
    return out;
}

// The first note ends at 0.16 s and the second starts at 0.19 s, then sags by a semitone from C5
// to B4.
Signal puzzleWrong() {
    Signal out;
    out.mix(tone({.wave = Wave::Organ,
                  .fromHz = noteHz("E5"),
                  .toHz = noteHz("E5"),
                  .seconds = 0.16,
                  .envelope = Envelope::swell(0.01, 0.05)}),
            0.0);
    out.mix(tone({.wave = Wave::Organ,
                  .fromHz = noteHz("C5"),
                  .toHz = noteHz("B4"),
                  .seconds = 0.3,
                  .envelope = Envelope::swell(0.01, 0.15)}),
            0.19);
    return out;
}

// The pop gives the tap its pitch, and the quiet 12 ms of bright noise gives it a crisp front.
Signal tap() {
    Signal out = pop(720, 360, 0.09);
    out.mix(shapedNoise(0.012, FilterKind::HighPass, 3000, 3000, 0.7, Envelope::pluck(0.003), 11), 0.0, 0.2);
    return out;
}

// Two clicks 50 ms apart, as a switch leaves one position and settles in the other. Both use the
// same noise seed, and the second has a softer edge but equally loud pops.
Signal lightSwitch() {
    Signal out;
    for (double at : {0.0, 0.05}) {
        out.mix(shapedNoise(0.02, FilterKind::HighPass, 2500, 2500, 0.7, Envelope::pluck(0.003), 21), at,
                at == 0.0 ? 1.0 : 0.6);
        out.mix(pop(1900, 1700, 0.03), at, 0.4);
        // The body of the click, so that it is not all edge.
        out.mix(pop(1100, 900, 0.06), at, 0.5);
    }
    return out;
}

// The rise and fade take 0.27 of the 0.3 s, so the swish hardly holds while its band climbs two
// octaves.
Signal drag() {
    return shapedNoise(0.3, FilterKind::BandPass, 600, 2400, 1.2, Envelope::swell(0.12, 0.15), 31);
}

Signal jump() {
    return trampoline(330, 990, 0.32);
}

Signal evilSmile() {
    Signal out;
    const char* steps[] = {"A4", "F4", "D4"};
    for (int i = 0; i < 3; ++i) {
        // Each laugh starts about a semitone sharp and slides down to its note. At 0.26 s apart
        // and 0.22 s long, the laughs leave 40 ms of silence between them.
        Signal ha = tone({.wave = Wave::Square,
                          .fromHz = noteHz(steps[i]) * 1.06,
                          .toHz = noteHz(steps[i]),
                          .seconds = 0.22,
                          .envelope = Envelope::swell(0.02, 0.1),
                          .vibratoHz = 7.0,
                          .vibratoDepth = 0.03});
        out.mix(Filter::apply(ha, FilterKind::LowPass, 3000, 1800), i * 0.26);
    }
    return out;
}

} // namespace

// Functions are listed uncalled, so building the table renders no sound. trampoline needs
// arguments, which is why sun_jump wraps it in a lambda while jump has a function of its own.
std::vector<Recipe> interfaceRecipes() {
    return {
        {"home", Role::Cue, home},
        {"next", Role::Cue, next},
        {"reset", Role::Cue, reset},
        {"start", Role::Cue, start},
        {"complete", Role::Result, complete},
        {"failed", Role::Result, failed},
        {"star", Role::Cue, star},
        {"puzzle_right", Role::Cue, puzzleRight},
        {"puzzle_wrong", Role::Cue, puzzleWrong},
        {"tap", Role::Cue, tap},
        {"switch", Role::Cue, lightSwitch},
        {"drag", Role::Cue, drag},
        {"jump", Role::Cue, jump},
        {"evil_smile", Role::Cue, evilSmile},
        {"sun_jump", Role::Cue, [] { return trampoline(400, 1100, 0.5); }},
    };
}

} // namespace sounds
