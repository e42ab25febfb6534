/*
 * Sorts SDL events into touches, key presses and life-cycle calls. Mouse and finger events are
 * both reduced to an id and a pixel position; touches_ keeps one Touch per id from down to up, and
 * the Director's dispatcher passes it to the handlers. Several events can report the same trip to
 * the background, so inBackground_ lets only the first one through in each direction. handle
 * returns false only when the application agrees to quit.
 */
#include "platform/EventPump.h"

#include "Director.h"
#include "input/KeypadDispatcher.h"
#include "input/TouchDispatcher.h"
#include "platform/Application.h"
#include "platform/View.h"

namespace engine {

EventPump::EventPump(Application& application) : application_(application) {}

Point EventPump::toPoints(Point pixels) const {
    return Director::getInstance()->getView().pixelsToPoints(pixels);
}

// On a frame 800 pixels wide, a finger at x = 0.25 is at pixel 200.
Point EventPump::fingerPixels(const SDL_TouchFingerEvent& finger) const {
    const Size frame = Director::getInstance()->getView().getFrameSize();
    return {finger.x * frame.width, finger.y * frame.height};
}

void EventPump::touchBegan(int id, Point pixels) {
    // A second down for a touch already down (a lost up) ends the old one first.
    if (touches_.count(id)) {
        touchEnded(id, pixels, true);
    }
    RefPtr<Touch> touch(new Touch(id, toPoints(pixels)));
    // Kept until the end so that handlers see the same Touch, with its start point, through all
    // its moves.
    touches_[id] = touch;
    Director::getInstance()->getTouchDispatcher().touchBegan(touch);
}

void EventPump::touchMoved(int id, Point pixels) {
    auto it = touches_.find(id);
    if (it == touches_.end()) {
        // Mouse motion also arrives with no button held; without a touch down it is dropped here.
        return;
    }
    // An own reference keeps the Touch alive even if a handler ends it and its entry in touches_
    // goes.
    RefPtr<Touch> touch = it->second;
    touch->moveTo(toPoints(pixels));
    Director::getInstance()->getTouchDispatcher().touchMoved(touch);
}

void EventPump::touchEnded(int id, Point pixels, bool cancelled) {
    auto it = touches_.find(id);
    if (it == touches_.end()) {
        return;
    }
    RefPtr<Touch> touch = it->second;
    // Removed before the handlers are told, so a call coming back for the same id finds nothing to
    // end twice; the local reference keeps the Touch alive meanwhile.
    touches_.erase(it);
    touch->moveTo(toPoints(pixels));
    auto& dispatcher = Director::getInstance()->getTouchDispatcher();
    if (cancelled) {
        dispatcher.touchCancelled(touch);
    } else {
        dispatcher.touchEnded(touch);
    }
}

void EventPump::enterBackground() {
    if (inBackground_) {
        return;
    }
    inBackground_ = true;
    application_.applicationDidEnterBackground();
}

void EventPump::enterForeground() {
    if (!inBackground_) {
        return;
    }
    inBackground_ = false;
    application_.applicationWillEnterForeground();
}

bool EventPump::isQuitKey(const SDL_KeyboardEvent& key) {
    const Uint16 mods = key.keysym.mod;
    // The KMOD masks cover the left and the right key, and testing bits lets other modifiers such
    // as Caps Lock be on at the same time.
    return (key.keysym.sym == SDLK_F4 && (mods & KMOD_ALT) != 0) ||
           (key.keysym.sym == SDLK_q && (mods & (KMOD_CTRL | KMOD_GUI)) != 0);
}

bool EventPump::isFullScreenKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    return sym == SDLK_F11 ||
           ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0);
}

void EventPump::showPointer(bool shown) const {
    if (hidesPointer_) {
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    }
}

bool EventPump::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        // The application answers true to end now, while handle reports that as false, hence the
        // negation.
        return !application_.applicationShouldQuit();
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL's mouse copies of finger events would count every tap twice.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            showPointer(true);
            const Point pixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                touchBegan(kMouseTouchId, pixels);
            } else {
                touchEnded(kMouseTouchId, pixels, false);
            }
        }
        break;
    case SDL_MOUSEMOTION:
        // The mouse copies of finger motion are left out here too, or they would bring the pointer
        // back during a touch.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            showPointer(true);
            touchMoved(kMouseTouchId,
                       {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        }
        break;
    case SDL_FINGERDOWN:
        showPointer(false);
        touchBegan(static_cast<int>(event.tfinger.fingerId), fingerPixels(event.tfinger));
        break;
    case SDL_FINGERMOTION:
        touchMoved(static_cast<int>(event.tfinger.fingerId), fingerPixels(event.tfinger));
        break;
    case SDL_FINGERUP:
        touchEnded(static_cast<int>(event.tfinger.fingerId), fingerPixels(event.tfinger), false);
        break;
    case SDL_KEYDOWN:
        // A held key keeps sending key-down events; taking only those with repeat 0 makes one long
        // press ask once.
        if (event.key.repeat == 0 && isQuitKey(event.key)) {
            return !application_.applicationShouldQuit();
        }
        if (event.key.repeat == 0 && isFullScreenKey(event.key) && toggleFullScreen_) {
            toggleFullScreen_();
        }
        if (event.key.repeat == 0 &&
            (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
            Director::getInstance()->getKeypadDispatcher().dispatchBackKey();
        }
        break;
    // SDL's early event on the way out and its late one on the way back, so the game counts as
    // away for the whole trip.
    case SDL_APP_WILLENTERBACKGROUND:
        enterBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        enterForeground();
        break;
    case SDL_WINDOWEVENT:
        // A browser tab hidden or shown again arrives as the window hidden or shown.
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN) {
            enterBackground();
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                   event.window.event == SDL_WINDOWEVENT_SHOWN) {
            enterForeground();
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Called before the game is told it is in the background, and outside the
            // inBackground_ check, so it runs even when the game is already away.
            if (focusLost_) {
                focusLost_();
            }
            // Another window in front is a trip away too: music, loops and the scene's actions wait for it.
            enterBackground();
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            enterForeground();
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // The resized window shows nothing until a frame is presented, even while a new scene waits.
            Director::getInstance()->redraw();
        }
        break;
    default:
        break;
    }
    return true;
}

} // namespace engine
