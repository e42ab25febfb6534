#pragma once

#include "base/Geometry.h"

#include <optional>
#include <vector>

namespace engine {

class Node;

// One gesture that brings the running scene nearer its goal, in world points: what a child who knows the
// game would do next.
struct PlayGoal {
    enum class Kind {
        // The finger goes down at `from`, stays `holdSeconds` and lifts.
        Tap,
        // The finger goes down at `from` (on the prop), moves to `to` in `seconds`, stays `holdSeconds`
        // (a pour that lasts) and lifts.
        Drag,
        // The finger rubs to and fro over the box with corners `from` and `to` for `seconds`.
        Scribble,
        // Nothing to do but watch for `seconds` (a machine running, a prop sliding in).
        Wait,
    };
    Kind kind = Kind::Tap;
    Point from;
    Point to;
    float seconds = 0;
    float holdSeconds = 0;
    // A drag that must set out in another direction than straight at `to` passes this point first.
    std::optional<Point> via;

    [[nodiscard]] static PlayGoal tap(Point at, float holdSeconds = 0) {
        return {Kind::Tap, at, at, 0, holdSeconds, {}};
    }
    [[nodiscard]] static PlayGoal drag(Point from, Point to, float seconds = 0.5f, float holdSeconds = 0) {
        return {Kind::Drag, from, to, seconds, holdSeconds, {}};
    }
    [[nodiscard]] static PlayGoal scribble(const Rect& area, float seconds = 2) {
        return {Kind::Scribble, area.origin, {area.getMaxX(), area.getMaxY()}, seconds, 0, {}};
    }
    [[nodiscard]] static PlayGoal wait(float seconds = 1) { return {Kind::Wait, {}, {}, seconds, 0, {}}; }
    // A tap on the middle of the node's world box (a button, a pet).
    [[nodiscard]] static PlayGoal tapOn(const Node& node, float holdSeconds = 0);
    // A drag that takes hold of the prop at the grip (the middle of its world box unless told) and lets go
    // when the prop's position (its anchor, in world points) is at `to`: the point a scene tests a drop with.
    [[nodiscard]] static PlayGoal dragOf(const Node& prop, Point to, float seconds = 0.5f,
                                         float holdSeconds = 0, std::optional<Point> grip = {});
    // The same drag, by way of the point (where the finger goes first, half the time).
    [[nodiscard]] PlayGoal passing(Point by) const {
        PlayGoal goal = *this;
        goal.via = by;
        return goal;
    }
    // The point of the node's world box nearest its middle that none of the others' boxes covers, where a
    // touch is the node's whoever is asked first; none when they cover it all.
    // Where the finger of a scribble is after each of its `frames` moves, along rows at most 30 points
    // apart taken in turn left to right and back; the first point is where it goes down.
    [[nodiscard]] std::vector<Point> rubPath(int frames) const;
    [[nodiscard]] static std::optional<Point> uncoveredPoint(const Node& node,
                                                             const std::vector<const Node*>& others);
};

// A node that can tell the monkey (the random player of the robustness runs) what its scene wants next,
// so that random play also gets deep into a scene and to its result overlay.
//
// How to give a scene its goals:
//   class CleanRoom : public GameLayerBase, public engine::PlayGoalSource {
//       std::vector<engine::PlayGoal> playGoals() const override;  // in CleanRoom.cpp
//   };
// - Any visible node of the running scene may be a source (the scene's layer, an overlay, a pushed scene's
//   layer); the monkey gathers the goals of them all and plays one of them in some of its gestures, with
//   its random taps, drags, back keys and trips to the background in between.
// - List only what works now: a drag from a prop that is touchable now to where it belongs, a tap on a
//   button that is enabled, a scribble over the dirt still to be wiped. Return nothing while the scene
//   is busy (a prop in flight, a hint playing, a wash running) but PlayGoal::wait, or the monkey's random
//   taps soon find the way out (the next button).
// - Points are world points. PlayGoal::tapOn(button) and PlayGoal::dragOf(prop, where) find them for a
//   node; a drag moves the finger, and the prop only follows if the finger starts on it: where props
//   overlap, grip each at its PlayGoal::uncoveredPoint, or the one asked first takes the touch.
// - On the result overlay, list the tap that moves on (the next button), so that the monkey goes on to
//   the other activities.
// - A node that takes every touch while it is up (a dialog) says so with coversTheScene: then only its
//   goals count.
// Called between gestures only, never during a touch; must not change the scene.
class PlayGoalSource {
public:
    virtual ~PlayGoalSource() = default;
    [[nodiscard]] virtual std::vector<PlayGoal> playGoals() const = 0;
    [[nodiscard]] virtual bool coversTheScene() const { return false; }

protected:
    PlayGoalSource() = default;
    PlayGoalSource(const PlayGoalSource&) = default;
    PlayGoalSource& operator=(const PlayGoalSource&) = default;
};

} // namespace engine
