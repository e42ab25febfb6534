#pragma once

#include "base/Geometry.h"
#include "support/GameSession.h"

#include <functional>
#include <string>

namespace engine {
class Node;
class Renderer;
} // namespace engine

// The game freshly launched in the in-process headless driver, played into one moment of a scene.
// Unless every frame is to be drawn, frames on the way are not drawn except inside drawWhile().
class StatePlayer {
public:
    StatePlayer(engine::Size framePixels, bool drawEveryFrame);
    ~StatePlayer();
    StatePlayer(const StatePlayer&) = delete;
    StatePlayer& operator=(const StatePlayer&) = delete;

    engine::HeadlessDriver& driver() { return session_.driver(); }
    [[nodiscard]] bool launched() { return driver().launched(); }

    // Frames until the condition holds; whether it held within the seconds.
    bool waitFor(const std::function<bool()>& condition, double seconds);
    // The first node of the C++ class in the running scene, waiting up to the seconds for it; null if none.
    engine::Node* waitForNode(const std::string& type, double seconds);
    // Whole frames of virtual time.
    void wait(double seconds) { driver().wait(seconds); }
    // A tap on the middle of the node as it shows.
    void tap(const engine::Node* node);
    // Picks the node up at its middle and carries that point to the world point.
    void drag(const engine::Node* node, engine::Point to, double seconds = 0.3);
    void backKey() { driver().backKey(); }
    // From the launch through the main menu and the pet selection (the second pet) into the house.
    bool intoHouse();
    // Into the house, and the activity's button of the row tapped there.
    bool tapInHouse(int row);
    // Runs the moves with every frame drawn (for moves that picture the screen into a texture).
    void drawWhile(const std::function<void()>& moves);

    // Draws from now on; call when the moment is reached.
    void startDrawing();

private:
    GameSession session_;
    engine::Renderer* renderer_;
};
