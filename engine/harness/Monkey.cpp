/*
 * Plays the game by itself with seeded random gestures sent through a HeadlessDriver, and reports
 * what it met. play() makes one gesture at a time, either toward a goal the running scene offers
 * or a random one aimed at targets found by walking the node tree. Gestures are built from small
 * steps that each run one frame and then call afterEvent, which counts the frame, relaunches an
 * ended game and notes the screen. Layers and results are noted once per gesture. All choices draw
 * on one generator, so an added or removed draw changes everything after it.
 */
#include "harness/Monkey.h"

#include "Director.h"
#include "base/Log.h"
#include "harness/HeadlessDriver.h"
#include "input/TouchDispatcher.h"
#include "scene/Layer.h"
#include "scene/Menu.h"
#include "scene/MenuItem.h"
#include "scene/Scene.h"
#include "scene/TransitionScene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// A touch layer at least this share of the visible area is hit by the random taps anyway.
constexpr float kLargeLayerShare = 0.8f;
// A picture at least this share of the visible area is a background, not a place to drop a prop on.
constexpr float kBackgroundShare = 0.5f;
// How often a tap on a target goes to a prop when the screen has any.
constexpr double kPropShare = 0.7;
// How often a tap goes to a target rather than anywhere.
constexpr double kTargetShare = 0.85;
// How often a gesture follows one of the scene's goals when it offers any.
constexpr double kGoalShare = 0.7;
// How often the aimed random play on a screen with goals goes to its buttons as well.
constexpr double kButtonShareOnGoalScreens = 0.02;
// The finger-sized box around a goal's point that the aimed random play goes to.
constexpr float kGoalSpotSide = 60;

Rect visibleRect() {
    const Director* director = Director::getInstance();
    return {director->getVisibleOrigin(), director->getVisibleSize()};
}

// The part of the box on screen; empty size when none.
Rect clipToScreen(const Rect& box) {
    const Rect screen = visibleRect();
    const float minX = std::max(box.getMinX(), screen.getMinX());
    const float minY = std::max(box.getMinY(), screen.getMinY());
    const float maxX = std::min(box.getMaxX(), screen.getMaxX());
    const float maxY = std::min(box.getMaxY(), screen.getMaxY());
    // On a screen from 0 to 100, a box from 80 to 130 keeps 80 to 100, while one from 120 to 150
    // gives a maximum of 100 below its minimum of 120 and so comes out empty. A box that just
    // touches the edge gets a zero side, which collectTargets also rejects.
    if (maxX < minX || maxY < minY) {
        return {};
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect goalSpot(const PlayGoal& goal) {
    // A scribble goal names an area, with from and to as its corners; the other kinds get a square
    // centred on from, so (100, 100) gives a square with its origin at (70, 70).
    if (goal.kind == PlayGoal::Kind::Scribble) {
        return {goal.from, Size(goal.to.x - goal.from.x, goal.to.y - goal.from.y)};
    }
    return {goal.from - Point(kGoalSpotSide, kGoalSpotSide) * 0.5f, Size(kGoalSpotSide, kGoalSpotSide)};
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text.empty() ? "(none)" : text;
}

// Keeps the order of first sight, which is the order the summary prints.
void addOnce(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        names.push_back(name);
    }
}

} // namespace

// Something a random gesture may aim at. It holds a copied box and no node, so it stays usable
// while the frames of the gesture change or remove what is on screen.
struct Monkey::Target {
    enum class Kind {
        Button,
        // A touch handler of its own, worth dragging somewhere.
        Prop,
        // A plain picture, where a prop may be meant to go (a basket, a shelf).
        Place,
    };
    Rect box;
    Kind kind = Kind::Button;
};

bool Monkey::Report::visited(const std::string& screen) const {
    return std::any_of(screens.begin(), screens.end(),
                       [&](const Screen& seen) { return seen.type == screen; });
}

bool Monkey::Report::reachedResult(const std::string& screen) const {
    return std::any_of(results.begin(), results.end(),
                       [&](const Result& result) { return result.screen == screen; });
}

