/*
 * Checks that resizing the window away and back leaves both the frame and a painted surface as
 * they were. The frames travel through two PNG files in the given folder, which each call writes
 * under the same names, and are then compared pixel by pixel.
 */
#include "support/ResizedAndBack.h"

#include "harness/HeadlessDriver.h"
#include "paint/DaubSprite.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Brings any PNG to four bytes a pixel, which the comparison relies on. Null when loading or
// converting fails; the caller frees the result.
SDL_Surface* loadRgba(const std::filesystem::path& png) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    return rgba;
}

} // namespace

int pixelsChangedByResizing(engine::HeadlessDriver& driver, engine::Size away,
                            const std::filesystem::path& dir) {
    const engine::Size size = driver.windowSize();
    const std::filesystem::path before = dir / "before-resize.png";
    const std::filesystem::path after = dir / "after-resize.png";
    if (!driver.screenshot(before.string())) {
        return -1;
    }
    driver.resizeWindow(away);
    driver.resizeWindow(size);
    if (!driver.screenshot(after.string())) {
        return -1;
    }
    SDL_Surface* first = loadRgba(before);
    SDL_Surface* second = loadRgba(after);
    int changed = -1;
    // Pictures of different sizes leave the result at -1, as unreadable ones do.
    if (first && second && first->w == second->w && first->h == second->h) {
        changed = 0;
        for (int y = 0; y < first->h; ++y) {
            // Rows are found by pitch, which may be larger than width * 4.
            const auto* a = static_cast<const uint8_t*>(first->pixels) + y * first->pitch;
            const auto* b = static_cast<const uint8_t*>(second->pixels) + y * second->pitch;
            for (int x = 0; x < first->w; ++x) {
                changed += std::memcmp(a + x * 4, b + x * 4, 4) != 0 ? 1 : 0;
            }
        }
    }
    SDL_FreeSurface(first);
    SDL_FreeSurface(second);
    return changed;
}

void expectResizesKeep(engine::HeadlessDriver& driver, const DaubSprite& surface,
                       const std::filesystem::path& dir) {
    const int covered = surface.getCoveredCount();
    // Strictly between none and all, the count can move either way, so paint lost and paint added
    // would both show. A failed ASSERT leaves only this function; the calling test runs on.
    ASSERT_GT(covered, 0);
    ASSERT_LT(covered, surface.getTotal()) << "partly done";
    for (const engine::Size away : {engine::Size{1920, 1080}, engine::Size{600, 800}}) {
        EXPECT_EQ(pixelsChangedByResizing(driver, away, dir), 0)
            << "the frame after a resize to " << away.width << "x" << away.height;
        EXPECT_EQ(surface.getCoveredCount(), covered);
        EXPECT_EQ(surface.calcute(), covered);
    }
}
