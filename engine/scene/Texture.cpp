/*
 * Holds a picture in memory and on the GPU, making the GPU copy only when getSDLTexture is asked
 * for it. Pixels come from a file, decoded at once or by the loader, or from the caller; a render
 * target has none. After upload a file's pixels may be dropped, and decodeAgain brings them back
 * when needed. Large pictures can be written by a thread into the locked GPU copy, which must
 * finish and be unlocked before the copy is drawn or destroyed. width_ and height_ are the size
 * after the halvings done so far, even while the pixels are still to come.
 */
#include "scene/Texture.h"

#include "base/Log.h"
#include "base/Threads.h"
#include "platform/FileUtils.h"
#include "platform/Renderer.h"
#include "scene/PictureHeader.h"
#include "scene/PixelBlock.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_set>
#include <utility>

namespace engine {

namespace {

// The same bilinear stretch SDL's software renderer makes of a picture it draws at another size.
void stretchInto(const std::vector<uint8_t>& rgba, int width, int height, Uint32 format, void* into,
                 int toWidth, int toHeight, int pitch) {
    // This surface only wraps the caller's pixels, and freeing it leaves them alone. The cast is
    // there because SDL takes a non-const pointer; the pixels are only read.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height,
                                                           32, width * 4, SDL_PIXELFORMAT_RGBA32);
    // SDL_SoftStretchLinear needs both surfaces in the same format, so the conversion comes before
    // the stretch.
    SDL_Surface* converted = from ? SDL_ConvertSurfaceFormat(from, format, 0) : nullptr;
    SDL_Surface* to =
        SDL_CreateRGBSurfaceWithFormatFrom(into, toWidth, toHeight, SDL_BITSPERPIXEL(format), pitch, format);
    if (converted && to) {
        SDL_SoftStretchLinear(converted, nullptr, to, nullptr);
    }
    SDL_FreeSurface(to);
    SDL_FreeSurface(converted);
    SDL_FreeSurface(from);
}

// RGBA pixels written into a GPU copy's locked pixels, in its format, stretched if its size differs.
void writeInto(const std::vector<uint8_t>& rgba, int width, int height, Uint32 format, void* into,
               int toWidth, int toHeight, int pitch) {
    if (toWidth == width && toHeight == height) {
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4, format, into, pitch);
    } else {
        stretchInto(rgba, width, height, format, into, toWidth, toHeight, pitch);
    }
}

// Below this many pixels a picture is written on the drawing thread: a thread would cost more.
constexpr long kLeastPixelsForAThread = 512 * 512;

// Textures that hold a GPU copy, so a renderer going away can drop them first.
std::unordered_set<Texture*>& texturesWithGPUCopies() {
    // A texture is listed from createGPUCopy until destroyGPUCopy, which the destructor also
    // calls, so these plain pointers do not outlive their textures.
    static std::unordered_set<Texture*> textures;
    return textures;
}

unsigned& filesAsked() {
    static unsigned count = 0;
    return count;
}

} // namespace

unsigned Texture::getFilesAsked() {
    return filesAsked();
}

RefPtr<Texture> Texture::createWithImageFile(const std::string& assetName, std::string* error) {
    ++filesAsked();
    const std::string path = FileUtils::getInstance()->fullPathForFilename(assetName);
    // A name that resolves to no path becomes an empty picture with an error, so it leaves by the
    // same way as a file that fails to decode.
    DecodedPicture picture =
        path.empty() ? DecodedPicture{0, 0, {}, false, 0, "no such file"} : PictureLoader::decode(path);
    if (picture.rgba.empty()) {
        if (error) {
            *error = std::move(picture.error);
        }
        return nullptr;
    }
    RefPtr<Texture> texture(new Texture());
    texture->assetName_ = assetName;
    texture->path_ = path;
    texture->width_ = picture.width;
    texture->height_ = picture.height;
    texture->takePixels(std::move(picture));
    return texture;
}

