#pragma once

#include "base/Ref.h"

#include <string>

namespace engine {
class Scene;
}

// A scene showing only a full-screen background: stands in for a screen that is not playable yet.
engine::RefPtr<engine::Scene> placeholderScene(const std::string& background);
