#include "platform/Renderer.h"

#include "scene/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

SDL_BlendMode toSDL(BlendMode blend) {
    switch (blend) {
    case BlendMode::Additive:
        return SDL_BLENDMODE_ADD;
    case BlendMode::None:
        return SDL_BLENDMODE_NONE;
    case BlendMode::Alpha:
        break;
    }
    return SDL_BLENDMODE_BLEND;
}

Rect intersection(const Rect& a, const Rect& b) {
    const float minX = std::max(a.getMinX(), b.getMinX());
    const float minY = std::max(a.getMinY(), b.getMinY());
    const float maxX = std::min(a.getMaxX(), b.getMaxX());
    const float maxY = std::min(a.getMaxY(), b.getMaxY());
    return {minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY)};
}

} // namespace

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) {}

Renderer::~Renderer() {
    Texture::releaseGPUCopies(sdl_);
}

void Renderer::clear(Color4 color) {
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(sdl_);
}

void Renderer::drawTexturedQuad(SDL_Texture* texture, const Rect& source, const Rect& quad,
                                const AffineTransform& nodeToWorld, Color4 color, BlendMode blend) {
    if (texture) {
        drawQuad(texture, source, quad, nodeToWorld, color, blend);
    }
}

void Renderer::drawSolidQuad(const Rect& quad, const AffineTransform& nodeToWorld, Color4 color,
                             BlendMode blend) {
    drawQuad(nullptr, {}, quad, nodeToWorld, color, blend);
}

bool Renderer::prepareDraw(SDL_Texture* texture, BlendMode blend) {
    if (clipEmpty_) {
        return false;
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, toSDL(blend));
    } else {
        SDL_SetRenderDrawBlendMode(sdl_, toSDL(blend));
    }
    return true;
}

void Renderer::drawQuad(SDL_Texture* texture, const Rect& source, const Rect& quad,
                        const AffineTransform& nodeToWorld, Color4 color, BlendMode blend) {
    if (!prepareDraw(texture, blend)) {
        return;
    }
    float texWidth = 1, texHeight = 1;
    if (texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        if (w <= 0 || h <= 0) {
            return;
        }
        texWidth = static_cast<float>(w);
        texHeight = static_cast<float>(h);
    }
    const AffineTransform toPixels = view_ * nodeToWorld;
    // Node space has y up and the image y down: the quad's bottom edge shows the source's last row.
    const Point corners[4] = {{quad.getMinX(), quad.getMinY()},
                              {quad.getMaxX(), quad.getMinY()},
                              {quad.getMaxX(), quad.getMaxY()},
                              {quad.getMinX(), quad.getMaxY()}};
    const Point uvs[4] = {{source.getMinX(), source.getMaxY()},
                          {source.getMaxX(), source.getMaxY()},
                          {source.getMaxX(), source.getMinY()},
                          {source.getMinX(), source.getMinY()}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Point p = toPixels.apply(corners[i]);
        vertices[i].position = {p.x, p.y};
        vertices[i].color = {color.r, color.g, color.b, color.a};
        vertices[i].tex_coord = {uvs[i].x / texWidth, uvs[i].y / texHeight};
    }
    static const int indices[6] = {0, 1, 2, 2, 3, 0};
    SDL_RenderGeometry(sdl_, texture, vertices, 4, indices, 6);
}

void Renderer::pushClip(const Rect& worldRect) {
    Rect pixels = view_.applyToRect(worldRect);
    if (!clips_.empty()) {
        pixels = intersection(pixels, clips_.back());
    }
    clips_.push_back(pixels);
    applyClip();
}

void Renderer::popClip() {
    assert(!clips_.empty() && "popClip without pushClip");
    if (!clips_.empty()) {
        clips_.pop_back();
    }
    applyClip();
}

void Renderer::applyClip() {
    clipEmpty_ = false;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    const Rect& clip = clips_.back();
    const int x0 = static_cast<int>(std::lround(clip.getMinX()));
    const int y0 = static_cast<int>(std::lround(clip.getMinY()));
    const int x1 = static_cast<int>(std::lround(clip.getMaxX()));
    const int y1 = static_cast<int>(std::lround(clip.getMaxY()));
    // SDL treats an empty clip rectangle as no clipping at all, so an empty clip draws nothing instead.
    if (x1 <= x0 || y1 <= y0) {
        clipEmpty_ = true;
        return;
    }
    const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(sdl_, &rect);
}

void Renderer::pushTarget(SDL_Texture* target, const AffineTransform& worldToPixels) {
    targets_.push_back({SDL_GetRenderTarget(sdl_), view_, std::move(clips_)});
    clips_.clear();
    SDL_SetRenderTarget(sdl_, target);
    view_ = worldToPixels;
    applyClip();
}

void Renderer::popTarget() {
    assert(!targets_.empty() && "popTarget without pushTarget");
    if (targets_.empty()) {
        return;
    }
    TargetState previous = std::move(targets_.back());
    targets_.pop_back();
    SDL_SetRenderTarget(sdl_, previous.target);
    view_ = previous.view;
    clips_ = std::move(previous.clips);
    applyClip();
}

} // namespace engine
