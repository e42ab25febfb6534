#include "platform/ScreenCopy.h"
#include "Director.h"
#include "platform/Renderer.h"
#include "scene/Node.h"
#include "scene/Sprite.h"
#include "scene/Texture.h"
#include "support/SoftwareScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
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

// A red plus as wide as the picture, its arms a quarter of it thick: it looks the same every quarter turn.
RefPtr<Texture> plus(int size) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool arm = std::abs(2 * x + 1 - size) < size / 4 || std::abs(2 * y + 1 - size) < size / 4;
            pixels.insert(pixels.end(), {255, 0, 0, static_cast<uint8_t>(arm ? 255 : 0)});
        }
    }
    return Texture::createWithPixels(size, size, pixels.data());
}

// A picture that looks the same after a quarter turn is drawn from its kept turns of one quarter, kept at
// full density when small and halved each way when a quarter's turns would take too much memory.
struct PeriodicCase {
    const char* name;
    int size;
};

void PrintTo(const PeriodicCase& periodic, std::ostream* out) {
    *out << periodic.name;
}

class PeriodicTurns : public ::testing::TestWithParam<PeriodicCase> {
protected:
    void SetUp() override { engine::Director::getInstance()->reset(); }
    void TearDown() override { engine::Director::getInstance()->reset(); }
};

TEST_P(PeriodicTurns, EveryAngleShowsAsTurnedAndANewSizeShowsAtOnce) {
    const int size = GetParam().size;
    SoftwareScreen screen{size * 2, size * 2};
    RefPtr<Texture> picture = plus(size);
    picture->setTurnPeriod(90);
    RefPtr<Sprite> sprite = Sprite::createWithTexture(picture.get());
    const float middle = static_cast<float>(size);
    sprite->setPosition(middle, middle);
    // Along an arm and along the diagonal between two arms, both well inside the picture's circle.
    const float reach = static_cast<float>(size) * 0.35f;
    const engine::Point alongX{middle + reach, middle},
        diagonal{middle + reach * 0.7f, middle + reach * 0.7f};
    for (float degrees : {0.0f, 44.0f, 90.0f, 134.0f, 180.0f, 316.0f, 46.0f, 360.0f}) {
        sprite->setRotation(degrees);
        screen.draw(*sprite);
        const bool upright = std::fmod(degrees, 90.0f) == 0;
        EXPECT_EQ(screen.colourAt(alongX), upright ? kRed : kBlack) << degrees;
        EXPECT_EQ(screen.colourAt(diagonal), upright ? kBlack : kRed) << degrees;
    }
    const engine::Point beyondTheArm{middle + static_cast<float>(size) * 0.75f, middle};
    EXPECT_EQ(screen.colourAt(beyondTheArm), kBlack);
    sprite->setScale(2);
    sprite->setRotation(90);
    screen.draw(*sprite);
    EXPECT_EQ(screen.colourAt(beyondTheArm), kRed) << "twice as large";
}

// Turns made ahead on another thread show every pixel as those made when the turned sprite is drawn.
TEST_P(PeriodicTurns, TurnsMadeAheadMatchThoseMadeAtTheDraw) {
    const int size = GetParam().size;
    SoftwareScreen screen{size * 2, size * 2};
    RefPtr<Texture> picture = plus(size);
    picture->setTurnPeriod(90);
    RefPtr<engine::Node> aheadStage = engine::Node::create(), drawnStage = engine::Node::create();
    RefPtr<Sprite> ahead = Sprite::createWithTexture(picture.get());
    RefPtr<Sprite> drawn = Sprite::createWithTexture(picture.get());
    aheadStage->addChild(ahead.get());
    drawnStage->addChild(drawn.get());
    for (Sprite* sprite : {ahead.get(), drawn.get()}) {
        sprite->setPosition(static_cast<float>(size), static_cast<float>(size));
    }
    ahead->setScale(0);
    ahead->makeTurnsAhead(1);
    screen.draw(*aheadStage);
    const size_t turns = engine::Renderer::keptTurnsOf(90);
    EXPECT_EQ(ahead->getScreenCopy().turnsInMaking(), turns) << "all ordered from another thread";
    ahead->setScale(1);
    for (size_t turn = 1; turn <= turns; ++turn) {
        const auto degrees =
            static_cast<float>(90.0 * static_cast<double>(turn) / static_cast<double>(turns));
        ahead->setRotation(degrees);
        drawn->setRotation(degrees);
        screen.draw(*aheadStage);
        const std::vector<uint8_t> fromAhead = screen.pixels();
        screen.draw(*drawnStage);
        ASSERT_EQ(fromAhead, screen.pixels()) << degrees;
    }
    const std::vector<SDL_Texture*> kept = ahead->getScreenCopy().keptTurns();
    EXPECT_EQ(std::count(kept.begin(), kept.end(), nullptr), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PeriodicTurns,
                         ::testing::Values(PeriodicCase{"Small", 32},
                                           PeriodicCase{"TooLargeToKeepWhole", 400}),
                         [](const ::testing::TestParamInfo<PeriodicCase>& info) { return info.param.name; });

} // namespace
