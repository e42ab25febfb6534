/*
 * Collects time-stamped lines in memory and, once a file is set, appends them there too.
 */
#include "harness/SoundLog.h"

#include "Director.h"

#include <cstdio>
#include <fstream>

namespace engine {

SoundLog& SoundLog::getInstance() {
    static SoundLog log;
    return log;
}

bool SoundLog::setFile(const std::string& path) {
    // Truncating empties an earlier log; when opening fails, the previous path and enabled state
    // stay.
    std::ofstream file(path, std::ios::trunc);
    if (!file) {
        return false;
    }
    path_ = path;
    enabled_ = true;
    return true;
}

void SoundLog::record(const std::string& operation, const std::string& details) {
    if (!enabled_) {
        return;
    }
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", Director::getInstance()->getElapsedTime());
    std::string line = std::string(time) + " " + operation;
    if (!details.empty()) {
        line += " " + details;
    }
    lines_.push_back(line);
    // Opened and closed for each line, so the line is in the file before the call returns.
    if (!path_.empty()) {
        std::ofstream(path_, std::ios::app) << line << '\n';
    }
}

} // namespace engine
