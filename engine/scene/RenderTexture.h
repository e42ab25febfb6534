#pragma once

#include "scene/Node.h"

#include <cstdint>
#include <vector>

namespace engine {

class Texture;

// An off-screen picture to draw nodes into. As a node it has no content size and shows the picture
// centred on its position. Drawing coordinates inside: points, origin bottom-left, one pixel per point.
class RenderTexture : public Node {
public:
    // Null for an empty size.
    static RefPtr<RenderTexture> create(int width, int height);
    bool initWithSize(int width, int height);
    ~RenderTexture() override;

    [[nodiscard]] int getWidth() const { return width_; }
    [[nodiscard]] int getHeight() const { return height_; }
    // The drawing target itself; its GPU copy is made when first drawn into or shown.
    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }

    // Draws go into the picture until end(); false, and nothing is drawn, without a renderer.
    bool begin();
    bool beginWithClear(Color4 color);
    void end();
    // Between begin() and end(): draws the node and its subtree, placed by its own transform only.
    void drawNode(Node& node);
    // Fills the whole picture with the colour (outside begin/end).
    void clear(Color4 color);

    // The content as RGBA pixels, top row first; empty without a renderer.
    [[nodiscard]] std::vector<uint8_t> readPixels();
    // A texture holding a copy of the content, independent of later drawing; null without a renderer.
    [[nodiscard]] RefPtr<Texture> newTextureFromContent();

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    [[nodiscard]] const char* typeName() const override { return "RenderTexture"; }

private:
    [[nodiscard]] AffineTransform drawingToPixels() const;

    int width_ = 0;
    int height_ = 0;
    RefPtr<Texture> texture_;
    // The renderer drawing into the picture between begin() and end().
    Renderer* active_ = nullptr;
};

} // namespace engine
