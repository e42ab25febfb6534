/*
 * Parses the command line, prepares the process-wide services, then runs one AppDelegate as a
 * monkey run, a headless script run or a window. Log files, clock, storage directory, asset root
 * and audio driver are all set before the AppDelegate is constructed. Each stage that fails prints
 * to stderr and returns its own exit status, so later stages don't run. Once a run has been
 * started, its status is held until the key-value store has been flushed.
 */
#include "AppDelegate.h"
#include "CommandLine.h"
#include "DataContainer/DataContainer.h"
#include "base/Log.h"
#include "frame/GameExit.h"
#include "harness/HeadlessDriver.h"
#include "harness/Monkey.h"
#include "harness/Script.h"
#include "harness/SoundLog.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "platform/MappedLibraries.h"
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

// The exit statuses the README documents.
constexpr int kEnded = 0;
constexpr int kCannotStart = 1;
constexpr int kBadInput = 2;
constexpr int kCannotWrite = 3;

// A monkey run reads this clock unless told otherwise, so that its seed alone repeats it.
constexpr std::time_t kMonkeyClock = 1700000000;

// Runs the script, then writes the final dump and screenshot; the process exit status.
int runHeadless(AppDelegate& app, const CommandLine& options) {
    // Stays empty when no script was named; the run then goes from the first frame straight to the
    // dump and screenshot. Loading comes before the launch, so an unreadable script returns 2
    // without starting the game.
    std::optional<engine::Script> script;
    if (!options.script.empty()) {
        std::string error;
        script = engine::Script::load(options.script, error);
        if (!script) {
            std::fprintf(stderr, "pethouse: %s\n", error.c_str());
            return kBadInput;
        }
    }
    engine::HeadlessDriver driver(app, options.size);
    if (!driver.launched()) {
        std::fprintf(stderr, "pethouse: the game did not start\n");
        return kCannotStart;
    }
    // One frame runs even without a script, so the library list, dump and screenshot all come
    // after at least one frame.
    driver.runFrames(1);
    if (!options.firstFrameLibraries.empty() && !engine::writeMappedLibraries(options.firstFrameLibraries)) {
        std::fprintf(stderr, "pethouse: cannot write the library list %s\n",
                     options.firstFrameLibraries.c_str());
        return kCannotWrite;
    }
    if (script) {
        std::string error;
        // A failure here returns 3, not the 2 of a failed load, and leaves the dump and screenshot
        // unwritten.
        if (!script->run(driver, error)) {
            std::fprintf(stderr, "pethouse: %s\n", error.c_str());
            return kCannotWrite;
        }
    }
    // A failed open leaves the stream in a failed state, so this one test covers both opening and
    // inserting. The temporary stream closes with the condition, before the screenshot starts.
    if (!options.dumpScene.empty() && !(std::ofstream(options.dumpScene) << driver.dumpScene() << '\n')) {
        std::fprintf(stderr, "pethouse: cannot write the scene dump %s\n", options.dumpScene.c_str());
        return kCannotWrite;
    }
    if (!options.screenshot.empty() && !driver.screenshot(options.screenshot)) {
        std::fprintf(stderr, "pethouse: cannot write the screenshot %s\n", options.screenshot.c_str());
        return kCannotWrite;
    }
    return kEnded;
}

// Random input for the virtual seconds; a quit game is launched again.
int runMonkey(AppDelegate& app, const CommandLine& options) {
    // The seed is dereferenced unchecked: call this only when monkeySeed holds a value, as main
    // does.
    engine::Monkey monkey(app, options.size, *options.monkeySeed);
    if (!monkey.launched()) {
        std::fprintf(stderr, "pethouse: the game did not start\n");
        return kCannotStart;
    }
    // A process started anew reads the catalogue into empty lists.
    monkey.setRelaunchHook([] { DataContainer::getInstance()->clear(); });
    monkey.setResultLayer("WellDoneLayer");
    // The status is 0 whatever the summary reports; only a failed launch changes it.
    std::printf("%s\n", monkey.play(options.monkeySeconds).summary().c_str());
    return kEnded;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<CommandLine> options = CommandLine::parse(argc, argv, PETHOUSE_DEFAULT_ASSETS);
    if (!options) {
        return kBadInput;
    }
    if (options->help) {
        std::fputs(CommandLine::usage(), stdout);
        return kEnded;
    }
    if (options->version) {
        std::printf("Pet House %s\n", PETHOUSE_VERSION);
        return kEnded;
    }
    if (!std::filesystem::is_directory(options->assets)) {
        std::fprintf(stderr,
                     "pethouse: no assets at %s (build them with scripts/play, or pass --assets DIR)\n",
                     options->assets.c_str());
        return kCannotStart;
    }
    if (!options->logFile.empty() && !engine::setLogFile(options->logFile)) {
        std::fprintf(stderr, "pethouse: cannot write the log file %s\n", options->logFile.c_str());
        return kCannotWrite;
    }
    if (!options->soundLog.empty() && !engine::SoundLog::getInstance().setFile(options->soundLog)) {
        std::fprintf(stderr, "pethouse: cannot write the sound log %s\n", options->soundLog.c_str());
        return kCannotWrite;
    }
    // An explicit clock wins in every mode. Otherwise a headless run starts from 1700000000 with a
    // seed, or from the current time without one; a windowed run gets no virtual clock here.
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
        // The final 0 keeps a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    AppDelegate app;
    GameExit::setKiosk(options->kiosk);
    if (options->mute) {
        app.startMuted();
    }
    // A seed takes precedence over the headless flag, so giving both starts the monkey, not the
    // script.
    const int status = options->monkeySeed ? runMonkey(app, *options)
                       : options->headless
                           ? runHeadless(app, *options)
                           : engine::runInWindow(app, {options->size, options->fullscreen, options->kiosk,
                                                       options->firstFrameLibraries});
    // Reached after failed runs too, since the run functions return a status instead of exiting.
    engine::KeyValueStore::getInstance()->flush();
    return status;
}
