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

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) {
    // Solid quads are drawn with one white texel: SDL's software rasteriser frees a scratch surface after
    // an untextured triangle that a later textured one still reads.
    white_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white_) {
        const Uint32 texel = 0xFFFFFFFF;
        SDL_UpdateTexture(white_, nullptr, &texel, 4);
    }
}

Renderer::~Renderer() {
    if (white_) {
        SDL_DestroyTexture(white_);
    }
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
    drawQuad(white_, {0, 0, 1, 1}, quad, nodeToWorld, color, blend);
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
    const AffineTransform toPixels = view_ * nodeToWorld;
    // Node space has y up and the image y down: the quad's bottom edge shows the source's last row.
    const Point bottomLeft = toPixels.apply({quad.getMinX(), quad.getMinY()});
    const Point bottomRight = toPixels.apply({quad.getMaxX(), quad.getMinY()});
    const Point topLeft = toPixels.apply({quad.getMinX(), quad.getMaxY()});
    const Point alongX = bottomRight - bottomLeft;
    const Point alongY = topLeft - bottomLeft;
    const float width = std::hypot(alongX.x, alongX.y);
    const float height = std::hypot(alongY.x, alongY.y);
    if (width <= 0 || height <= 0) {
        return;
    }
    const bool skewed = std::abs(alongX.x * alongY.x + alongX.y * alongY.y) > 1e-3f * width * height;
    if (skewed || !texture) {
        drawGeometry(texture, source, quad, toPixels, color);
        return;
    }
    // A solid quad along the pixel axes is a plain fill: the software rasteriser then touches only the
    // pixels inside the clip instead of stretching the white texel over the whole quad first.
    if (texture == white_ && (std::abs(alongX.y) < 1e-3f || std::abs(alongX.x) < 1e-3f)) {
        const Point far = bottomLeft + alongX + alongY;
        const SDL_FRect fill{std::min(bottomLeft.x, far.x), std::min(bottomLeft.y, far.y),
                             std::abs(far.x - bottomLeft.x), std::abs(far.y - bottomLeft.y)};
        // An opaque colour blended over anything is the colour itself, and a plain fill is far cheaper.
        const bool opaque = blend == BlendMode::Alpha && color.a == 255;
        SDL_SetRenderDrawBlendMode(sdl_, opaque ? SDL_BLENDMODE_NONE : toSDL(blend));
        SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(sdl_, &fill);
        return;
    }
    // Rotation, scale and mirroring only: the rasteriser's well-trodden copy path does it exactly.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    const Point centre = bottomLeft + (alongX + alongY) * 0.5f;
    const SDL_FRect target{centre.x - width / 2, centre.y - height / 2, width, height};
    const SDL_Rect texels{
        static_cast<int>(std::lround(source.getMinX())), static_cast<int>(std::lround(source.getMinY())),
        static_cast<int>(std::lround(source.size.width)), static_cast<int>(std::lround(source.size.height))};
    const double degrees = std::atan2(alongX.y, alongX.x) * 180.0 / M_PI;
    // Unmirrored, the quad's y axis turns a quarter anticlockwise on screen from its x axis.
    const bool mirrored = alongX.x * alongY.y - alongX.y * alongY.x > 0;
    SDL_RenderCopyExF(sdl_, texture, &texels, &target, degrees, nullptr,
                      mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void Renderer::drawGeometry(SDL_Texture* texture, const Rect& source, const Rect& quad,
                            const AffineTransform& toPixels, Color4 color) {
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
    const Point corners[4] = {{quad.getMinX(), quad.getMinY()},
                              {quad.getMaxX(), quad.getMinY()},
                              {quad.getMaxX(), quad.getMaxY()},
                              {quad.getMinX(), quad.getMaxY()}};
    // Sample texel centres, never the image's outer edge.
    const float inset = texture ? 0.5f : 0.0f;
    const float u0 = source.getMinX() + inset, u1 = source.getMaxX() - inset;
    const float v0 = source.getMinY() + inset, v1 = source.getMaxY() - inset;
    const Point uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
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
