/*
 * Feeds hand-made SDL events to the event pump and checks what comes out: touches and back keys in
 * a journal, life-cycle calls in a counting application, the pointer's visibility, and the answer
 * that tells the loop whether to go on. Most tests hand their events straight to the pump; those
 * with a window first send them through SDL's queue, so that SDL maps them for the renderer.
 * Touches and keys reach the journal through the director's dispatchers, so the fixture sets up
 * the view and registers the journal before a test runs. SDL's y grows downwards and the journal's
 * points grow upwards, which is why the expected heights are turned over.
 */
#include "platform/EventPump.h"
#include "Director.h"
#include "input/KeypadDispatcher.h"
#include "input/TouchDispatcher.h"
#include "platform/Application.h"
#include "platform/Renderer.h"
#include "platform/View.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "support/CasePrinters.h"
#include "support/TempAssets.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using engine::Point;
using engine::Size;

namespace {

using test_cases::PrintTo;

// Counts the life-cycle calls.
struct CountingApp : engine::Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
    // The count goes up whatever the answer is, so a test can tell a refused request from one that
    // was never made.
    bool applicationShouldQuit() override {
        ++quitRequests;
        return quits;
    }
    int background = 0;
    int foreground = 0;
    int quitRequests = 0;
    bool quits = true;
};

// Writes down every touch phase and the back key in one journal: "began 1 (512,384)".
class Journal : public engine::TouchDelegate, public engine::KeypadListener {
public:
    // Only this phase hands the result of note back to the dispatcher; the others drop it.
    bool onTouchBegan(engine::Touch* t) override { return note("began", t); }
    void onTouchMoved(engine::Touch* t) override { note("moved", t); }
    void onTouchEnded(engine::Touch* t) override { note("ended", t); }
    void onTouchCancelled(engine::Touch* t) override { note("cancelled", t); }
    void keyBackClicked() override { entries.push_back("back"); }

    std::vector<std::string> entries;

private:
    bool note(const char* phase, const engine::Touch* t) {
        const Point p = t->getLocation();
        // Rounded to whole points, so that a design width with a fraction can be compared as text:
        // 682.67 is written as 683.
        entries.push_back(std::string(phase) + " " + std::to_string(t->getId()) + " (" +
                          std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y)) + ")");
        return true;
    }
};

// A pump on a 2048 x 1536 frame showing a 1024 x 768 design: two pixels a point.
class Pump : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        // Pixel (512, 768) becomes point (256, 384): both are halved, then y is taken from the
        // design's height, 768 - 384.
        fit({2048, 1536}, {1024, 768});
        director()->getTouchDispatcher().addTargetedDelegate(&journal, 0, true);
        director()->getKeypadDispatcher().addDelegate(&journal);
    }
    void TearDown() override {
        // The journal goes away with the fixture while the director lives on, so its key
        // registration is taken back here.
        director()->getKeypadDispatcher().removeDelegate(&journal);
        director()->reset();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static void fit(Size frame, Size design) {
        director()->getView().setFrameSize(frame);
        director()->getView().setDesignResolutionSize(design);
    }

    // Finger positions are fractions of the whole surface, from 0 to 1, unlike the mouse's, which
    // are in pixels or window units.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.tfinger.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // The first number names the device: SDL_TOUCH_MOUSEID marks the mouse events SDL makes up
    // from touches, and 0 stands for a real mouse here. The button itself comes after it.
    static SDL_Event button(Uint32 type, Uint32 which, Uint8 which_button, int x, int y) {
        SDL_Event e{};
        e.button.type = type;
        e.button.which = which;
        e.button.button = which_button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event motion(Uint32 which, int x, int y) {
        SDL_Event e{};
        e.motion.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    static SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0, Uint16 mods = KMOD_NONE) {
        SDL_Event e{};
        e.key.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mods;
        // Not zero for the repeats that come while a key is held down.
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.window.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    static SDL_Event plain(Uint32 type) {
        SDL_Event e{};
        // The type is shared by all members of the event union, so it is enough for events that
        // carry nothing else.
        e.type = type;
        return e;
    }
    // Expects the pump to go on after each event, so an event that should stop the loop has to be
    // given to handle directly.
    void feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) {
            EXPECT_TRUE(pump.handle(e));
        }
    }

    // Declared before the pump, which is built with a reference to it; members are made in the
    // order they are declared.
    CountingApp app;
    engine::EventPump pump{app};
    Journal journal;
};

