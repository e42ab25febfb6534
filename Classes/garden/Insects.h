#pragma once

#include "base/Ref.h"
#include "scene/Sprite.h"

#include <array>
#include <string>

// One insect sitting on a grown plant, beating its wings in three pictures.
class Insects : public engine::Sprite {
public:
    static constexpr float kFrameSeconds = 0.3f;

    // Kind 1 or 2; null when its first picture cannot be loaded.
    static engine::RefPtr<Insects> createWithParam(int kind);
    bool initWithKind(int kind);
    [[nodiscard]] const char* typeName() const override { return "Insects"; }

    // The wing beat, for as long as the insect lives.
    void runAnimation();

private:
    std::array<std::string, 3> pictures_;
};
