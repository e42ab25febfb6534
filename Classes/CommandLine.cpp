/*
 * Turns the words of the command line into one CommandLine value, or refuses the line with a
 * message on stderr. CommandLine::parse walks the words once from left to right, takes the
 * operands that belong to each flag and passes numbers and sizes to small strict readers, which
 * give nothing for text they cannot use whole. The first fault ends the walk, so the caller gets a
 * value only when the whole line was accepted. Nothing is acted on here: help, version and the
 * file names are only recorded for the caller.
 */
#include "CommandLine.h"

#include "base/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Kept apart from kFlags because a refused unknown option prints just this synopsis, while usage()
// prints both.
constexpr const char* kUsage =
    "usage: pethouse [--headless] [--size WxH] [--fullscreen] [--kiosk] [--mute] [--assets DIR]\n"
    "                [--data-dir DIR] [--clock EPOCH_SECONDS] [--script FILE] [--dump-scene FILE]\n"
    "                [--screenshot FILE] [--sound-log FILE] [--log FILE] [--monkey SEED SECONDS]\n"
    "                [--first-frame-libraries FILE] [--help] [--version]";

// The limits and the default size are plain text here and in the messages of parse, so a change to
// kMaxFrameSide, kMaxClock or the default size has to be repeated by hand.
constexpr const char* kFlags =
    "  --headless              no window: virtual time, ends with the script\n"
    "  --size WxH              window or headless frame in pixels, each side 1 to 8192 (1024x768)\n"
    "  --fullscreen            full-screen window\n"
    "  --kiosk                 full screen; closing, quit keys and back on the menu ask a grown-up\n"
    "  --mute                  start with music and sound off; the stored switches stay as they are\n"
    "  --assets DIR            asset root\n"
    "  --data-dir DIR          where the settings file lives\n"
    "  --clock EPOCH_SECONDS   the wall clock starts there (0 to 253402300799) and follows virtual time\n"
    "  --script FILE           headless: the commands to run\n"
    "  --dump-scene FILE       headless: the running scene as JSON at the end\n"
    "  --screenshot FILE       headless: a PNG of the last frame\n"
    "  --sound-log FILE        one line per sound call\n"
    "  --log FILE              also write every log line to FILE\n"
    "  --monkey SEED SECONDS   headless: random play from the seed for the virtual seconds\n"
    "  --first-frame-libraries FILE  the shared libraries mapped when the first frame is shown\n"
    "  --help                  this text\n"
    "  --version               the game's version\n"
    "exit status: 0 ended, 1 could not start, 2 bad command line or script, 3 a file could not be written";

// Decimal digits only, at most max; a sign, a blank or too many digits give nothing.
std::optional<uint64_t> wholeNumber(std::string_view text, uint64_t max) {
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is not a digit and still reports success, so
    // the end check is what refuses "12px": it reads 12 and stops at the p. A number too big for
    // 64 bits comes back as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > max) {
        return std::nullopt;
    }
    return value;
}

// A finite decimal number above 0 and at most max.
std::optional<double> positiveDecimal(std::string_view text, double max) {
    const std::optional<double> value = engine::decimalDouble(text);
    // The empty result is tested first because the later tests read the value. 0 is refused, max
    // itself is accepted.
    if (!value || !std::isfinite(*value) || !(*value > 0) || *value > max) {
        return std::nullopt;
    }
    return value;
}

// Splits at the first x: "1024x768" gives 1024 and 768. "800x600x2" leaves "600x2" for the height
// and "x768" leaves an empty width, and wholeNumber refuses both.
std::optional<engine::Size> frameSize(std::string_view text) {
    const size_t cross = text.find('x');
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    const auto width = wholeNumber(text.substr(0, cross), CommandLine::kMaxFrameSide);
    const auto height = wholeNumber(text.substr(cross + 1), CommandLine::kMaxFrameSide);
    // wholeNumber lets 0 through, so the lower limit of a side is kept here.
    if (!width || !height || *width == 0 || *height == 0) {
        return std::nullopt;
    }
    return engine::Size{static_cast<float>(*width), static_cast<float>(*height)};
}

