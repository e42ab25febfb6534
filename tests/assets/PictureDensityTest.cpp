/*
 * Walks the SVG sources of the pictures and loads the built picture of each through the engine,
 * comparing its pixel size with the size in points the source declares times the density.
 */
#include "platform/FileUtils.h"
#include "scene/Texture.h"
#include "support/PictureSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(PictureDensity, EveryPictureIsDrawnAtTheGameDensityOfItsSizeInPoints) {
    const fs::path sources = fs::path(PETHOUSE_SOURCE_DIR) / "assets" / "pictures";
    engine::FileUtils::getInstance()->setAssetRoot(PETHOUSE_ASSET_DIR);
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const fs::path relative = fs::relative(entry.path(), sources);
        // A leading underscore on a folder or on the file marks a fragment, so "_parts/leaf.svg"
        // and "icons/_leaf.svg" are both skipped. Testing the relative path keeps folders above
        // the sources out of it.
        const bool fragment = std::any_of(relative.begin(), relative.end(), [](const fs::path& part) {
            return part.string().starts_with("_");
        });
        if (!entry.is_regular_file() || entry.path().extension() != ".svg" || fragment) {
            continue;
        }
        const std::string name = pictureOfSource(relative);
        const auto size = declaredPictureSize(entry.path());
        ASSERT_TRUE(size) << relative << " declares no whole width and height in points";
        std::string error;
        const engine::RefPtr<engine::Texture> picture = engine::Texture::createWithImageFile(name, &error);
        ASSERT_NE(picture, nullptr) << name << ": " << error;
        // At a density of 3, a source of 40 by 30 points must give 120 by 90 pixels.
        EXPECT_EQ(picture->getPixelsWide(), static_cast<int>(size->width) * PETHOUSE_PICTURE_DENSITY) << name;
        EXPECT_EQ(picture->getPixelsHigh(), static_cast<int>(size->height) * PETHOUSE_PICTURE_DENSITY)
            << name;
        ++checked;
    }
    // Without this floor, an empty source folder would pass with nothing compared.
    EXPECT_GT(checked, 100);
}

} // namespace