RefPtr<Texture> Texture::createLoadingImageFile(const std::string& assetName, std::string* error) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(assetName);
    int width = 0, height = 0;
    // Only the header is read here, so the size is known at once while the pixels are still to
    // come. If that fails, the full decode decides and reports the error.
    if (path.empty() || !readPictureSize(path, width, height)) {
        return createWithImageFile(assetName, error);
    }
    // Counted after the fallback, which counts the file itself.
    ++filesAsked();
    RefPtr<Texture> texture(new Texture());
    texture->assetName_ = assetName;
    texture->path_ = path;
    texture->width_ = width;
    texture->height_ = height;
    // Shared with the loader, so that halveDensity can raise the number while the picture waits
    // for its decode.
    texture->halvingsForLoader_ = std::make_shared<std::atomic<int>>(0);
    texture->loadingJob_ = PictureLoader::getInstance().load(path, texture->halvingsForLoader_);
    return texture;
}

void Texture::takePixels(DecodedPicture picture) const {
    pixels_ = std::move(picture.rgba);
    opaque_ = picture.opaque;
}

void Texture::keepPixels() const {
    // Set before anything else, so that releasePixelsOnceUploaded leaves the pixels in memory from
    // now on.
    keepsPixels_ = true;
    finishLoading();
    if (pixelsReleased_) {
        decodeAgain();
    }
}

void Texture::decodeAgain() const {
    // Cleared before decoding, so a file that fails now is not decoded again at each draw.
    pixelsReleased_ = false;
    DecodedPicture picture = PictureLoader::decode(path_);
    // The file holds the size from before the halvings: a width_ of 256 after 2 halvings must come
    // back as 256 << 2 = 1024. halveDensity refuses odd sizes, so the shift is exact.
    if (picture.width != width_ << halvings_ || picture.height != height_ << halvings_) {
        // The file changed or broke since it was first decoded: the picture stays empty.
        log("cannot load picture \"%s\" again: %s", assetName_.c_str(),
            picture.error.empty() ? "its size is not the one it had" : picture.error.c_str());
        return;
    }
    // Repeats the halvings from the largest size down: 1024 to 512, then 512 to 256.
    for (int halving = halvings_; halving > 0; --halving) {
        halvePixels(picture.rgba, width_ << halving, height_ << halving);
    }
    pixels_ = std::move(picture.rgba);
}

void Texture::releasePixelsOnceUploaded() {
    // Pixels go only if the file can give them back: not when they must be kept, have no path, or
    // changed and still await upload. Without a GPU copy they are still needed to make one.
    if (keepsPixels_ || path_.empty() || !gpu_ || renderTarget_ || pixelsChanged_) {
        return;
    }
    // Swapping with an empty vector frees the memory, which clear() would keep reserved.
    std::vector<uint8_t>().swap(pixels_);
    pixelsReleased_ = true;
}

void Texture::finishLoading() const {
    if (!loadingJob_) {
        return;
    }
    // Waits for the decode, or runs it here if no loader thread has begun it.
    DecodedPicture picture = loadingJob_->take();
    loadingJob_.reset();
    // The loader may have read the number before halveDensity last raised it. With 3 asked and 2
    // done, 1 is left, and the picture must arrive at width_ << 1. A negative rest is ruled out
    // first, as it cannot be shifted by.
    halvingsToCome_ -= picture.halvings;
    if (halvingsToCome_ < 0 || picture.width != width_ << halvingsToCome_ ||
        picture.height != height_ << halvingsToCome_) {
        // A broken file behind a good header: the picture stays empty.
        log("cannot load picture \"%s\": %s", assetName_.c_str(),
            picture.error.empty() ? "its size is not the one its header gives" : picture.error.c_str());
        return;
    }
    for (; halvingsToCome_ > 0; --halvingsToCome_) {
        halvePixels(picture.rgba, width_ << halvingsToCome_, height_ << halvingsToCome_);
    }
    takePixels(std::move(picture));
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
    // There is no path to decode these pixels from again, so memory has to keep them.
    texture->keepsPixels_ = true;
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
    // Zero or less is ignored, since createGPUCopy divides by this scale.
    if (pixelsPerPoint > 0) {
        contentScale_ = pixelsPerPoint;
    }
}

