// The two background tracks: cheerful tunes of over a minute that loop without a seam.
#include "Generators.h"
#include "Melody.h"
#include "Recipe.h"
#include "SoundKit.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

namespace sounds {

namespace {
Signal lead(double hz, double seconds) {
    Signal out = tone({.wave = Wave::Triangle,
                       .fromHz = hz,
                       .toHz = hz,
                       .seconds = seconds + 0.05,
                       .envelope = {0.005, 0.25, 0.35, 0.05},
                       .vibratoHz = 5.0,
                       .vibratoDepth = 0.004});
    out.mix(tone({.fromHz = hz * 2, .toHz = hz * 2, .seconds = seconds, .envelope = Envelope::pluck(0.08)}),
            0.0, 0.2);
    return out;
}

Signal marimba(double hz, double seconds) {
    const double ring = seconds + 0.4;
    Signal out = tone({.fromHz = hz, .toHz = hz, .seconds = ring, .envelope = Envelope::pluck(0.22)});
    out.mix(tone({.fromHz = hz * 4, .toHz = hz * 4, .seconds = ring, .envelope = Envelope::pluck(0.02)}), 0.0,
            0.3);
    return out;
}

Signal bass(double hz, double seconds) {
    return tone({.wave = Wave::Triangle,
                 .fromHz = hz,
                 .toHz = hz,
                 .seconds = seconds,
                 .envelope = {0.005, 0.2, 0.5, 0.03}});
}

Signal stab(double hz, double seconds) {
    return tone({.wave = Wave::Organ,
                 .fromHz = hz,
                 .toHz = hz,
                 .seconds = seconds,
                 .envelope = Envelope::pluck(0.07)});
}

Signal pad(double hz, double seconds) {
    return tone({.wave = Wave::Organ,
                 .fromHz = hz,
                 .toHz = hz,
                 .seconds = seconds,
                 .envelope = Envelope::swell(0.3, 0.4)});
}

Signal kick() {
    return pop(150, 50, 0.16);
}
Signal hat() {
    return shapedNoise(0.04, FilterKind::HighPass, 7000, 7000, 0.7, Envelope::pluck(0.01), 301);
}
Signal clap() {
    return shapedNoise(0.12, FilterKind::BandPass, 1500, 1500, 1.0, Envelope::pluck(0.03), 302);
}

std::string times(const std::string& bar, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += bar + " ";
    }
    return out;
}

// Bars of silence, for a part that comes in later.
std::string restBars(int count) {
    return times(". . . . . . . .", count);
}

// The same steps with every note moved by whole octaves.
std::string octaves(std::string_view steps, int by) {
    std::string out(steps);
    for (char& c : out) {
        if (c >= '0' && c <= '9') {
            c = static_cast<char>(c + by);
        }
    }
    return out;
}

// An oom-pah bass (root, fifth) and an off-beat triad for each bar's chord, named by its root.
struct Accompaniment {
    std::string bass;
    std::string stabs;
};

Accompaniment oomPah(std::initializer_list<const char*> roots) {
    struct Chord {
        const char* root;
        const char* bass;
        const char* fifth;
        const char* triad;
    };
    constexpr Chord chords[] = {{"C", "C2", "G2", "C4+E4+G4"},
                                {"G", "G2", "D3", "B3+D4+G4"},
                                {"A", "A2", "E3", "A3+C4+E4"},
                                {"F", "F2", "C3", "A3+C4+F4"},
                                {"D", "D2", "A2", "A3+D4+F#4"}};
    Accompaniment out;
    for (const char* root : roots) {
        const Chord& chord = *std::find_if(std::begin(chords), std::end(chords),
                                           [&](const Chord& c) { return std::string_view(c.root) == root; });
        const std::string bass = chord.bass;
        const std::string fifth = chord.fifth;
        const std::string triad = chord.triad;
        out.bass += bass + " . " + fifth + " . " + bass + " . " + fifth + " . ";
        out.stabs += ". " + triad + " . " + triad + " . " + triad + " . " + triad + " ";
    }
    return out;
}

// Forty bars in C major, eighth-note steps at 138 beats a minute, 70 s before it comes round: the tune with
// an oom-pah accompaniment, a bridge through A minor, and the tune again on the marimba with the lead an
// octave above it, clapping and busier hats.
Signal startMusic() {
    const std::string tune =
        "C5 E5 G5 E5 C6 - G5 -  B4 D5 G5 D5 B5 - G5 -  A4 C5 E5 C5 A5 - E5 -  F5 - E5 - D5 - C5 - "
        "E5 E5 G5 - E5 D5 C5 -  F5 F5 A5 - G5 F5 E5 -  D5 - G5 - B4 - D5 -  C5 - - - . . G4 - "
        "A4 C5 F5 - A5 - F5 -  G5 - E5 - C5 - E5 -  D5 E5 F5 - G5 - B4 -  C5 - E5 - G5 - - - "
        "A5 - G5 - E5 - C5 -  F5 - A5 - C6 - A5 -  G5 - F5 - E5 - D5 -  D5 - E5 - F5 - G5 - ";
    const std::string bridge =
        "A5 - C6 - B5 A5 G5 -  F5 - A5 - G5 F5 E5 -  E5 G5 C6 - G5 - E5 -  D5 - G5 - B5 - D6 - "
        "C6 - B5 - A5 - E5 -  F5 A5 C6 - A5 - F5 -  F#5 - A5 - D6 - C6 -  B5 - G5 - D5 - G5 - ";
    Melody song(60.0 / 138.0 / 2.0);
    song.addPart(tune + bridge, lead, 0.5);
    song.addPart(restBars(24) + tune, marimba, 0.45);
    song.addPart(restBars(24) + octaves(tune, 1), lead, 0.18);
    const Accompaniment backing = oomPah(
        {"C", "G", "A", "F", "C", "F", "G", "C", "F", "C", "G", "C", "A", "F", "F", "G", "A", "F", "C", "G",
         "A", "F", "D", "G", "C", "G", "A", "F", "C", "F", "G", "C", "F", "C", "G", "C", "A", "F", "F", "G"});
    song.addPart(backing.bass, bass, 0.45);
    song.addPart(backing.stabs, stab, 0.12);
    song.addHits(times("x...x...", 40), kick(), 0.6);
    song.addHits(times("..x...x.", 16) + times("..x..xx.", 8) + times("..x...x.", 16), clap(), 0.15);
    song.addHits(times(".x.x.x.x", 24) + times("xxxxxxxx", 16), hat(), 0.12);
    return song.loop(40 * 8);
}

// Thirty-two bars in G major at 112 beats a minute, 69 s before it comes round: a marimba tune over soft held
// chords, a bridge through E minor, and the tune again on the lead with the marimba an octave below and a
// clap.
Signal playMusic() {
    const std::string tune =
        "G5 . B5 . D6 . B5 .  E5 . G5 . B5 - G5 .  C6 - B5 - A5 - G5 -  F#5 . A5 . D5 - - . "
        "B5 . A5 . G5 . D5 .  E5 . F#5 . G5 - B5 .  A5 - G5 - E5 - C5 -  D5 - - - F#5 - A5 - "
        "G5 . E5 . C5 . E5 .  D5 . G5 . B5 - - .  C6 . B5 . A5 . E5 .  F#5 - A5 - D6 - C6 - ";
    const std::string bridge =
        "B5 . G5 . E5 . G5 .  C6 . B5 . A5 - E5 .  D6 . B5 . G5 . B5 .  A5 - F#5 - D5 - A5 - "
        "G5 . B5 . E6 - B5 .  C6 . A5 . E5 . G5 .  A5 - C#6 - E6 - C#6 -  D6 - - - C6 - A5 - ";
    Melody song(60.0 / 112.0 / 2.0);
    song.addPart(tune + bridge, marimba, 0.5);
    song.addPart(restBars(20) + tune, lead, 0.35);
    song.addPart(restBars(20) + octaves(tune, -1), marimba, 0.3);
    const char* chords[] = {"G3+B3+D4",  "E3+G3+B3",  "C4+E4+G4",  "D4+F#4+A4", "G3+B3+D4",
                            "E3+G3+B3",  "C4+E4+G4",  "D4+F#4+A4", "C4+E4+G4",  "G3+B3+D4",
                            "A3+C4+E4",  "D4+F#4+A4", "E3+G3+B3",  "C4+E4+G4",  "G3+B3+D4",
                            "D4+F#4+A4", "E3+G3+B3",  "C4+E4+G4",  "A3+C#4+E4", "D4+F#4+A4"};
    const char* roots[] = {"G2", "E2", "C3", "D3", "G2", "E2", "C3", "D3", "C3", "G2",
                           "A2", "D3", "E2", "C3", "G2", "D3", "E2", "C3", "A2", "D3"};
    std::string pads;
    std::string bassLine;
    for (int bar = 0; bar < 32; ++bar) {
        // After the bridge the tune's twelve chords come back.
        const int chord = bar < 20 ? bar : bar - 20;
        pads += std::string(chords[chord]) + " - - - - - - - ";
        bassLine += std::string(roots[chord]) + " - . " + roots[chord] + " " + roots[chord] + " - . . ";
    }
    song.addPart(pads, pad, 0.08);
    song.addPart(bassLine, bass, 0.4);
    song.addHits(times("x...x...", 32), kick(), 0.4);
    song.addHits(times("xxxxxxxx", 32), hat(), 0.06);
    song.addHits(times("........", 20) + times("..x...x.", 12), clap(), 0.1);
    return song.loop(32 * 8);
}
} // namespace

std::vector<Recipe> musicRecipes() {
    return {
        {"startmusic", Role::Music, startMusic},
        {"bgmusic", Role::Music, playMusic},
    };
}

} // namespace sounds
