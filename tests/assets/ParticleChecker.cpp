/*
 * Decides whether an emitter property list is usable by reading it through the engine's file
 * service, parsing it with libplist and checking its entries in turn. The first failed check gives
 * the returned reason, so later entries are not looked at. The texture comes last because its path
 * is built from the list's own folder, and the engine has to load the picture for the check to
 * pass.
 */
#include "MediaCheckers.h"

#include "platform/FileUtils.h"
#include "scene/Texture.h"

#include <plist/plist.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// libplist's handle is a plain void pointer, so the root needs its own deleter. Freeing the root
// also frees the entries read from it, which must not be freed separately.
struct PlistFreer {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};

// The value of a number entry, which files write as <integer> or <real>; empty when absent or not a number.
std::optional<double> numberEntry(plist_t dictionary, const char* key) {
    plist_t node = plist_dict_get_item(dictionary, key);
    if (node != nullptr && plist_get_node_type(node) == PLIST_REAL) {
        double value = 0.0;
        plist_get_real_val(node, &value);
        return value;
    }
    if (node != nullptr && plist_get_node_type(node) == PLIST_UINT) {
        std::uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return static_cast<double>(value);
    }
    return std::nullopt;
}

} // namespace

std::string parsesAsParticleFile(const std::string& assetName) {
    const std::optional<std::string> data = engine::FileUtils::getInstance()->getFileData(assetName);
    if (!data) {
        return "cannot be read";
    }
    plist_t parsed = nullptr;
    plist_from_memory(data->data(), static_cast<std::uint32_t>(data->size()), &parsed);
    const std::unique_ptr<void, PlistFreer> root(parsed);
    if (parsed == nullptr || plist_get_node_type(parsed) != PLIST_DICT) {
        return "is not a property-list dictionary";
    }
    const std::optional<double> maxParticles = numberEntry(parsed, "maxParticles");
    // A fraction such as 0.5 is refused too, since it leaves no whole particle.
    if (!maxParticles || *maxParticles < 1.0) {
        return "has no positive maxParticles";
    }
    const std::optional<double> emitterType = numberEntry(parsed, "emitterType");
    if (!emitterType || (*emitterType != 0.0 && *emitterType != 1.0)) {
        return "has no emitterType 0 (gravity) or 1 (radius)";
    }
    plist_t textureNode = plist_dict_get_item(parsed, "textureFileName");
    if (textureNode == nullptr || plist_get_node_type(textureNode) != PLIST_STRING) {
        return "has no textureFileName";
    }
    char* textureFile = nullptr;
    plist_get_string_val(textureNode, &textureFile);
    // The name is relative to the list: "fx/rain.plist" naming "drop.png" gives "fx/drop.png". The
    // path takes a copy, so the string libplist allocated can be freed next.
    const std::string textureName = (std::filesystem::path(assetName).parent_path() / textureFile).string();
    std::free(textureFile);
    std::string error;
    if (!engine::Texture::createWithImageFile(textureName, &error)) {
        return "its texture " + textureName + " does not load: " + error;
    }
    return {};
}
