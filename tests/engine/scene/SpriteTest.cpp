/*
 * Exercises sprites, sprite frames and textures together with the cache they load through. The
 * fixture writes two valid pictures and one text file with a picture's name; the tests then follow
 * a picture from its file name through the cache to its content size, texture rectangle and drawn
 * pixels. Sizes come in two units, pixels in the file and points on screen, tied by the texture's
 * content scale. Cache settings such as that scale are made before the load they are meant to
 * affect. Picture rows count down from the top, while screen positions count up from the bottom.
 */
#include "scene/Sprite.h"
#include "Director.h"
#include "scene/SpriteFrame.h"
#include "scene/Texture.h"
#include "scene/TextureCache.h"
#include "support/LogCapture.h"
#include "support/SoftwareScreen.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::RefPtr;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::Texture;

namespace {

// Pictures in a fresh asset root and an empty texture cache.
class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        assets.writePicture("wide.png", 40, 20);
        assets.writePicture("tall.png", 10, 30);
        assets.writeText("broken.png", "not a picture");
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    static engine::TextureCache& cache() { return engine::Director::getInstance()->getTextureCache(); }
    // The name is matched with its quotes, so asking for "all.png" would not count a line about
    // "tall.png".
    static long linesNaming(const LogCapture& log, const std::string& name) {
        const auto lines = log.lines();
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find("\"" + name + "\"") != std::string::npos;
        });
    }

    TempAssets assets;
};

TEST_F(Pictures, APictureThatCannotLoadGivesAnEmptySpriteAndOneLogLineNamingIt) {
    for (const char* name : {"missing.png", "broken.png"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        // The second ask repeats the failure, so the single log line checked below shows that a
        // name already reported stays quiet.
        for (int ask = 0; ask < 2; ++ask) {
            RefPtr<Sprite> sprite = Sprite::create(name);
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->getTexture(), nullptr);
            EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
            EXPECT_EQ(sprite->pictureName(), "");
        }
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(linesNaming(log, name), 1);
    }
    EXPECT_EQ(cache().size(), 0u);
}

TEST_F(Pictures, EachPictureLoadsOnceWithItsPixelSize) {
    Texture* wide = cache().addImage("wide.png");
    ASSERT_NE(wide, nullptr);
    // Equal pointers show that the second request was served from the cache and not loaded again.
    EXPECT_EQ(cache().addImage("wide.png"), wide);
    EXPECT_EQ(wide->getContentSize(), Size(40, 20));
    EXPECT_EQ(wide->getAssetName(), "wide.png");

    RefPtr<Sprite> sprite = Sprite::create("wide.png");
    EXPECT_EQ(sprite->getTexture(), wide);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 20));
    EXPECT_EQ(sprite->pictureName(), "wide.png");
    EXPECT_EQ(cache().size(), 1u);
}

TEST_F(Pictures, RemoveUnusedTexturesFreesOnlyWhatNothingElseHolds) {
    RefPtr<Sprite> sprite = Sprite::create("wide.png");
    // Creating a frame by file name also puts the texture in the cache, and the frame keeps hold
    // of it.
    RefPtr<SpriteFrame> frame = SpriteFrame::create("tall.png");
    cache().removeUnusedTextures();
    EXPECT_NE(cache().textureForKey("wide.png"), nullptr);
    EXPECT_NE(cache().textureForKey("tall.png"), nullptr);
    EXPECT_EQ(cache().size(), 2u);

    // The sprite was the last holder of wide.png outside the cache, so the next sweep may free it,
    // while the frame still protects tall.png.
    sprite.reset();
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().textureForKey("wide.png"), nullptr);
    EXPECT_NE(cache().textureForKey("tall.png"), nullptr);

    // A texture still held after it left the cache lives on and loads anew as another texture.
    Texture* held = frame->getTexture();
    // The raw pointer stays valid past the removal only because the frame still owns a reference.
    cache().removeTextureForKey("tall.png");
    EXPECT_EQ(held->getContentSize(), Size(10, 30));
    EXPECT_NE(cache().addImage("tall.png"), nullptr);
}