TEST_F(Pump, MouseCopiesOfFingerEventsAreIgnoredSoATapCountsOnce) {
    // Each finger event is followed by its mouse copy at the same place. A copy let through would
    // add entries under the mouse's own id. The finger at 0.25 of 2048 pixels is at pixel 512, so
    // point 256.
    feed({finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f),
          button(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 512, 768),
          finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), motion(SDL_TOUCH_MOUSEID, 1024, 768),
          finger(SDL_FINGERUP, 7, 0.5f, 0.5f),
          button(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 1024, 768)});
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"began 7 (256,384)", "moved 7 (512,384)", "ended 7 (512,384)"}));
}

TEST_F(Pump, TheLeftMouseButtonIsATouchAndOtherButtonsAreNot) {
    const int mouse = engine::EventPump::kMouseTouchId;
    // Motion with no button down leaves no entry, and neither does the right button, even when it
    // is released while the left one is held. The left press at pixel (0, 0) is the top left
    // corner, so point (0, 768).
    feed({motion(0, 100, 100), button(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_RIGHT, 0, 0),
          button(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 0, 0), motion(0, 2048, 1536),
          button(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_RIGHT, 0, 0),
          button(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_LEFT, 1024, 0)});
    const std::string id = std::to_string(mouse);
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"began " + id + " (0,768)", "moved " + id + " (1024,0)",
                                        "ended " + id + " (512,768)"}));
}

TEST_F(Pump, FingersMapThroughTheViewIntoTheVisibleArea) {
    // A 16:9 screen showing the middle of a 4:3 design space.
    fit({1920, 1080}, {1365.333f, 1024});
    // The view shows the full width but only 1365.333 * 1080 / 1920 = 768 of the 1024 points of
    // height. That cuts (1024 - 768) / 2 = 128 off each end, so the top left finger lands at y 896
    // and the bottom right one at 128.
    feed({finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 2, 0, 0),
          finger(SDL_FINGERUP, 2, 1, 1), finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"began 1 (683,512)", "began 2 (0,896)",
                                                         "ended 2 (1365,128)", "ended 1 (683,512)"}));
}

TEST_F(Pump, ASecondDownWithoutAnUpCancelsTheFirstTouch) {
    // The cancel is reported where the second press lands, (1024, 768), not where the first began.
    // The second up finds no touch left, and finger 4 moves without having gone down, so neither
    // leaves an entry.
    feed({finger(SDL_FINGERDOWN, 3, 0, 1), finger(SDL_FINGERDOWN, 3, 1, 0), finger(SDL_FINGERUP, 3, 1, 0),
          finger(SDL_FINGERUP, 3, 1, 0), finger(SDL_FINGERMOTION, 4, 1, 0)});
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"began 3 (0,0)", "cancelled 3 (1024,768)",
                                                         "began 3 (1024,768)", "ended 3 (1024,768)"}));
}

