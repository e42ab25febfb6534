/*
 * Turns the text of a harness script into a list of checked commands and plays them on a
 * HeadlessDriver. load reads a bounded amount from a path and hands it to parse, which looks up
 * each line's first word in a table of argument shapes and gives up at the first bad line. run
 * relies on those checks and indexes a command's numbers without counting them. A new command
 * therefore needs both a row in the table and a branch in run.
 */
#include "harness/Script.h"

#include "harness/HeadlessDriver.h"
#include "platform/BoundedRead.h"

#include <cmath>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

enum class Argument { None, Numbers, File };

// numbers matters only for Argument::Numbers; the rows of the other kinds leave it 0.
struct Shape {
    Argument kind;
    size_t numbers;
};

const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> table = {
        {"wait", {Argument::Numbers, 1}},    {"tap", {Argument::Numbers, 2}},
        {"down", {Argument::Numbers, 2}},    {"move", {Argument::Numbers, 2}},
        {"up", {Argument::Numbers, 2}},      {"drag", {Argument::Numbers, 5}},
        {"back", {Argument::None, 0}},       {"background", {Argument::None, 0}},
        {"foreground", {Argument::None, 0}}, {"screenshot", {Argument::File, 0}},
        {"dump", {Argument::File, 0}},       {"quit", {Argument::None, 0}},
        {"close", {Argument::None, 0}},      {"resize", {Argument::Numbers, 2}},
        {"fullscreen", {Argument::None, 0}},
    };
    return table;
}

// The whole word must be one number: "3s" fails because reading stops before the end. A NaN must
// not get through, since the time checks in outOfRange are plain comparisons, which are false for
// it.
bool parseNumber(const std::string& word, double& out) {
    std::istringstream in(word);
    in >> out;
    return in && in.eof() && std::isfinite(out);
}

// Why a number of the command is outside its range, or empty when all are within: the last number of wait
// and drag is a time, all others are coordinates.
std::string outOfRange(const Script::Command& command) {
    const bool timed = command.name == "wait" || command.name == "drag";
    for (size_t i = 0; i < command.numbers.size(); ++i) {
        const double number = command.numbers[i];
        // Stricter than the coordinate check, which would let a side of 0 or -5 through.
        if (command.name == "resize" && !(number >= 1 && number <= Script::kMaxCoordinate)) {
            return "window sides must be from 1 to 100000 pixels";
        }
        // In "drag 10 20 30 40 0.5" this holds only at i = 4, so 0.5 is checked as a time and the
        // four numbers before it as coordinates.
        if (timed && i + 1 == command.numbers.size()) {
            if (number < 0) {
                return "time must not be negative";
            }
            if (number > Script::kMaxSeconds) {
                return "time must be at most 3600 seconds";
            }
        } else if (std::abs(number) > Script::kMaxCoordinate) {
            return "coordinates must be from -100000 to 100000";
        }
    }
    return {};
}

} // namespace

// One bad line refuses the whole script, and error is written only then. Empty text gives a script
// without commands, which run completes with true.
std::optional<Script> Script::parse(const std::string& text, std::string& error) {
    Script script;
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in a message matches the line in the
    // file.
    for (int number = 1; std::getline(lines, line); ++number) {
        // Without a '#' find gives npos and substr keeps the whole line. A '#' cuts wherever it
        // stands, even inside a file name.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;) {
            parts.push_back(word);
        }
        if (parts.empty()) {
            continue;
        }
        const auto shape = shapes().find(parts[0]);
        auto fail = [&](const std::string& why) {
            error = "script line " + std::to_string(number) + ": " + why + ": " + line;
            return std::nullopt;
        };
        if (shape == shapes().end()) {
            return fail("unknown command '" + parts[0] + "'");
        }
        Command command{parts[0], {}, {}, number};
        const size_t arguments = parts.size() - 1;
        switch (shape->second.kind) {
        case Argument::None:
            if (arguments != 0) {
                return fail("takes no arguments");
            }
            break;
        case Argument::File:
            // Words are split at white space, so a file name with a space counts as two arguments
            // and is refused here.
            if (arguments != 1) {
                return fail("needs one file name");
            }
            command.file = parts[1];
            break;
        case Argument::Numbers:
            if (arguments != shape->second.numbers) {
                return fail("needs " + std::to_string(shape->second.numbers) + " numbers");
            }
            for (size_t i = 1; i < parts.size(); ++i) {
                double value = 0;
                if (!parseNumber(parts[i], value)) {
                    return fail("'" + parts[i] + "' is not a number");
                }
                command.numbers.push_back(value);
            }
            // Checked only once the list is complete, because outOfRange finds the time by its
            // place as the last number.
            if (const std::string why = outOfRange(command); !why.empty()) {
                return fail(why);
            }
            break;
        }
        script.commands_.push_back(std::move(command));
    }
    return script;
}

