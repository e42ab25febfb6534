/*
 * Computes where a finger goes for a scene's goals: on a node's middle, from a prop to its drop
 * point, to and fro over a box, or onto a spot that other nodes leave free. Positions come from
 * the nodes' world boxes at the moment of the call, so a goal does not follow a node that moves
 * afterwards.
 */
#include "harness/PlayGoals.h"

#include "scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Point middle(const Rect& box) {
    return {box.getMidX(), box.getMidY()};
}

// A node's position is given in its parent's space, so the parent converts it; without a parent it
// is taken as it is.
Point worldPosition(const Node& node) {
    return node.getParent() ? node.getParent()->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

} // namespace

PlayGoal PlayGoal::tapOn(const Node& node, float holdSeconds) {
    return tap(middle(node.worldBoundingBox()), holdSeconds);
}

PlayGoal PlayGoal::dragOf(const Node& prop, Point to, float seconds, float holdSeconds,
                          std::optional<Point> grip) {
    const Point at = grip.value_or(middle(prop.worldBoundingBox()));
    // The finger ends as far from `to` as the grip is from the prop's position. Gripped at (120,
    // 80) with the position at (100, 50), a drop at (300, 200) ends the finger at (320, 230).
    return drag(at, to + (at - worldPosition(prop)), seconds, holdSeconds);
}

std::vector<Point> PlayGoal::rubPath(int frames) const {
    // Rows of a rub are at most this far apart, so that a finger-wide stroke leaves no stripe.
    constexpr float kRubRowSpacing = 30;
    const float width = to.x - from.x;
    const float height = to.y - from.y;
    // A height of 100 gives 4 + 1 = 5 rows, 25 apart. At least two rows keep the divisor rows - 1
    // from being zero on a flat box.
    const int rows = std::max(2, static_cast<int>(std::ceil(std::abs(height) / kRubRowSpacing)) + 1);
    std::vector<Point> corners;
    for (int row = 0; row < rows; ++row) {
        const float y = from.y + height * static_cast<float>(row) / static_cast<float>(rows - 1);
        const bool rightwards = row % 2 == 0;
        corners.push_back({rightwards ? from.x : from.x + width, y});
        corners.push_back({rightwards ? from.x + width : from.x, y});
    }
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) {
        length += corners[i].distance(corners[i - 1]);
    }
    std::vector<Point> path{corners.front()};
    size_t leg = 1;
    float legStart = 0;
    for (int i = 1; i <= frames; ++i) {
        const float along = length * static_cast<float>(i) / static_cast<float>(frames);
        // One move may pass several short legs. The last leg is never left, so corners[leg] stays
        // in range.
        while (leg + 1 < corners.size() && along > legStart + corners[leg].distance(corners[leg - 1])) {
            legStart += corners[leg].distance(corners[leg - 1]);
            ++leg;
        }
        const float legLength = corners[leg].distance(corners[leg - 1]);
        // A leg without length, as in an empty box, would divide by zero.
        const float t = legLength > 0 ? std::min(1.0f, (along - legStart) / legLength) : 1.0f;
        path.push_back(corners[leg - 1] + (corners[leg] - corners[leg - 1]) * t);
    }
    return path;
}

std::optional<Point> PlayGoal::uncoveredPoint(const Node& node, const std::vector<const Node*>& others) {
    // A grid over the box, a little inside its edges, tried from the middle out.
    constexpr int kSteps = 9;
    const Rect box = node.worldBoundingBox();
    std::vector<Point> points;
    for (int i = 0; i < kSteps; ++i) {
        for (int j = 0; j < kSteps; ++j) {
            points.push_back({box.getMinX() + box.size.width * (0.1f + 0.8f * i / (kSteps - 1)),
                              box.getMinY() + box.size.height * (0.1f + 0.8f * j / (kSteps - 1))});
        }
    }
    const Point centre = middle(box);
    // Stable, so points equally far from the middle keep their grid order.
    std::stable_sort(points.begin(), points.end(),
                     [centre](Point a, Point b) { return a.distance(centre) < b.distance(centre); });
    for (Point p : points) {
        const bool covered = std::any_of(others.begin(), others.end(), [&](const Node* other) {
            return other != &node && other->worldBoundingBox().containsPoint(p);
        });
        if (!covered) {
            return p;
        }
    }
    return std::nullopt;
}

} // namespace engine