std::string Monkey::Report::summary() const {
    // Before any time has passed the rates print as 0 instead of dividing by zero.
    const double perVirtual = virtualSeconds > 0 ? 1 / virtualSeconds : 0;
    const double perReal = realSeconds > 0 ? 1 / realSeconds : 0;
    char head[512];
    std::snprintf(head, sizeof head,
                  "monkey seed %llu: %.1f virtual s in %.1f real s, %u frames, %u launch(es)\n"
                  "  %u gestures (%u toward a goal), %u input events: %.1f and %.1f per virtual s, %.0f and "
                  "%.0f per real s\n",
                  static_cast<unsigned long long>(seed), virtualSeconds, realSeconds, frames, launches,
                  gestures, goalGestures, inputEvents, gestures * perVirtual, inputEvents * perVirtual,
                  gestures * perReal, inputEvents * perReal);
    // Screens count frames, so their time comes from the average frame: with 600 frames in 10 s, a
    // screen seen for 300 frames shows 5 s.
    const double secondsPerFrame = frames > 0 ? virtualSeconds / frames : 0;
    std::vector<std::string> screenLines;
    for (const Screen& screen : screens) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, " %.0f s", screen.frames * secondsPerFrame);
        screenLines.push_back(screen.type + seconds +
                              (screen.pictures.empty() ? "" : " (" + joined(screen.pictures) + ")"));
    }
    std::vector<std::string> resultLines;
    for (const Result& result : results) {
        char times[64];
        std::snprintf(times, sizeof times, " %ux (first at %.0f s)", result.times, result.firstSeconds);
        resultLines.push_back(result.screen + times);
    }
    return head + ("  screens: " + joined(screenLines) + "\n  results: " + joined(resultLines) +
                   "\n  layers: " + joined(layers));
}

Monkey::Monkey(Application& application, Size framePixels, uint64_t seed)
    : application_(application), framePixels_(framePixels), random_(seed) {
    // Recorded for the report, since the same seed is needed to repeat a run.
    report_.seed = seed;
    launch();
}

Monkey::~Monkey() = default;

bool Monkey::launched() const {
    return driver_ && driver_->launched();
}

void Monkey::launch() {
    // The old driver must be gone before the new one is built. Assigning over it would construct
    // the new one first, and the old destructor would then reset the Director and take out the
    // pump and renderer just installed.
    driver_.reset();
    driver_ = std::make_unique<HeadlessDriver>(application_, framePixels_);
    // The new game has seen no finger go down, so none is left to lift.
    fingersDown_ = 0;
    ++report_.launches;
}

Monkey::Report Monkey::play(double seconds) {
    const auto start = std::chrono::steady_clock::now();
    // The report adds up over calls, so the limit counts from the frames already played: after 600
    // frames, 10 s more at 1/60 s gives a limit of 1200.
    const unsigned frameLimit =
        report_.frames +
        static_cast<unsigned>(std::lround(seconds / Director::getInstance()->getAnimationInterval()));
    // The limit is checked between gestures and a gesture is not cut short, so a run may go some
    // frames past it. A failed launch ends the loop.
    while (report_.frames < frameLimit && launched()) {
        playOneGesture();
        ++report_.gestures;
        noteLayers();
    }
    // Bit n of fingersDown_ stands for finger n. up() clears the bit, and a relaunch inside it
    // clears them all, so the loop ends once no finger is down.
    for (int finger = 1; fingersDown_ != 0; ++finger) {
        if (fingersDown_ & (1u << finger)) {
            up(randomPoint(), finger);
        }
    }
    // Virtual time is worked out anew from the total frame count, while real time is added up call
    // by call.
    report_.virtualSeconds = report_.frames * Director::getInstance()->getAnimationInterval();
    report_.realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return report_;
}

