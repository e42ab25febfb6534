/*
 * Turns written notes and drum patterns into one mixed track. Text is cut into steps, note names
 * become frequencies, and each rendered note is added to a shared mix at its step's time. Parts
 * may be added in any order, but before the loop is taken, since that works on a copy of the mix.
 */
#include "Melody.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace sounds {

namespace {
// Empty pieces are dropped, so doubled spaces do not shift the steps. The pieces are views into
// text and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        const std::size_t end = text.find(separator);
        const std::string_view part = text.substr(0, end);
        if (!part.empty()) {
            parts.push_back(part);
        }
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return parts;
}
} // namespace

double noteHz(std::string_view name) {
    constexpr int semitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        throw std::invalid_argument("bad note name: " + std::string(name));
    }
    int semitone = semitoneOfLetter[name[0] - 'A'];
    std::size_t index = 1;
    if (name[index] == '#' || name[index] == 'b') {
        semitone += name[index] == '#' ? 1 : -1;
        ++index;
    }
    const int octave = std::stoi(std::string(name.substr(index)));
    // Octaves start at C, so C4 is 0 - 9 = -9 semitones from A4, about 261.6 Hz. Cb4 gives -10,
    // the same as B3.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

Melody::Melody(double stepSeconds) : stepSeconds_(stepSeconds) {}

void Melody::addPart(std::string_view steps, const Instrument& instrument, double gain) {
    const std::vector<std::string_view> tokens = split(steps, ' ');
    for (std::size_t step = 0; step < tokens.size(); ++step) {
        if (tokens[step] == "-" || tokens[step] == ".") {
            continue;
        }
        // "E5 - - ." gives a length of 3. The held steps are skipped when the outer loop reaches
        // them, and a leading "-" is silent.
        std::size_t length = 1;
        while (step + length < tokens.size() && tokens[step + length] == "-") {
            ++length;
        }
        for (std::string_view name : split(tokens[step], '+')) {
            mix_.mix(instrument(noteHz(name), static_cast<double>(length) * stepSeconds_),
                     static_cast<double>(step) * stepSeconds_, gain);
        }
    }
}

// Every character takes a step, spaces included, so a pattern cannot be spaced out for reading as
// addPart's text can.
void Melody::addHits(std::string_view pattern, const Signal& hit, double gain) {
    for (std::size_t step = 0; step < pattern.size(); ++step) {
        if (pattern[step] == 'x') {
            mix_.mix(hit, static_cast<double>(step) * stepSeconds_, gain);
        }
    }
}

Signal Melody::loop(int steps) const {
    Signal out = mix_;
    out.wrapTail(steps * stepSeconds_);
    return out;
}

} // namespace sounds
