/*
 * Reads the process's own memory map, where a library shows up once for each mapped segment, and
 * writes the distinct library paths to a file.
 */
#include "platform/MappedLibraries.h"

#include <fstream>
#include <set>

namespace engine {

bool writeMappedLibraries(const std::string& file) {
    std::set<std::string> libraries;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        const size_t path = line.find('/');
        if (path != std::string::npos && line.find(".so", path) != std::string::npos) {
            libraries.insert(line.substr(path));
        }
    }
    std::ofstream out(file);
    for (const std::string& library : libraries) {
        out << library << '\n';
    }
    // The flush brings a failed open or a full disk into the returned state.
    return static_cast<bool>(out.flush());
}

} // namespace engine
