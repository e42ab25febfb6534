#pragma once

#include "base/Ref.h"

#include <string>

namespace engine {
class Scene;
}

// A screen that is not playable yet: its background and the home button, which asks to start over.
engine::RefPtr<engine::Scene> placeholderScene(const std::string& background);