// A window of SDL's dummy video driver whose renderer keeps the fixture's 2048 x 1536 frame: SDL maps the
// events pushed at it into that frame, as it does for a real window.
class KeptFrameWindow {
public:
    KeptFrameWindow(int width, int height) {
        // SDL counts the users of a subsystem; the destructor gives this one back.
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window_ = SDL_CreateWindow("kept frame", 0, 0, width, height, SDL_WINDOW_RESIZABLE);
        // When a step fails the later pointers stay null, and open reports it.
        sdl_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (sdl_) {
            renderer_ = std::make_unique<engine::Renderer>(sdl_);
            renderer_->keepFrameSize(2048, 1536);
        }
        // Drops the events that making the window has queued, so that they do not mix with those a
        // test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    ~KeptFrameWindow() {
        // Taken down in the reverse order of making: the engine's renderer uses the SDL one, which
        // in turn draws into the window.
        renderer_.reset();
        if (sdl_) {
            SDL_DestroyRenderer(sdl_);
        }
        if (window_) {
            SDL_DestroyWindow(window_);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    [[nodiscard]] bool open() const { return renderer_ != nullptr; }
    // Valid only when open is true, as it follows the pointer unchecked.
    [[nodiscard]] engine::Renderer& renderer() { return *renderer_; }
    void resize(int width, int height) {
        resizeTellingNoOne(width, height);
        // SDL's event watches run when an event is queued, so they have seen the new size already;
        // only the copies waiting in the queue are thrown away.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // The window's size events stay in its queue.
    void resizeTellingNoOne(int width, int height) { SDL_SetWindowSize(window_, width, height); }
    // What the window's middle shows.
    [[nodiscard]] engine::Color4 middle() const {
        SDL_RenderFlush(sdl_);
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        // Stays all zero if the window's surface cannot be had or locked, which equals neither of
        // the colours the test uses.
        engine::Color4 shown{};
        if (surface && SDL_LockSurface(surface) == 0) {
            // Rows are stepped by the pitch, in bytes, because a row may be longer than its
            // pixels.
            const auto* row =
                static_cast<const uint8_t*>(surface->pixels) + (surface->h / 2) * surface->pitch;
            // Starts at zero because the format may fill fewer than four bytes of it.
            Uint32 pixel = 0;
            std::memcpy(&pixel, row + (surface->w / 2) * surface->format->BytesPerPixel,
                        surface->format->BytesPerPixel);
            SDL_GetRGBA(pixel, surface->format, &shown.r, &shown.g, &shown.b, &shown.a);
            SDL_UnlockSurface(surface);
        }
        return shown;
    }
    // The event as the window's queue hands it on: through SDL's watch of the renderer.
    SDL_Event through(SDL_Event event) const {
        // SDL maps a mouse event only if it belongs to the renderer's window. Button and motion
        // events keep the window's id in the same place, so this one write serves both.
        event.button.windowID = SDL_GetWindowID(window_);
        // The watches get the event during the push and may change it, so the mapped copy is the
        // one read back from the queue.
        SDL_PushEvent(&event);
        // Past whatever the dummy window queued meanwhile and the end marks of SDL's polls.
        SDL_Event out{};
        // Events of other types are read and dropped. The count keeps the test from hanging if the
        // event never comes.
        for (int poll = 0; poll < 8; ++poll) {
            if (SDL_PollEvent(&out) && out.type == event.type) {
                break;
            }
        }
        return out;
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
};

TEST_F(Pump, ClicksAndTouchesOnTheWindowLandWhereTheKeptFrameShowsThem) {
    // A high-density frame: two pixels for every window unit.
    KeptFrameWindow window(1024, 768);
    ASSERT_TRUE(window.open()) << SDL_GetError();
    // Window unit (512, 384) is frame pixel (1024, 768), so point (512, 384). The release at (256,
    // 192) is pixel (512, 384), so point (256, 768 - 192 = 576).
    feed({window.through(button(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 512, 384)),
          window.through(button(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_LEFT, 256, 192))});
    // Wider: bars of 512 units either side of a picture at half the frame's pixels.
    window.resize(2048, 768);
    // Unit 513 is one past the bar of 512, so pixel 2 and point 1; unit 1 down from the top gives
    // y 767. The finger let go at 0.1 of 2048 is at unit 204.8, inside the bar, and is held to x
    // 0.
    feed({window.through(button(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 1024, 384)),
          window.through(motion(0, 513, 1)),
          window.through(button(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_LEFT, 513, 1)),
          window.through(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)),
          // On the left bar: held to the picture's edge.
          window.through(finger(SDL_FINGERUP, 5, 0.1f, 0.5f))});
    // Taller and narrow: bars above and below.
    window.resize(400, 1200);
    // The picture is now 400 wide and 300 high, with 450 units above and below. It fills the
    // width, so a finger at x 1 is exactly at its right edge, point 1024.
    feed({window.through(finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f)),
          window.through(finger(SDL_FINGERUP, 6, 1, 0.5f))});
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"began -1 (512,384)", "ended -1 (256,576)", "began -1 (512,384)",
                                        "moved -1 (1,767)", "ended -1 (1,767)", "began 5 (512,384)",
                                        "ended 5 (0,384)", "began 6 (512,384)", "ended 6 (1024,384)"}));
}

