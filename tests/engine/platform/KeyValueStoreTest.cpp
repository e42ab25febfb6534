/*
 * Pins down how boolean settings reach the disk and come back: a header line, then one key=value
 * line per key, put in place by way of a temporary file beside the real one. The fixture gives
 * each test an empty folder; a test may plant a file there, then opens a store, reads, sets and
 * flushes. The outcome is judged by the raw bytes or by a second store on the same folder, because
 * values reach the disk through flush alone. Log lines are compared as whole texts, so a
 * LogCapture has to exist before the store that is expected to complain.
 */
#include "platform/KeyValueStore.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using engine::KeyValueStore;

namespace {

// A store in a fresh folder of its own, removed afterwards.
class StoreFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs that share the temp directory out of each
        // other's files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("pethouse-kv-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed skips TearDown; its leftovers under the same name would otherwise
        // be read as settings.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    [[nodiscard]] std::string folder() const { return folder_.string(); }
    [[nodiscard]] std::filesystem::path file() const { return folder_ / "settings.txt"; }
    // The unnamed stream closes at the end of the statement, so the bytes are in the file before a
    // store opens it. It also truncates, so text from an earlier loop round is gone.
    void writeFile(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    // A missing file comes back as an empty string, just like an empty one; tests that care about
    // the difference ask the file system.
    [[nodiscard]] std::string readFile() const {
        std::ifstream in(file(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    [[nodiscard]] std::filesystem::path temporary() const { return folder_ / "settings.txt.tmp"; }
    [[nodiscard]] std::string brokenLine() const {
        return "KeyValueStore: \"" + file().string() + "\" is not a settings file; using the defaults";
    }

private:
    std::filesystem::path folder_;
};

// Each read passes the opposite of the expected value as its default, so a default can never be
// mistaken for a stored value.
TEST_F(StoreFolder, ValuesSurviveAFlushIntoTheNextStore) {
    {
        KeyValueStore store(folder());
        store.setBoolForKey("isMusicOpen", false);
        store.setBoolForKey("isSoundOpen", true);
        EXPECT_FALSE(store.getBoolForKey("isMusicOpen", true));
        EXPECT_TRUE(store.flush());
    }
    EXPECT_EQ(readFile(), "PetHouse settings 1\nisMusicOpen=false\nisSoundOpen=true\n");
    EXPECT_FALSE(std::filesystem::exists(file().string() + ".tmp"));

    KeyValueStore next(folder());
    EXPECT_FALSE(next.getBoolForKey("isMusicOpen", true));
    EXPECT_TRUE(next.getBoolForKey("isSoundOpen", false));
    // A key without a value echoes whichever default the caller passes, hence the pair with true
    // and false.
    EXPECT_TRUE(next.getBoolForKey("neverSet", true));
    EXPECT_FALSE(next.getBoolForKey("neverSet", false));
}

TEST_F(StoreFolder, ValuesNotFlushedAreLost) {
    {
        KeyValueStore store(folder());
        store.setBoolForKey("isMusicOpen", false);
    }
    // The default true comes back, not the false that was set: destroying a store does not write
    // it.
    EXPECT_TRUE(KeyValueStore(folder()).getBoolForKey("isMusicOpen", true));
}

TEST_F(StoreFolder, ABrokenOrForeignFileGivesTheDefaultsWithOneLogLineAndTheNextFlushRepairsIt) {
    // The binary entry passes its length, 10, because a string built from the bare literal would
    // end at the first zero byte and lose the last two.
    const std::pair<const char*, std::string> files[] = {
        {"empty", ""},
        {"someone else's text", "hello world\n"},
        {"another header", "Settings 2\nisMusicOpen=false\n"},
        {"a line without a value", "PetHouse settings 1\nisMusicOpen\n"},
        {"a value that is not a boolean", "PetHouse settings 1\nisMusicOpen=maybe\n"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
    };
    for (const auto& [name, text] : files) {
        SCOPED_TRACE(name);
        writeFile(text);
        {
            // Created before the store, so a line logged on opening or on the first read is
            // caught. Two reads follow, yet exactly one line is allowed.
            LogCapture log;
            KeyValueStore store(folder());
            EXPECT_TRUE(store.getBoolForKey("isMusicOpen", true));
            EXPECT_FALSE(store.getBoolForKey("isSoundOpen", false));
            EXPECT_EQ(log.lines(), std::vector<std::string>{brokenLine()});
            // Nothing set: the flush still puts a well-formed file in place of the broken one.
            EXPECT_TRUE(store.flush());
        }
        // The first capture has ended with its scope. Under this one, two more stores read the
        // repaired file and neither may log anything.
        LogCapture log;
        KeyValueStore next(folder());
        EXPECT_TRUE(next.getBoolForKey("isMusicOpen", true));
        next.setBoolForKey("isMusicOpen", false);
        EXPECT_TRUE(next.flush());
        EXPECT_FALSE(KeyValueStore(folder()).getBoolForKey("isMusicOpen", true));
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(StoreFolder, AnUnwritableFolderKeepsTheValuesForTheSessionWithOneLogLine) {
    // A folder below a plain file cannot be made, whoever runs the test.
    writeFile("PetHouse settings 1\n");
    const std::string unwritable = (file() / "inside").string();
    LogCapture log;
    KeyValueStore store(unwritable);
    store.setBoolForKey("isSoundOpen", false);
    EXPECT_FALSE(store.flush());
    // A new value between the two flushes gives the second one something to write. It must fail
    // again, while the exact comparison below still allows one log line for both failures.
    store.setBoolForKey("isMusicOpen", false);
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.getBoolForKey("isSoundOpen", true));
    EXPECT_FALSE(store.getBoolForKey("isMusicOpen", true));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"KeyValueStore: cannot write settings in \"" +
                                                    unwritable + "\"; they last for this session only"});
}

TEST_F(StoreFolder, RefusesKeysThatCouldNotBeReadBack) {
    LogCapture log;
    KeyValueStore store(folder());
    // The key=value line format cannot carry these names: nothing before the sign, the separator
    // itself, or a character that belongs to a line end.
    const std::string refused[] = {"", "a=b", "two\nlines", "carriage\r"};
    for (const std::string& key : refused) {
        SCOPED_TRACE(key);
        store.setBoolForKey(key, false);
        // The refused false was not kept for the session either, so the default shows through.
        EXPECT_TRUE(store.getBoolForKey(key, true));
    }
    const auto lines = log.lines();
    // Only the start of the line is compared, and the count of 4 means one line per refused key.
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& line) { return line.starts_with("KeyValueStore: refused key \""); }),
              4);
    // A space is allowed, and the refusals before it must not spoil the file: the next store reads
    // the value and does not report a broken file.
    store.setBoolForKey("fine key", false);
    EXPECT_TRUE(store.flush());
    KeyValueStore next(folder());
    EXPECT_FALSE(next.getBoolForKey("fine key", true));
    EXPECT_EQ(log.count(brokenLine()), 0);
}

// A store that has read the file holding the music switch off and sets it on: what a tap does.
constexpr const char* kOldFile = "PetHouse settings 1\nisMusicOpen=false\nisSoundOpen=true\n";
constexpr const char* kNewFile = "PetHouse settings 1\nisMusicOpen=true\nisSoundOpen=true\n";

// Reading isSoundOpen is more than a check: a key that nobody asks for is dropped at the next
// write, so without it the sound line would be missing from kNewFile. The EXPECTs report a failure
// but do not return, so flush runs in any case.
bool flipMusicOn(const std::string& folder) {
    KeyValueStore store(folder);
    EXPECT_TRUE(store.getBoolForKey("isSoundOpen", false));
    EXPECT_FALSE(store.getBoolForKey("isMusicOpen", true));
    store.setBoolForKey("isMusicOpen", true);
    return store.flush();
}

TEST_F(StoreFolder, AWriteThatFailsPartWayLeavesTheOldFileWhole) {
    writeFile(kOldFile);
    // Files may grow to 30 bytes only: the new file's first write stops short and its second is refused.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write return an error that the store can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Starting from a copy keeps the hard limit, so the soft one can be raised again afterwards.
    // The new file needs 54 bytes (20 for the header, 17 for each line), well over 30.
    rlimit small = before;
    small.rlim_cur = 30;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit holds for the whole process, so the result is kept and judged only after the limit
    // and the signal handler are back.
    const bool flushed = flipMusicOn(folder());
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(flushed);
    EXPECT_EQ(readFile(), kOldFile);
    EXPECT_FALSE(std::filesystem::exists(temporary()));
}

TEST_F(StoreFolder, AHandleOpenedBeforeAFlushStillReadsTheOldContent) {
    writeFile(kOldFile);
    // Opened but not yet read, so the old text seen later cannot come from a buffer. It shows that
    // flush puts another file under the name instead of rewriting this one in place.
    std::ifstream opened(file(), std::ios::binary);
    ASSERT_TRUE(flipMusicOn(folder()));
    std::ostringstream seen;
    seen << opened.rdbuf();
    EXPECT_EQ(seen.str(), kOldFile);
    EXPECT_EQ(readFile(), kNewFile);
}

// Whatever holds the temporary name, the write either puts the new file in place or fails with the old one
// whole; it never writes through a link or removes what is not its own.
TEST_F(StoreFolder, WhateverHoldsTheTemporaryNameTheOldFileSurvives) {
    // `make` plants the obstacle under the temporary name; `written` tells whether the flush must
    // still succeed.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& temporary, const std::filesystem::path& file)> make;
        bool written;
    };
    // Success is the proof for the links: writing through them would truncate the settings file,
    // hit a device that reports no space, or fail on a missing folder. The last case is a folder
    // with something in it, so a plain remove cannot clear it and the flush has to fail.
    const Case cases[] = {
        {"a half-written file of a killed write",
         [](const auto& temporary, const auto&) { std::ofstream(temporary) << "PetHouse sett"; }, true},
        {"a link to the settings file",
         [](const auto& temporary, const auto& file) { std::filesystem::create_symlink(file, temporary); },
         true},
        {"a link to a full disk",
         [](const auto& temporary, const auto&) { std::filesystem::create_symlink("/dev/full", temporary); },
         true},
        {"a link to nowhere",
         [](const auto& temporary, const auto&) {
             std::filesystem::create_symlink("gone/nowhere", temporary);
         },
         true},
        {"a folder",
         [](const auto& temporary, const auto&) { std::filesystem::create_directories(temporary / "in"); },
         false},
    };
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.name);
        // Takes away a link itself, not its target, so each case starts from a free name.
        std::filesystem::remove_all(temporary());
        writeFile(kOldFile);
        broken.make(temporary(), file());
        EXPECT_EQ(flipMusicOn(folder()), broken.written);
        // symlink_status does not follow links, so a link moved onto the settings name would be
        // noticed here.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file())));
        EXPECT_EQ(readFile(), broken.written ? kNewFile : kOldFile);
        // The obstacle is gone after a successful write and untouched after a failed one. Without
        // symlink_status, a dangling link would pass for a missing file.
        EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(temporary())), !broken.written);
    }
}

