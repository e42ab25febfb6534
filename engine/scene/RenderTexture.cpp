/*
 * Redirects drawing into an off-screen texture and later shows that texture as the node's picture.
 * begin() pushes the texture as the renderer's target and keeps the renderer in active_, which
 * drawNode() and end() work on. clear() and newTextureFromContent() need no open session, because
 * they start and finish one themselves.
 */
#include "scene/RenderTexture.h"

#include "Director.h"
#include "platform/Renderer.h"
#include "scene/Texture.h"

#include <SDL.h>

namespace engine {

RefPtr<RenderTexture> RenderTexture::create(int width, int height) {
    RefPtr<RenderTexture> canvas(new RenderTexture());
    if (!canvas->initWithSize(width, height)) {
        return nullptr;
    }
    return canvas;
}

bool RenderTexture::initWithSize(int width, int height) {
    if (!init()) {
        return false;
    }
    texture_ = Texture::createRenderTarget(width, height);
    if (!texture_) {
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

RenderTexture::~RenderTexture() {
    // Pops the target if the picture dies between begin() and end(), so the renderer's pushes and
    // pops stay paired.
    end();
}

AffineTransform RenderTexture::drawingToPixels() const {
    // Turns y-up drawing into rows that run downwards: at height 100, y 0 maps to 100 and y 100 to
    // 0.
    return {1, 0, 0, -1, 0, static_cast<float>(height_)};
}

bool RenderTexture::begin() {
    assert(!active_ && "begin() twice without end()");
    Renderer* renderer = Director::getInstance()->getRenderer();
    // The assertion disappears in release builds, so a nested begin() is also refused here.
    if (active_ || !renderer) {
        return false;
    }
    // Fetched before the push below, because the first call may create the texture and clear it
    // through a push and pop of its own.
    SDL_Texture* target = texture_->getSDLTexture(*renderer);
    if (!target) {
        return false;
    }
    renderer->pushTarget(target, drawingToPixels());
    active_ = renderer;
    return true;
}

bool RenderTexture::beginWithClear(Color4 color) {
    if (!begin()) {
        return false;
    }
    active_->clear(color);
    return true;
}

void RenderTexture::end() {
    if (active_) {
        active_->popTarget();
        active_ = nullptr;
    }
}

void RenderTexture::drawNode(Node& node) {
    assert(active_ && "drawNode() outside begin()/end()");
    if (active_) {
        node.visit(*active_, AffineTransform::identity());
    }
}

void RenderTexture::clear(Color4 color) {
    if (beginWithClear(color)) {
        end();
    }
}

std::vector<uint8_t> RenderTexture::readPixels() {
    // A session already open is read and left open; otherwise one is opened just for this read.
    const bool wasActive = active_ != nullptr;
    if (!wasActive && !begin()) {
        return {};
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    // SDL reads from the current target, so this has to run before end(). A failed read yields an
    // empty vector, which newTextureFromContent() turns into null.
    if (SDL_RenderReadPixels(active_->getSDLRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             width_ * 4) != 0) {
        pixels.clear();
    }
    if (!wasActive) {
        end();
    }
    return pixels;
}

RefPtr<Texture> RenderTexture::newTextureFromContent() {
    const std::vector<uint8_t> pixels = readPixels();
    if (pixels.empty()) {
        return nullptr;
    }
    return Texture::createWithPixels(width_, height_, pixels.data());
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Never show the picture while drawing into it.
    if (active_) {
        return;
    }
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    // The quad is centred on the node's origin: a 200 by 100 picture spans -100 to 100 and -50 to
    // 50.
    renderer.drawTexturedQuad(texture_.get(), {0, 0, w, h}, {-w / 2, -h / 2, w, h}, nodeToWorld,
                              Color4(getDisplayedColor(), getDisplayedOpacity()));
}

} // namespace engine
