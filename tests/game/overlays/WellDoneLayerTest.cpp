/*
 * Checks the result overlay on a launched game: the fall and bounce of its panel, the pop and spin
 * of its glow, the burst of stars, its sounds, and what its buttons and dimmed area do with
 * touches. Each test shows an overlay on the running scene, steps the clock with the session's
 * driver, then reads positions and the sound log. Waits within a test add up, so a changed wait
 * moves every later moment. Tests that need another screen size start their own session instead of
 * using the shared fixture.
 */
#include "frame/WellDoneLayer.h"
#include "Director.h"
#include "frame/WellDoneLayerDelegate.h"
#include "harness/SoundLog.h"
#include "input/TouchDispatcher.h"
#include "scene/ParticleSystem.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/Texture.h"
#include "support/CasePrinters.h"
#include "support/GameSession.h"
#include "support/SoftwareScreen.h"
#include "utils/MyItemSprite.h"
#include "utils/QVVisibleRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using engine::PrintTo;

// Keeps the reports themselves rather than a flag, so a button that reports twice for one click is
// noticed.
class RecordingDelegate : public WellDoneLayerDelegate {
public:
    void onLeftButtonClicked(TapType tap) override { lefts.push_back(tap); }
    void onResetButtonClicked() override { ++resets; }
    std::vector<TapType> lefts;
    int resets = 0;
};

