#pragma once

#include "base/Ref.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class Texture;

// Loads each picture once, by asset name; holds the textures until they are removed.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of the picture, loaded on first use; null (and one log line naming it) when it cannot load.
    Texture* addImage(const std::string& assetName);
    // Pixels per point of the picture files (the density the asset build renders them at), given to each
    // picture loaded from now on; 1 until set.
    void setPictureContentScale(float pixelsPerPoint) { pictureContentScale_ = pixelsPerPoint; }
    [[nodiscard]] float getPictureContentScale() const { return pictureContentScale_; }
    // The pixels a point the screen shows (0, the default, keeps the files' density): pictures denser than
    // twice that are halved as they load, down to one pixel a point, and put on the GPU no denser than they
    // show, so that the screen holds no more pixels than it can show.
    void setScreenPixelsPerPoint(float pixelsPerPoint) { screenPixelsPerPoint_ = pixelsPerPoint; }
    [[nodiscard]] Texture* textureForKey(const std::string& assetName) const;
    // Drops the textures nothing but the cache holds.
    void removeUnusedTextures();
    void removeTextureForKey(const std::string& assetName);
    void removeAllTextures();
    // Makes the GPU copies again (after the renderer was lost or replaced).
    void reloadAllTextures();
    [[nodiscard]] size_t size() const { return textures_.size(); }

private:
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    // Names that failed to load: asked again, they fail quietly.
    std::unordered_set<std::string> failed_;
    float pictureContentScale_ = 1;
    float screenPixelsPerPoint_ = 0;
};

} // namespace engine
