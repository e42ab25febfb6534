/*
 * Keeps an editable picture in a texture and draws it as a node centred on its origin. Pixel
 * reads, edits and clearing all go to the texture's own pixel store, so there is no second copy to
 * keep in step. The size is fixed by initWithSize, which must succeed before the pixels are used.
 */
#include "scene/Canvas.h"

#include "platform/Renderer.h"
#include "scene/Texture.h"

#include <cstring>

namespace engine {

RefPtr<Canvas> Canvas::create(int width, int height) {
    RefPtr<Canvas> canvas(new Canvas());
    if (!canvas->initWithSize(width, height)) {
        return nullptr;
    }
    return canvas;
}

bool Canvas::initWithSize(int width, int height) {
    if (!init() || width <= 0 || height <= 0) {
        return false;
    }
    const std::vector<uint8_t> transparent(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    texture_ = Texture::createWithPixels(width, height, transparent.data());
    if (!texture_) {
        return false;
    }
    // Set once the texture exists, so a failed start leaves the size unchanged.
    width_ = width;
    height_ = height;
    return true;
}

Canvas::Canvas() = default;

Canvas::~Canvas() = default;

const std::vector<uint8_t>& Canvas::getPixels() const {
    return texture_->getPixels();
}

uint8_t* Canvas::editPixels() {
    return texture_->editPixels();
}

void Canvas::clear(Color4 color) {
    uint8_t* pixels = editPixels();
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    // Four equal channels make the buffer one repeated byte, so a single fill does; (255, 0, 0,
    // 255) needs the loop below.
    if (color.r == color.g && color.g == color.b && color.b == color.a) {
        // Clear, white or a grey of its own opacity: every byte the same.
        std::memset(pixels, color.r, count * 4);
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        pixels[i * 4] = color.r;
        pixels[i * 4 + 1] = color.g;
        pixels[i * 4 + 2] = color.b;
        pixels[i * 4 + 3] = color.a;
    }
}

Point Canvas::convertToCanvasSpace(Point world) const {
    // Node space has its origin at the picture's centre, so half the size is added: on a 100 x 60
    // canvas the centre becomes (50, 30).
    return convertToNodeSpace(world) + Point(static_cast<float>(width_) / 2, static_cast<float>(height_) / 2);
}

void Canvas::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    // Starting the quad at minus half the size matches the shift in convertToCanvasSpace; change
    // both together.
    renderer.drawTexturedQuad(texture_.get(), {0, 0, w, h}, {-w / 2, -h / 2, w, h}, nodeToWorld,
                              Color4(getDisplayedColor(), getDisplayedOpacity()), BlendMode::Alpha,
                              &screenCopy_);
}

} // namespace engine
