#include "platform/FileUtils.h"
#include "scene/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The size in points a picture source declares on its root element: width="W" height="H".
std::optional<std::pair<int, int>> declaredSize(const fs::path& source) {
    std::ifstream in(source);
    std::stringstream text;
    text << in.rdbuf();
    std::smatch root;
    const std::string content = text.str();
    if (!std::regex_search(content, root, std::regex("<svg[^>]*>"))) {
        return std::nullopt;
    }
    const std::string element = root.str();
    std::smatch width, height;
    if (!std::regex_search(element, width, std::regex(R"re(\swidth="(\d+)")re")) ||
        !std::regex_search(element, height, std::regex(R"re(\sheight="(\d+)")re"))) {
        return std::nullopt;
    }
    return std::make_pair(std::stoi(width[1]), std::stoi(height[1]));
}

// The runtime name a source becomes: name.svg -> name.png, name.jpg.svg -> name.jpg.
std::string runtimeName(const fs::path& relativeSource) {
    std::string name = relativeSource.generic_string();
    name.erase(name.size() - 4);
    return name.ends_with(".jpg") ? name : name + ".png";
}

TEST(PictureDensity, EveryPictureIsDrawnAtTheGameDensityOfItsSizeInPoints) {
    const fs::path sources = fs::path(PETHOUSE_SOURCE_DIR) / "assets" / "pictures";
    engine::FileUtils::getInstance()->setAssetRoot(PETHOUSE_ASSET_DIR);
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const fs::path relative = fs::relative(entry.path(), sources);
        const bool fragment = std::any_of(relative.begin(), relative.end(), [](const fs::path& part) {
            return part.string().starts_with("_");
        });
        if (!entry.is_regular_file() || entry.path().extension() != ".svg" || fragment) {
            continue;
        }
        const std::string name = runtimeName(relative);
        const auto size = declaredSize(entry.path());
        ASSERT_TRUE(size) << relative << " declares no whole width and height in points";
        std::string error;
        const engine::RefPtr<engine::Texture> picture = engine::Texture::createWithImageFile(name, &error);
        ASSERT_NE(picture, nullptr) << name << ": " << error;
        EXPECT_EQ(picture->getPixelsWide(), size->first * PETHOUSE_PICTURE_DENSITY) << name;
        EXPECT_EQ(picture->getPixelsHigh(), size->second * PETHOUSE_PICTURE_DENSITY) << name;
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

} // namespace