void Monkey::playOneGesture() {
    const std::vector<PlayGoal> goals = collectGoals();
    // Without goals the second test is skipped and draws no random number.
    if (!goals.empty() && chance(kGoalShare)) {
        playGoal(leastFollowed(goals));
        ++report_.goalGestures;
        idle(static_cast<int>(uniform(0, 8)));
        return;
    }
    // Weights of the gestures, in the order of the cases below.
    static constexpr double weights[] = {40, 6, 18, 8, 6, 5, 4, 10, 2, 2};
    // The weights are relative and add up to 101, so case 0 comes up 40 times in 101.
    std::discrete_distribution<int> pick(std::begin(weights), std::end(weights));
    const std::vector<Target> all = collectTargets();
    const auto only = [&all](auto keep) {
        std::vector<Target> chosen;
        std::copy_if(all.begin(), all.end(), std::back_inserter(chosen), keep);
        return chosen;
    };
    // Places are left out here because they are pictures without a touch handler of their own;
    // they serve as the end of a drag.
    std::vector<Target> targets = only([](const Target& t) { return t.kind != Target::Kind::Place; });
    const std::vector<Target> props = only([](const Target& t) { return t.kind == Target::Kind::Prop; });
    if (!goals.empty() && !chance(kButtonShareOnGoalScreens)) {
        // On a screen that names its goals the aimed play goes to what matters there, seldom to the buttons
        // that leave it half done.
        targets = props;
        // Goal spots join the targets but not props, which was copied before. A Wait goal has no
        // point to touch, so it adds nothing.
        for (const PlayGoal& goal : goals) {
            if (goal.kind != PlayGoal::Kind::Wait) {
                targets.push_back({goalSpot(goal), Target::Kind::Prop});
            }
        }
    }
    const std::vector<Target> places = only([](const Target& t) { return t.kind == Target::Kind::Place; });
    switch (pick(random_)) {
    case 0:
        // Children play with the things on the screen more than with its buttons.
        tap(pickPoint(!props.empty() && chance(kPropShare) ? props : targets, true));
        break;
    case 1:
        tap(randomPoint());
        break;
    case 2: {
        const Point from = pickPoint(props.empty() ? targets : props, true);
        // Of the drags, 40% are meant to end on a place, 20% on a target and 40% anywhere.
        // pickPoint still turns 15% of the aimed ones into random points, so about 34% end on a
        // place when there is one.
        const double aim = uniform(0, 1);
        const Point to = aim < 0.4   ? pickPoint(places, true)
                         : aim < 0.6 ? pickPoint(targets, true)
                                     : randomPoint();
        // The cast drops the fraction, so this is 6 to 69 frames.
        drag(from, to, static_cast<int>(uniform(6, 70)));
        break;
    }
    case 3:
        scribble(pickPoint(targets, chance(0.5)));
        break;
    case 4:
        longPress(pickPoint(targets, true));
        break;
    case 5:
        quickTaps(pickPoint(targets, true));
        break;
    case 6:
        twoFingers(pickPoint(targets, true), pickPoint(targets, true));
        break;
    case 7:
        idle(static_cast<int>(uniform(10, 90)));
        break;
    case 8:
        backKey();
        break;
    default:
        visitBackground();
        break;
    }
    idle(static_cast<int>(uniform(0, 8)));
}

// Walks the visible nodes of the running scene and sorts them into buttons, props and places. The
// result is empty without a scene or during a transition, and pickPoint then falls back to random
// points.
std::vector<Monkey::Target> Monkey::collectTargets() const {
    std::vector<Target> targets;
    const Node* scene = Director::getInstance()->getRunningScene();
    if (!scene || dynamic_cast<const TransitionScene*>(scene)) {
        return targets;
    }
    const Rect screen = visibleRect();
    const float largeArea = screen.size.width * screen.size.height * kLargeLayerShare;
    const float backgroundArea = screen.size.width * screen.size.height * kBackgroundShare;
    TouchDispatcher& dispatcher = Director::getInstance()->getTouchDispatcher();
    // A std::function rather than auto, because the lambda calls itself by name. menuEnabled is
    // passed by value, so a menu's state reaches its own descendants and not its siblings.
    const std::function<void(const Node*, bool)> walk = [&](const Node* node, bool menuEnabled) {
        // A hidden node hides its children too, so the whole branch is skipped.
        if (!node->isVisible()) {
            return;
        }
        const Rect box = clipToScreen(node->worldBoundingBox());
        const bool onScreen = box.size.width > 0 && box.size.height > 0;
        const float area = box.size.width * box.size.height;
        if (const auto* item = dynamic_cast<const MenuItem*>(node)) {
            if (onScreen && menuEnabled && item->isEnabled()) {
                targets.push_back({box, Target::Kind::Button});
            }
            // The pictures of a button are no places.
            return;
        }
        // A touch handler counts as a prop while it is registered with the dispatcher. One that is
        // unregistered, off screen or too large adds no target and is not tried as a place either,
        // but its children are still walked.
        if (const auto* handler = dynamic_cast<const TouchDelegate*>(node)) {
            const bool large = dynamic_cast<const Layer*>(node) && area >= largeArea;
            if (onScreen && !large && dispatcher.hasDelegate(handler)) {
                targets.push_back({box, Target::Kind::Prop});
            }
        } else if (onScreen && area < backgroundArea && !node->pictureName().empty()) {
            targets.push_back({box, Target::Kind::Place});
        }
        // The nearest Menu above an item decides whether the item can be pressed.
        if (const auto* menu = dynamic_cast<const Menu*>(node)) {
            menuEnabled = menu->isEnabled();
        }
        for (const auto& child : node->getChildren()) {
            walk(child.get(), menuEnabled);
        }
    };
    walk(scene, true);
    return targets;
}

