#pragma once

#include "base/Geometry.h"
#include "base/Ref.h"
#include "scene/PictureLoader.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Renderer;

// A picture: its pixel size and RGBA pixels live in main memory, so sizes are right without a renderer.
// The GPU copy is made from the renderer that first draws it and made again after reload(). A picture
// loaded from a file lets go of its main-memory pixels once they are on the GPU, so that each picture is
// held once; asking for them again decodes the file anew, and the picture then keeps them.
class Texture : public Ref {
public:
    // Decodes the file the asset name resolves to; null when it is missing or undecodable, with the reason
    // in *error when given (the caller logs).
    static RefPtr<Texture> createWithImageFile(const std::string& assetName, std::string* error = nullptr);
    // The same, but a PNG or JPEG decodes on the picture loader's threads while the caller goes on: its size
    // comes from its header, its pixels at their first use (a file broken past its header stays empty, with
    // one log line naming it).
    static RefPtr<Texture> createLoadingImageFile(const std::string& assetName, std::string* error = nullptr);
    // How many pictures have been asked for from files so far, counting each load once.
    [[nodiscard]] static unsigned getFilesAsked();
    // Copies width x height RGBA pixels (4 bytes each, top row first); null for an empty size.
    static RefPtr<Texture> createWithPixels(int width, int height, const uint8_t* rgba,
                                            const std::string& assetName = {});
    // An off-screen drawing target of the size; its content lives on the GPU only.
    static RefPtr<Texture> createRenderTarget(int width, int height);
    ~Texture() override;

    [[nodiscard]] int getPixelsWide() const { return width_; }
    [[nodiscard]] int getPixelsHigh() const { return height_; }
    // Pixels per point, 1 unless set: a picture drawn at twice the density keeps its size in points.
    [[nodiscard]] float getContentScale() const { return contentScale_; }
    // Set it before the texture is shown; a scale of 0 or less is ignored.
    void setContentScale(float pixelsPerPoint);
    // Halves the pixels each way (each 2 x 2 block becomes its average) and the content scale with them, so
    // that the picture keeps its size in points; for a picture of even size in main memory that has no GPU
    // copy yet. False, changing nothing, otherwise.
    bool halveDensity();
    // In points: the pixel size divided by the content scale.
    [[nodiscard]] Size getContentSize() const {
        return {static_cast<float>(width_) / contentScale_, static_cast<float>(height_) / contentScale_};
    }
    // A rectangle of the picture in points (origin top-left), in the texture's pixels.
    [[nodiscard]] Rect pixelRectOf(const Rect& pointRect) const {
        return {pointRect.origin.x * contentScale_, pointRect.origin.y * contentScale_,
                pointRect.size.width * contentScale_, pointRect.size.height * contentScale_};
    }
    // The name it was loaded by; empty for textures made from pixels.
    [[nodiscard]] const std::string& getAssetName() const { return assetName_; }
    [[nodiscard]] bool isRenderTarget() const { return renderTarget_; }
    // The least turn, in degrees, after which the picture looks as it did (0: none), so that a picture
    // turning all the time can be drawn from its turns within one such period, kept.
    void setTurnPeriod(double degrees) { turnPeriod_ = degrees; }
    [[nodiscard]] double getTurnPeriod() const { return turnPeriod_; }
    // Every pixel fully opaque (a photo, a background): drawn without blending.
    [[nodiscard]] bool isOpaque() const {
        finishLoading();
        return opaque_;
    }
    // False while the pixels are still decoding on the loader's threads at the time, waiting until then.
    [[nodiscard]] bool decodedBy(std::chrono::steady_clock::time_point time) const {
        return !loadingJob_ || loadingJob_->readyBy(time);
    }
    // Counts the changes of the pixels, so that copies made from them know when they are stale.
    [[nodiscard]] unsigned getVersion() const { return version_; }

    // RGBA, top row first; empty for a render target.
    [[nodiscard]] const std::vector<uint8_t>& getPixels() const {
        keepPixels();
        return pixels_;
    }
    // Replaces every pixel (width x height x 4 bytes); uploaded once, at the next draw.
    void updatePixels(const uint8_t* rgba);
    // The pixels to change in place (RGBA, top row first; null for a render target); uploaded once, at the
    // next draw.
    [[nodiscard]] uint8_t* editPixels() {
        keepPixels();
        if (renderTarget_ || pixels_.empty()) {
            return nullptr;
        }
        pixelsChanged();
        return pixels_.data();
    }