TEST_F(Pictures, TextureRectAndDisplayFrameSetTheContentSize) {
    RefPtr<Sprite> sprite = Sprite::create("wide.png");
    Texture* tall = cache().addImage("tall.png");

    // A new texture without a rectangle brings its full size, so the content size goes from 40 x
    // 20 to 10 x 30.
    sprite->setTexture(tall);
    EXPECT_EQ(sprite->getContentSize(), Size(10, 30));
    EXPECT_EQ(sprite->pictureName(), "tall.png");

    sprite->setTextureRect({2, 4, 5, 6});
    EXPECT_EQ(sprite->getContentSize(), Size(5, 6));
    EXPECT_EQ(sprite->getTexture(), tall);

    // A trimmed frame stands for its original size.
    RefPtr<SpriteFrame> trimmed = SpriteFrame::create(cache().addImage("wide.png"), {0, 0, 8, 8}, {16, 12});
    sprite->setDisplayFrame(trimmed);
    EXPECT_EQ(sprite->getContentSize(), Size(16, 12));
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0, 0, 8, 8));
    EXPECT_TRUE(sprite->isFrameDisplayed(trimmed));
    RefPtr<SpriteFrame> shown = sprite->displayFrame();
    EXPECT_EQ(shown->getOriginalSize(), Size(16, 12));
    EXPECT_EQ(shown->getRect(), trimmed->getRect());

    // The anchor stays where it was and now centres the new size.
    sprite->setPosition(100, 100);
    // With the anchor in the centre, the box starts at 100 - 16 / 2 = 92 and 100 - 12 / 2 = 94.
    EXPECT_EQ(sprite->boundingBox(), engine::Rect(92, 94, 16, 12));

    // A null frame is accepted and empties the sprite, which afterwards has no frame to report.
    sprite->setDisplayFrame(nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    EXPECT_EQ(sprite->displayFrame(), nullptr);
    EXPECT_FALSE(sprite->isFrameDisplayed(trimmed));
}

TEST_F(Pictures, APictureOfTwoPixelsPerPointKeepsItsSizeInPointsAndRectsInPoints) {
    // At two pixels per point the 40 x 20 file measures 20 x 10 points, and the point rectangle
    // {1, 2, 3, 4} covers the pixels {2, 4, 6, 8}.
    cache().setPictureContentScale(2);
    Texture* wide = cache().addImage("wide.png");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->getPixelsWide(), 40);
    EXPECT_EQ(wide->getContentScale(), 2);
    EXPECT_EQ(wide->getContentSize(), Size(20, 10));
    EXPECT_EQ(wide->pixelRectOf({1, 2, 3, 4}), engine::Rect(2, 4, 6, 8));

    RefPtr<Sprite> sprite = Sprite::create("wide.png");
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    sprite->setTextureRect({2, 4, 5, 6});
    EXPECT_EQ(sprite->getContentSize(), Size(5, 6));
    EXPECT_EQ(SpriteFrame::create("wide.png")->getOriginalSize(), Size(20, 10));

    // A picture made from pixels keeps one pixel per point; a reset director loads pictures at 1 again.
    const std::vector<uint8_t> white(16, 255);
    EXPECT_EQ(Texture::createWithPixels(2, 2, white.data())->getContentSize(), Size(2, 2));
    engine::Director::getInstance()->reset();
    EXPECT_EQ(cache().addImage("wide.png")->getContentSize(), Size(40, 20));
}

// Quarters of an 8 x 8 pixel picture at two pixels per point: red, green (top), blue, white (bottom).
TEST_F(Pictures, ADensePictureDrawsItsPointRectangleOverItsContentBox) {
    const engine::Color4 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
        white{255, 255, 255, 255};
    // Row 0 is the top of the picture, so red and green form the upper half; on screen, where y
    // grows upwards, blue and white come out nearest the origin.
    assets.writePicture("quarters.png", 8, 8,
                        [&](int x, int y) { return y < 4 ? (x < 4 ? red : green) : (x < 4 ? blue : white); });
    cache().setPictureContentScale(2);
    SoftwareScreen screen(16, 16);

    RefPtr<Sprite> whole = Sprite::create("quarters.png");
    // Anchoring at the bottom left puts the box at 0 to 8 on both axes, with each quarter 4 wide,
    // so the probes at 1 and 6 fall into different quarters.
    whole->setAnchorPoint({0, 0});
    whole->setScale(2);
    screen.draw(*whole);
    EXPECT_EQ(screen.colourAt({1, 1}), blue) << "4 points of 2 pixels each, scaled by 2: 8 pixels wide";
    EXPECT_EQ(screen.colourAt({6, 1}), white);
    EXPECT_EQ(screen.colourAt({1, 6}), red);
    EXPECT_EQ(screen.colourAt({6, 6}), green);
    EXPECT_EQ(screen.colourAt({9, 1}), (engine::Color4{0, 0, 0, 255})) << "nothing beyond 8 points";
    EXPECT_EQ(screen.colourAt({1, 9}), (engine::Color4{0, 0, 0, 255}));

    // The top-right point quarter, stretched over the whole 8 x 8 point box.
    RefPtr<Sprite> corner = Sprite::create("quarters.png");
    // In points this rectangle means pixels 4 to 7 across and 0 to 3 down, the green quarter. Read
    // as pixels it would lie inside the red one, so the colour tells which unit was used.
    corner->setTextureRect({2, 0, 2, 2});
    corner->setAnchorPoint({0, 0});
    corner->setScale(4);
    screen.draw(*corner);
    EXPECT_EQ(screen.colourAt({2, 2}), green);
    EXPECT_EQ(screen.colourAt({5, 5}), green);
}