// A window resized while a new scene waits for its large picture: the next frame draws and shows a whole
// scene instead of leaving the resized window blank until the picture is ready.
TEST_F(Pump, AWindowResizedWhileANewSceneWaitsShowsItWholeAtTheNextFrame) {
    constexpr engine::Color4 kBlue{0, 0, 255, 255}, kRed{255, 0, 0, 255};
    TempAssets assets;
    assets.writePicture("large.png", 4096, 4096, kRed);
    KeptFrameWindow window(1024, 768);
    ASSERT_TRUE(window.open()) << SDL_GetError();
    director()->setRenderer(&window.renderer());
    // Hands whatever SDL has queued to the pump each time the director calls for input; this is
    // the way the resize below gets in.
    director()->setInputPump([this] {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            pump.handle(event);
        }
    });
    // Returns whether the frame drew; false means that it waited and left the screen as it was.
    const auto frame = [] {
        director()->drawScene(static_cast<float>(director()->getAnimationInterval()));
        return director()->drewFrame();
    };
    engine::RefPtr<engine::Scene> first = engine::Scene::create();
    first->addChild(engine::LayerColor::create(kBlue, 1024, 768));
    director()->runWithScene(first);
    // A scene has to be on show first, so that the replacement has something to wait behind.
    ASSERT_TRUE(frame());
    engine::RefPtr<engine::Scene> next = engine::Scene::create();
    engine::RefPtr<engine::Sprite> picture = engine::Sprite::create("large.png");
    picture->setPosition(512, 384);
    next->addChild(picture);
    director()->replaceScene(next);
    // Rests on the picture being too large to decode within one frame. If it were ready here, the
    // resize would no longer fall into the wait.
    ASSERT_FALSE(frame()) << "the picture is still decoding";

    // The size events are left in the queue for the next frame to meet.
    window.resizeTellingNoOne(1500, 700);
    EXPECT_TRUE(frame());
    // Red and not blue: the frame has to show the new scene complete, not the old one again.
    EXPECT_EQ(window.middle(), kRed);
    // The input function holds this fixture and the renderer belongs to the local window, so the
    // director lets go of both before the test ends.
    director()->setInputPump(nullptr);
    director()->reset();
    director()->setRenderer(nullptr);
}

TEST_F(Pump, EscapeAndThePhoneBackKeyReachTheKeypadDispatcher) {
    // Escape and the phone's back key count once each; the held repeat, the space and the
    // backspace add nothing.
    feed({key(SDLK_ESCAPE), key(SDLK_AC_BACK), key(SDLK_ESCAPE, 1), key(SDLK_SPACE), key(SDLK_BACKSPACE)});
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"back", "back"}));
}

TEST_F(Pump, LeavingAndComingBackCallTheApplicationOnceEach) {
    // The second trip shows that coming back clears the state, so that leaving again is counted.
    // Each way, three events tell of the same change and only one call may come of them.
    for (int trip = 1; trip <= 2; ++trip) {
        SCOPED_TRACE(trip);
        feed({plain(SDL_APP_WILLENTERBACKGROUND), plain(SDL_APP_DIDENTERBACKGROUND),
              window(SDL_WINDOWEVENT_MINIMIZED)});
        EXPECT_EQ(app.background, trip);
        EXPECT_EQ(app.foreground, trip - 1);
        feed({window(SDL_WINDOWEVENT_RESTORED), plain(SDL_APP_WILLENTERFOREGROUND),
              plain(SDL_APP_DIDENTERFOREGROUND)});
        EXPECT_EQ(app.background, trip);
        EXPECT_EQ(app.foreground, trip);
    }
    // A window restored from maximised was never away.
    feed({window(SDL_WINDOWEVENT_RESTORED), plain(SDL_APP_DIDENTERFOREGROUND)});
    EXPECT_EQ(app.foreground, 2);
    // The minimise alone is a trip too.
    feed({window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED)});
    EXPECT_EQ(app.background, 3);
    EXPECT_EQ(app.foreground, 3);
}