std::optional<Script> Script::load(const std::string& path, std::string& error) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        error = "cannot read script " + path;
        return std::nullopt;
    }
    struct stat status {};
    // A folder can be opened for reading, so the open above does not catch it; asking here gives a
    // clearer message than a failed read would.
    if (::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(descriptor);
        error = "script " + path + " is a folder";
        return std::nullopt;
    }
    // Pipes are fine, but nothing endless.
    const std::optional<std::string> text = readAtMost(descriptor, kMaxBytes + 1);
    ::close(descriptor);
    if (!text) {
        error = "cannot read script " + path;
        return std::nullopt;
    }
    // One byte more than allowed was asked for: a script of exactly 4194304 bytes passes, while a
    // longer one arrives as 4194305 bytes and is refused.
    if (text->size() > kMaxBytes) {
        error = "script " + path + " is longer than 4 MB";
        return std::nullopt;
    }
    return parse(*text, error);
}

// Commands take effect as they are reached, so those before a failing one have already acted on
// the driver. A name without a branch here would be passed over without a message.
bool Script::run(HeadlessDriver& driver, std::string& error) const {
    for (const Command& c : commands_) {
        const auto& n = c.numbers;
        // Takes the numbers at i and i + 1: for a drag, point(0) is the start from n[0] and n[1],
        // point(2) the end from n[2] and n[3], which leaves n[4] as the time.
        auto point = [&n](size_t i) { return Point(static_cast<float>(n[i]), static_cast<float>(n[i + 1])); };
        if (c.name == "wait") {
            driver.wait(n[0]);
        } else if (c.name == "tap") {
            driver.tap(point(0));
        } else if (c.name == "down") {
            driver.touchDown(point(0));
        } else if (c.name == "move") {
            driver.touchMove(point(0));
        } else if (c.name == "up") {
            driver.touchUp(point(0));
        } else if (c.name == "drag") {
            driver.drag(point(0), point(2), n[4]);
        } else if (c.name == "back") {
            driver.backKey();
        } else if (c.name == "close") {
            driver.closeRequest();
        } else if (c.name == "resize") {
            driver.resizeWindow({static_cast<float>(n[0]), static_cast<float>(n[1])});
        } else if (c.name == "fullscreen") {
            driver.pressKey(SDLK_F11);
        } else if (c.name == "background") {
            driver.enterBackground();
        } else if (c.name == "foreground") {
            driver.enterForeground();
        } else if (c.name == "screenshot") {
            if (!driver.screenshot(c.file)) {
                error = "script line " + std::to_string(c.line) + ": cannot write " + c.file;
                return false;
            }
        } else if (c.name == "dump") {
            std::ofstream out(c.file);
            // A file that could not be opened is caught here as well, since it leaves the stream
            // in a failed state.
            if (!(out << driver.dumpScene() << '\n')) {
                error = "script line " + std::to_string(c.line) + ": cannot write " + c.file;
                return false;
            }
        } else if (c.name == "quit") {
            // Counts as success; the commands after it do not run, though parse has checked them
            // too.
            return true;
        }
    }
    return true;
}

} // namespace engine
