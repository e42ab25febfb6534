#pragma once

// Told which pet was tapped, half a second after the tap.
class BabyDelegate {
public:
    virtual ~BabyDelegate() = default;
    virtual void onBabyClicked(int index) = 0;
};
