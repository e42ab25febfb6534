#include "harness/PlayGoals.h"

#include "scene/Node.h"

#include <algorithm>

namespace engine {

namespace {

Point middle(const Rect& box) {
    return {box.getMidX(), box.getMidY()};
}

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
    return drag(at, to + (at - worldPosition(prop)), seconds, holdSeconds);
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
