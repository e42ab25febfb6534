#pragma once

// The three services the game asks of the app around it. Every request returns at once and yields nothing.
class HostServices {
public:
    virtual ~HostServices() = default;
    virtual void doNewsBlast() = 0;
    virtual void showMoreGame() = 0;
    virtual void endAnalytics() = 0;

    // The binding requests go to: the installed one, or the desktop binding when none is.
    static HostServices& current();
    // The binding must outlive every request; null goes back to the desktop binding.
    static void install(HostServices* binding);
};
