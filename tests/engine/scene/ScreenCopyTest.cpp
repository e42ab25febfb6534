/*
 * Checks that a sprite drawn enlarged from a solid texture shows its current pixels, size, angle
 * and place on a small software screen. The tests draw a sprite, change one property, draw again
 * and probe single pixels whose colour differs between the old and the new state, so an outdated
 * scaled copy would give the wrong colour. One test changes the angle before each draw instead.
 */
#include "Director.h"
#include "scene/Sprite.h"
#include "scene/Texture.h"
#include "support/SoftwareScreen.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Color4;
using engine::RefPtr;
using engine::Sprite;
using engine::Texture;

namespace {

// Black is what the screen holds wherever the sprite doesn't cover it.
constexpr Color4 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

RefPtr<Texture> solid(int width, int height, Color4 colour) {
    std::vector<uint8_t> pixels;
    // Each pixel takes four bytes in r, g, b, a order, so an 8 x 2 picture needs 64 bytes.
    for (int i = 0; i < width * height; ++i) {
        pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
    }
    return Texture::createWithPixels(width, height, pixels.data());
}

// A sprite drawn enlarged keeps a scaled copy from frame to frame; what changes must still show.
class ScreenCopies : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance()->reset(); }
    void TearDown() override { engine::Director::getInstance()->reset(); }
    // Drawn twice, so that the copy is kept and then used.
    void drawTwice(Sprite& sprite) {
        screen.draw(sprite);
        screen.draw(sprite);
    }

    SoftwareScreen screen{32, 32};
};

TEST_F(ScreenCopies, NewPixelsOfThePictureShowAtTheNextFrame) {
    RefPtr<Texture> picture = solid(4, 4, kRed);
    RefPtr<Sprite> sprite = Sprite::createWithTexture(picture.get());
    sprite->setPosition(16, 16);
    sprite->setScale(4);
    drawTwice(*sprite);
    EXPECT_EQ(screen.colourAt({16, 16}), kRed);
    std::vector<uint8_t> blue;
    for (int i = 0; i < 16; ++i) {
        blue.insert(blue.end(), {kBlue.r, kBlue.g, kBlue.b, kBlue.a});
    }
    // updatePixels is given no size, so the buffer has to match the picture: 16 pixels of 4 bytes
    // for 4 x 4.
    picture->updatePixels(blue.data());
    screen.draw(*sprite);
    EXPECT_EQ(screen.colourAt({16, 16}), kBlue);
}

TEST_F(ScreenCopies, ANewSizeAngleOrPlaceShowsAtTheNextFrame) {
    // A red bar 16 x 4 pixels on screen, lying along x through the middle.
    RefPtr<Sprite> bar = Sprite::createWithTexture(solid(8, 2, kRed).get());
    bar->setPosition(16, 16);
    bar->setScale(2);
    // Centred on (16, 16), the bar covers x from 8 to 24 and y from 14 to 18. So (10, 16) lies on
    // it and (16, 10) doesn't, and a quarter turn swaps the two.
    drawTwice(*bar);
    EXPECT_EQ(screen.colourAt({10, 16}), kRed);
    EXPECT_EQ(screen.colourAt({16, 10}), kBlack);

    bar->setRotation(90);
    drawTwice(*bar);
    EXPECT_EQ(screen.colourAt({10, 16}), kBlack) << "turned upright";
    EXPECT_EQ(screen.colourAt({16, 10}), kRed);

    // Upright at scale 1 the bar spans y from 12 to 20, which leaves (16, 10) outside and (16, 13)
    // inside.
    bar->setScale(1);
    drawTwice(*bar);
    EXPECT_EQ(screen.colourAt({16, 10}), kBlack) << "half as long";
    EXPECT_EQ(screen.colourAt({16, 13}), kRed);

    bar->setPosition(8, 16);
    screen.draw(*bar);
    EXPECT_EQ(screen.colourAt({16, 13}), kBlack) << "moved away";
    EXPECT_EQ(screen.colourAt({8, 13}), kRed);
}

TEST_F(ScreenCopies, APictureThatTurnsEveryFrameShowsEachAngle) {
    RefPtr<Sprite> bar = Sprite::createWithTexture(solid(8, 2, kRed).get());
    bar->setPosition(16, 16);
    bar->setScale(2);
    // One draw per angle, so a copy made for one frame never fits the next; going back to 0 after
    // 90 also covers the return to an earlier angle.
    for (float degrees : {0.0f, 90.0f, 0.0f, 90.0f}) {
        bar->setRotation(degrees);
        screen.draw(*bar);
        EXPECT_EQ(screen.colourAt({10, 16}), degrees == 0 ? kRed : kBlack) << degrees;
        EXPECT_EQ(screen.colourAt({16, 10}), degrees == 0 ? kBlack : kRed) << degrees;
    }
}

} // namespace
