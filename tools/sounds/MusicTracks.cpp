// The two background tracks: short cheerful tunes that loop without a seam.
#include "Generators.h"
#include "Melody.h"
#include "Recipe.h"
#include "SoundKit.h"

#include <string>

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

// Sixteen bars in C major, eighth-note steps at 138 beats a minute, with an oom-pah accompaniment.
Signal startMusic() {
    Melody song(60.0 / 138.0 / 2.0);
    song.addPart("C5 E5 G5 E5 C6 - G5 -  B4 D5 G5 D5 B5 - G5 -  A4 C5 E5 C5 A5 - E5 -  F5 - E5 - D5 - C5 - "
                 "E5 E5 G5 - E5 D5 C5 -  F5 F5 A5 - G5 F5 E5 -  D5 - G5 - B4 - D5 -  C5 - - - . . G4 - "
                 "A4 C5 F5 - A5 - F5 -  G5 - E5 - C5 - E5 -  D5 E5 F5 - G5 - B4 -  C5 - E5 - G5 - - - "
                 "A5 - G5 - E5 - C5 -  F5 - A5 - C6 - A5 -  G5 - F5 - E5 - D5 -  D5 - E5 - F5 - G5 -",
                 lead, 0.5);
    const char* roots[] = {"C", "G", "A", "F", "C", "F", "G", "C", "F", "C", "G", "C", "A", "F", "F", "G"};
    const char* triads[] = {"C4+E4+G4", "B3+D4+G4", "A3+C4+E4", "A3+C4+F4"};
    std::string bassLine;
    std::string stabs;
    for (const char* root : roots) {
        const std::string r = root;
        const std::string fifth = r == "C" ? "G2" : r == "G" ? "D3" : r == "A" ? "E3" : "C3";
        bassLine += r + "2 . " + fifth + " . " + r + "2 . " + fifth + " . ";
        const char* triad = r == "C" ? triads[0] : r == "G" ? triads[1] : r == "A" ? triads[2] : triads[3];
        stabs += std::string(". ") + triad + " . " + triad + " . " + triad + " . " + triad + " ";
    }
    song.addPart(bassLine, bass, 0.45);
    song.addPart(stabs, stab, 0.12);
    song.addHits(times("x...x...", 16), kick(), 0.6);
    song.addHits(times("..x...x.", 16), clap(), 0.15);
    song.addHits(times(".x.x.x.x", 16), hat(), 0.12);
    return song.loop(16 * 8);
}

// Twelve bars in G major at 112 beats a minute: a marimba over soft held chords.
Signal playMusic() {
    Melody song(60.0 / 112.0 / 2.0);
    song.addPart("G5 . B5 . D6 . B5 .  E5 . G5 . B5 - G5 .  C6 - B5 - A5 - G5 -  F#5 . A5 . D5 - - . "
                 "B5 . A5 . G5 . D5 .  E5 . F#5 . G5 - B5 .  A5 - G5 - E5 - C5 -  D5 - - - F#5 - A5 - "
                 "G5 . E5 . C5 . E5 .  D5 . G5 . B5 - - .  C6 . B5 . A5 . E5 .  F#5 - A5 - D6 - C6 -",
                 marimba, 0.5);
    const char* chords[] = {"G3+B3+D4", "E3+G3+B3",  "C4+E4+G4", "D4+F#4+A4", "G3+B3+D4", "E3+G3+B3",
                            "C4+E4+G4", "D4+F#4+A4", "C4+E4+G4", "G3+B3+D4",  "A3+C4+E4", "D4+F#4+A4"};
    const char* roots[] = {"G2", "E2", "C3", "D3", "G2", "E2", "C3", "D3", "C3", "G2", "A2", "D3"};
    std::string pads;
    std::string bassLine;
    for (int bar = 0; bar < 12; ++bar) {
        pads += std::string(chords[bar]) + " - - - - - - - ";
        bassLine += std::string(roots[bar]) + " - . " + roots[bar] + " " + roots[bar] + " - . . ";
    }
    song.addPart(pads, pad, 0.08);
    song.addPart(bassLine, bass, 0.4);
    song.addHits(times("x...x...", 12), kick(), 0.4);
    song.addHits(times("xxxxxxxx", 12), hat(), 0.06);
    return song.loop(12 * 8);
}
} // namespace

std::vector<Recipe> musicRecipes() {
    return {
        {"startmusic", Role::Music, startMusic},
        {"bgmusic", Role::Music, playMusic},
    };
}

} // namespace sounds