// Works in two passes: the first finds the visible goal sources and the one that covers the scene,
// the second asks for goals. The cover may come late in the walk, so sources met earlier can be
// ruled out only afterwards.
std::vector<PlayGoal> Monkey::collectGoals() {
    const Node* scene = Director::getInstance()->getRunningScene();
    if (!scene || dynamic_cast<const TransitionScene*>(scene)) {
        return {};
    }
    std::vector<const Node*> sources;
    const Node* cover = nullptr;
    const std::function<void(const Node*)> walk = [&](const Node* node) {
        if (!node->isVisible()) {
            return;
        }
        if (const auto* source = dynamic_cast<const PlayGoalSource*>(node)) {
            sources.push_back(node);
            // When several sources cover the scene, the last one in the walk wins.
            cover = source->coversTheScene() ? node : cover;
        }
        for (const auto& child : node->getChildren()) {
            walk(child.get());
        }
    };
    walk(scene);
    // Climbs from the node through its parents. The climb starts at the node itself, so the cover
    // counts as under its own cover and keeps its goals.
    const auto underCover = [cover](const Node* node) {
        for (; node; node = node->getParent()) {
            if (node == cover) {
                return true;
            }
        }
        return false;
    };
    std::vector<PlayGoal> goals;
    for (const Node* node : sources) {
        // With a cover, such as a dialog over the screen, goals outside its branch are dropped.
        if (!cover || underCover(node)) {
            const std::vector<PlayGoal> offered = dynamic_cast<const PlayGoalSource*>(node)->playGoals();
            goals.insert(goals.end(), offered.begin(), offered.end());
        }
    }
    return goals;
}

// Picks at random among the goals followed the fewest times, so that repeated play spreads over
// all that a screen offers. The list must not be empty, and the returned reference points into it,
// so the caller has to keep the list alive.
const PlayGoal& Monkey::leastFollowed(const std::vector<PlayGoal>& goals) {
    // Goals are told apart by screen, kind and where the finger goes down, to the nearest ten points.
    const std::string screen = screenName(Director::getInstance()->getRunningScene());
    // Rounding lets a goal that shifts slightly keep its count: from points with x at 118 and 123
    // both give 12. Two goals of one kind that start this close together share a count as well.
    const auto keyOf = [&screen](const PlayGoal& goal) {
        return screen + " " + std::to_string(static_cast<int>(goal.kind)) + " " +
               std::to_string(std::lround(goal.from.x / 10)) + " " +
               std::to_string(std::lround(goal.from.y / 10));
    };
    unsigned fewest = ~0u;
    std::vector<size_t> candidates;
    for (size_t i = 0; i < goals.size(); ++i) {
        // A goal not met before is entered here with a count of zero, and so comes first.
        const unsigned times = goalsFollowed_[keyOf(goals[i])];
        // A lower count starts the list afresh and an equal one joins it: counts of 2, 1, 1 give
        // first {0}, then {1}, then {1, 2}.
        if (times < fewest) {
            fewest = times;
            candidates.clear();
        }
        if (times == fewest) {
            candidates.push_back(i);
        }
    }
    std::uniform_int_distribution<size_t> index(0, candidates.size() - 1);
    const PlayGoal& chosen = goals[candidates[index(random_)]];
    // Counted by key and not by index, because the goals are collected anew for each gesture.
    ++goalsFollowed_[keyOf(chosen)];
    return chosen;
}

