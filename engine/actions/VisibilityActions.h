#pragma once

#include "actions/ActionInstant.h"

namespace engine {

// Makes the target visible.
class Show : public ActionInstant {
public:
    static RefPtr<Show> create();
    bool init() { return true; }

    [[nodiscard]] RefPtr<Action> clone() const override;
    [[nodiscard]] RefPtr<FiniteTimeAction> reverse() const override;

protected:
    void perform() override;
};

// Makes the target invisible.
class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create();
    bool init() { return true; }

    [[nodiscard]] RefPtr<Action> clone() const override;
    [[nodiscard]] RefPtr<FiniteTimeAction> reverse() const override;

protected:
    void perform() override;
};

// Removes the target from its parent with cleanup: its actions, this one included, stop.
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create();
    bool init() { return true; }

    [[nodiscard]] RefPtr<Action> clone() const override;

protected:
    void perform() override;
};

} // namespace engine
