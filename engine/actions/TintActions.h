#pragma once

#include "actions/ActionInterval.h"
#include "base/Color.h"

namespace engine {

// Changes the target's colour to the given one.
class TintTo : public ActionInterval {
public:
    static RefPtr<TintTo> create(float seconds, uint8_t red, uint8_t green, uint8_t blue);
    bool init(float seconds, Color3 color);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] RefPtr<Action> clone() const override;

private:
    Color3 start_;
    Color3 color_;
};

} // namespace engine