void Monkey::playGoal(const PlayGoal& goal) {
    struct Z {};
    (void)sizeof(Z);
    const double interval = Director::getInstance()->getAnimationInterval();
    // At least one frame, since slide() with none would not move the finger at all.
    const int moveFrames = std::max(1, static_cast<int>(std::lround(goal.seconds / interval)));
    const int holdFrames = std::max(0, static_cast<int>(std::lround(goal.holdSeconds / interval)));
    switch (goal.kind) {
    case PlayGoal::Kind::Tap:
        down(goal.from);
        idle(holdFrames);
        up(goal.from);
        break;
    case PlayGoal::Kind::Drag:
        if (goal.via) {
            down(goal.from);
            // The two legs share the frames, and the second takes the odd one: 7 frames make 3 and
            // 4. With a single frame each leg still gets one, so the drag takes two.
            slide(goal.from, *goal.via, std::max(1, moveFrames / 2));
            slide(*goal.via, goal.to, std::max(1, moveFrames - moveFrames / 2));
            idle(holdFrames);
            up(goal.to);
        } else {
            // Goes in a straight line and holds at the end before lifting, as the branch with a
            // via point does.
            drag(goal.from, goal.to, moveFrames, holdFrames);
        }
        break;
    case PlayGoal::Kind::Scribble:
        rub(goal, moveFrames);
        break;
    case PlayGoal::Kind::Wait:
        idle(moveFrames);
        break;
    }
}

// Gives a point in a random target, or one anywhere on screen when there are no targets, when
// preferTargets is false, or in 15% of the other cases. The test for an empty list must come
// before the index below, whose upper bound would wrap around.
Point Monkey::pickPoint(const std::vector<Target>& targets, bool preferTargets) {
    if (targets.empty() || !preferTargets || !chance(kTargetShare)) {
        return randomPoint();
    }
    std::uniform_int_distribution<size_t> index(0, targets.size() - 1);
    // The offsets keep to the middle 60% of each side: a box from x 200 to 300 is hit between 220
    // and 280.
    const Rect& box = targets[index(random_)].box;
    // Small fingers land near the middle, seldom on the edge.
    return {box.getMidX() + static_cast<float>(uniform(-0.3, 0.3)) * box.size.width,
            box.getMidY() + static_cast<float>(uniform(-0.3, 0.3)) * box.size.height};
}

Point Monkey::randomPoint() {
    const Rect screen = visibleRect();
    return {static_cast<float>(uniform(screen.getMinX(), screen.getMaxX())),
            static_cast<float>(uniform(screen.getMinY(), screen.getMaxY()))};
}

// Moves the point by up to reach on each axis, then clamps it to the visible area, so a wandering
// finger stays on screen and may run along its edge.
Point Monkey::nearby(Point around, float reach) {
    const Rect screen = visibleRect();
    const float x = around.x + static_cast<float>(uniform(-reach, reach));
    const float y = around.y + static_cast<float>(uniform(-reach, reach));
    return {std::clamp(x, screen.getMinX(), screen.getMaxX()),
            std::clamp(y, screen.getMinY(), screen.getMaxY())};
}

// The upper bound is excluded. Callers that cast the result to int drop the fraction, so
// uniform(0, 8) gives them 0 to 7.
double Monkey::uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
}

bool Monkey::chance(double probability) {
    return std::bernoulli_distribution(probability)(random_);
}

// Both steps run a frame, so the finger is down in one frame and lifted in the next.
void Monkey::tap(Point where) {
    down(where);
    up(where);
}

// Takes frames + holdFrames + 2 frames, the two being the down and the up.
void Monkey::drag(Point from, Point to, int frames, int holdFrames) {
    down(from);
    slide(from, to, frames);
    idle(holdFrames);
    up(to);
}

void Monkey::slide(Point from, Point to, int frames) {
    // Starts at 1 because the finger already is at from, and the last step lands on to: 4 frames
    // from x 0 to 100 go through 25, 50, 75 and 100.
    for (int i = 1; i <= frames; ++i) {
        move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    }
}

void Monkey::rub(const PlayGoal& goal, int frames) {
    // The path needs at least one point, since its first is the touch down and its last the lift.
    // Each point between them and the last itself is a move of one frame.
    const std::vector<Point> path = goal.rubPath(frames);
    down(path.front());
    for (size_t i = 1; i < path.size(); ++i) {
        move(path[i]);
    }
    up(path.back());
}

// A random walk of 15 to 119 moves, each starting from where the one before ended and going up to
// 60 points on either axis.
void Monkey::scribble(Point start) {
    down(start);
    Point at = start;
    const int moves = static_cast<int>(uniform(15, 120));
    for (int i = 0; i < moves; ++i) {
        at = nearby(at, 60);
        move(at);
    }
    up(at);
}

