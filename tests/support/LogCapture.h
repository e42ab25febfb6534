#pragma once

#include "base/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

// Copies every engine log line into a temporary file for as long as it lives, so a test can read them back.
class LogCapture {
public:
    LogCapture()
        : path_(std::filesystem::temp_directory_path() /
                ("pethouse-log-" + std::to_string(::getpid()) + ".txt")) {
        engine::setLogFile(path_.string());
    }
    ~LogCapture() {
        engine::setLogFile({});
        std::filesystem::remove(path_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<std::string> lines() const {
        std::vector<std::string> lines;
        std::ifstream in(path_);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    [[nodiscard]] long count(const std::string& line) const {
        const std::vector<std::string> all = lines();
        return std::count(all.begin(), all.end(), line);
    }

private:
    std::filesystem::path path_;
};
