#pragma once

#include "base/Ref.h"
#include "input/Touch.h"

#include <SDL.h>

#include <functional>
#include <map>

namespace engine {

class Application;
class View;

// Turns SDL events into touches in points, back-key presses and life-cycle calls. Mouse coordinates are
// frame pixels and finger coordinates shares of the frame, as SDL gives them once the renderer keeps the
// frame's size (Renderer::keepFrameSize).
class EventPump {
public:
    // Touch id of the mouse's left button; fingers use their own ids.
    static constexpr int kMouseTouchId = -1;
    // Posted on the notification centre by the desktop runner when the window loses focus.
    static constexpr const char* kWillLoseFocusNotification = "NotifyGLViewWillLoseFocus";

    explicit EventPump(Application& application);
    // Takes one event; returns false when it asks the program to quit.
    bool handle(const SDL_Event& event);
    // A touch the platform took away (a phone host's cancel): its handlers hear a cancel, not an end.
    void cancelTouch(int id, Point pixels) { touchEnded(id, pixels, true); }
    // Called when the window loses focus (a pressed button must not stay pressed).
    void setFocusLostHandler(std::function<void()> handler) { focusLost_ = std::move(handler); }
    // The mouse pointer hides while fingers touch the screen and shows again when the mouse moves.
    void setHidesPointerForTouch(bool hides) { hidesPointer_ = hides; }
    // Alt+F4, Ctrl+Q and the Command key with Q: the keys that ask a desktop program to quit.
    [[nodiscard]] static bool isQuitKey(const SDL_KeyboardEvent& key);
    // F11 and Alt+Enter switch between the window and full screen with this; without it they do nothing.
    void setFullScreenToggle(std::function<void()> toggle) { toggleFullScreen_ = std::move(toggle); }
    [[nodiscard]] static bool isFullScreenKey(const SDL_KeyboardEvent& key);

private:
    void touchBegan(int id, Point pixels);
    void touchMoved(int id, Point pixels);
    void touchEnded(int id, Point pixels, bool cancelled);
    [[nodiscard]] Point toPoints(Point pixels) const;
    [[nodiscard]] Point fingerPixels(const SDL_TouchFingerEvent& finger) const;
    void enterBackground();
    void enterForeground();
    void showPointer(bool shown) const;

    Application& application_;
    bool inBackground_ = false;
    std::map<int, RefPtr<Touch>> touches_;
    std::function<void()> focusLost_;
    std::function<void()> toggleFullScreen_;
    bool hidesPointer_ = false;
};

} // namespace engine