void Monkey::longPress(Point where) {
    down(where);
    const int frames = static_cast<int>(uniform(30, 120));
    // All three choices are drawn before the loop, so the number of draws they take does not
    // depend on the length of the press.
    const bool wobbles = chance(0.5);
    const bool pressesBack = chance(0.15);
    const bool leaves = chance(0.08);
    for (int i = 0; i < frames; ++i) {
        // Every fifth frame the finger shifts by up to 2 points around the starting point, so it
        // does not drift away; the other frames just pass.
        if (wobbles && i % 5 == 4) {
            move(nearby(where, 2));
        } else {
            idle(1);
        }
        // Halfway through, with the finger still down, the back key or a visit to the background
        // may interrupt the press. Their frames come on top of the length drawn above.
        if (i == frames / 2 && pressesBack) {
            backKey();
        }
        if (i == frames / 2 && leaves) {
            visitBackground();
        }
    }
    up(where);
}

void Monkey::quickTaps(Point where) {
    // Makes 2 to 6 taps, each followed by a pause of 0 to 4 frames.
    const int taps = static_cast<int>(uniform(2, 7));
    for (int i = 0; i < taps; ++i) {
        tap(where);
        idle(static_cast<int>(uniform(0, 5)));
    }
}

void Monkey::twoFingers(Point first, Point second) {
    // Each finger has an even chance to stay in place or to drift up to 200 points on either axis;
    // one that stays still sends moves to the same point.
    const Point firstTo = chance(0.5) ? nearby(first, 200) : first;
    const Point secondTo = chance(0.5) ? nearby(second, 200) : second;
    const int frames = static_cast<int>(uniform(1, 60));
    down(first, 1);
    down(second, 2);
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        // Each move runs a frame of its own, so the fingers advance in turn and one step takes two
        // frames.
        move(first + (firstTo - first) * t, 1);
        move(second + (secondTo - second) * t, 2);
    }
    // Children lift their fingers in either order.
    const bool firstLiftsFirst = chance(0.5);
    up(firstLiftsFirst ? firstTo : secondTo, firstLiftsFirst ? 1 : 2);
    up(firstLiftsFirst ? secondTo : firstTo, firstLiftsFirst ? 2 : 1);
}

// Frames go on running between the two events, 0 to 119 of them, so the game is also drawn and
// updated while it believes it is in the background.
void Monkey::visitBackground() {
    driver_->enterBackground();
    ++report_.inputEvents;
    afterEvent();
    idle(static_cast<int>(uniform(0, 120)));
    driver_->enterForeground();
    ++report_.inputEvents;
    afterEvent();
}

void Monkey::backKey() {
    driver_->backKey();
    ++report_.inputEvents;
    afterEvent();
}

void Monkey::idle(int frames) {
    // One frame at a time, so that each is counted and noted and an ended game is relaunched at
    // once. A single runFrames(frames) would stop at the end of the game and leave the rest
    // unplayed.
    for (int i = 0; i < frames; ++i) {
        driver_->runFrames(1);
        afterEvent();
    }
}

void Monkey::down(Point where, int finger) {
    driver_->touchDown(where, finger);
    // Set before afterEvent, which may relaunch and clear the bits. Set afterwards, it would mark
    // a finger as down in a game that has not seen it.
    fingersDown_ |= 1u << finger;
    ++report_.inputEvents;
    afterEvent();
}

void Monkey::move(Point where, int finger) {
    driver_->touchMove(where, finger);
    ++report_.inputEvents;
    afterEvent();
}

void Monkey::up(Point where, int finger) {
    driver_->touchUp(where, finger);
    // Clears the finger's bit, so that play() does not lift it a second time.
    fingersDown_ &= ~(1u << finger);
    ++report_.inputEvents;
    afterEvent();
}

// Must be called once after each frame the driver runs, since the frame count is the clock for the
// limit in play() and for the times in the report.
void Monkey::afterEvent() {
    ++report_.frames;
    if (Director::getInstance()->isEnded()) {
        log("monkey: the game ended after %.1f s; launching it again",
            report_.frames * Director::getInstance()->getAnimationInterval());
        // The driver goes before the hook runs, so the hook finds the old game already torn down
        // and the new one not yet started.
        driver_.reset();
        if (relaunchHook_) {
            relaunchHook_();
        }
        // A gesture under way is not broken off: its remaining steps go to the new game through
        // the new driver_.
        launch();
    }
    noteScreen();
}

