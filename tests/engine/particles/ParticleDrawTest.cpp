/*
 * Draws particle systems on a software screen and checks the pixels, once for each blend mode in
 * the table at the end. Both tests write an emitter file, add a system that reads it, let time run
 * until particles live and then draw the scene over a blue ground. One reads single points in and
 * around the quad of a lone red particle. The other keeps the frame of a whole crowd, draws the
 * same particles again as separate quads and compares the two frames pixel by pixel.
 */
#include "ParticleFixture.h"
#include "support/CasePrinters.h"
#include "support/SoftwareScreen.h"

#include "scene/Texture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using engine::ParticleSystem;
using engine::RefPtr;
using test_cases::PrintTo;

namespace {

constexpr int kSide = 64;

struct Pixel {
    int r, g, b;
    bool operator==(const Pixel&) const = default;
};

void PrintTo(const Pixel& p, std::ostream* out) {
    *out << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

} // namespace

struct BlendCase {
    const char* name;
    long destinationFactor;
    // A red particle on a blue ground.
    Pixel particle;
};

// A software screen of 64 x 64 pixels, world points one to one with pixels (y up).
class ParticleDrawTest : public ParticleFixture, public ::testing::WithParamInterface<BlendCase> {
protected:
    // The pixel under a world point.
    [[nodiscard]] Pixel at(int x, int y) const {
        const engine::Color4 shown = screen_.colourAt({static_cast<float>(x), static_cast<float>(y)});
        return {shown.r, shown.g, shown.b};
    }

    SoftwareScreen screen_{kSide, kSide};
};

TEST_P(ParticleDrawTest, EachParticleIsAQuadOfItsSizeAndColourAtItsPlace) {
    // Speed 0 keeps the particle on the system's position, and green and blue are zero at both
    // ends of its life, so the expected pixel does not depend on its age.
    writeEmitter("particles/red.plist",
                 with(fountainEntries(), {{"maxParticles", integer(1)},
                                          {"speed", real(0)},
                                          {"startColorGreen", real(0)},
                                          {"startColorBlue", real(0)},
                                          {"finishColorGreen", real(0)},
                                          {"finishColorBlue", real(0)},
                                          {"finishColorAlpha", real(1)},
                                          {"finishParticleSize", integer(-1)},
                                          {"blendFuncDestination", integer(GetParam().destinationFactor)}}));
    RefPtr<ParticleSystem> system = addSystem("particles/red.plist", {20, 30});
    // The one slot fills after one lifespan.
    seconds(1.1);
    ASSERT_EQ(system->getParticleCount(), 1u);

    screen_.draw(*scene_, {0, 0, 200, 255});

    EXPECT_EQ(at(20, 30), GetParam().particle);
    // The quad is centred on (20, 30) with its right and top edges at 24 and 34, so (23, 33) is
    // the last pixel inside that corner.
    EXPECT_EQ(at(24 - 1, 34 - 1), GetParam().particle);
    EXPECT_EQ(at(26, 30), (Pixel{0, 0, 200}));
    EXPECT_EQ(at(50, 50), (Pixel{0, 0, 200}));
}

TEST_P(ParticleDrawTest, ManyTurningFadingParticlesDrawnTogetherLookAsEachDrawnByItself) {
    writeEmitter("particles/many.plist",
                 with(fountainEntries(), {{"maxParticles", integer(40)},
                                          {"speed", real(20)},
                                          {"angleVariance", real(180)},
                                          {"startColorGreen", real(0.5)},
                                          {"finishColorBlue", real(0)},
                                          {"rotationStart", real(0)},
                                          {"rotationEnd", real(360)},
                                          {"blendFuncDestination", integer(GetParam().destinationFactor)}}));
    RefPtr<ParticleSystem> system = addSystem("particles/many.plist", {32, 32});
    seconds(1.1);
    ASSERT_GT(system->getParticleCount(), 20u);
    // Goes through rows of 64 pixels from y = 0, so a pixel has index y * 64 + x in both frames
    // and equal indices can be compared.
    const auto frame = [this] {
        std::vector<Pixel> pixels;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                pixels.push_back(at(x, y));
            }
        }
        return pixels;
    };
    const engine::Color4 ground{0, 0, 200, 255};
    screen_.draw(*scene_, ground);
    const std::vector<Pixel> together = frame();

    // An empty node wipes the screen back to bare ground, on which the quads below are laid.
    screen_.draw(*engine::Node::create(), ground);
    engine::Texture* dot = system->getTexture();
    // Clamps first, as a value outside 0 to 1 would not fit a byte; 0.5 gives 127.5, which rounds
    // to 128.
    const auto byte = [](float unit) {
        return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255));
    };
    for (const ParticleSystem::Particle& p : system->getParticles()) {
        const engine::Point at = system->worldPositionOf(p);
        // The quad lies around the origin, is turned there and then moved into place. Spin is in
        // degrees, so 90 becomes -pi/2 radians.
        screen_.renderer().drawTexturedQuad(
            dot, dot->pixelRectOf({{0, 0}, dot->getContentSize()}),
            {-p.size / 2, -p.size / 2, p.size, p.size},
            engine::AffineTransform::translation(at.x, at.y) *
                engine::AffineTransform::rotation(-p.spin * std::numbers::pi_v<float> / 180),
            {byte(p.color.r), byte(p.color.g), byte(p.color.b), byte(p.color.a)}, system->getBlendMode());
    }
    // SDL queues draw calls; without the flush the frame read next could lack some quads.
    SDL_RenderFlush(screen_.renderer().getSDLRenderer());
    const std::vector<Pixel> alone = frame();

    // The triangles and SDL's turned copies cover the edge pixels of a turned quad a little differently:
    // the same pixels are painted, and only edge pixels differ.
    constexpr int kChannelSlack = 48;
    size_t differing = 0, paintedAlone = 0, paintedTogether = 0;
    for (size_t i = 0; i < alone.size(); ++i) {
        const Pixel& a = alone[i];
        const Pixel& b = together[i];
        paintedAlone += !(a == Pixel{0, 0, 200});
        paintedTogether += !(b == Pixel{0, 0, 200});
        differing += std::abs(a.r - b.r) > kChannelSlack || std::abs(a.g - b.g) > kChannelSlack ||
                     std::abs(a.b - b.b) > kChannelSlack;
    }
    ASSERT_GT(paintedAlone, 200u);
    // The limits grow with the painted area: with 300 pixels painted alone, 285 to 315 may be
    // painted together and 50 may differ.
    EXPECT_NEAR(static_cast<double>(paintedTogether), static_cast<double>(paintedAlone), paintedAlone * 0.05);
    EXPECT_LE(differing, paintedAlone / 6) << differing << " of " << paintedAlone << " painted pixels differ";
}

// Opaque red covers the ground under straight blending; under additive blending the ground's blue
// of 200 stays beside it.
INSTANTIATE_TEST_SUITE_P(Blending, ParticleDrawTest,
                         ::testing::Values(BlendCase{"Straight", 771, {255, 0, 0}},
                                           BlendCase{"Additive", 1, {255, 0, 200}}),
                         [](const auto& info) { return std::string(info.param.name); });