bool Texture::halveDensity() {
    const bool inMemory = loadingJob_ || !pixels_.empty();
    // Refused once a GPU copy exists, as that has the old size, and for odd sizes, which would
    // lose a row or column.
    if (gpu_ || renderTarget_ || !inMemory || width_ % 2 != 0 || height_ % 2 != 0) {
        return false;
    }
    width_ /= 2;
    height_ /= 2;
    // Halved with the pixels so that the size in points stays: 400 pixels at 2 per point and 200
    // at 1 are both 200 points.
    contentScale_ /= 2;
    ++halvings_;
    // Still decoding: halved as the pixels arrive.
    if (loadingJob_) {
        *halvingsForLoader_ = ++halvingsToCome_;
    } else {
        // width_ and height_ are already halved, so doubling gives the size the pixels still have.
        halvePixels(pixels_, width_ * 2, height_ * 2);
    }
    return true;
}

void Texture::updatePixels(const uint8_t* rgba) {
    // Comes first because the new content exists nowhere but in memory: the file could not restore
    // it. The caller must supply width_ * height_ * 4 bytes.
    keepPixels();
    if (renderTarget_ || !rgba || pixels_.empty()) {
        return;
    }
    std::memcpy(pixels_.data(), rgba, pixels_.size());
    pixelsChanged();
}

void Texture::pixelsChanged() {
    pixelsChanged_ = true;
    // The new pixels are not searched for transparency, so the picture no longer counts as opaque.
    opaque_ = false;
    ++version_;
}

SDL_Texture* Texture::getSDLTexture(Renderer& renderer, Size shown, bool mayWait) {
    finishLoading();
    SDL_Renderer* sdl = renderer.getSDLRenderer();
    // An SDL texture works only with the renderer that made it.
    if (gpu_ && gpuOwner_ != sdl) {
        destroyGPUCopy();
    }
    // Drawn denser than its reduced copy (a pixel to spare, for the fractions the screen cuts off): at its
    // own density from now on.
    if (gpu_ && gpuCopyReduced() &&
        (shown.width > static_cast<float>(gpuWidth_ + 1) ||
         shown.height > static_cast<float>(gpuHeight_ + 1))) {
        // Stays set, so the copy made below, and later ones, have the picture's own density.
        fullDensity_ = true;
        destroyGPUCopy();
    }
    // Placed after both checks that may destroy the copy, since a new one needs the pixels back.
    if (!gpu_ && pixelsReleased_) {
        decodeAgain();
    }
    if (!renderTarget_ && !gpu_ && pixels_.empty()) {
        return nullptr;
    }
    if (!gpu_) {
        if (!createGPUCopy(renderer, shown, mayWait)) {
            return nullptr;
        }
        if (renderTarget_) {
            // A new target's content is undefined: start it transparent.
            renderer.pushTarget(gpu_, AffineTransform::identity());
            renderer.clear({0, 0, 0, 0});
            renderer.popTarget();
        }
    } else if (pixelsChanged_) {
        upload(true);
    }
    releasePixelsOnceUploaded();
    // Null can also mean that the thread is still writing; a call after it has finished gets the
    // copy.
    return finishFilling(mayWait) ? gpu_ : nullptr;
}

bool Texture::createGPUCopy(Renderer& renderer, Size shown, bool mayWait) {
    gpuWidth_ = width_;
    gpuHeight_ = height_;
    // As dense as the first draw shows it (enlarged too), so that it is copied to the screen as it is; a
    // picture first drawn much smaller than unscaled is growing in, and gets its own density.
    const float unscaled = screenDensity_ / contentScale_;
    // At a screen density of 1 and a content scale of 2, unscaled is 0.5 and least 0.25: a picture
    // 400 wide gets a reduced copy when shown at least 100 wide. Shown 200 wide its copy is 200;
    // shown 60 wide it keeps 400.
    const float least = unscaled / 2;
    const bool reducible = !path_.empty() && !renderTarget_ && !fullDensity_ && unscaled > 0 && unscaled < 1;
    if (reducible && shown.width >= static_cast<float>(width_) * least &&
        shown.height >= static_cast<float>(height_) * least) {
        // The small addition keeps rounding errors from costing a pixel: 199.9996 would be cut to
        // 199, but becomes 200. The result is at least 1, as SDL makes no texture of size 0.
        const auto sized = [](int pixels, float onScreen) {
            return std::clamp(static_cast<int>(onScreen + 1e-3f), 1,
                              static_cast<int>(static_cast<float>(pixels) * kMostEnlarged));
        };
        gpuWidth_ = sized(width_, shown.width);
        gpuHeight_ = sized(height_, shown.height);
    }
    // Streaming, so that the pixels can be written in the renderer's own format and read back for copies.
    const int access = renderTarget_ ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STREAMING;
    SDL_Renderer* sdl = renderer.getSDLRenderer();
    gpu_ = SDL_CreateTexture(sdl, renderer.getTextureFormat(), access, gpuWidth_, gpuHeight_);
    if (!gpu_) {
        return false;
    }
    gpuOwner_ = sdl;
    texturesWithGPUCopies().insert(this);
    SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(gpu_, SDL_ScaleModeLinear);
    if (!renderTarget_) {
        upload(mayWait);
    }
    pixelsChanged_ = false;
    return true;
}