void Monkey::noteScreen() {
    const Node* scene = Director::getInstance()->getRunningScene();
    const std::string type = screenName(scene);
    // No scene or a transition gives an empty name. Such frames are charged to no screen, so the
    // times of the screens can add up to less than the whole run.
    if (type.empty()) {
        return;
    }
    auto screen = std::find_if(report_.screens.begin(), report_.screens.end(),
                               [&](const Report::Screen& seen) { return seen.type == type; });
    bool first = screen == report_.screens.end();
    if (first) {
        // insert may move the elements, so its returned iterator replaces the old one. The count
        // starts at 0 because the line below adds this frame.
        screen = report_.screens.insert(screen, {type, {}, 0});
    }
    ++screen->frames;
    const std::string picture = screenPicture(scene);
    if (!picture.empty() &&
        std::find(screen->pictures.begin(), screen->pictures.end(), picture) == screen->pictures.end()) {
        screen->pictures.push_back(picture);
        // A new picture on a known screen is logged like a first visit, as one layer type may show
        // several scenes.
        first = true;
    }
    if (first) {
        log("monkey: first visit of %s (%s) after %.1f s, gesture %u", type.c_str(), picture.c_str(),
            report_.frames * Director::getInstance()->getAnimationInterval(), report_.gestures);
    }
}

// Runs after each gesture, so a layer that comes and goes within one gesture is not noted.
void Monkey::noteLayers() {
    bool resultShown = false;
    const std::function<void(const Node*)> walk = [&](const Node* node) {
        if (dynamic_cast<const Layer*>(node)) {
            addOnce(report_.layers, node->typeName());
            // Hidden layers are listed by name too, but a result layer counts as shown only if it
            // is visible itself.
            resultShown = resultShown || (node->isVisible() && node->typeName() == resultLayer_);
        }
        for (const auto& child : node->getChildren()) {
            walk(child.get());
        }
    };
    if (const Node* scene = Director::getInstance()->getRunningScene()) {
        walk(scene);
    }
    noteResult(resultShown);
}

void Monkey::noteResult(bool shown) {
    // Counts the change from hidden to shown, not each gesture during which the result stays up:
    // hidden, shown, shown, hidden, shown makes two.
    const bool appeared = shown && !resultShown_;
    resultShown_ = shown;
    const std::string screen = screenName(Director::getInstance()->getRunningScene());
    if (!appeared || screen.empty()) {
        return;
    }
    auto result = std::find_if(report_.results.begin(), report_.results.end(),
                               [&](const Report::Result& seen) { return seen.screen == screen; });
    const double seconds = report_.frames * Director::getInstance()->getAnimationInterval();
    if (result == report_.results.end()) {
        // Entered with a count of 0, which the line after the block raises to 1; later appearances
        // keep the time of the first.
        result = report_.results.insert(result, {screen, seconds, 0});
        log("monkey: first result on %s after %.1f s, gesture %u", screen.c_str(), seconds, report_.gestures);
    }
    ++result->times;
}

const Node* Monkey::mainLayer(const Node* scene) {
    if (!scene || dynamic_cast<const TransitionScene*>(scene)) {
        return nullptr;
    }
    // A plain Scene has no telling type name, so its first Layer child stands for the screen. A
    // scene of another type, or one without such a child, stands for itself.
    if (std::string(scene->typeName()) == "Scene") {
        for (const auto& child : scene->getChildren()) {
            if (dynamic_cast<const Layer*>(child.get())) {
                return child.get();
            }
        }
    }
    return scene;
}

std::string Monkey::screenName(const Node* scene) {
    const Node* main = mainLayer(scene);
    // The empty name tells noteScreen and noteResult that there is no screen to record.
    return main ? main->typeName() : "";
}

std::string Monkey::screenPicture(const Node* scene) {
    if (const Node* main = mainLayer(scene)) {
        // Looks at direct children in order and takes the first with a picture; pictures deeper in
        // the tree are not considered.
        for (const auto& child : main->getChildren()) {
            if (std::string picture = child->pictureName(); !picture.empty()) {
                return picture;
            }
        }
    }
    return {};
}

} // namespace engine
