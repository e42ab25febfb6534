#pragma once

#include <cstdint>
#include <vector>

namespace fonts {

// One rendered character: straight-alpha RGBA pixels and where they sit relative to the pen on the baseline.
struct GlyphCell {
    std::uint32_t codepoint = 0;
    int width = 0;
    int height = 0;
    // From the pen position to the cell's left edge, and from the baseline up to its top edge, in pixels.
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<std::uint8_t> rgba;
    // Where the packer placed the cell on the page.
    int pageX = 0;
    int pageY = 0;
};

} // namespace fonts
