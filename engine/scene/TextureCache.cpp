/*
 * Finds pictures by name, loading on a miss and fitting their density before storing them. Callers
 * get plain pointers, so one needed past a removal needs its own reference. Density settings reach
 * only later loads.
 */
#include "scene/TextureCache.h"

#include "base/Log.h"
#include "scene/Texture.h"

#include <algorithm>

namespace engine {

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() = default;

Texture* TextureCache::addImage(const std::string& assetName) {
    if (auto it = textures_.find(assetName); it != textures_.end()) {
        return it->second.get();
    }
    if (failed_.contains(assetName)) {
        return nullptr;
    }
    std::string error;
    RefPtr<Texture> texture = Texture::createLoadingImageFile(assetName, &error);
    if (!texture) {
        failed_.insert(assetName);
        log("cannot load picture \"%s\": %s", assetName.c_str(), error.c_str());
        return nullptr;
    }
    texture->setContentScale(pictureContentScale_);
    // With files at 4 pixels a point and a screen at 1.5, one halving gives 2; the next would give
    // 1, below 1.5, so it stops. A refused halving, as for an odd size, also ends the loop.
    while (screenPixelsPerPoint_ > 0 &&
           texture->getContentScale() / 2 >= std::max(screenPixelsPerPoint_, 1.0f) &&
           texture->halveDensity()) {
    }
    texture->setScreenDensity(screenPixelsPerPoint_);
    return textures_.emplace(assetName, std::move(texture)).first->second.get();
}

Texture* TextureCache::textureForKey(const std::string& assetName) const {
    const auto it = textures_.find(assetName);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the map's own reference.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeTextureForKey(const std::string& assetName) {
    textures_.erase(assetName);
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    // Only this lets a failed name be tried again.
    failed_.clear();
}

void TextureCache::reloadAllTextures() {
    for (auto& entry : textures_) {
        entry.second->reload();
    }
}

} // namespace engine
