#pragma once

#include "actions/ActionInterval.h"

namespace engine {

// Turns the target to an angle in degrees (clockwise, as the node's rotation) the short way round, ending on
// exactly that angle.
class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float seconds, float degrees);
    bool init(float seconds, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;

protected:
    float start_ = 0;
    float end_ = 0;

private:
    float degrees_ = 0;
};

// Turns the target by an angle in degrees, clockwise for positive angles.
class RotateBy : public RotateTo {
public:
    static RefPtr<RotateBy> create(float seconds, float degrees);
    bool init(float seconds, float degrees);

    void startWithTarget(Node* target) override;
    [[nodiscard]] RefPtr<Action> clone() const override;
    [[nodiscard]] RefPtr<FiniteTimeAction> reverse() const override;

private:
    float delta_ = 0;
};

} // namespace engine