    // Whether the GPU copy for this SDL renderer is there and up to date.
    [[nodiscard]] bool hasGPUCopy(const SDL_Renderer* renderer) const {
        return gpu_ && gpuOwner_ == renderer && !pixelsChanged_;
    }
    // Whether its GPU copy waits for pixels still being written into it on another thread.
    [[nodiscard]] bool filling() const { return filling_.valid(); }
    // The pixels a point the screen shows a picture of the files at when unscaled (0: as dense as its
    // pixels): a picture loaded from a file denser than that is put on the GPU as dense as its first draw
    // shows it, so that the screen holds no more pixels than it shows and copies it as it is. Its
    // main-memory pixels keep their density.
    void setScreenDensity(float pixelsPerPoint) { screenDensity_ = pixelsPerPoint; }
    // The GPU copy for this renderer, made or refreshed as needed; null when SDL cannot make it. shown: the
    // size in target pixels over which the draw asking for it shows the whole picture (0 when not drawing);
    // a draw that shows it denser than its GPU copy has it made again at the picture's own density. Unless
    // mayWait, null while its pixels are still being written on another thread.
    SDL_Texture* getSDLTexture(Renderer& renderer, Size shown = {0, 0}, bool mayWait = true);
    // How many pixels its GPU copy has; 0 without one.
    [[nodiscard]] double getGPUPixels() const {
        return gpu_ ? static_cast<double>(gpuWidth_) * static_cast<double>(gpuHeight_) : 0;
    }
    // A rectangle of the picture's pixels in the pixels of its GPU copy.
    [[nodiscard]] Rect gpuRectOf(const Rect& pixelRect) const {
        const float x = static_cast<float>(gpuWidth_) / static_cast<float>(width_);
        const float y = static_cast<float>(gpuHeight_) / static_cast<float>(height_);
        return {pixelRect.origin.x * x, pixelRect.origin.y * y, pixelRect.size.width * x,
                pixelRect.size.height * y};
    }
    // Drops the GPU copy; the next draw makes it again (a render target loses its content).
    void reload();

    // Drops every GPU copy made by the renderer; call before that SDL renderer is destroyed.
    static void releaseGPUCopies(SDL_Renderer* renderer);

private:
    Texture() = default;
    // Waits for the loader's pixels, if they are still coming, and takes them.
    void finishLoading() const;
    void takePixels(DecodedPicture picture) const;
    // The pixels in main memory from now on, decoded again if they were let go.
    void keepPixels() const;
    // Decodes the file again, at the density the picture has now.
    void decodeAgain() const;
    // A file's picture whose pixels are on the GPU needs no main-memory copy.
    void releasePixelsOnceUploaded();
    bool createGPUCopy(Renderer& renderer, Size shown, bool mayWait);
    [[nodiscard]] bool gpuCopyReduced() const { return gpuWidth_ < width_ || gpuHeight_ < height_; }
    void destroyGPUCopy();
    void pixelsChanged();
    // Into the GPU copy, in its own pixel format; unless mayWait, a large picture from a file that no one
    // else reads is written on another thread.
    void upload(bool mayWait);
    // Writes the pixels into the locked GPU copy on another thread, which unlocks once they are in.
    void startFilling(uint32_t format, void* into, int pitch);
    // Whether the GPU copy holds its pixels, waiting for them if mayWait.
    bool finishFilling(bool mayWait);

    int width_ = 0;
    int height_ = 0;
    float contentScale_ = 1;
    bool renderTarget_ = false;
    double turnPeriod_ = 0;
    bool pixelsChanged_ = false;
    mutable bool opaque_ = false;
    unsigned version_ = 0;
    std::string assetName_;
    // The file the pixels come from; empty for textures made from pixels.
    std::string path_;
    // Halvings done since the file was decoded, done again when it is decoded again.
    int halvings_ = 0;
    // Let go once on the GPU; set for textures made from pixels and for pixels someone reads.
    mutable bool keepsPixels_ = false;
    mutable bool pixelsReleased_ = false;
    // Filled once from the loader, which is not a change anyone sees.
    mutable std::vector<uint8_t> pixels_;
    // Until its pixels are taken.
    mutable std::shared_ptr<PictureJob> loadingJob_;
    // Halvings asked for while the pixels were still decoding; the loader reads them when it has decoded.
    mutable int halvingsToCome_ = 0;
    std::shared_ptr<std::atomic<int>> halvingsForLoader_;
    float screenDensity_ = 0;
    // How far its GPU copy may be enlarged beyond its own pixels for a picture first drawn enlarged.
    static constexpr float kMostEnlarged = 1.5f;
    // Set once a draw showed the picture denser than its reduced GPU copy.
    bool fullDensity_ = false;
    SDL_Texture* gpu_ = nullptr;
    SDL_Renderer* gpuOwner_ = nullptr;
    int gpuWidth_ = 0;
    int gpuHeight_ = 0;
    // While another thread writes the pixels into the locked GPU copy.
    std::future<void> filling_;
};

} // namespace engine
