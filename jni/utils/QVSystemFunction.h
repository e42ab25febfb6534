#pragma once

// What the game asks of the app around it. Stateless; every request returns at once, whatever the host does.
class QVSystemFunction {
public:
    // The host's news pop-up, over the main menu after the splash.
    static void showNewsBlast();
    // The host's more-games page.
    static void showMoreGame();
    // Tells the host that play has ended, just before the game quits.
    static void endAnalytics();
};
