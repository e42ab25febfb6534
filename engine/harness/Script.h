#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class HeadlessDriver;

// A harness script: one command per line, '#' starts a comment, coordinates in scene points.
//   wait S | tap X Y | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 S | back | close | resize W H
//   fullscreen | background | foreground | screenshot FILE | dump FILE | quit
class Script {
public:
    struct Command {
        std::string name;
        std::vector<double> numbers;
        std::string file;
        int line = 0;
    };

    // Longer scripts are refused rather than read.
    static constexpr size_t kMaxBytes = 4 << 20;
    // Every time in seconds (wait, drag), from 0 to this.
    static constexpr double kMaxSeconds = 3600;
    // Every coordinate in points, from minus this to this.
    static constexpr double kMaxCoordinate = 100000;

    // The parsed script, or nothing with a message naming the offending line.
    static std::optional<Script> parse(const std::string& text, std::string& error);
    // A file (or pipe) of at most kMaxBytes; a folder or a longer input is refused with a message.
    static std::optional<Script> load(const std::string& path, std::string& error);

    // Runs the commands in order; returns false (with a message) when a file cannot be written.
    bool run(HeadlessDriver& driver, std::string& error) const;
    [[nodiscard]] const std::vector<Command>& commands() const { return commands_; }

private:
    std::vector<Command> commands_;
};

} // namespace engine
