#include "PageLayout.h"

#include <algorithm>
#include <numeric>

namespace fonts {

namespace {
constexpr int largestPage = 4096;

int roundUp(int value, int grid) {
    return (value + grid - 1) / grid * grid;
}

// Fills rows of the given width; returns the height used, or 0 when a cell is wider than the page.
int placeInRows(std::vector<GlyphCell>& cells, const std::vector<std::size_t>& tallestFirst, int width,
                int spacing, int grid) {
    int x = spacing;
    int y = spacing;
    int rowHeight = 0;
    for (std::size_t index : tallestFirst) {
        GlyphCell& cell = cells[index];
        const int cellWidth = roundUp(cell.width, grid);
        if (cellWidth + 2 * spacing > width) {
            return 0;
        }
        if (x + cellWidth + spacing > width) {
            x = spacing;
            y += rowHeight + spacing;
            rowHeight = 0;
        }
        cell.pageX = x;
        cell.pageY = y;
        x += cellWidth + spacing;
        rowHeight = std::max(rowHeight, roundUp(cell.height, grid));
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

PageSize layOutPage(std::vector<GlyphCell>& cells, int spacing, int grid) {
    spacing = roundUp(spacing, grid);
    std::vector<std::size_t> order(cells.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return cells[a].height > cells[b].height; });
    PageSize best;
    for (int width = 64; width <= largestPage; width *= 2) {
        const int used = placeInRows(cells, order, width, spacing, grid);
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
        placeInRows(cells, order, best.width, spacing, grid);
    }
    return best;
}

} // namespace fonts
