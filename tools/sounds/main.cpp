// Renders one named sound to a WAV file, or lists every sound it knows.
#include "Loudness.h"
#include "Recipe.h"
#include "WavFile.h"

#include <cstdio>
#include <string>

// Lists the names, prints a table of measured levels, or renders one named sound to a file,
// depending on the arguments. The exit code is 0 on success, 2 for a wrong number of arguments,
// and 1 for an unknown name or a file that cannot be written.
int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const sounds::Recipe& recipe : sounds::allRecipes()) {
            std::printf("%s\n", recipe.name.c_str());
        }
        return 0;
    }
    if (argc == 2 && std::string(argv[1]) == "--levels") {
        std::printf("%-14s %-10s %7s %8s %5s %5s\n", "sound", "role", "LUFS", "speaker", "peak", "secs");
        for (const sounds::Recipe& recipe : sounds::allRecipes()) {
            // Each sound is rendered and levelled in full here, so the table shows what would be
            // written to a file, before rounding to 16 bits.
            const sounds::Signal sound = recipe.make();
            std::printf("%-14s %-10s %7.1f %8.1f %5.2f %5.1f\n", recipe.name.c_str(),
                        sounds::roleName(recipe.role), sounds::integratedLoudness(sound),
                        sounds::integratedLoudness(sounds::throughSmallSpeaker(sound)), sounds::peak(sound),
                        sound.seconds());
        }
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s NAME OUT.wav | --list\n", argv[0]);
        return 2;
    }
    const sounds::Recipe* recipe = sounds::findRecipe(argv[1]);
    if (recipe == nullptr) {
        std::fprintf(stderr, "no sound named \"%s\" (see --list)\n", argv[1]);
        return 1;
    }
    if (!sounds::writeWav(argv[2], recipe->make())) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
