/*
 * Checks the polygon's vertex list and its point-inside test against points worked out by hand.
 * Each test builds its shape from a list of corners, and the hit tests pass that shape on with a
 * table of named points and expected answers. Between them the tables fix what happens on edges,
 * at vertices, in a concave notch and with too few vertices to enclose an area.
 */
#include "utils/Polygon.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using engine::Point;

namespace {

// The list order becomes the order of the outline, so the corners must be given walking round the
// shape; swapping two of them would make the sides cross.
Polygon polygonOf(std::initializer_list<Point> vertices) {
    Polygon polygon;
    for (Point vertex : vertices) {
        polygon.addVec(vertex);
    }
    return polygon;
}

struct HitCase {
    std::string name;
    Point point;
    bool inside;
};

// Uses EXPECT rather than ASSERT, so one wrong point does not hide the rows after it; the case
// name tells which row failed.
void expectHits(const Polygon& polygon, std::initializer_list<HitCase> cases) {
    for (const HitCase& c : cases) {
        EXPECT_EQ(ptInPolygon(c.point, polygon), c.inside) << c.name;
    }
}

} // namespace

TEST(Polygon, KeepsVerticesInTheOrderAdded) {
    const Polygon polygon = polygonOf({{1, 2}, {3, 4}, {5, 6}});
    // Stops the test on a wrong count, before the indexes below are read.
    ASSERT_EQ(polygon.getVecNum(), 3);
    EXPECT_EQ(polygon.getVectAt(0), Point(1, 2));
    EXPECT_EQ(polygon.getVectAt(2), Point(5, 6));
}

// A second box starting at x = 10 would own (10, 5), which this one refuses, so a point on a
// shared side has one owner.
TEST(PtInPolygon, BoxIsHalfOpenSoNeighboursNeverShareAPoint) {
    expectHits(polygonOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), {
                                                                    {"centre", {5, 5}, true},
                                                                    {"left edge", {0, 5}, true},
                                                                    {"bottom edge", {5, 0}, true},
                                                                    {"bottom-left corner", {0, 0}, true},
                                                                    {"right edge", {10, 5}, false},
                                                                    {"top edge", {5, 10}, false},
                                                                    {"top-right corner", {10, 10}, false},
                                                                    {"left of the box", {-1, 5}, false},
                                                                    {"above the box", {5, 11}, false},
                                                                });
    // The same box clockwise gives the same answers.
    expectHits(polygonOf({{0, 0}, {0, 10}, {10, 10}, {10, 0}}),
               {{"left edge", {0, 5}, true}, {"right edge", {10, 5}, false}});
}

// At y = 5 a ray from (-1, 5) meets the left and the right vertex. Counted once each they make two
// crossings, an even number, so the point is outside; counting one of them twice would make three
// and turn the answer round.
TEST(PtInPolygon, VerticesOfARotatedSquareAreCountedOnce) {
    // A square turned by 45 degrees: tops, bottoms and side vertices on the ray.
    expectHits(polygonOf({{5, 0}, {10, 5}, {5, 10}, {0, 5}}),
               {
                   {"centre", {5, 5}, true},
                   {"left vertex", {0, 5}, true},
                   {"right vertex", {10, 5}, false},
                   {"top vertex", {5, 10}, false},
                   {"bottom vertex", {5, 0}, false},
                   {"ray through the left vertex", {-1, 5}, false},
                   {"ray through the bottom vertex", {4, 0}, false},
                   {"just inside the right vertex", {9.9f, 5}, true},
               });
}

// At y = 8 the sides of the V stand at x = 2 and x = 8, so x = 5 falls in the gap while x = 1 and
// x = 9 fall in the prongs.
TEST(PtInPolygon, NotchOfAConcavePolygonIsOutside) {
    // A box whose top edge dips to a V at (5, 5).
    expectHits(polygonOf({{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}}), {
                                                                            {"in the notch", {5, 8}, false},
                                                                            {"below the notch", {5, 2}, true},
                                                                            {"left prong", {1, 8}, true},
                                                                            {"right prong", {9, 8}, true},
                                                                        });
}

TEST(PtInPolygon, FewerThanThreeVerticesHoldNothing) {
    const struct {
        std::string name;
        Polygon polygon;
    } cases[] = {
        {"empty", polygonOf({})},
        {"one vertex", polygonOf({{0, 5}})},
        {"two vertices", polygonOf({{0, 0}, {10, 10}})},
    };
    for (const auto& c : cases) {
        // The points are chosen to lie on the degenerate shapes: (0, 5) is the single vertex
        // itself, (0, 0) is an end of the two-vertex line and (5, 5) its middle. (-1, 5) sends a
        // ray through the single vertex.
        for (Point p : {Point(0, 5), Point(-1, 5), Point(5, 5), Point(0, 0)}) {
            EXPECT_FALSE(ptInPolygon(p, c.polygon)) << c.name << " at " << p.x << "," << p.y;
        }
    }
}
