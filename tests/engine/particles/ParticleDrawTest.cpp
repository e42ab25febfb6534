/*
 * Renders a single motionless particle on a blue ground and reads pixels back, to check its place,
 * extent, colour and blending. The emitter file is the fountain with movement, growth and fading
 * switched off, so the expected pixels are exact. Each case changes the destination blend factor
 * and the colour expected where particle and ground meet.
 */
#include "ParticleFixture.h"
#include "support/CasePrinters.h"
#include "support/SoftwareScreen.h"

using engine::ParticleSystem;
using engine::RefPtr;
using test_cases::PrintTo;

namespace {

constexpr int kSide = 64;

struct Pixel {
    int r, g, b;
    bool operator==(const Pixel&) const = default;
};

// GoogleTest finds this through the namespace of Pixel, so the two must stay together. Without it
// a failed comparison would print raw bytes.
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
    // A finish size of -1 keeps the quad at its start size of 10, and a finish alpha of 1 keeps it
    // opaque at any age.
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

    // The colour is the ground: opaque red replaces it, giving (255, 0, 0), while adding gives
    // (255, 0, 200).
    screen_.draw(*scene_, {0, 0, 200, 255});

    EXPECT_EQ(at(20, 30), GetParam().particle);
    // A quad of 10 centred on (20, 30) spans x 15 to 25 and y 25 to 35, so (23, 33) lies well
    // inside near the corner and (26, 30) just outside.
    EXPECT_EQ(at(24 - 1, 34 - 1), GetParam().particle);
    EXPECT_EQ(at(26, 30), (Pixel{0, 0, 200}));
    EXPECT_EQ(at(50, 50), (Pixel{0, 0, 200}));
}

INSTANTIATE_TEST_SUITE_P(Blending, ParticleDrawTest,
                         ::testing::Values(BlendCase{"Straight", 771, {255, 0, 0}},
                                           BlendCase{"Additive", 1, {255, 0, 200}}),
                         [](const auto& info) { return std::string(info.param.name); });
