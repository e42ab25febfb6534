/*
 * Shrinks RGBA pictures in memory. halvePixels walks the picture in 2 x 2 steps and has
 * averageOfBlock turn each block into one pixel, in plain integer arithmetic.
 */
#include "scene/PixelBlock.h"

#include <array>

namespace engine {

Color4 averageOfBlock(const uint8_t* rgba, size_t stride, int left, int top, int side) {
    int alpha = 0;
    std::array<int, 3> weighted{}, plain{};
    for (int dy = 0; dy < side; ++dy) {
        const uint8_t* p = rgba + (static_cast<size_t>(top + dy) * stride + static_cast<size_t>(left)) * 4;
        for (int dx = 0; dx < side; ++dx, p += 4) {
            alpha += p[3];
            for (size_t i = 0; i < 3; ++i) {
                weighted[i] += p[i] * p[3];
                plain[i] += p[i];
            }
        }
    }
    const int count = side * side;
    // With one opaque pixel of red 200 and three clear ones, alpha sums to 255 and weighted red to
    // 51000, giving red 200 and alpha 257 / 4 = 64. The count stands in when alpha is 0, which
    // could not divide.
    const int divisor = alpha > 0 ? alpha : count;
    const std::array<int, 3>& sums = alpha > 0 ? weighted : plain;
    const auto share = [divisor](int sum) { return static_cast<uint8_t>((sum + divisor / 2) / divisor); };
    return {share(sums[0]), share(sums[1]), share(sums[2]),
            static_cast<uint8_t>((alpha + count / 2) / count)};
}

void halvePixels(std::vector<uint8_t>& pixels, int width, int height) {
    // An odd last column or row is dropped: a width of 5 gives 2, and column 4 is not read.
    const int halfWidth = width / 2, halfHeight = height / 2;
    std::vector<uint8_t> halved(static_cast<size_t>(halfWidth) * static_cast<size_t>(halfHeight) * 4);
    uint8_t* out = halved.data();
    for (int y = 0; y < halfHeight; ++y) {
        for (int x = 0; x < halfWidth; ++x, out += 4) {
            const Color4 c = averageOfBlock(pixels.data(), static_cast<size_t>(width), x * 2, y * 2, 2);
            out[0] = c.r;
            out[1] = c.g;
            out[2] = c.b;
            out[3] = c.a;
        }
    }
    // Averaging opaque pixels keeps them opaque.
    pixels = std::move(halved);
}

} // namespace engine
