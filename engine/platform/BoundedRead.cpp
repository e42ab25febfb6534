/*
 * Repeats reads into a buffer of limit bytes, since one read may return fewer than asked, then
 * trims it.
 */
#include "platform/BoundedRead.h"

#include <cerrno>
#include <unistd.h>

namespace engine {

std::optional<std::string> readAtMost(int descriptor, size_t limit) {
    std::string text(limit, '\0');
    size_t filled = 0;
    while (filled < limit) {
        const ssize_t got = ::read(descriptor, text.data() + filled, limit - filled);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                // A signal interrupted the read before any data arrived, so it is tried again.
                continue;
            }
            return std::nullopt;
        }
        filled += static_cast<size_t>(got);
    }
    text.resize(filled);
    return text;
}

} // namespace engine