// A screen that shows one pixel a point, or a little less, holds pictures drawn at two a point at one.
TEST_F(Pictures, PicturesDenserThanTwiceWhatTheScreenShowsAreHalvedAsTheyLoad) {
    // At 1.4 the picture has about 1.43 times the screen's density and stays at 2; at 1 it has
    // exactly twice and is halved. At 0.5 it is still halved only once, giving 1 and not 0.5, and
    // a screen value of 0 leaves the picture as it is.
    const struct {
        float screen;
        float loadedScale;
    } cases[] = {{0, 2}, {2, 2}, {1.4f, 2}, {1, 1}, {0.5f, 1}};
    for (const auto& c : cases) {
        // Without a reset, the wide.png cached by the previous case would be handed out again at
        // its old density.
        engine::Director::getInstance()->reset();
        cache().setPictureContentScale(2);
        cache().setScreenPixelsPerPoint(c.screen);
        Texture* wide = cache().addImage("wide.png");
        ASSERT_NE(wide, nullptr);
        EXPECT_EQ(wide->getContentScale(), c.loadedScale) << "screen " << c.screen;
        // The file's 20 points across become 40 pixels at scale 2 and 20 at scale 1, while the
        // size in points stays the same.
        EXPECT_EQ(wide->getPixelsWide(), static_cast<int>(20 * c.loadedScale)) << "screen " << c.screen;
        EXPECT_EQ(wide->getContentSize(), Size(20, 10)) << "screen " << c.screen;
    }
}

// Each 2 x 2 block becomes one pixel: alpha averaged, colour weighted by alpha, so an edge next to
// transparent pixels keeps its colour instead of darkening.
TEST_F(Pictures, HalvingADensePictureAveragesEachBlockByAlpha) {
    const std::vector<uint8_t> rgba = {
        200, 0, 0, 255, 0, 0, 0, 0, /* */ 0, 0, 200, 255, 0, 0, 100, 255, //
        200, 0, 0, 255, 0, 0, 0, 0, /* */ 0, 0, 200, 255, 0, 0, 100, 255, //
    };
    RefPtr<Texture> picture = Texture::createWithPixels(4, 2, rgba.data());
    picture->setContentScale(2);
    ASSERT_TRUE(picture->halveDensity());
    EXPECT_EQ(picture->getPixelsWide(), 2);
    EXPECT_EQ(picture->getContentScale(), 1);
    EXPECT_EQ(picture->getContentSize(), Size(2, 1));
    // Left block: alpha (255 + 0 + 255 + 0) / 4 = 127.5 rounds to 128, and red stays 200 because
    // the transparent pixels carry no weight; a plain average would give 100. Right block: all
    // opaque, so blue is (200 + 100 + 200 + 100) / 4 = 150.
    EXPECT_EQ(picture->getPixels(), (std::vector<uint8_t>{200, 0, 0, 128, 0, 0, 150, 255}));
    EXPECT_FALSE(picture->halveDensity()) << "one pixel high cannot be halved";
    // A refused halving must leave the picture untouched, including the side that could have been
    // halved.
    EXPECT_EQ(picture->getPixelsWide(), 2);
}

TEST_F(Pictures, PixelsAreKeptTopRowFirst) {
    assets.writePicture("stripes.png", 2, 2, [](int, int y) {
        return y == 0 ? engine::Color4{255, 0, 0, 255} : engine::Color4{0, 0, 255, 128};
    });
    Texture* stripes = cache().addImage("stripes.png");
    ASSERT_NE(stripes, nullptr);
    const auto& pixels = stripes->getPixels();
    ASSERT_EQ(pixels.size(), 16u);
    // A row is 2 pixels of 4 bytes, so the lower row starts at byte 8. Its blue is still 255 at
    // alpha 128, which shows that colours are kept unmultiplied by alpha.
    EXPECT_EQ((std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4)),
              (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ((std::vector<uint8_t>(pixels.begin() + 8, pixels.begin() + 12)),
              (std::vector<uint8_t>{0, 0, 255, 128}));
}

} // namespace
