#include "utils/Polygon.h"

#include <algorithm>

bool ptInPolygon(engine::Point p, Polygon poly) {
    const int n = poly.getVecNum();
    int crossings = 0;
    for (int i = 0; i < n; ++i) {
        const engine::Point a = poly.getVectAt(i);
        const engine::Point b = poly.getVectAt((i + 1) % n);
        if (a.y == b.y) {
            continue;
        }
        if (p.y < std::min(a.y, b.y) || p.y >= std::max(a.y, b.y)) {
            continue;
        }
        // Double precision keeps a point that lies on a slanted edge on one consistent side.
        const double x = (static_cast<double>(p.y) - a.y) * (static_cast<double>(b.x) - a.x) /
                             (static_cast<double>(b.y) - a.y) +
                         a.x;
        if (x > p.x) {
            ++crossings;
        }
    }
    return crossings % 2 == 1;
}
