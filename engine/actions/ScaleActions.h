#pragma once

#include "actions/ActionInterval.h"

namespace engine {

// Scales the target to the given x and y scale factors.
class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float seconds, float scale);
    static RefPtr<ScaleTo> create(float seconds, float scaleX, float scaleY);
    bool init(float seconds, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;

protected:
    // Starts scaling the target from its present scale to the end scale.
    void beginScaling(Node* target, float endX, float endY);

private:
    float scaleX_ = 1, scaleY_ = 1;
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
};

// Multiplies the target's scale by the given factors.
class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float seconds, float factor);
    static RefPtr<ScaleBy> create(float seconds, float factorX, float factorY);
    bool init(float seconds, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    [[nodiscard]] RefPtr<Action> clone() const override;
    // Divides by the factors; null when a factor is 0 (nothing undoes a scale to nothing).
    [[nodiscard]] RefPtr<FiniteTimeAction> reverse() const override;

private:
    float factorX_ = 1, factorY_ = 1;
};

} // namespace engine
