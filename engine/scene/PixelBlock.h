#pragma once

#include "base/Color.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The side x side block of RGBA pixels (4 bytes each, `stride` pixels a row) whose top-left pixel is
// (left, top), as one pixel: alpha averaged, colours weighted by their alpha so that transparent pixels do
// not darken an edge; a wholly transparent block keeps its plain average colour.
[[nodiscard]] Color4 averageOfBlock(const uint8_t* rgba, size_t stride, int left, int top, int side);

// Each 2 x 2 block of the width x height RGBA pixels becomes its average.
void halvePixels(std::vector<uint8_t>& pixels, int width, int height);

} // namespace engine
