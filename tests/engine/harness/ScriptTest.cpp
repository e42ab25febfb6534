/*
 * Checks how scripts are read, from text with parse and from files with load. A good script is
 * compared command by command: name, numbers, file and line. A bad one must give a result that
 * tests as false and put an exact message in the caller's error string, so a change of wording has
 * to be made here too.
 */
#include "harness/Script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using engine::Script;

namespace {

TEST(Script, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
    // Holds each command once, among the spacing a script may have: a blank line, a line with only
    // a tab, an indent, a comment after a command, and a last line without a line end.
    const std::string text = "# a walk through the menu\n"
                             "\n"
                             "wait 0.6\n"
                             "   tap 512 384   # the play button\n"
                             "drag 10 20 30.5 -40 1e-1\n"
                             "down 1 2\n"
                             "move 3 4\n"
                             "up 5 6\n"
                             "\t\n"
                             "back\n"
                             "close\n"
                             "background\n"
                             "foreground\n"
                             "screenshot /tmp/shot.png\n"
                             "dump scene.json\n"
                             "quit";
    std::string error;
    const auto script = Script::parse(text, error);
    ASSERT_TRUE(script) << error;
    std::vector<std::string> names;
    for (const auto& command : script->commands()) {
        names.push_back(command.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"wait", "tap", "drag", "down", "move", "up", "back", "close",
                                               "background", "foreground", "screenshot", "dump", "quit"}));
    const auto& commands = script->commands();
    EXPECT_EQ(commands[0].numbers, std::vector<double>{0.6});
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[1].numbers, (std::vector<double>{512, 384}));
    EXPECT_EQ(commands[1].line, 4);
    EXPECT_EQ(commands[2].numbers, (std::vector<double>{10, 20, 30.5, -40, 0.1}));
    EXPECT_EQ(commands[10].file, "/tmp/shot.png");
    EXPECT_EQ(commands[11].file, "scene.json");
    EXPECT_EQ(commands[12].line, 16);
}

TEST(Script, AnEmptyScriptHasNoCommands) {
    std::string error;
    const auto script = Script::parse("# nothing to do\n\n", error);
    // Having no commands is a valid result and not a failure.
    ASSERT_TRUE(script);
    EXPECT_TRUE(script->commands().empty());
}

TEST(Script, AMalformedLineIsNamedInTheMessage) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"wait 1\njump 3", "script line 2: unknown command 'jump': jump 3"},
        {"Tap 1 2", "script line 1: unknown command 'Tap': Tap 1 2"},
        {"\n\ntap 1", "script line 3: needs 2 numbers: tap 1"},
        {"tap 1 2 3", "script line 1: needs 2 numbers: tap 1 2 3"},
        {"drag 1 2 3 4", "script line 1: needs 5 numbers: drag 1 2 3 4"},
        {"wait", "script line 1: needs 1 numbers: wait"},
        {"wait abc", "script line 1: 'abc' is not a number: wait abc"},
        {"wait 1x", "script line 1: '1x' is not a number: wait 1x"},
        {"tap 1 nan", "script line 1: 'nan' is not a number: tap 1 nan"},
        {"wait inf", "script line 1: 'inf' is not a number: wait inf"},
        {"wait -1", "script line 1: time must not be negative: wait -1"},
        {"drag 0 0 1 1 -0.5", "script line 1: time must not be negative: drag 0 0 1 1 -0.5"},
        {"wait 3600.5", "script line 1: time must be at most 3600 seconds: wait 3600.5"},
        {"drag 0 0 1 1 1e12", "script line 1: time must be at most 3600 seconds: drag 0 0 1 1 1e12"},
        {"move 100000.5 0", "script line 1: coordinates must be from -100000 to 100000: move 100000.5 0"},
        {"drag 0 -1e308 0 0 1",
         "script line 1: coordinates must be from -100000 to 100000: drag 0 -1e308 0 0 1"},
        {"back now", "script line 1: takes no arguments: back now"},
        {"screenshot", "script line 1: needs one file name: screenshot"},
        {"dump a.json b.json", "script line 1: needs one file name: dump a.json b.json"},
        // A comment cuts the line, so what it hides is not there.
        {"tap 1 # 2", "script line 1: needs 2 numbers: tap 1 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh for each case, so that a message left by the one before cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(Script::parse(c.text, error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(Script, NumbersAtTheEndsOfTheirRangesAreRead) {
    std::string error;
    // The limits themselves are allowed: 3600 seconds, no time at all, and 100000 either way.
    const auto script = Script::parse("wait 3600\nwait 0\ndrag -100000 100000 100000 -100000 0\n", error);
    ASSERT_TRUE(script) << error;
    // Stops the test here if a command is missing, since the lines below index the list.
    ASSERT_EQ(script->commands().size(), 3u);
    EXPECT_EQ(script->commands()[0].numbers, std::vector<double>{3600});
    EXPECT_EQ(script->commands()[2].numbers, (std::vector<double>{-100000, 100000, 100000, -100000, 0}));
}

// A folder is no script, and an input without end is refused after 4 MB instead of filling memory.
TEST(Script, AFolderOrAnInputLongerThanFourMegabytesIsRefused) {
    // mkdtemp writes the folder's name over the six X characters, so the string must be one it can
    // change.
    std::string pattern = (std::filesystem::temp_directory_path() / "pethouse-script-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    const auto writeComment = [&](size_t bytes) {
        const std::filesystem::path path = folder / ("comment" + std::to_string(bytes));
        // The hash, bytes - 2 dashes and the line end make exactly the asked size, which must be
        // at least 2. Being one comment, the text is valid and only its length can be refused. The
        // stream closes at the end of the statement, so the file is complete before its path is
        // returned.
        std::ofstream(path) << "#" << std::string(bytes - 2, '-') << "\n";
        return path.string();
    };
    // Exactly the limit is accepted and one byte more is not.
    const std::string longest = writeComment(Script::kMaxBytes);
    const std::string tooLong = writeComment(Script::kMaxBytes + 1);
    std::string error;
    EXPECT_TRUE(Script::load(longest, error)) << error;
    EXPECT_FALSE(Script::load(tooLong, error));
    EXPECT_EQ(error, "script " + tooLong + " is longer than 4 MB");
    // This device never ends and reports no useful size, so the limit has to hold while reading.
    EXPECT_FALSE(Script::load("/dev/zero", error));
    EXPECT_EQ(error, "script /dev/zero is longer than 4 MB");
    EXPECT_FALSE(Script::load(folder.string(), error));
    EXPECT_EQ(error, "script " + folder.string() + " is a folder");
    std::filesystem::remove_all(folder);
}

TEST(Script, AMissingFileIsReported) {
    std::string error;
    EXPECT_FALSE(Script::load("/nonexistent/script.txt", error));
    EXPECT_EQ(error, "cannot read script /nonexistent/script.txt");
}

} // namespace
