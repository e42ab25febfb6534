/*
 * Checks that pictures decoded on the loader's threads end up the same as pictures decoded on the
 * spot. The tests write small picture files, ask the cache or the loader for them and compare
 * sizes and pixels with a direct decode of the same file. They also cover pixels read after a
 * draw, halving to a lower density and a file that breaks off in its pixel data. The files must be
 * written before they are asked for, since the size is read from them at once.
 */
#include "scene/PictureLoader.h"
#include "Director.h"
#include "platform/FileUtils.h"
#include "scene/PixelBlock.h"
#include "scene/Sprite.h"
#include "scene/Texture.h"
#include "scene/TextureCache.h"
#include "support/LogCapture.h"
#include "support/SoftwareScreen.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using engine::Texture;

namespace {

// Pictures loaded through the cache decode on the loader's threads; what the cache hands out must be what
// a decode on the spot gives.
class LoadingPictures : public ::testing::Test {
protected:
    // The texture cache is reached through the one director, which outlives a test, so it is reset
    // on both sides of each test.
    void SetUp() override { engine::Director::getInstance()->reset(); }
    void TearDown() override { engine::Director::getInstance()->reset(); }
    static engine::TextureCache& cache() { return engine::Director::getInstance()->getTextureCache(); }

    TempAssets assets;
};

TEST_F(LoadingPictures, ManyPicturesLoadedAtOnceGetTheirOwnSizesAndPixels) {
    constexpr int kPictures = 12;
    // PNGs and JPEGs (the backgrounds) by turns.
    const auto name = [](int i) { return "p" + std::to_string(i) + (i % 2 == 0 ? ".png" : ".jpg"); };
    for (int i = 0; i < kPictures; ++i) {
        // No two pictures share a size or a red value, so a mix-up between threads shows: picture
        // 0 is 10 x 20 and picture 11 is 21 x 9.
        assets.writePicture(name(i), 10 + i, 20 - i, [i](int x, int y) {
            return engine::Color4{static_cast<uint8_t>(i * 20), static_cast<uint8_t>(x),
                                  static_cast<uint8_t>(y), 255};
        });
    }
    std::vector<Texture*> loading;
    // Every picture is asked for before the pixels of any are read, so that many decodes can be
    // under way together.
    for (int i = 0; i < kPictures; ++i) {
        loading.push_back(cache().addImage(name(i)));
        ASSERT_NE(loading.back(), nullptr);
        EXPECT_EQ(loading.back()->getPixelsWide(), 10 + i) << name(i) << ": the size is known at once";
        EXPECT_EQ(loading.back()->getPixelsHigh(), 20 - i) << name(i);
    }
    for (int i = 0; i < kPictures; ++i) {
        // The reference is a second decode of the same file and not the colours written above,
        // because JPEG does not keep those exactly.
        const engine::RefPtr<Texture> decoded = Texture::createWithImageFile(name(i));
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(loading[static_cast<size_t>(i)]->getPixels(), decoded->getPixels()) << name(i);
        EXPECT_TRUE(loading[static_cast<size_t>(i)]->isOpaque()) << name(i);
    }
}

TEST_F(LoadingPictures, APictureOnScreenStillGivesItsPixelsAtItsDensityToThoseWhoReadThem) {
    assets.writePicture("dense.png", 8, 6, [](int x, int y) {
        return engine::Color4{static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 40), 9, 255};
    });
    // This copy is halved in the same way but never drawn, so its pixels show what the drawn one
    // must still give.
    const engine::RefPtr<Texture> wanted = Texture::createWithImageFile("dense.png");
    ASSERT_NE(wanted, nullptr);
    ASSERT_TRUE(wanted->halveDensity());
    Texture* shown = cache().addImage("dense.png");
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->halveDensity());
    SoftwareScreen screen{16, 16};
    const engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithTexture(shown);
    sprite->setPosition(8, 8);
    screen.draw(*sprite);
    EXPECT_EQ(shown->getPixels(), wanted->getPixels()) << "read after the pixels went to the screen";
    EXPECT_TRUE(shown->isOpaque());
    screen.draw(*sprite);
    EXPECT_EQ(shown->getPixels(), wanted->getPixels()) << "a picture that is read keeps its pixels";
}

TEST_F(LoadingPictures, TheLoaderHalvesAsManyTimesAsAskedByTheTimeItHasDecodedAndNoFurtherThanEvenSizes) {
    assets.writePicture("halved.png", 12, 8, [](int x, int y) {
        return engine::Color4{static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 30), 7, 255};
    });
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename("halved.png");
    const engine::DecodedPicture whole = engine::PictureLoader::decode(path);
    struct Case {
        int asked;
        int done;
        int width;
        int height;
    };
    // Halving stops at an odd side: 12 x 8 becomes 6 x 4 and then 3 x 2, so five halvings asked
    // for end after two.
    for (const Case c : {Case{0, 0, 12, 8}, Case{1, 1, 6, 4}, Case{2, 2, 3, 2}, Case{5, 2, 3, 2}}) {
        const engine::DecodedPicture halved = engine::PictureLoader::getInstance()
                                                  .load(path, std::make_shared<std::atomic<int>>(c.asked))
                                                  ->take();
        EXPECT_EQ(halved.halvings, c.done);
        ASSERT_EQ(halved.width, c.width);
        ASSERT_EQ(halved.height, c.height);
        std::vector<uint8_t> expected = whole.rgba;
        for (int i = 0; i < c.done; ++i) {
            // The size passed is the one before the halving: 12 x 8 in the first round, 6 x 4 in
            // the second.
            engine::halvePixels(expected, 12 >> i, 8 >> i);
        }
        EXPECT_EQ(halved.rgba, expected);
    }
}

TEST_F(LoadingPictures, AFileBrokenPastItsHeaderGivesAnEmptyPictureAndOneLogLine) {
    assets.writePicture("whole.png", 64, 64, [](int x, int y) {
        return engine::Color4{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), 7, 255};
    });
    const std::filesystem::path whole = assets.root() / "whole.png";
    // Half the file keeps the header at its start, so the cache still learns the size and returns
    // a texture; the fault only comes up when the pixels are decoded.
    std::filesystem::resize_file(whole, std::filesystem::file_size(whole) / 2);
    LogCapture log;
    Texture* broken = cache().addImage("whole.png");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->getPixels().empty());
    EXPECT_EQ(broken->editPixels(), nullptr);
    EXPECT_FALSE(broken->isOpaque());
    // Three calls above ask for the missing pixels, yet the failure is logged once.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("\"whole.png\""), std::string::npos) << log.lines()[0];
}

} // namespace
