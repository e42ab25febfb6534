#pragma once

#include "base/Geometry.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

// What the game's command line asks for (README, Command line), every number within its range.
struct CommandLine {
    // Each side of the window or headless frame, in pixels.
    static constexpr int kMaxFrameSide = 8192;
    // The last second of the year 9999: the clock in microseconds still fits 64 bits.
    static constexpr uint64_t kMaxClock = 253402300799;
    static constexpr double kMaxMonkeySeconds = 1000000;

    bool headless = false;
    bool fullscreen = false;
    bool kiosk = false;
    bool mute = false;
    // Print the usage or the version and exit.
    bool help = false;
    bool version = false;
    engine::Size size{1024, 768};
    std::string assets;
    std::string dataDir;
    std::optional<std::time_t> clock;
    std::string script;
    std::string dumpScene;
    std::string screenshot;
    std::string soundLog;
    std::string logFile;
    std::string firstFrameLibraries;
    std::optional<uint64_t> monkeySeed;
    double monkeySeconds = 0;

    // The options, or nothing once a line on stderr has named the flag and what it wants.
    static std::optional<CommandLine> parse(int argc, char** argv, std::string defaultAssets);
    // The synopsis and one line for every flag.
    static const char* usage();
};
