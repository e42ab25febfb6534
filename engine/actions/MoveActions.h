#pragma once

#include "actions/ActionInterval.h"
#include "base/Geometry.h"

namespace engine {

// Moves the target by a distance. Moves add up with whatever else moves the same node meanwhile (a drag, a
// per-frame update, another move): each step applies only its own share of the path.
class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float seconds, Point delta);
    bool init(float seconds, Point delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;
    [[nodiscard]] RefPtr<FiniteTimeAction> reverse() const override;

protected:
    // Starts the path from `from` to `to`; both shift with any outside motion of the target.
    void beginPath(Point from, Point to);

private:
    Point delta_;
    Point start_;
    Point end_;
    // Where this move last put the target; any difference is someone else's motion.
    Point lastPosition_;
};

// Moves the target to a place; it arrives exactly there unless something else moved it meanwhile.
class MoveTo : public MoveBy {
public:
    static RefPtr<MoveTo> create(float seconds, Point to);
    bool init(float seconds, Point to);

    void startWithTarget(Node* target) override;
    [[nodiscard]] RefPtr<Action> clone() const override;
    [[nodiscard]] RefPtr<FiniteTimeAction> reverse() const override { return nullptr; }

private:
    Point to_;
};

} // namespace engine
