#pragma once

#include "base/Geometry.h"
#include "harness/PlayGoals.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {

class Application;
class HeadlessDriver;
class Node;

// Plays random input at the game in virtual time, the way a small child would: taps (mostly on the centres
// of the visible menu items and touch handlers of the scene graph, so that it moves through the screens),
// drags, scribbles, long presses, quick repeated taps, two fingers at once, back-key presses and trips to the
// background. Some of its gestures follow the goals the running scene offers (see PlayGoals.h), so that it
// gets deep into the scenes and to their result overlays.
// The same seed on the same game gives the same run. When the game ends (its quit was confirmed) it is
// launched again.
class Monkey {
public:
    struct Report {
        uint64_t seed = 0;
        double virtualSeconds = 0;
        double realSeconds = 0;
        // Gestures (a tap, a drag, a back-key press...) and the input events they were made of.
        unsigned gestures = 0;
        unsigned inputEvents = 0;
        unsigned frames = 0;
        unsigned launches = 0;
        // A kind of screen and the background pictures it was seen with (stand-ins share one kind).
        struct Screen {
            std::string type;
            std::vector<std::string> pictures;
            unsigned frames = 0;
        };
        // Screens in the order of their first visit, and every kind of layer seen on them.
        std::vector<Screen> screens;
        std::vector<std::string> layers;
        // A screen whose result overlay appeared: when first and how often.
        struct Result {
            std::string screen;
            double firstSeconds = 0;
            unsigned times = 0;
        };
        std::vector<Result> results;
        // Gestures that followed a goal of the scene.
        unsigned goalGestures = 0;

        [[nodiscard]] bool visited(const std::string& screen) const;
        [[nodiscard]] bool reachedResult(const std::string& screen) const;
        // A few lines: the seed, the rates and the screens, for the console.
        [[nodiscard]] std::string summary() const;
    };

    // Launches the application in a headless driver of this frame size.
    Monkey(Application& application, Size framePixels, uint64_t seed);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    [[nodiscard]] bool launched() const;
    // Called after the game has ended and before it is launched again: drop the process-wide state that
    // a real restart of the process would drop.
    void setRelaunchHook(std::function<void()> hook) { relaunchHook_ = std::move(hook); }
    // The class of the layer that shows an activity's result; its appearances are counted per screen.
    void setResultLayer(std::string typeName) { resultLayer_ = std::move(typeName); }
    // Plays for this many virtual seconds.
    Report play(double seconds);
    [[nodiscard]] HeadlessDriver& driver() { return *driver_; }

    // The running screen: the scene's class, the class of the main layer of a plain scene, or the picture
    // of a plain scene of pictures; empty while nothing runs or a transition plays.
    [[nodiscard]] static std::string screenName(const Node* scene);
    // The background of that screen: the first picture of its main layer; empty when it has none.
    [[nodiscard]] static std::string screenPicture(const Node* scene);

private:
    struct Target;

    void launch();
    void playOneGesture();
    [[nodiscard]] std::vector<Target> collectTargets() const;
    [[nodiscard]] static std::vector<PlayGoal> collectGoals();
    // Of the goals, one of those followed least often so far: the house's buttons in turn, not the same
    // one again and again.
    [[nodiscard]] const PlayGoal& leastFollowed(const std::vector<PlayGoal>& goals);
    void playGoal(const PlayGoal& goal);
    [[nodiscard]] Point pickPoint(const std::vector<Target>& targets, bool preferTargets);
    [[nodiscard]] Point randomPoint();
    [[nodiscard]] Point nearby(Point around, float reach);
    [[nodiscard]] double uniform(double low, double high);
    [[nodiscard]] bool chance(double probability);

    void tap(Point where);
    // Down, the moves, a hold of some frames at the end, up.
    void drag(Point from, Point to, int frames, int holdFrames = 0);
    // The finger, already down at `from`, moves to `to` over the frames.
    void slide(Point from, Point to, int frames);
    void scribble(Point start);
    // To and fro across the box in rows, in this many moves.
    void rub(const PlayGoal& goal, int frames);
    void longPress(Point where);
    void quickTaps(Point where);
    void twoFingers(Point first, Point second);
    void visitBackground();
    void backKey();
    void idle(int frames);

    void down(Point where, int finger = 1);
    void move(Point where, int finger = 1);
    void up(Point where, int finger = 1);
    // One frame, then notes the screen it shows.
    void afterEvent();
    void noteScreen();
    [[nodiscard]] static const Node* mainLayer(const Node* scene);
    void noteLayers();
    void noteResult(bool shown);

    Application& application_;
    Size framePixels_;
    std::mt19937_64 random_;
    std::unique_ptr<HeadlessDriver> driver_;
    std::function<void()> relaunchHook_;
    Report report_;
    std::string resultLayer_;
    // How often each goal was followed (see leastFollowed).
    std::map<std::string, unsigned> goalsFollowed_;
    // Whether the result overlay was up at the last look.
    bool resultShown_ = false;
    double playedSeconds_ = 0;
    // Bit n set while finger n is on the screen.
    unsigned fingersDown_ = 0;
};

} // namespace engine
