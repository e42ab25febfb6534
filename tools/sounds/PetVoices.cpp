// The pets laugh when they are tapped: the cats with a giggling meow, the dogs with a happy bark and a
// panting giggle. Each is over within half a second, before the house follows the tap.
#include "Recipe.h"
#include "Voice.h"

namespace sounds {

namespace {

constexpr Vowel ee{350, 2300, 3300};
constexpr Vowel eh{500, 2000, 3000};
constexpr Vowel ah{850, 1600, 3000};
constexpr Vowel oo{450, 1000, 2800};
constexpr Vowel oh{500, 1000, 2600};
constexpr Vowel dogAh{750, 1300, 2600};
constexpr Vowel dogOo{400, 900, 2400};

// The syllable with its whole pitch line moved by the factor.
void transpose(Syllable& syllable, double factor) {
    syllable.startHz *= factor;
    syllable.peakHz *= factor;
    syllable.endHz *= factor;
}

// Short syllables of a laugh, each a little lower than the one before.
void laugh(Signal& out, Syllable syllable, double startSeconds, double spacing, int count) {
    for (int i = 0; i < count; ++i) {
        out.mix(voiced(syllable), startSeconds + i * spacing);
        transpose(syllable, 0.94);
        ++syllable.seed;
    }
}

// "Mi-a-ow", rising and falling, then "hee-hee-hee".
Signal catLaugh() {
    Signal out = voiced({.seconds = 0.26,
                         .startHz = 550,
                         .peakHz = 820,
                         .endHz = 500,
                         .peakAt = 0.4,
                         .from = ee,
                         .through = ah,
                         .to = oo,
                         .envelope = Envelope::swell(0.03, 0.08),
                         .breath = 0.08,
                         .seed = 41});
    laugh(out,
          {.seconds = 0.055,
           .startHz = 900,
           .peakHz = 1000,
           .endHz = 800,
           .peakAt = 0.3,
           .from = ee,
           .through = eh,
           .to = ee,
           .envelope = Envelope::swell(0.008, 0.025),
           .breath = 0.25,
           .seed = 42},
          0.29, 0.065, 3);
    return out;
}

// "Woof! Woof!", the second higher, then a panting "hah-hah-hah".
Signal dogLaugh() {
    Syllable bark{.seconds = 0.1,
                  .startHz = 420,
                  .peakHz = 520,
                  .endHz = 300,
                  .peakAt = 0.2,
                  .from = oh,
                  .through = dogAh,
                  .to = dogOo,
                  .envelope = {0.004, 0.05, 0.3, 0.03},
                  .breath = 0.35,
                  .seed = 51};
    Signal out = voiced(bark);
    bark.seconds = 0.09;
    transpose(bark, 1.15);
    bark.seed = 52;
    out.mix(voiced(bark), 0.14);
    laugh(out,
          {.seconds = 0.05,
           .startHz = 480,
           .peakHz = 520,
           .endHz = 440,
           .peakAt = 0.3,
           .from = {800, 1400, 2700},
           .through = dogAh,
           .to = {700, 1200, 2600},
           .envelope = Envelope::swell(0.006, 0.02),
           .breath = 0.5,
           .seed = 53},
          0.27, 0.06, 3);
    return out;
}

} // namespace

std::vector<Recipe> petRecipes() {
    return {
        {"cat_smile", Role::Cue, catLaugh},
        {"dog_smile", Role::Cue, dogLaugh},
    };
}

} // namespace sounds
