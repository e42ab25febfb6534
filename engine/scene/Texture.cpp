#include "scene/Texture.h"

#include "platform/FileUtils.h"
#include "platform/Renderer.h"
#include "scene/PixelBlock.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <unordered_set>
#include <utility>

namespace engine {

namespace {

// Textures that hold a GPU copy, so a renderer going away can drop them first.
std::unordered_set<Texture*>& texturesWithGPUCopies() {
    static std::unordered_set<Texture*> textures;
    return textures;
}

bool allOpaque(const std::vector<uint8_t>& rgba) {
    for (size_t alpha = 3; alpha < rgba.size(); alpha += 4) {
        if (rgba[alpha] != 255) {
            return false;
        }
    }
    return true;
}

} // namespace

RefPtr<Texture> Texture::createWithImageFile(const std::string& assetName, std::string* error) {
    const auto fail = [error](std::string reason) {
        if (error) {
            *error = std::move(reason);
        }
        return nullptr;
    };
    const std::string path = FileUtils::getInstance()->fullPathForFilename(assetName);
    if (path.empty()) {
        return fail("no such file");
    }
    SDL_Surface* decoded = IMG_Load(path.c_str());
    if (!decoded) {
        return fail(IMG_GetError());
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        return fail(SDL_GetError());
    }
    RefPtr<Texture> texture;
    if (rgba->w > 0 && rgba->h > 0 && SDL_LockSurface(rgba) == 0) {
        texture = new Texture();
        texture->width_ = rgba->w;
        texture->height_ = rgba->h;
        texture->assetName_ = assetName;
        const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
        texture->pixels_.resize(rowBytes * static_cast<size_t>(rgba->h));
        const auto* source = static_cast<const uint8_t*>(rgba->pixels);
        for (int y = 0; y < rgba->h; ++y) {
            std::memcpy(texture->pixels_.data() + rowBytes * static_cast<size_t>(y),
                        source + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y), rowBytes);
        }
        SDL_UnlockSurface(rgba);
        texture->opaque_ = allOpaque(texture->pixels_);
    }
    SDL_FreeSurface(rgba);
    if (!texture) {
        return fail("empty picture");
    }
    return texture;
}

RefPtr<Texture> Texture::createWithPixels(int width, int height, const uint8_t* rgba,
                                          const std::string& assetName) {
    if (width <= 0 || height <= 0 || !rgba) {
        return nullptr;
    }
    RefPtr<Texture> texture(new Texture());
    texture->width_ = width;
    texture->height_ = height;
    texture->assetName_ = assetName;
    texture->pixels_.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return texture;
}

RefPtr<Texture> Texture::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    RefPtr<Texture> texture(new Texture());
    texture->width_ = width;
    texture->height_ = height;
    texture->renderTarget_ = true;
    return texture;
}

Texture::~Texture() {
    destroyGPUCopy();
}

void Texture::setContentScale(float pixelsPerPoint) {
    if (pixelsPerPoint > 0) {
        contentScale_ = pixelsPerPoint;
    }
}

bool Texture::halveDensity() {
    if (gpu_ || renderTarget_ || pixels_.empty() || width_ % 2 != 0 || height_ % 2 != 0) {
        return false;
    }
    const int halfWidth = width_ / 2, halfHeight = height_ / 2;
    std::vector<uint8_t> halved(static_cast<size_t>(halfWidth) * static_cast<size_t>(halfHeight) * 4);
    uint8_t* out = halved.data();
    for (int y = 0; y < halfHeight; ++y) {
        for (int x = 0; x < halfWidth; ++x, out += 4) {
            const Color4 c = averageOfBlock(pixels_.data(), static_cast<size_t>(width_), x * 2, y * 2, 2);
            out[0] = c.r;
            out[1] = c.g;
            out[2] = c.b;
            out[3] = c.a;
        }
    }
    pixels_ = std::move(halved);
    width_ = halfWidth;
    height_ = halfHeight;
    // No GPU copy and no copy made from it yet, and averaging opaque pixels keeps them opaque.
    contentScale_ /= 2;
    return true;
}

void Texture::updatePixels(const uint8_t* rgba) {
    if (renderTarget_ || !rgba) {
        return;
    }
    std::memcpy(pixels_.data(), rgba, pixels_.size());
    pixelsChanged();
}

void Texture::pixelsChanged() {
    pixelsChanged_ = true;
    opaque_ = false;
    ++version_;
}

SDL_Texture* Texture::getSDLTexture(Renderer& renderer) {
    SDL_Renderer* sdl = renderer.getSDLRenderer();
    if (gpu_ && gpuOwner_ != sdl) {
        destroyGPUCopy();
    }
    if (!gpu_) {
        if (!createGPUCopy(renderer)) {
            return nullptr;
        }
        if (renderTarget_) {
            // A new target's content is undefined: start it transparent.
            renderer.pushTarget(gpu_, AffineTransform::identity());
            renderer.clear({0, 0, 0, 0});
            renderer.popTarget();
        }
    } else if (pixelsChanged_) {
        upload();
    }
    return gpu_;
}

bool Texture::createGPUCopy(Renderer& renderer) {
    // Streaming, so that the pixels can be written in the renderer's own format and read back for copies.
    const int access = renderTarget_ ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STREAMING;
    SDL_Renderer* sdl = renderer.getSDLRenderer();
    gpu_ = SDL_CreateTexture(sdl, renderer.getTextureFormat(), access, width_, height_);
    if (!gpu_) {
        return false;
    }
    gpuOwner_ = sdl;
    texturesWithGPUCopies().insert(this);
    SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(gpu_, SDL_ScaleModeLinear);
    if (!renderTarget_) {
        upload();
    }
    pixelsChanged_ = false;
    return true;
}

void Texture::upload() {
    pixelsChanged_ = false;
    Uint32 format = 0;
    void* into = nullptr;
    int pitch = 0;
    if (SDL_QueryTexture(gpu_, &format, nullptr, nullptr, nullptr) != 0 ||
        SDL_LockTexture(gpu_, nullptr, &into, &pitch) != 0) {
        return;
    }
    SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_RGBA32, pixels_.data(), width_ * 4, format, into,
                      pitch);
    SDL_UnlockTexture(gpu_);
}

void Texture::destroyGPUCopy() {
    if (!gpu_) {
        return;
    }
    SDL_DestroyTexture(gpu_);
    gpu_ = nullptr;
    gpuOwner_ = nullptr;
    texturesWithGPUCopies().erase(this);
}

void Texture::reload() {
    destroyGPUCopy();
}

void Texture::releaseGPUCopies(SDL_Renderer* renderer) {
    std::vector<Texture*> owned;
    for (Texture* texture : texturesWithGPUCopies()) {
        if (texture->gpuOwner_ == renderer) {
            owned.push_back(texture);
        }
    }
    for (Texture* texture : owned) {
        texture->destroyGPUCopy();
    }
}

} // namespace engine