// Being read is enough to keep isMusicOpen, and being set is enough for isSoundOpen;
// fromAnOlderGame gets neither and is dropped.
TEST_F(StoreFolder, KeysNobodyAsksForLeaveTheFileWithTheNextWrite) {
    writeFile("PetHouse settings 1\nisMusicOpen=false\nfromAnOlderGame=true\nisSoundOpen=true\n");
    KeyValueStore store(folder());
    EXPECT_FALSE(store.getBoolForKey("isMusicOpen", true));
    store.setBoolForKey("isSoundOpen", false);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(), "PetHouse settings 1\nisMusicOpen=false\nisSoundOpen=false\n");
}

// More than a settings file can hold, or no file at all, is never read: the defaults hold and the next flush
// puts a small file in its place.
TEST_F(StoreFolder, OversizedFilesAndPipesAreNotReadAndTheNextFlushReplacesThem) {
    // The text begins as a valid file with the music off, so a store that parsed even its first
    // lines would return false and fail the check below.
    std::string megabyte = "PetHouse settings 1\nisMusicOpen=false\n";
    for (int i = 0; megabyte.size() < 1 << 20; ++i) {
        megabyte += "unknown" + std::to_string(i) + "=true\n";
    }
    const std::string tooLarge =
        "KeyValueStore: \"" + file().string() + "\" is larger than 4096 bytes; using the defaults";
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string logLine;
    };
    // Opening a pipe for reading normally waits for a writer, so a store that treated it like a
    // plain file would hang the test.
    const Case cases[] = {
        {"a megabyte of valid keys", [&] { writeFile(megabyte); }, tooLarge},
        {"one byte too many", [&] { writeFile(std::string(KeyValueStore::kMaxFileBytes + 1, 'x')); },
         tooLarge},
        {"a pipe nobody writes to", [&] { ASSERT_EQ(mkfifo(file().c_str(), 0600), 0); }, brokenLine()},
    };
    for (const Case& large : cases) {
        SCOPED_TRACE(large.name);
        // mkfifo fails if the name exists, and the round before has left a regular file there.
        std::filesystem::remove_all(file());
        large.make();
        LogCapture log;
        KeyValueStore store(folder());
        EXPECT_TRUE(store.getBoolForKey("isMusicOpen", true));
        EXPECT_EQ(log.lines(), std::vector<std::string>{large.logLine});
        store.setBoolForKey("isSoundOpen", false);
        ASSERT_TRUE(store.flush());
        // isMusicOpen was asked for but has no value: handing out a default does not store it, so
        // only the key that was set is written.
        EXPECT_EQ(readFile(), "PetHouse settings 1\nisSoundOpen=false\n");
    }
}

} // namespace
