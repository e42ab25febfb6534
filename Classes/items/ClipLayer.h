#pragma once

#include "scene/Layer.h"

// A layer whose children are drawn only inside its own box on screen; inside another clip, inside both.
class ClipLayer : public engine::Layer {
public:
    static engine::RefPtr<ClipLayer> create();

    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;
    [[nodiscard]] const char* typeName() const override { return "ClipLayer"; }
};
