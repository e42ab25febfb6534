#include "platform/KeyValueStore.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using engine::KeyValueStore;

namespace {

// A store in a fresh folder of its own, removed afterwards.
class StoreFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("pethouse-kv-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    [[nodiscard]] std::string folder() const { return folder_.string(); }
    [[nodiscard]] std::filesystem::path file() const { return folder_ / "settings.txt"; }
    void writeFile(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    [[nodiscard]] std::string readFile() const {
        std::ifstream in(file(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    [[nodiscard]] std::string brokenLine() const {
        return "KeyValueStore: \"" + file().string() + "\" is not a settings file; using the defaults";
    }

private:
    std::filesystem::path folder_;
};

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
    EXPECT_TRUE(next.getBoolForKey("neverSet", true));
    EXPECT_FALSE(next.getBoolForKey("neverSet", false));
}

TEST_F(StoreFolder, ValuesNotFlushedAreLost) {
    {
        KeyValueStore store(folder());
        store.setBoolForKey("isMusicOpen", false);
    }
    EXPECT_TRUE(KeyValueStore(folder()).getBoolForKey("isMusicOpen", true));
}

TEST_F(StoreFolder, ABrokenOrForeignFileGivesTheDefaultsWithOneLogLineAndTheNextFlushRepairsIt) {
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
            LogCapture log;
            KeyValueStore store(folder());
            EXPECT_TRUE(store.getBoolForKey("isMusicOpen", true));
            EXPECT_FALSE(store.getBoolForKey("isSoundOpen", false));
            EXPECT_EQ(log.lines(), std::vector<std::string>{brokenLine()});
            // Nothing set: the flush still puts a well-formed file in place of the broken one.
            EXPECT_TRUE(store.flush());
        }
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
    const std::string refused[] = {"", "a=b", "two\nlines", "carriage\r"};
    for (const std::string& key : refused) {
        SCOPED_TRACE(key);
        store.setBoolForKey(key, false);
        EXPECT_TRUE(store.getBoolForKey(key, true));
    }
    const auto lines = log.lines();
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& line) { return line.starts_with("KeyValueStore: refused key \""); }),
              4);
    store.setBoolForKey("fine key", false);
    EXPECT_TRUE(store.flush());
    KeyValueStore next(folder());
    EXPECT_FALSE(next.getBoolForKey("fine key", true));
    EXPECT_EQ(log.count(brokenLine()), 0);
}

} // namespace
