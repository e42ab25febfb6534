#pragma once

#include "platform/ScreenCopy.h"
#include "scene/Node.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Texture;

// A picture in main memory that is changed pixel by pixel. As a node it has no content size and shows the
// picture centred on its position. Its GPU copy is a streaming texture refreshed only at a draw that follows
// a change, so at most once per frame. Drawing coordinates: points, origin bottom-left, one pixel per point.
class Canvas : public Node {
public:
    // Transparent black at first; null for an empty size.
    static RefPtr<Canvas> create(int width, int height);
    bool initWithSize(int width, int height);
    Canvas();
    ~Canvas() override;

    [[nodiscard]] int getWidth() const { return width_; }
    [[nodiscard]] int getHeight() const { return height_; }
    // RGBA, top row first.
    [[nodiscard]] const std::vector<uint8_t>& getPixels() const;
    // Byte offset in the pixels of the pixel at (x, y) in drawing coordinates; the caller keeps it in range.
    [[nodiscard]] size_t offsetOf(int x, int y) const {
        return (static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
               4;
    }
    // The pixels to change in place; whatever is changed is uploaded at the next draw.
    [[nodiscard]] uint8_t* editPixels();
    void clear(Color4 color);
    // A world point in drawing coordinates.
    [[nodiscard]] Point convertToCanvasSpace(Point world) const;
    // The streaming texture that shows the picture.
    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    [[nodiscard]] const char* typeName() const override { return "Canvas"; }

private:
    int width_ = 0;
    int height_ = 0;
    RefPtr<Texture> texture_;
    ScreenCopy screenCopy_;
};

} // namespace engine
