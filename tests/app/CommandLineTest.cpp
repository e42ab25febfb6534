/*
 * Runs the built game binary as a child process and checks its command line from outside: exit
 * statuses, printed messages and the files a run leaves. A test composes an argument string, hands
 * it to runHeadless or directly to runGame, and judges the returned Outcome. A shell stands
 * between test and game, so the strings follow shell quoting rules. The statuses form a scheme the
 * tests rely on: 0 for a completed run, 1 for a missing asset root, 2 for unusable input, 3 for an
 * output that cannot be written. The fixture's folder keeps scripts, settings and results of one
 * test away from the next.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// status is the exit code, or -1 when the pipe could not be opened or the child did not exit
// normally, so neither case can pass for one of the expected codes.
struct Outcome {
    int status;
    std::string output;
};

// Runs the game binary with the arguments; stdout and stderr together.
Outcome runGame(const std::string& arguments) {
    // The arguments go to the shell unescaped, which lets a test write '' to pass an empty
    // argument.
    const std::string command = std::string(PETHOUSE_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    Outcome outcome{-1, {}};
    if (!pipe) {
        return outcome;
    }
    char buffer[512];
    // Reads until the child closes its output, before pclose: a child with much to print would
    // otherwise block on a full pipe or be cut off. A line longer than 511 characters arrives in
    // pieces and is joined again by the append.
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        outcome.output += buffer;
    }
    const int raw = pclose(pipe);
    // pclose returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512.
    // WEXITSTATUS means something only after WIFEXITED has said yes.
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
}

// Each test writes its scripts, settings and output into a fresh folder of its own, removed afterwards.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "pethouse-cli-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and
        // pattern holds the real name afterwards. If it fails, the assert leaves before folder_ is
        // set and the test body is skipped.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    [[nodiscard]] std::string path(const std::string& name) const { return (folder_ / name).string(); }
    [[nodiscard]] std::string writeFile(const std::string& name, const std::string& text) const {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the game is started on it.
        std::ofstream(folder_ / name) << text;
        return path(name);
    }
    // A headless run with its settings in the folder.
    [[nodiscard]] Outcome runHeadless(const std::string& arguments) const {
        // The fixed clock makes what depends on the time repeat from run to run. The data folder
        // stays the same for all runs within one test, so a later run sees the settings an earlier
        // one stored.
        return runGame("--headless --clock 1700000000 --data-dir " + path("data") + " " + arguments);
    }

private:
    std::filesystem::path folder_;
};

TEST_F(CommandLine, MissingAssetRootNamesThePathAndFails) {
    const Outcome outcome = runGame("--headless --assets /nonexistent/pethouse-assets");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.output.find("/nonexistent/pethouse-assets"), std::string::npos) << outcome.output;
}

TEST_F(CommandLine, MalformedScriptNamesTheLineAndExitsWithTwo) {
    const Outcome outcome = runHeadless("--script " + writeFile("bad.script", "wait 0.1\n# fine\ntap 10\n"));
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.output.find("line 3"), std::string::npos) << outcome.output;
}

TEST_F(CommandLine, HeadlessScriptRunsToTheEndAndWritesItsFiles) {
    const std::string dump = path("dump.json");
    const std::string shot = path("splash.png");
    const std::string script = writeFile("good.script", "wait 0.25\nscreenshot " + shot + "\nwait 0.5\n");
    const Outcome outcome = runHeadless("--script " + script + " --dump-scene " + dump);
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    // file_size throws when the file is missing, which also fails the test; the lower bound
    // rejects an empty or stub picture.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    std::ifstream in(dump);
    // The extra parentheses keep this from being parsed as the declaration of a function.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"frame\":"), std::string::npos);
}

// Every number has a range; outside it the message names the flag or the script line and the run stops
// with 2 before the game starts.
TEST_F(CommandLine, NumbersOutsideTheirRangeAreNamedAndExitWithTwo) {
    struct Case {
        std::string arguments;
        std::string message;
    };
    const std::string wait = " --script " + writeFile("wait.script", "wait 1e12\n");
    const std::string drag = " --script " + writeFile("drag.script", "drag 0 0 10 10 1e12\n");
    const std::string tap = " --script " + writeFile("tap.script", "tap 1e308 10\n");
    // The values sit just past a limit or would slip through a careless conversion. 253402300800
    // is one above the last allowed second, 18446744073709551616 is 2^64 and so one above the
    // largest seed, and 4294967297 is 2^32 + 1, which cut to 32 bits would become an acceptable
    // size of 1.
    const Case cases[] = {
        {"--clock 9223372036854775807", "--clock wants whole seconds since 1970, from 0 to 253402300799"},
        {"--clock 253402300800", "--clock wants whole seconds since 1970, from 0 to 253402300799"},
        {"--clock -1", "--clock wants whole seconds since 1970, from 0 to 253402300799"},
        {"--monkey 1 71582789", "--monkey wants a number of seconds above 0 and at most 1000000"},
        {"--monkey 1 inf", "--monkey wants a number of seconds above 0 and at most 1000000"},
        {"--monkey 1 1e308", "--monkey wants a number of seconds above 0 and at most 1000000"},
        {"--monkey 1 0", "--monkey wants a number of seconds above 0 and at most 1000000"},
        {"--monkey -1 5", "--monkey wants a whole seed from 0 to 18446744073709551615"},
        {"--monkey 18446744073709551616 5", "--monkey wants a whole seed from 0 to 18446744073709551615"},
        {"--size 4294967297x4294967297", "--size wants WIDTHxHEIGHT, each from 1 to 8192 pixels"},
        {"--size 99999x99999", "--size wants WIDTHxHEIGHT, each from 1 to 8192 pixels"},
        {"--size 0x768", "--size wants WIDTHxHEIGHT, each from 1 to 8192 pixels"},
        {"--size 1024x768x", "--size wants WIDTHxHEIGHT, each from 1 to 8192 pixels"},
        {wait, "script line 1: time must be at most 3600 seconds: wait 1e12"},
        {drag, "script line 1: time must be at most 3600 seconds: drag 0 0 10 10 1e12"},
        {tap, "script line 1: coordinates must be from -100000 to 100000: tap 1e308 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = runHeadless(c.arguments);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
        // Output containing this text is taken as the mark of a started game, so the check holds
        // only as long as a normal start prints it.
        EXPECT_EQ(outcome.output.find("counts is"), std::string::npos) << "the game must not start";
    }
}

TEST_F(CommandLine, NumbersAtTheEndsOfTheirRangesRun) {
    const std::string script = writeFile("short.script", "tap -100000 100000\nwait 0.1\n");
    // The accepted counterparts of the refused values above. The monkey case has no script, so its
    // half second is what limits the run.
    const std::string cases[] = {
        "--clock 253402300799 --script " + script,
        "--clock 0 --script " + script,
        "--size 1x1 --script " + script,
        "--size 8192x16 --script " + script,
        "--monkey 18446744073709551615 0.5 --size 64x48",
    };
    for (const std::string& arguments : cases) {
        SCOPED_TRACE(arguments);
        const Outcome outcome = runHeadless(arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.output;
    }
}

// Whatever the run cannot read or write is named, never passed over: unusable inputs exit with 2, files
// that cannot be written (also from inside the script) with 3.
TEST_F(CommandLine, FilesThatCannotBeReadOrWrittenAreNamedWithTheirStatus) {
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    // The parent folder does not exist, so creating a file there fails whatever rights the user
    // running the tests has.
    const std::string unwritable = "/nonexistent/pethouse-out";
    const std::string script = " --script " + writeFile("short.script", "wait 0.1\n");
    const std::string dumpInScript = writeFile("dump.script", "wait 0.1\ndump " + unwritable + "/d.json\n");
    const std::string shotInScript = writeFile("shot.script", "screenshot " + unwritable + "/s.png\n");
    // path("") is the test folder itself with a trailing slash. /dev/zero never ends, so the
    // reader has to stop at its own limit instead of waiting for the end of the file. The dump
    // stands on the second line of its script and the screenshot on the first, hence the line
    // numbers in the last two messages.
    const Case cases[] = {
        {"--script " + path(""), 2, "is a folder"},
        {"--script /dev/zero", 2, "script /dev/zero is longer than 4 MB"},
        {"--script " + path("missing.script"), 2, "cannot read script " + path("missing.script")},
        {"--data-dir ''", 2, "--data-dir wants a name, not an empty one"},
        {"--script ''", 2, "--script wants a name, not an empty one"},
        {"--dump-scene " + unwritable + "/d.json" + script, 3, "cannot write the scene dump " + unwritable},
        {"--screenshot " + unwritable + "/s.png" + script, 3, "cannot write the screenshot " + unwritable},
        {"--sound-log " + unwritable + "/s.log" + script, 3, "cannot write the sound log " + unwritable},
        {"--log " + unwritable + "/l.log" + script, 3, "cannot write the log file " + unwritable},
        {"--script " + dumpInScript, 3, "script line 2: cannot write " + unwritable + "/d.json"},
        {"--script " + shotInScript, 3, "script line 1: cannot write " + unwritable + "/s.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = runHeadless(c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
    }
}

TEST_F(CommandLine, AScriptMayComeThroughAPipe) {
    const std::string pipe = path("script.pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe for writing blocks until someone opens it for reading, so the writer needs
    // its own thread while this one runs the game. Closing the stream gives the game its end of
    // file; a pipe has no size to read beforehand.
    std::thread writer([&] { std::ofstream(pipe) << "wait 0.1\n"; });
    const Outcome outcome = runHeadless("--script " + pipe + " --dump-scene " + path("dump.json"));
    writer.join();
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_TRUE(std::filesystem::exists(path("dump.json")));
}

} // namespace

namespace {

// A file that cannot be opened gives an empty string, so a check that some text is absent also
// holds when the file was never written.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Help and version print and end before the game starts, whatever else the line asks.
TEST_F(CommandLine, HelpAndVersionPrintAndExitWithZero) {
    const Outcome help = runGame("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* flag : {"usage: pethouse", "--headless", "--size WxH", "--kiosk", "--mute",
                             "--monkey SEED SECONDS", "--help", "--version", "exit status"}) {
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag << " in\n" << help.output;
    }
    const Outcome version = runGame("--headless --version");
    EXPECT_EQ(version.status, 0);
    // rfind with position 0 can match only at the very start, so this tests a prefix.
    EXPECT_EQ(version.output.rfind("Pet House ", 0), 0u) << version.output;
    EXPECT_EQ(version.output.find("counts is"), std::string::npos) << "the game must not start";
}

// A flag the game does not know, or one without its value, is named and the run stops with 2.
TEST_F(CommandLine, EveryBadFlagIsNamedAndExitsWithTwo) {
    for (const char* flag :
         {"--bogus", "-h", "--help=1", "--mute=yes", "--size", "--script", "--monkey 1", "kiosk"}) {
        SCOPED_TRACE(flag);
        const Outcome outcome = runHeadless(flag);
        EXPECT_EQ(outcome.status, 2);
        // Keeps the flag without its value: "--monkey 1" gives "--monkey", while a flag without a
        // space is kept whole.
        const std::string name = std::string(flag).substr(0, std::string(flag).find(' '));
        EXPECT_NE(outcome.output.find("unknown or incomplete option " + name), std::string::npos)
            << outcome.output;
    }
}

// Muted, the run starts with both volumes at nothing and leaves the stored switches on; the next run plays.
TEST_F(CommandLine, MuteSilencesOneRunAndStoresNothing) {
    const std::string script = writeFile("wait.script", "wait 1\n");
    const std::string muted = path("muted.log");
    ASSERT_EQ(runHeadless("--mute --script " + script + " --sound-log " + muted).status, 0);
    EXPECT_NE(fileText(muted).find("volume music 0\n"), std::string::npos) << fileText(muted);
    EXPECT_NE(fileText(muted).find("volume effects 0\n"), std::string::npos);
    EXPECT_EQ(fileText(path("data/settings.txt")).find("false"), std::string::npos) << "nothing stored off";

    const std::string playing = path("playing.log");
    // Uses the same data folder as the muted run, so a mute that had been stored would show up
    // here as a music volume of 0.
    ASSERT_EQ(runHeadless("--script " + script + " --sound-log " + playing).status, 0);
    EXPECT_EQ(fileText(playing).find("volume music 0\n"), std::string::npos) << fileText(playing);
}

// What only sounds need (SDL_mixer and its synthesiser, tracker and codec libraries, FFmpeg) loads after the
// first frame; the list is real: SDL itself is in it.
TEST_F(CommandLine, TheFirstFrameMapsNoLibraryOnlySoundsNeed) {
    const std::string libraries = path("libraries.txt");
    const std::string script = writeFile("wait.script", "wait 1\n");
    const Outcome outcome = runHeadless("--first-frame-libraries " + libraries + " --script " + script);
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    const std::string mapped = fileText(libraries);
    // These must be found first: an empty or unreadable list would satisfy all the absence checks
    // below.
    for (const char* needed : {"/libSDL2-2.0.so", "/libSDL2_image-2.0.so", "/libc.so"}) {
        EXPECT_NE(mapped.find(needed), std::string::npos) << needed << " in\n" << mapped;
    }
    for (const char* denied :
         {"libSDL2_mixer", "libfluidsynth", "libmodplug", "libopusfile", "libinstpatch", "libjack",
          "libvorbisfile", "libreadline", "libgomp", "libavcodec", "libavformat", "libpethouse_ffmpeg"}) {
        EXPECT_EQ(mapped.find(denied), std::string::npos) << denied << " in\n" << mapped;
    }
}

// Kiosk mode: the window's close request opens the grown-up gate and the game runs on; a second one while
// it stands keeps it; only the gate's six digits end the game.
TEST_F(CommandLine, KioskCloseRequestEndsTheGameOnlyThroughTheGate) {
    const std::string gate = path("gate.json");
    const std::string later = path("later.json");
    // At this clock the first gate asks 348 + 94 and 805 + 41: the keys 4 4 2, then 8 4 6.
    const std::string script = writeFile("kiosk.script", "wait 0.7\nclose\nwait 1\ndump " + gate +
                                                             "\nclose\nwait 0.5\ndump " + later +
                                                             "\ntap 628 344\ntap 628 344\ntap 396 344\n"
                                                             "tap 512 220\ntap 628 344\ntap 280 220\n");
    const Outcome outcome = runHeadless("--kiosk --script " + script);
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    // The first dump is taken after one close request and the second after another; the unchanged
    // sum shows that the repeated request did not replace the gate.
    for (const std::string& dump : {gate, later}) {
        const std::string text = fileText(dump);
        EXPECT_NE(text.find("\"GrownUpGate\""), std::string::npos) << dump;
        EXPECT_NE(text.find("\"348 + 94 = ???\""), std::string::npos) << "the same gate: " << dump;
    }
    EXPECT_NE(outcome.output.find("GrownUpGate: passed"), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("endAnalytics"), std::string::npos) << outcome.output;
}

} // namespace
