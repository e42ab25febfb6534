/*
 * Flushes a folder's own entries with fsync; a folder that cannot be opened is skipped silently.
 */
#include "platform/DirectorySync.h"

#include <fcntl.h>
#include <unistd.h>

namespace engine {

void syncDirectory(const std::string& directory) {
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

} // namespace engine
