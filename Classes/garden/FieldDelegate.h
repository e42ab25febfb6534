#pragma once

// The planting scene: it decides itself when the beds are raked or dug and calls these on itself.
class FieldDelegate {
public:
    virtual ~FieldDelegate() = default;
    virtual void theFieldmudFinished() = 0;
    virtual void theHoleDugFinished() = 0;
};
