#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Outcome {
    int status;
    std::string output;
};

// Runs the game binary with the arguments; stdout and stderr together.
Outcome runGame(const std::string& arguments) {
    const std::string command = std::string(PETHOUSE_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    Outcome outcome{-1, {}};
    if (!pipe) {
        return outcome;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        outcome.output += buffer;
    }
    const int raw = pclose(pipe);
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
}

std::filesystem::path writeTemp(const std::string& name, const std::string& text) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path) << text;
    return path;
}

TEST(CommandLine, MissingAssetRootNamesThePathAndFails) {
    const Outcome outcome = runGame("--headless --assets /nonexistent/pethouse-assets");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.output.find("/nonexistent/pethouse-assets"), std::string::npos) << outcome.output;
}

TEST(CommandLine, MalformedScriptNamesTheLineAndExitsWithTwo) {
    const auto script = writeTemp("pethouse-bad.script", "wait 0.1\n# fine\ntap 10\n");
    const Outcome outcome = runGame("--headless --script " + script.string());
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.output.find("line 3"), std::string::npos) << outcome.output;
}

TEST(CommandLine, HeadlessScriptRunsToTheEndAndWritesItsFiles) {
    const auto dir = std::filesystem::temp_directory_path() / "pethouse-cli";
    std::filesystem::create_directories(dir);
    const auto dump = dir / "dump.json";
    const auto shot = dir / "splash.png";
    const auto script =
        writeTemp("pethouse-good.script", "wait 0.25\nscreenshot " + shot.string() + "\nwait 0.5\n");
    const Outcome outcome = runGame("--headless --clock 1700000000 --data-dir " + dir.string() +
                                    " --script " + script.string() + " --dump-scene " + dump.string());
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    std::ifstream in(dump);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"frame\":"), std::string::npos);
    std::filesystem::remove_all(dir);
}

} // namespace
