#pragma once

#include <string>

namespace engine {

class Node;

// {"time":T,"frame":N,"scene":NODE} for the running scene (null when there is none), as JSON text.
[[nodiscard]] std::string dumpRunningScene();
// One node and its subtree as JSON text.
[[nodiscard]] std::string dumpNode(const Node& node);

} // namespace engine
