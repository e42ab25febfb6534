#pragma once

#include "actions/ActionInterval.h"

#include <cstdint>

namespace engine {

// Changes the target's opacity to the given value.
class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float seconds, uint8_t opacity);
    bool init(float seconds, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;

private:
    uint8_t start_ = 255;
    uint8_t opacity_ = 255;
};

// Fades the target up to fully opaque.
class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float seconds);
    bool init(float seconds) { return FadeTo::init(seconds, 255); }

    [[nodiscard]] RefPtr<Action> clone() const override;
    [[nodiscard]] RefPtr<FiniteTimeAction> reverse() const override;
};

// Fades the target down to fully transparent.
class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float seconds);
    bool init(float seconds) { return FadeTo::init(seconds, 0); }

    [[nodiscard]] RefPtr<Action> clone() const override;
    [[nodiscard]] RefPtr<FiniteTimeAction> reverse() const override;
};

} // namespace engine