// Returning nullopt lets parse print the reason and give its empty result in one return statement.
std::nullopt_t refuse(const std::string& message) {
    std::fprintf(stderr, "pethouse: %s\n", message.c_str());
    return std::nullopt;
}

} // namespace

// The text is joined once, on the first call, and is static so that the returned pointer stays
// valid after the call.
const char* CommandLine::usage() {
    static const std::string text = std::string(kUsage) + "\n" + kFlags + "\n";
    return text.c_str();
}

std::optional<CommandLine> CommandLine::parse(int argc, char** argv, std::string defaultAssets) {
    CommandLine options;
    options.assets = std::move(defaultAssets);
    // Word 0 is skipped as the program's name. The index also moves inside value(), so one round
    // can consume two or three words.
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const bool hasValue = i + 1 < argc;
        // Each call steps to the next word, so it may run once per operand and only after the
        // branch has checked that the word exists. The next word is taken as it is, even when it
        // looks like a flag: "--log --mute" names a log file "--mute".
        auto value = [&]() -> std::string_view { return argv[++i]; };
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--fullscreen") {
            options.fullscreen = true;
        } else if (flag == "--kiosk") {
            options.kiosk = true;
        } else if (flag == "--mute") {
            options.mute = true;
        } else if (flag == "--help") {
            options.help = true;
        } else if (flag == "--version") {
            options.version = true;
        } else if (flag == "--size" && hasValue) {
            // When a flag that needs an operand is the last word, its branch does not match and
            // the final else refuses it as incomplete.
            const auto size = frameSize(value());
            if (!size) {
                return refuse("--size wants WIDTHxHEIGHT, each from 1 to 8192 pixels, such as 1024x768");
            }
            options.size = *size;
        } else if (flag == "--clock" && hasValue) {
            const auto seconds = wholeNumber(value(), kMaxClock);
            if (!seconds) {
                return refuse("--clock wants whole seconds since 1970, from 0 to 253402300799");
            }
            // 0 is a valid start time, so a missing --clock shows as an empty optional and not as
            // 0.
            options.clock = static_cast<std::time_t>(*seconds);
        } else if (flag == "--monkey" && i + 2 < argc) {
            // Both operands are read in separate statements, seed first, because each call to
            // value() moves on by one word. The checks follow, so a bad seed is reported before
            // bad seconds.
            const auto seed = wholeNumber(value(), UINT64_MAX);
            const auto seconds = positiveDecimal(value(), kMaxMonkeySeconds);
            if (!seed) {
                return refuse("--monkey wants a whole seed from 0 to 18446744073709551615");
            }
            if (!seconds) {
                return refuse("--monkey wants a number of seconds above 0 and at most 1000000");
            }
            options.monkeySeed = *seed;
            options.monkeySeconds = *seconds;
            // Random play implies headless, whether or not --headless is given too.
            options.headless = true;
        } else if (hasValue && (flag == "--assets" || flag == "--data-dir" || flag == "--script" ||
                                flag == "--dump-scene" || flag == "--screenshot" || flag == "--sound-log" ||
                                flag == "--log" || flag == "--first-frame-libraries")) {
            // Picks the field the name goes to. The last choice needs no test of its own, since
            // the condition above admits no other flag. A flag given twice keeps its last name.
            std::string& target = flag == "--assets"       ? options.assets
                                  : flag == "--data-dir"   ? options.dataDir
                                  : flag == "--script"     ? options.script
                                  : flag == "--dump-scene" ? options.dumpScene
                                  : flag == "--screenshot" ? options.screenshot
                                  : flag == "--sound-log"  ? options.soundLog
                                  : flag == "--log"        ? options.logFile
                                                           : options.firstFrameLibraries;
            target = value();
            // An empty name would quietly mean the default folder or no file at all.
            if (target.empty()) {
                return refuse(flag + " wants a name, not an empty one");
            }
        } else {
            return refuse("unknown or incomplete option " + flag + "\n" + kUsage);
        }
    }
    return options;
}
