#include "platform/KeyValueStore.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 200;
constexpr int kStates = 4;
constexpr const char* kMusic = "isMusicOpen";
constexpr const char* kSound = "isSoundOpen";

// The two switches read as one of four states; nothing when the file is missing or not a settings file.
std::optional<int> storedState(const std::string& folder) {
    engine::KeyValueStore falseByDefault(folder);
    engine::KeyValueStore trueByDefault(folder);
    const bool music = falseByDefault.getBoolForKey(kMusic, false);
    const bool sound = falseByDefault.getBoolForKey(kSound, false);
    if (music != trueByDefault.getBoolForKey(kMusic, true) ||
        sound != trueByDefault.getBoolForKey(kSound, true)) {
        return std::nullopt;
    }
    return (music ? 1 : 0) + (sound ? 2 : 0);
}

// One message to the parent: its kind and the state; a writer nobody listens to stops.
void tell(int report, char kind, int state) {
    const char message[2] = {kind, static_cast<char>('0' + state)};
    if (write(report, message, 2) != 2) {
        _exit(1);
    }
}

// The child: writes the following states one after the other, telling the parent "b" and the state before
// each write and "d" and the state after it, until it is killed.
[[noreturn]] void writeStatesUntilKilled(const std::string& folder, int report) {
    engine::KeyValueStore store(folder);
    int state = (store.getBoolForKey(kMusic, false) ? 1 : 0) + (store.getBoolForKey(kSound, false) ? 2 : 0);
    while (true) {
        state = (state + 1) % kStates;
        tell(report, 'b', state);
        store.setBoolForKey(kMusic, (state & 1) != 0);
        store.setBoolForKey(kSound, (state & 2) != 0);
        store.flush();
        tell(report, 'd', state);
    }
}

struct Round {
    std::optional<int> lastBegun;
    bool lastFinished = false;
};

// Kills the writer at a random moment and reads what it had told.
Round killWriterAfter(const std::string& folder, std::chrono::microseconds delay) {
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        writeStatesUntilKilled(folder, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    usleep(static_cast<useconds_t>(delay.count()));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    Round round;
    char message[2];
    while (read(pipeEnds[0], message, 2) == 2) {
        round.lastBegun = message[1] - '0';
        round.lastFinished = message[0] == 'd';
    }
    close(pipeEnds[0]);
    return round;
}

// Killed at random moments while writing, the file always parses and holds the state before the
// interrupted write or the state it was writing; a finished write always holds.
TEST(SettingsKill, FileHoldsTheOldOrTheNewSwitchesAfterEveryKill) {
    const fs::path folder = fs::temp_directory_path() / ("pethouse-kill-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const LogCapture log;
    std::mt19937 random(3);
    std::uniform_int_distribution<int> microseconds(0, 3000);
    std::optional<int> stored;
    for (int i = 0; i < kRounds; ++i) {
        const Round round = killWriterAfter(folder.string(), std::chrono::microseconds(microseconds(random)));
        const std::optional<int> now = storedState(folder.string());
        if (!round.lastBegun) {
            EXPECT_EQ(now, stored) << "round " << i;
        } else if (round.lastFinished) {
            EXPECT_EQ(now, round.lastBegun) << "round " << i;
        } else {
            const int before = (*round.lastBegun + kStates - 1) % kStates;
            // Before the first file there is no old state: a missing file is the old one.
            const bool old = now == before || (!stored && !now && before == 0);
            EXPECT_TRUE(old || now == round.lastBegun) << "round " << i;
        }
        stored = now;
    }
    EXPECT_TRUE(stored.has_value());
    EXPECT_EQ(log.count("KeyValueStore: \"" + (folder / "settings.txt").string() +
                        "\" is not a settings file; using the defaults"),
              0);
    fs::remove_all(folder);
}

} // namespace
