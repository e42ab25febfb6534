#include "PageLayout.h"

#include <algorithm>
#include <numeric>

namespace fonts {

namespace {
constexpr int largestPage = 4096;

// Fills rows of the given width; returns the height used, or 0 when a cell is wider than the page.
int placeInRows(std::vector<GlyphCell>& cells, const std::vector<std::size_t>& tallestFirst, int width,
                int spacing) {
    int x = spacing;
    int y = spacing;
    int rowHeight = 0;
    for (std::size_t index : tallestFirst) {
        GlyphCell& cell = cells[index];
        if (cell.width + 2 * spacing > width) {
            return 0;
        }
        if (x + cell.width + spacing > width) {
            x = spacing;
            y += rowHeight + spacing;
            rowHeight = 0;
        }
        cell.pageX = x;
        cell.pageY = y;
        x += cell.width + spacing;
        rowHeight = std::max(rowHeight, cell.height);
    }
    return y + rowHeight + spacing;
}

int powerOfTwoAtLeast(int value) {
    int power = 1;
    while (power < value) {
        power *= 2;
    }
    return power;
}
} // namespace

PageSize layOutPage(std::vector<GlyphCell>& cells, int spacing) {
    std::vector<std::size_t> order(cells.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return cells[a].height > cells[b].height; });
    PageSize best;
    for (int width = 64; width <= largestPage; width *= 2) {
        const int used = placeInRows(cells, order, width, spacing);
        const int height = powerOfTwoAtLeast(used);
        if (used == 0 || height > width) {
            continue;
        }
        if (best.width == 0 || width * height < best.width * best.height) {
            best = {width, height};
        }
    }
    // The cells hold the places of the last width tried; lay them out again for the chosen one.
    if (best.width != 0) {
        placeInRows(cells, order, best.width, spacing);
    }
    return best;
}

} // namespace fonts
