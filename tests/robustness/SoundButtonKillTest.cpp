// The main menu's sound button flips both stored switches: whenever the game is killed, the settings file
// holds both switches flipped or neither.
#include "hub/MainMenu.h"
#include "platform/KeyValueStore.h"
#include "scene/Menu.h"
#include "support/GameSession.h"
#include "support/LaunchedGame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <poll.h>
#include <random>
#include <string>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kMusic = "isMusicOpen";
constexpr const char* kSound = "isSoundOpen";
constexpr int kRounds = 40;

// Counts the times the settings file in a folder is replaced (renamed into place).
class Replacements {
public:
    explicit Replacements(const fs::path& folder) : descriptor_(inotify_init1(IN_NONBLOCK)) {
        // The other half of each rename keeps the kernel from merging two replacements into one event.
        inotify_add_watch(descriptor_, folder.c_str(), IN_MOVED_FROM | IN_MOVED_TO);
    }
    ~Replacements() { close(descriptor_); }
    Replacements(const Replacements&) = delete;
    Replacements& operator=(const Replacements&) = delete;

    // Those seen so far, waiting up to the milliseconds for any event (half of a rename may come first).
    int take(int waitMilliseconds) {
        pollfd ready{descriptor_, POLLIN, 0};
        if (poll(&ready, 1, waitMilliseconds) <= 0) {
            return 0;
        }
        alignas(inotify_event) char buffer[4096];
        int count = 0;
        for (ssize_t size; (size = read(descriptor_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                count += (event->mask & IN_MOVED_TO) && event->len > 0 &&
                         std::string(event->name) == "settings.txt";
                at += sizeof(inotify_event) + event->len;
            }
        }
        return count;
    }

private:
    int descriptor_;
};

// The game on its main menu; the sound button's centre is where the child taps.
class SoundButton : public LaunchedGame {
protected:
    static engine::Point centre() {
        engine::Node* menu = findInRunningScene("SMMenu");
        return centreOf(menu->getChildByTag(MainMenu::kSoundTag));
    }
};

TEST_F(SoundButton, OneTapReplacesTheSettingsFileOnce) {
    Replacements replacements(session->dataDir());
    driver().tap(centre());
    driver().runFrames(1);
    EXPECT_EQ(replacements.take(0), 1);
    engine::KeyValueStore onDisk(session->dataDir().string());
    EXPECT_FALSE(onDisk.getBoolForKey(kMusic, true));
    EXPECT_FALSE(onDisk.getBoolForKey(kSound, true));
}

// A script that taps the button over and over, past the button's half-second block each time.
fs::path writeTapScript(const fs::path& folder, engine::Point button) {
    const fs::path path = folder / "taps.txt";
    std::ofstream script(path);
    script << "wait 0.6\n";
    for (int i = 0; i < 200; ++i) {
        script << "tap " << button.x << ' ' << button.y << "\nwait 0.55\n";
    }
    return path;
}

// Killed right after one of its first file replacements (or a little later), the game must have stored
// both switches or neither: they stay equal from a fresh start on.
TEST_F(SoundButton, AKilledTapNeverStoresOneSwitchWithoutTheOther) {
    std::string pattern = (fs::temp_directory_path() / "pethouse-tapkill-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    const fs::path data = folder / "data";
    fs::create_directories(data);
    const std::string script = writeTapScript(folder, centre()).string();
    std::mt19937 random(5);
    std::uniform_int_distribution<int> writesBeforeKill(1, 3);
    std::uniform_int_distribution<int> microseconds(0, 200);
    for (int round = 0; round < kRounds; ++round) {
        Replacements replacements(data);
        const pid_t child = fork();
        if (child == 0) {
            execl(PETHOUSE_BINARY, PETHOUSE_BINARY, "--headless", "--size", "256x192", "--data-dir",
                  data.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        const int wanted = writesBeforeKill(random);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int seen = 0;
        while (seen < wanted && std::chrono::steady_clock::now() < deadline) {
            seen += replacements.take(100);
        }
        ASSERT_GE(seen, wanted) << "round " << round << ": the game stopped writing";
        usleep(static_cast<useconds_t>(microseconds(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        engine::KeyValueStore falseByDefault(data.string());
        engine::KeyValueStore trueByDefault(data.string());
        const bool music = falseByDefault.getBoolForKey(kMusic, false);
        ASSERT_EQ(music, trueByDefault.getBoolForKey(kMusic, true)) << "round " << round;
        ASSERT_EQ(music, falseByDefault.getBoolForKey(kSound, true)) << "round " << round;
        ASSERT_EQ(music, trueByDefault.getBoolForKey(kSound, false)) << "round " << round;
    }
    fs::remove_all(folder);
}

} // namespace
