#pragma once

// Which way the result overlay's left button was pressed; the overlay always sends 0.
using TapType = int;

// Receives the result overlay's two buttons.
class WellDoneLayerDelegate {
public:
    virtual ~WellDoneLayerDelegate() = default;
    virtual void onLeftButtonClicked(TapType tap) = 0;
    virtual void onResetButtonClicked() = 0;
};
