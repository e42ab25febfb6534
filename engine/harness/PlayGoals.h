#pragma once

#include "base/Geometry.h"

#include <vector>

namespace engine {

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
    };
    Kind kind = Kind::Tap;
    Point from;
    Point to;
    float seconds = 0;
    float holdSeconds = 0;

    [[nodiscard]] static PlayGoal tap(Point at, float holdSeconds = 0) {
        return {Kind::Tap, at, at, 0, holdSeconds};
    }
    [[nodiscard]] static PlayGoal drag(Point from, Point to, float seconds = 0.5f, float holdSeconds = 0) {
        return {Kind::Drag, from, to, seconds, holdSeconds};
    }
    [[nodiscard]] static PlayGoal scribble(const Rect& area, float seconds = 2) {
        return {Kind::Scribble, area.origin, {area.getMaxX(), area.getMaxY()}, seconds, 0};
    }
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
//   is busy (a prop in flight, a hint playing, a wash running); the monkey then plays at random.
// - Points are world points (node->getParent()->convertToWorldSpace(node->getPosition()) for a node's
//   position, its world box for an area); a drag moves the finger, so start it on the prop.
// - On the result overlay, list the tap that moves on (the next button), so that the monkey goes on to
//   the other activities.
// Called between gestures only, never during a touch; must not change the scene.
class PlayGoalSource {
public:
    virtual ~PlayGoalSource() = default;
    [[nodiscard]] virtual std::vector<PlayGoal> playGoals() const = 0;

protected:
    PlayGoalSource() = default;
    PlayGoalSource(const PlayGoalSource&) = default;
    PlayGoalSource& operator=(const PlayGoalSource&) = default;
};

} // namespace engine
