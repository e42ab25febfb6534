#include "AppDelegate.h"
#include "DataContainer/DataContainer.h"
#include "base/Log.h"
#include "harness/HeadlessDriver.h"
#include "harness/Monkey.h"
#include "harness/Script.h"
#include "harness/SoundLog.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "platform/WallClock.h"
#include "platform/WindowRunner.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: pethouse [--headless] [--size WxH] [--fullscreen] [--assets DIR] [--data-dir DIR]\n"
    "                [--clock EPOCH_SECONDS] [--script FILE] [--dump-scene FILE] [--screenshot FILE]\n"
    "                [--sound-log FILE] [--log FILE] [--monkey SEED SECONDS]\n";

// A monkey run reads this clock unless told otherwise, so that its seed alone repeats it.
constexpr std::time_t kMonkeyClock = 1700000000;

struct Options {
    bool headless = false;
    bool fullscreen = false;
    engine::Size size{1024, 768};
    std::string assets = PETHOUSE_DEFAULT_ASSETS;
    std::string dataDir;
    std::optional<std::time_t> clock;
    std::string script;
    std::string dumpScene;
    std::string screenshot;
    std::string soundLog;
    std::string logFile;
    std::optional<uint64_t> monkeySeed;
    double monkeySeconds = 0;
};

bool parseSize(const char* text, engine::Size& size) {
    int width = 0, height = 0;
    char tail = 0;
    if (std::sscanf(text, "%dx%d%c", &width, &height, &tail) != 2 || width <= 0 || height <= 0) {
        return false;
    }
    size = {static_cast<float>(width), static_cast<float>(height)};
    return true;
}

// Nothing when the arguments are not understood (the usage has been printed).
std::optional<Options> parseArguments(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const bool hasValue = i + 1 < argc;
        auto value = [&]() -> const char* { return argv[++i]; };
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--fullscreen") {
            options.fullscreen = true;
        } else if (flag == "--size" && hasValue) {
            if (!parseSize(value(), options.size)) {
                std::fprintf(stderr, "pethouse: --size wants WIDTHxHEIGHT, such as 1024x768\n");
                return std::nullopt;
            }
        } else if (flag == "--clock" && hasValue) {
            char* end = nullptr;
            const char* text = value();
            const long long seconds = std::strtoll(text, &end, 10);
            if (end == text || *end != '\0') {
                std::fprintf(stderr, "pethouse: --clock wants whole seconds since 1970\n");
                return std::nullopt;
            }
            options.clock = static_cast<std::time_t>(seconds);
        } else if (flag == "--monkey" && i + 2 < argc) {
            char* seedEnd = nullptr;
            char* secondsEnd = nullptr;
            const char* seedText = value();
            const char* secondsText = value();
            const unsigned long long seed = std::strtoull(seedText, &seedEnd, 10);
            options.monkeySeconds = std::strtod(secondsText, &secondsEnd);
            if (seedEnd == seedText || *seedEnd != '\0' || secondsEnd == secondsText || *secondsEnd != '\0' ||
                !(options.monkeySeconds > 0)) {
                std::fprintf(stderr,
                             "pethouse: --monkey wants a whole seed and a positive number of seconds\n");
                return std::nullopt;
            }
            options.monkeySeed = seed;
            options.headless = true;
        } else if (hasValue && (flag == "--assets" || flag == "--data-dir" || flag == "--script" ||
                                flag == "--dump-scene" || flag == "--screenshot" || flag == "--sound-log" ||
                                flag == "--log")) {
            std::string& target = flag == "--assets"       ? options.assets
                                  : flag == "--data-dir"   ? options.dataDir
                                  : flag == "--script"     ? options.script
                                  : flag == "--dump-scene" ? options.dumpScene
                                  : flag == "--screenshot" ? options.screenshot
                                  : flag == "--sound-log"  ? options.soundLog
                                                           : options.logFile;
            target = value();
        } else {
            std::fprintf(stderr, "pethouse: unknown or incomplete option %s\n%s", flag.c_str(), kUsage);
            return std::nullopt;
        }
    }
    return options;
}

// Runs the script, then writes the final dump and screenshot; the process exit status.
int runHeadless(AppDelegate& app, const Options& options) {
    std::optional<engine::Script> script;
    if (!options.script.empty()) {
        std::string error;
        script = engine::Script::load(options.script, error);
        if (!script) {
            std::fprintf(stderr, "pethouse: %s\n", error.c_str());
            return 2;
        }
    }
    engine::HeadlessDriver driver(app, options.size);
    if (!driver.launched()) {
        std::fprintf(stderr, "pethouse: the game did not start\n");
        return 1;
    }
    driver.runFrames(1);
    if (script) {
        std::string error;
        if (!script->run(driver, error)) {
            std::fprintf(stderr, "pethouse: %s\n", error.c_str());
            return 1;
        }
    }
    if (!options.dumpScene.empty()) {
        std::ofstream(options.dumpScene) << driver.dumpScene() << '\n';
    }
    if (!options.screenshot.empty() && !driver.screenshot(options.screenshot)) {
        std::fprintf(stderr, "pethouse: cannot write %s\n", options.screenshot.c_str());
        return 1;
    }
    return 0;
}

// Random input for the virtual seconds; a quit game is launched again.
int runMonkey(AppDelegate& app, const Options& options) {
    engine::Monkey monkey(app, options.size, *options.monkeySeed);
    if (!monkey.launched()) {
        std::fprintf(stderr, "pethouse: the game did not start\n");
        return 1;
    }
    // A process started anew reads the catalogue into empty lists.
    monkey.setRelaunchHook([] { DataContainer::getInstance()->clear(); });
    monkey.setResultLayer("WellDoneLayer");
    std::printf("%s\n", monkey.play(options.monkeySeconds).summary().c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parseArguments(argc, argv);
    if (!options) {
        return 2;
    }
    if (!std::filesystem::is_directory(options->assets)) {
        std::fprintf(stderr,
                     "pethouse: no assets at %s (build them with scripts/play, or pass --assets DIR)\n",
                     options->assets.c_str());
        return 1;
    }
    if (!options->logFile.empty() && !engine::setLogFile(options->logFile)) {
        std::fprintf(stderr, "pethouse: cannot write the log file %s\n", options->logFile.c_str());
    }
    if (!options->soundLog.empty()) {
        engine::SoundLog::getInstance().setEnabled(true);
        engine::SoundLog::getInstance().setFile(options->soundLog);
    }
    if (options->clock) {
        engine::setVirtualWallClock(*options->clock);
    } else if (options->headless) {
        engine::setVirtualWallClock(options->monkeySeed ? kMonkeyClock : std::time(nullptr));
    }
    if (!options->dataDir.empty()) {
        engine::KeyValueStore::getInstance()->setDirectory(options->dataDir);
    }
    engine::FileUtils::getInstance()->setAssetRoot(options->assets);
    // A headless run is silent unless the caller chose an audio driver.
    if (options->headless) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    AppDelegate app;
    const int status = options->monkeySeed ? runMonkey(app, *options)
                       : options->headless ? runHeadless(app, *options)
                                           : engine::runInWindow(app, {options->size, options->fullscreen});
    engine::KeyValueStore::getInstance()->flush();
    return status;
}
