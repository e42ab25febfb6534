#pragma once

#include "platform/Renderer.h"
#include "scene/Layer.h"

namespace engine {

// A layer filled with one colour; the colour's alpha is the layer's opacity.
class LayerColor : public Layer {
public:
    // Window-sized.
    static RefPtr<LayerColor> create(Color4 color);
    static RefPtr<LayerColor> create(Color4 color, float width, float height);
    bool init() override;
    bool initWithColor(Color4 color);
    bool initWithColor(Color4 color, float width, float height);

    void setBlendMode(BlendMode blend) { blend_ = blend; }
    [[nodiscard]] BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    [[nodiscard]] const char* typeName() const override { return "LayerColor"; }

private:
    BlendMode blend_ = BlendMode::Alpha;
};

} // namespace engine
