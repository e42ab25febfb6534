/*
 * Formats each message once into a fixed buffer, then writes it to stderr and to the optional log
 * file, whose handle both functions share.
 */
#include "base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {
FILE* logFile = nullptr;
}

void log(const char* format, ...) {
    char line[4096];
    va_list args;
    va_start(args, format);
    // A longer message is cut to 4095 characters.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fprintf(stderr, "%s\n", line);
    if (logFile) {
        std::fprintf(logFile, "%s\n", line);
        std::fflush(logFile);
    }
}

bool setLogFile(const std::string& path) {
    if (logFile) {
        std::fclose(logFile);
        logFile = nullptr;
    }
    if (path.empty()) {
        return true;
    }
    logFile = std::fopen(path.c_str(), "w");
    return logFile != nullptr;
}

} // namespace engine
