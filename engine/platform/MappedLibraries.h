#pragma once

#include <string>

namespace engine {

// Writes the path of every shared library the process has mapped, one a line, sorted; false when the file
// cannot be written. What a launch costs in libraries is read from it.
bool writeMappedLibraries(const std::string& file);

} // namespace engine
