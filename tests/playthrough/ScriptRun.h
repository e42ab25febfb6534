#pragma once

#include "base/Geometry.h"
#include "support/ScriptPoints.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

// One harness script run by the game binary in a fresh folder of its own: OUT/ in the script names that
// folder, and the settings, the sound log and the game's output land there too. Its D, L, R and B points are
// placed for the screen (support/ScriptPoints.h).
class ScriptRun {
public:
    // Makes the folder under the temporary directory, named with the process id so that test runs of other
    // build trees never share it, and runs the script from tests/playthrough/scripts on a screen of the size.
    // Each (word, text) of `replacements` is first written into the script in place of the word.
    ScriptRun(const std::string& folderName, const std::string& scriptName, engine::Size screen = {1024, 768},
              const std::vector<std::pair<std::string, std::string>>& replacements = {})
        : folder_(std::filesystem::temp_directory_path() / (folderName + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::string text =
            readFile(std::filesystem::path(PETHOUSE_SOURCE_DIR) / "tests/playthrough/scripts" / scriptName);
        for (const auto& [word, replacement] : replacements) {
            for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at)) {
                text.replace(at, word.size(), replacement);
            }
        }
        text = placeScriptPoints(text, screen);
        for (size_t at = text.find("OUT/"); at != std::string::npos; at = text.find("OUT/", at)) {
            text.replace(at, 4, folder_.string() + "/");
        }
        const std::filesystem::path script = folder_ / scriptName;
        std::ofstream(script) << text;
        const std::string size = std::to_string(static_cast<int>(screen.width)) + "x" +
                                 std::to_string(static_cast<int>(screen.height));
        const std::string command = std::string(PETHOUSE_BINARY) + " --headless --size " + size +
                                    " --clock 1700000000 --data-dir " + folder_.string() + " --sound-log " +
                                    (folder_ / "sounds.txt").string() + " --script " + script.string() +
                                    " > " + (folder_ / "out.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The folder, with the screenshots of each stage, stays for a look when the test failed.
    ~ScriptRun() {
        if (!::testing::Test::HasFailure()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;

    [[nodiscard]] int exitStatus() const { return exitStatus_; }
    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }
    [[nodiscard]] std::string output() const { return readFile(folder_ / "out.txt"); }
    [[nodiscard]] std::string sounds() const { return readFile(folder_ / "sounds.txt"); }
    // The running scene of a dump the script wrote.
    [[nodiscard]] nlohmann::json scene(const std::string& dumpName) const {
        return nlohmann::json::parse(readFile(folder_ / dumpName))["scene"];
    }

    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The number of nodes in the subtree for which the test holds.
    static int count(const nlohmann::json& node, const std::function<bool(const nlohmann::json&)>& test) {
        int found = test(node) ? 1 : 0;
        for (const auto& child : node.value("children", nlohmann::json::array())) {
            found += count(child, test);
        }
        return found;
    }

private:
    std::filesystem::path folder_;
    int exitStatus_ = -1;
};
