#pragma once

#include "scene/Node.h"

namespace engine {

// The root of what the director shows; as large as the window, positioned by its bottom-left corner.
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    bool init() override;
    [[nodiscard]] const char* typeName() const override { return "Scene"; }
};

} // namespace engine
