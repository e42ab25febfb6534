#pragma once

#include <string>

namespace engine {

// Makes what was just written or renamed in the folder last: a power loss on the desktop, the page's
// storage in the browser.
void syncDirectory(const std::string& directory);

} // namespace engine
