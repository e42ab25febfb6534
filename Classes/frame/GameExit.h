#pragma once

// The one way the game ends: through the grown-up gate, after which the host hears that play has ended and
// the frames stop.
class GameExit {
public:
    // Kiosk mode: the window's close request, the quit keys and the back key on the main menu open the gate
    // instead of quitting or asking the quit question.
    static void setKiosk(bool kiosk) { kiosk_ = kiosk; }
    [[nodiscard]] static bool kiosk() { return kiosk_; }

    // Opens the gate; passing it ends the game. False when none could open (one is open already).
    static bool throughTheGate();
    // The window's close request or a quit key: true ends the game at once; in kiosk mode the gate opens.
    [[nodiscard]] static bool quitRequested();

private:
    static inline bool kiosk_ = false;
};
