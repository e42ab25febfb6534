#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// Reads from the descriptor until its end or until limit bytes are in, so that a pipe or a device never
// fills memory; nothing when reading fails. Asking for one byte more than allowed tells an input too long.
[[nodiscard]] std::optional<std::string> readAtMost(int descriptor, size_t limit);

} // namespace engine