void Texture::upload(bool mayWait) {
    pixelsChanged_ = false;
    Uint32 format = 0;
    void* into = nullptr;
    int pitch = 0;
    if (SDL_QueryTexture(gpu_, &format, nullptr, nullptr, nullptr) != 0 ||
        SDL_LockTexture(gpu_, nullptr, &into, &pitch) != 0) {
        return;
    }
    // The larger of the two sizes counts, because stretching reads one and writes the other: 1024
    // x 1024 reduced to 400 x 400 still counts as 1048576 pixels.
    const long pixels =
        std::max(static_cast<long>(width_) * height_, static_cast<long>(gpuWidth_) * gpuHeight_);
    // The thread takes the pixels away with it, so this is only for pictures that need not stay in
    // memory and can be decoded from their file again.
    if (kHasThreads && !mayWait && !keepsPixels_ && !path_.empty() && pixels >= kLeastPixelsForAThread) {
        startFilling(format, into, pitch);
        return;
    }
    writeInto(pixels_, width_, height_, format, into, gpuWidth_, gpuHeight_, pitch);
    SDL_UnlockTexture(gpu_);
}

// The thread gets the pixels and sizes by value and never touches the texture object. The locked
// memory stays valid until finishFilling or destroyGPUCopy unlocks it, each after the thread is
// done.
void Texture::startFilling(uint32_t format, void* into, int pitch) {
    // The GPU copy stays locked, so that the thread writes straight into it and nothing is copied after.
    filling_ =
        std::async(std::launch::async, [rgba = std::move(pixels_), width = width_, height = height_, format,
                                        into, toWidth = gpuWidth_, toHeight = gpuHeight_, pitch] {
            writeInto(rgba, width, height, format, into, toWidth, toHeight, pitch);
        });
    // A moved-from vector is not promised to be empty, and the other methods test pixels_ for
    // that.
    std::vector<uint8_t>().swap(pixels_);
    pixelsReleased_ = true;
}

bool Texture::finishFilling(bool mayWait) {
    if (!filling_.valid()) {
        return true;
    }
    // A wait of zero seconds only asks whether the thread is done, without holding up the frame.
    if (!mayWait && filling_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return false;
    }
    // Also empties filling_, so the next call returns true at once and does not unlock twice.
    filling_.get();
    SDL_UnlockTexture(gpu_);
    return true;
}

void Texture::destroyGPUCopy() {
    if (!gpu_) {
        return;
    }
    if (filling_.valid()) {
        // The thread may still be writing into the locked pixels, which go away with the texture.
        filling_.wait();
        filling_ = {};
        SDL_UnlockTexture(gpu_);
    }
    SDL_DestroyTexture(gpu_);
    gpu_ = nullptr;
    gpuOwner_ = nullptr;
    texturesWithGPUCopies().erase(this);
}

void Texture::reload() {
    // The next getSDLTexture makes a new copy from memory or the file. A render target has
    // neither, so its content is lost and it starts transparent.
    destroyGPUCopy();
}

void Texture::releaseGPUCopies(SDL_Renderer* renderer) {
    // Collected first, because destroyGPUCopy erases from the set and would break the loop over
    // it. This has to run before the renderer is destroyed, which frees its textures too.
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