TEST_F(Pump, LosingTheFocusPausesAsTheBackgroundDoesAndGainingItResumes) {
    feed({window(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_EQ(app.background, 1);
    // Minimised as well while away: still one trip.
    feed({window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_EQ(app.background, 1);
    // The first of these two ends the trip and the second finds the game already running, so the
    // count is 1 and not 2.
    feed({window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_EQ(app.foreground, 1);
    // Focus that comes while the game runs changes nothing.
    feed({window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_EQ(app.foreground, 1);
    EXPECT_EQ(app.background, 1);
}

TEST_F(Pump, QuitStopsTheLoopOnlyWhenTheApplicationSaysSo) {
    // False tells the loop to stop. It comes only when the application agrees; a refusal lets the
    // loop go on, and both requests are counted.
    EXPECT_FALSE(pump.handle(plain(SDL_QUIT)));
    app.quits = false;
    EXPECT_TRUE(pump.handle(plain(SDL_QUIT)));
    EXPECT_EQ(app.quitRequests, 2);
}

// The keys that ask a desktop program to quit, and near misses that must not.
struct QuitKey {
    const char* name;
    SDL_Keycode key;
    Uint16 mods;
    bool quits;
};

// Takes the set-up and event helpers from Pump and adds the key as the test's parameter.
class PumpQuitKeys : public Pump, public ::testing::WithParamInterface<QuitKey> {};

TEST_P(PumpQuitKeys, AskTheApplicationAsTheCloseRequestDoes) {
    const QuitKey& k = GetParam();
    // The application agrees to quit by default, so being asked shows as false: Alt and F4 give
    // false and one request, F4 alone gives true and none.
    EXPECT_EQ(pump.handle(key(k.key, 0, k.mods)), !k.quits);
    EXPECT_EQ(app.quitRequests, k.quits ? 1 : 0);
    // Held down, the key repeats without asking again.
    EXPECT_TRUE(pump.handle(key(k.key, 1, k.mods)));
    EXPECT_EQ(app.quitRequests, k.quits ? 1 : 0);
    // No quit key may also reach the game as a back key.
    EXPECT_TRUE(journal.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, PumpQuitKeys,
                         ::testing::Values(QuitKey{"AltF4", SDLK_F4, KMOD_LALT, true},
                                           QuitKey{"RightAltF4", SDLK_F4, KMOD_RALT, true},
                                           QuitKey{"CtrlQ", SDLK_q, KMOD_LCTRL, true},
                                           QuitKey{"CommandQ", SDLK_q, KMOD_LGUI, true},
                                           QuitKey{"PlainF4", SDLK_F4, KMOD_NONE, false},
                                           QuitKey{"PlainQ", SDLK_q, KMOD_NONE, false},
                                           QuitKey{"ShiftQ", SDLK_q, KMOD_LSHIFT, false},
                                           QuitKey{"CtrlW", SDLK_w, KMOD_LCTRL, false}),
                         [](const ::testing::TestParamInfo<QuitKey>& info) {
                             // Becomes the end of the test's name, so GoogleTest needs each to be
                             // unique and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(Pump, ThePointerHidesWhileFingersTouchAndShowsWithTheMouse) {
    // SDL_QUERY reads the pointer's state without changing it.
    const auto shown = [] { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; };
    // The pointer's state is global to SDL, so the test starts from a known one.
    SDL_ShowCursor(SDL_ENABLE);
    feed({finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    EXPECT_TRUE(shown()) << "only when asked";

    pump.setHidesPointerForTouch(true);
    feed({finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
    EXPECT_FALSE(shown());
    // The mouse copies of finger events leave it hidden.
    feed({motion(SDL_TOUCH_MOUSEID, 10, 10),
          button(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 10, 10),
          finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    EXPECT_FALSE(shown());
    feed({motion(0, 20, 20)});
    EXPECT_TRUE(shown());
    // Lifting the finger does not bring the pointer back; only a real mouse does.
    feed({finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f), finger(SDL_FINGERUP, 2, 0.5f, 0.5f)});
    EXPECT_FALSE(shown());
    // A click without any motion before it is enough to show the pointer.
    feed({button(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 20, 20),
          button(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_LEFT, 20, 20)});
    EXPECT_TRUE(shown());
}

} // namespace
