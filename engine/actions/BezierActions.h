#pragma once

#include "actions/ActionInterval.h"
#include "base/Geometry.h"

namespace engine {

// A cubic Bézier path from the target's position: two control points and the end.
struct BezierConfig {
    Point controlPoint1;
    Point controlPoint2;
    Point endPosition;
};

// Moves the target along a Bézier path whose points are relative to where it starts.
class BezierBy : public ActionInterval {
public:
    static RefPtr<BezierBy> create(float seconds, const BezierConfig& config);
    bool init(float seconds, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;
    // The same path travelled from its end back to its start.
    [[nodiscard]] RefPtr<FiniteTimeAction> reverse() const override;

protected:
    BezierConfig config_;
    // The path's first point, and the offset the whole path is shifted by.
    Point pathStart_;
    Point offset_;
};

// Moves the target along a Bézier path whose points are places in the parent; it ends exactly on the end.
class BezierTo : public BezierBy {
public:
    static RefPtr<BezierTo> create(float seconds, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    [[nodiscard]] RefPtr<Action> clone() const override;
    [[nodiscard]] RefPtr<FiniteTimeAction> reverse() const override { return nullptr; }
};

} // namespace engine
