// Every registered moment of every built scene (bench/states/), drawn by the renderer's quick software
// path and by SDL's own scaling and turning of every picture, must look the same.
#include "states/SceneStates.h"
#include "states/StatePlayer.h"

#include "Director.h"
#include "platform/Renderer.h"
#include "platform/View.h"
#include "scene/Scene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A channel may differ by this much (rounding of a blend); a few edge pixels of a turned picture further.
constexpr int kTolerance = 8;
constexpr double kShareBeyond = 0.001;

struct Look {
    const SceneStates::State* moment;
    engine::Size screen;
};

// As CTest names the case: the moment and the screen as WxH.
void PrintTo(const Look& look, std::ostream* out) {
    *out << look.moment->name() << " " << look.screen.width << "x" << look.screen.height;
}

// The moment's frame drawn again, RGBA.
std::vector<uint8_t> drawnFrame(engine::Size screen) {
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = director->getRenderer();
    renderer->setViewTransform(director->getView().pointsToPixels());
    renderer->clear({0, 0, 0, 255});
    director->getRunningScene()->visit(*renderer, engine::AffineTransform::identity());
    const int width = static_cast<int>(screen.width), height = static_cast<int>(screen.height);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    SDL_RenderReadPixels(renderer->getSDLRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                         width * 4);
    return pixels;
}

// How far two frames of the same size differ: the largest difference of any channel, and the share of
// pixels with a channel more than the tolerance apart.
struct Difference {
    int largest = 0;
    double shareBeyond = 0;
};

Difference compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance) {
    Difference difference;
    size_t beyond = 0;
    for (size_t pixel = 0; pixel + 3 < a.size(); pixel += 4) {
        int most = 0;
        for (size_t channel = 0; channel < 4; ++channel) {
            most = std::max(most, std::abs(int(a[pixel + channel]) - int(b[pixel + channel])));
        }
        difference.largest = std::max(difference.largest, most);
        beyond += most > tolerance ? 1 : 0;
    }
    difference.shareBeyond = a.empty() ? 0 : static_cast<double>(beyond) / static_cast<double>(a.size() / 4);
    return difference;
}

class LookTest : public ::testing::TestWithParam<Look> {};

TEST_P(LookTest, QuickDrawingLooksLikeSDLsOwn) {
    const Look& look = GetParam();
    StatePlayer play(look.screen, false);
    ASSERT_TRUE(play.launched() && look.moment->reach(play)) << look.moment->name();
    play.startDrawing();
    play.driver().runFrames(1);
    // One more frame, not drawn: what stays is drawn from the copies kept last frame, what moves afresh.
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = director->getRenderer();
    director->setRenderer(nullptr);
    play.driver().runFrames(1);
    director->setRenderer(renderer);
    const std::vector<uint8_t> quick = drawnFrame(look.screen);
    renderer->setScreenCopies(false);
    const std::vector<uint8_t> reference = drawnFrame(look.screen);
    renderer->setScreenCopies(true);
    const Difference difference = compare(quick, reference, kTolerance);
    EXPECT_LT(difference.shareBeyond, kShareBeyond)
        << "largest channel difference " << difference.largest << ", " << 100 * difference.shareBeyond
        << " % of the pixels more than " << kTolerance << " apart";
}

std::vector<Look> everyLook() {
    std::vector<Look> looks;
    for (const SceneStates::State& moment : SceneStates::all()) {
        for (engine::Size screen : {engine::Size(1024, 768), engine::Size(1920, 1080)}) {
            looks.push_back({&moment, screen});
        }
    }
    return looks;
}

std::string lookName(const ::testing::TestParamInfo<Look>& info) {
    std::string name =
        info.param.moment->name() + "_" + std::to_string(static_cast<int>(info.param.screen.width));
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryMoment, LookTest, ::testing::ValuesIn(everyLook()), lookName);

} // namespace