// Claims every touch that gets as far as it, so a count still at zero after a tap means the
// overlay kept that touch to itself.
class Underneath : public engine::TouchDelegate {
public:
    bool onTouchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

// Matches part of a line anywhere in the log since it was last cleared, so it tells that a sound
// was called for, not when or how often.
bool heard(const std::string& sound) {
    for (const std::string& line : engine::SoundLog::getInstance().lines()) {
        if (line.find(sound) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class ResultOverlay : public ::testing::Test {
protected:
    void SetUp() override {
        session.driver().wait(0.6);
        engine::SoundLog::getInstance().setEnabled(true);
        // Cleared after the opening wait, so that only sounds from the test itself are searched.
        engine::SoundLog::getInstance().clear();
        engine::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(&underneath, 0, false);
    }
    void TearDown() override {
        // The dispatcher was given this member's address, so it has to be taken out before the
        // fixture is destroyed.
        engine::Director::getInstance()->getTouchDispatcher().removeDelegate(&underneath);
        engine::SoundLog::getInstance().setEnabled(false);
    }
    // The returned reference keeps the overlay alive after reset has taken it off its scene, so a
    // test can still ask for its parent.
    engine::RefPtr<WellDoneLayer> show(bool success) {
        engine::RefPtr<WellDoneLayer> overlay = WellDoneLayer::createWithBoolen(success);
        overlay->setDelegate(&delegate);
        overlay->showINtheNode(engine::Director::getInstance()->getRunningScene());
        return overlay;
    }

    GameSession session;
    RecordingDelegate delegate;
    Underneath underneath;
};

TEST_F(ResultOverlay, SuccessDropsBouncesPopsTheGlowAndCheers) {
    engine::RefPtr<WellDoneLayer> overlay = show(true);
    const float height = overlay->getContentSize().height;
    EXPECT_EQ(overlay->getZOrder(), WellDoneLayer::kOverlayZ);
    EXPECT_FLOAT_EQ(overlay->getPanel()->getPositionY(), height * 1.5f + 200);

    // With a height of 768 the panel starts at 1352, lands at 584 after 0.5 s, is 50 points higher
    // at 634 after 0.7 s and is back at 584 after 0.8 s.
    session.driver().wait(0.5);
    EXPECT_NEAR(overlay->getPanel()->getPositionY(), height * 0.5f + 200, 1);
    session.driver().wait(0.2);
    EXPECT_NEAR(overlay->getPanel()->getPositionY(), height * 0.5f + 250, 1);
    session.driver().wait(0.1);
    EXPECT_NEAR(overlay->getPanel()->getPositionY(), height * 0.5f + 200, 1);
    EXPECT_NEAR(overlay->getLogo()->getScaleX(), 0, 0.01) << "the glow waits until 0.8 s";
    EXPECT_FALSE(heard("sound/complete.mp3"));

    session.driver().wait(0.35);
    EXPECT_FLOAT_EQ(overlay->getLogo()->getScaleX(), 1.0f);
    EXPECT_TRUE(heard("sound/complete.mp3"));
    EXPECT_NE(findNodeOfType(overlay, "ParticleSystem"), nullptr);
    const float before = overlay->getLogo()->getRotation();
    // At 120 degrees a second 1.5 s makes half a turn. The difference is taken from an angle read
    // once the pop is over, so the exact start of the spin does not matter.
    session.driver().wait(1.5);
    EXPECT_NEAR(overlay->getLogo()->getRotation() - before, 180, 3) << "one turn every 3 s";
}

// The glow is drawn from its kept turns of one period: turned by it, SDL must show the same picture.
TEST_F(ResultOverlay, TheGlowLooksTheSameTurnedByItsPeriod) {
    engine::RefPtr<WellDoneLayer> overlay = show(true);
    engine::Texture* glow = overlay->getLogo()->getTexture();
    ASSERT_NE(glow, nullptr);
    ASSERT_GT(glow->getTurnPeriod(), 0);
    const engine::Size size = glow->getContentSize();
    SoftwareScreen screen(static_cast<int>(size.width), static_cast<int>(size.height));
    // A picture taken from a kept turn could match whatever the texture looks like, so the copies
    // are off while the texture's own symmetry is measured.
    screen.renderer().setScreenCopies(false);
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithTexture(glow);
    sprite->setPosition(size.width / 2, size.height / 2);
    // Reads the pixels back row by row, so that the same index in two results is the same point of
    // the screen.
    const auto drawn = [&](double degrees) {
        sprite->setRotation(static_cast<float>(degrees));
        screen.draw(*sprite);
        std::vector<engine::Color4> pixels;
        for (float y = 0; y < size.height; ++y) {
            for (float x = 0; x < size.width; ++x) {
                pixels.push_back(screen.colourAt({x, y}));
            }
        }
        return pixels;
    };
    const std::vector<engine::Color4> upright = drawn(0), turned = drawn(glow->getTurnPeriod());
    size_t apart = 0;
    for (size_t i = 0; i < upright.size(); ++i) {
        const engine::Color4 a = upright[i], b = turned[i];
        // The channel that differs most decides: differences of 10, 30 and 5 give 30, which is
        // over 24 and counts the pixel as apart.
        const int most = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        apart += most > 24 ? 1 : 0;
    }
    // Fewer than one pixel in a thousand may differ, for instance under 250 of a 500 by 500
    // picture.
    EXPECT_LT(static_cast<double>(apart) / static_cast<double>(upright.size()), 0.001)
        << apart << " pixels differ";
}

// The two waits bracket the sound between 0.45 s and 0.55 s, around the moment the panel lands.
TEST_F(ResultOverlay, FailureHasNoGlowAndSighsOnArrival) {
    engine::RefPtr<WellDoneLayer> overlay = show(false);
    EXPECT_EQ(overlay->getLogo(), nullptr);
    session.driver().wait(0.45);
    EXPECT_FALSE(heard("sound/failed.mp3"));
    session.driver().wait(0.1);
    EXPECT_TRUE(heard("sound/failed.mp3"));
    EXPECT_EQ(findNodeOfType(overlay, "ParticleSystem"), nullptr);
}

TEST_F(ResultOverlay, DimmedAreaTakesTouchesAndButtonsReportOnce) {
    engine::RefPtr<WellDoneLayer> overlay = show(true);
    session.driver().wait(1.2);
    session.driver().tap({30, 30});
    EXPECT_EQ(underneath.began, 0);

    session.driver().tap(centreOf(overlay->getHomeItem()));
    EXPECT_EQ(delegate.lefts, std::vector<TapType>{0});
    EXPECT_NE(overlay->getParent(), nullptr) << "home keeps the overlay";

    session.driver().wait(0.6);
    // Taken before the first tap, because the button leaves with the overlay. The second tap hits
    // the same place and must not count as another reset.
    const engine::Point reset = centreOf(overlay->getResetItem());
    session.driver().tap(reset);
    session.driver().tap(reset);
    EXPECT_EQ(delegate.resets, 1);
    EXPECT_EQ(overlay->getParent(), nullptr) << "reset removes the overlay";
}

// The handlers are called directly with a null sender. Reset normally removes the overlay, so its
// parent still being there shows that nothing was done.
TEST_F(ResultOverlay, WithoutADelegateTheButtonsDoNothing) {
    engine::RefPtr<WellDoneLayer> overlay = WellDoneLayer::createWithBoolen(true);
    overlay->showINtheNode(engine::Director::getInstance()->getRunningScene());
    overlay->onLeftBtnClicked(nullptr);
    overlay->onResetBtnClicked(nullptr);
    EXPECT_NE(overlay->getParent(), nullptr);
}

TEST(ResultOverlayWide, LandsInTheMiddleOfWhatAWideScreenShows) {
    GameSession session({1920, 1080});
    session.driver().wait(0.6);
    engine::RefPtr<WellDoneLayer> overlay = WellDoneLayer::createWithBoolen(true);
    overlay->showINtheNode(engine::Director::getInstance()->getRunningScene());
    session.driver().wait(1.0);
    const engine::Size visible = namespaceQV::QVVisibleRect::getGlvisibleSize();
    EXPECT_EQ(overlay->getContentSize(), visible);
    const engine::Rect picture = overlay->getPanel()->getChildByTag(1)->worldBoundingBox();
    const float visibleTop = namespaceQV::QVVisibleRect::getPointOfSceneRightUp().y;
    // Compared in world space, so the check holds wherever the overlay's own origin lies on a wide
    // screen.
    EXPECT_NEAR(overlay->getPanel()->convertToWorldSpaceAR({0, 0}).y,
                namespaceQV::QVVisibleRect::getCenterOfScene().y + 200, 1);
    EXPECT_LE(picture.getMaxY(), visibleTop) << "the result picture is not cut at the top";
}

// Takes the screen size as its parameter, which is why each test builds its session itself.
class ResultOverlayBurst : public ::testing::TestWithParam<engine::Size> {};

TEST_P(ResultOverlayBurst, StarsBurstFromTheGlowInTheMiddleOfTheScreen) {
    GameSession session(GetParam());
    session.driver().wait(0.6);
    engine::RefPtr<WellDoneLayer> overlay = WellDoneLayer::createWithBoolen(true);
    overlay->showINtheNode(engine::Director::getInstance()->getRunningScene());
    session.driver().wait(1.2);
    auto* stars = dynamic_cast<engine::ParticleSystem*>(findNodeOfType(overlay, "ParticleSystem"));
    ASSERT_NE(stars, nullptr);
    const engine::Point centre = namespaceQV::QVVisibleRect::getCenterOfScene();
    EXPECT_NEAR(stars->convertToWorldSpace({0, 0}).x, centre.x, 1);
    EXPECT_NEAR(stars->convertToWorldSpace({0, 0}).y, centre.y, 1);
    ASSERT_GT(stars->getParticleCount(), 0u);
    // Single stars fly apart, so their mean is compared: stars at x 400, 500 and 630 average 510,
    // well within 60 of a centre at 512. The count checked above also keeps the division from
    // being by zero.
    float sumX = 0;
    for (const engine::ParticleSystem::Particle& star : stars->getParticles()) {
        sumX += stars->worldPositionOf(star).x;
    }
    EXPECT_NEAR(sumX / static_cast<float>(stars->getParticleCount()), centre.x, 60) << "spread round it";
    EXPECT_NEAR(centreOf(overlay->getLogo()).x, centre.x, 1) << "the glow stands there too";
    EXPECT_NEAR(centreOf(overlay->getLogo()).y, centre.y, 1);
}

// The glow's kept turns are made (or ordered from another thread) while it waits and pops, so that its spin
// draws without making any.
TEST_P(ResultOverlayBurst, TheGlowsTurnsAreMadeBeforeItSpins) {
    GameSession session(GetParam());
    session.driver().wait(0.6);
    engine::RefPtr<WellDoneLayer> overlay = WellDoneLayer::createWithBoolen(true);
    overlay->showINtheNode(engine::Director::getInstance()->getRunningScene());
    const engine::Sprite* glow = overlay->getLogo();
    const size_t turns = engine::Renderer::keptTurnsOf(glow->getTexture()->getTurnPeriod());
    ASSERT_GT(turns, 1u);
    session.driver().wait(1.05);
    ASSERT_EQ(glow->getRotation(), 0) << "not spinning yet";
    const std::vector<SDL_Texture*> made = glow->getScreenCopy().keptTurns();
    EXPECT_EQ(made.size(), turns);
    // A null entry is a turn not yet made. Those made and those in making must add up to all
    // slots, so with 30 slots and 2 nulls exactly 2 must be in making.
    const auto kept = static_cast<size_t>(made.size() - std::count(made.begin(), made.end(), nullptr));
    EXPECT_EQ(kept + glow->getScreenCopy().turnsInMaking(), turns);
    session.driver().wait(1.0);
    ASSERT_GT(glow->getRotation(), 60) << "a third of a turn";
    const std::vector<SDL_Texture*> drawn = glow->getScreenCopy().keptTurns();
    ASSERT_EQ(drawn.size(), turns);
    EXPECT_EQ(glow->getScreenCopy().turnsInMaking(), 0u);
    for (size_t slot = 0; slot < turns; ++slot) {
        EXPECT_NE(drawn[slot], nullptr) << slot;
        // The same pointer shows that the turn was not made anew during the spin. A slot that was
        // still null earlier only has to be filled by now.
        if (made[slot]) {
            EXPECT_EQ(drawn[slot], made[slot]) << "the spin drew from the turn made ahead in slot " << slot;
        }
    }
}

// The shapes run from 4:3 through 5:3 and 16:9 to 20:9, so the centring is tried with different
// amounts of spare width.
INSTANTIATE_TEST_SUITE_P(Screens, ResultOverlayBurst,
                         ::testing::Values(engine::Size{1024, 768}, engine::Size{1920, 1080},
                                           engine::Size{2400, 1080}, engine::Size{800, 480}));

} // namespace
