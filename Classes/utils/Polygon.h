#pragma once

#include "base/Geometry.h"

#include <vector>

// A closed outline in scene points: the last vertex joins the first; any orientation, concave allowed.
class Polygon {
public:
    Polygon() = default;

    void addVec(engine::Point vertex) { vertices_.push_back(vertex); }
    [[nodiscard]] int getVecNum() const { return static_cast<int>(vertices_.size()); }
    // Valid for 0 .. getVecNum() - 1.
    [[nodiscard]] engine::Point getVectAt(int i) const { return vertices_.at(static_cast<size_t>(i)); }

private:
    std::vector<engine::Point> vertices_;
};

// Even-odd test with a ray towards +x. Edges are half-open in y (lower end in, upper end out), so boxes that
// share an edge never both hold a point of it.
bool ptInPolygon(engine::Point p, Polygon poly);
