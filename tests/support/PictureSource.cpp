#include "support/PictureSource.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace {

const std::filesystem::path& pictureSources() {
    static const std::filesystem::path root =
        std::filesystem::path(PETHOUSE_SOURCE_DIR) / "assets" / "pictures";
    return root;
}

} // namespace

std::filesystem::path pictureSourceOf(const std::string& assetName) {
    const bool jpeg = assetName.ends_with(".jpg");
    const std::string stem = jpeg ? assetName : assetName.substr(0, assetName.rfind('.'));
    return pictureSources() / (stem + ".svg");
}

std::string pictureOfSource(const std::filesystem::path& relativeSource) {
    std::string name = relativeSource.generic_string();
    name.erase(name.size() - 4);
    return name.ends_with(".jpg") ? name : name + ".png";
}

std::optional<engine::Size> declaredPictureSize(const std::filesystem::path& source) {
    std::ifstream in(source);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    std::smatch root, width, height;
    if (!std::regex_search(content, root, std::regex("<svg[^>]*>"))) {
        return std::nullopt;
    }
    const std::string element = root.str();
    if (!std::regex_search(element, width, std::regex(R"re(\swidth="(\d+)")re")) ||
        !std::regex_search(element, height, std::regex(R"re(\sheight="(\d+)")re"))) {
        return std::nullopt;
    }
    return engine::Size(std::stof(width[1]), std::stof(height[1]));
}
