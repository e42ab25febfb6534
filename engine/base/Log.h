#pragma once

#include <string>

namespace engine {

// printf-style line to stderr and, when set, to the log file; a newline is added.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Also append every log line to this file (empty path: stderr only). Returns false if it cannot be opened.
bool setLogFile(const std::string& path);

} // namespace engine
