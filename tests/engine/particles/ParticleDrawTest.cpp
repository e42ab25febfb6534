#include "ParticleFixture.h"
#include "platform/Renderer.h"

#include <memory>

using engine::ParticleSystem;
using engine::RefPtr;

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

// A software renderer on a 64 x 64 surface, world points one to one with pixels (y up).
class ParticleDrawTest : public ParticleFixture, public ::testing::WithParamInterface<BlendCase> {
protected:
    void SetUp() override {
        ParticleFixture::SetUp();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        renderer_ = std::make_unique<engine::Renderer>(sdl_);
        renderer_->setViewTransform({1, 0, 0, -1, 0, kSide});
    }
    void TearDown() override {
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
        ParticleFixture::TearDown();
    }
    // The pixel under a world point.
    [[nodiscard]] Pixel at(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + (kSide - 1 - y) * surface_->pitch;
        const uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2]};
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
};

TEST_P(ParticleDrawTest, EachParticleIsAQuadOfItsSizeAndColourAtItsPlace) {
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

    renderer_->clear({0, 0, 200, 255});
    scene_->visit(*renderer_, engine::AffineTransform::identity());
    SDL_RenderFlush(sdl_);

    EXPECT_EQ(at(20, 30), GetParam().particle);
    EXPECT_EQ(at(24 - 1, 34 - 1), GetParam().particle);
    EXPECT_EQ(at(26, 30), (Pixel{0, 0, 200}));
    EXPECT_EQ(at(50, 50), (Pixel{0, 0, 200}));
}

INSTANTIATE_TEST_SUITE_P(Blending, ParticleDrawTest,
                         ::testing::Values(BlendCase{"Straight", 771, {255, 0, 0}},
                                           BlendCase{"Additive", 1, {255, 0, 200}}),
                         [](const auto& info) { return std::string(info.param.name); });
