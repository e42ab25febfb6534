#include "FramePixels.h"

#include "Director.h"
#include "platform/View.h"
#include "scene/MenuItemSprite.h"
#include "scene/Scene.h"
#include "support/GameSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Brightness of each pixel of the frame's row, from column `from` up to (not including) `to`, either way.
std::vector<float> brightnessAlong(const FramePixels& frame, int row, int from, int to) {
    std::vector<float> brightness;
    for (int x = from; x != to; x += from < to ? 1 : -1) {
        const engine::Color4 c = frame.at(x, row);
        brightness.push_back(0.299f * c.r + 0.587f * c.g + 0.114f * c.b);
    }
    return brightness;
}

// How many pixels it takes to go from one level to the next, counting those more than a tenth of the way
// from both.
int rampBetween(const std::vector<float>& brightness, size_t from, size_t to) {
    const float start = brightness[from], end = brightness[to];
    const float margin = std::abs(end - start) * 0.1f;
    int ramp = 0;
    for (size_t i = std::min(from, to); i <= std::max(from, to); ++i) {
        const float v = brightness[i];
        ramp += static_cast<int>(v > std::min(start, end) + margin && v < std::max(start, end) - margin);
    }
    return ramp;
}

// Walking in from outside the button: the ground, then its dark outline, then its bright disc. The outline
// is the darkest pixel of the first stretch, the disc the first level the walk settles on after it.
struct Edge {
    int outerRamp;
    int innerRamp;
};
Edge edgeOf(const std::vector<float>& brightness) {
    const size_t outline = static_cast<size_t>(std::min_element(brightness.begin(), brightness.begin() + 40) -
                                               brightness.begin());
    const float dark = brightness[outline] + std::abs(brightness[0] - brightness[outline]) * 0.1f;
    size_t lastDark = outline;
    while (lastDark + 1 < brightness.size() && brightness[lastDark + 1] <= dark) {
        ++lastDark;
    }
    const auto settled = [&brightness](size_t i) {
        return i + 2 < brightness.size() && std::abs(brightness[i + 1] - brightness[i]) < 2 &&
               std::abs(brightness[i + 2] - brightness[i]) < 2;
    };
    size_t disc = lastDark + 1;
    while (disc + 1 < brightness.size() && !settled(disc)) {
        ++disc;
    }
    return {rampBetween(brightness, 0, outline), rampBetween(brightness, lastDark, disc)};
}

// A 4:3 tablet shows the menu at two pixels per point, the pictures' own density: a button's outline is
// as crisp as the picture's anti-aliasing, not enlarged into a soft ramp.
TEST(SharpEdge, TheSoundButtonsOutlineRampsWithinTwoPixelsOnAFourByThreeTablet) {
    GameSession session({2048, 1536});
    session.driver().wait(1.0);
    const engine::Node* button = nullptr;
    std::function<void(const engine::Node&)> find = [&](const engine::Node& node) {
        const auto* item = dynamic_cast<const engine::MenuItemSprite*>(&node);
        if (item && item->getNormalImage() &&
            item->getNormalImage()->pictureName() == "ui/home_btn_sound_on.png") {
            button = item;
        }
        for (const auto& child : node.getChildren()) {
            find(*child);
        }
    };
    find(*engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(button, nullptr);
    const FramePixels frame;
    ASSERT_EQ(frame.width(), 2048);

    const engine::Rect box =
        engine::Director::getInstance()->getView().pointsToPixels().applyToRect(button->worldBoundingBox());
    const int row = static_cast<int>(box.getMidY());
    const int middle = static_cast<int>(box.getMidX());
    const int outside = 8;
    const Edge left = edgeOf(brightnessAlong(frame, row, static_cast<int>(box.getMinX()) - outside, middle));
    const Edge right = edgeOf(brightnessAlong(frame, row, static_cast<int>(box.getMaxX()) + outside, middle));
    EXPECT_LE(left.outerRamp, 2);
    EXPECT_LE(left.innerRamp, 2);
    EXPECT_LE(right.outerRamp, 2);
    EXPECT_LE(right.innerRamp, 2);
}

} // namespace
