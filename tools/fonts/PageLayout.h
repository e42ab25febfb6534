#pragma once

#include "GlyphCell.h"

#include <vector>

namespace fonts {

struct PageSize {
    int width = 0;
    int height = 0;
};

// Places every cell on one page, tallest first in rows, with spacing pixels between cells, and returns the
// power-of-two page (no taller than wide) of least area that holds them all; {0, 0} when none up to 4096
// does. Every cell starts on a multiple of grid pixels, so that halving the page keeps each glyph whole.
[[nodiscard]] PageSize layOutPage(std::vector<GlyphCell>& cells, int spacing, int grid);

} // namespace fonts
