#pragma once

#include "base/Color.h"
#include "base/Geometry.h"
#include "base/Ref.h"
#include "scene/Component.h"

#include <climits>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Scheduler;
class ActionManager;
class Touch;

// Scene-graph element. A parent holds its children; everything else refers to a node with a plain pointer.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    static constexpr unsigned kRepeatForever = UINT_MAX - 1;

    static RefPtr<Node> create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // Geometry.
    void setPosition(Point p);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    [[nodiscard]] Point getPosition() const { return position_; }
    [[nodiscard]] float getPositionX() const { return position_.x; }
    [[nodiscard]] float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(x, position_.y); }
    void setPositionY(float y) { setPosition(position_.x, y); }
    void setAnchorPoint(Point anchor);
    [[nodiscard]] Point getAnchorPoint() const { return anchor_; }
    [[nodiscard]] Point getAnchorPointInPoints() const;
    // When ignored, the anchor still centres rotation and scale but position names the bottom-left corner.
    void ignoreAnchorPointForPosition(bool ignore);
    [[nodiscard]] bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(Size size);
    [[nodiscard]] Size getContentSize() const { return contentSize_; }
    void setScale(float s);
    void setScaleX(float s);
    void setScaleY(float s);
    [[nodiscard]] float getScale() const { return scaleX_; }
    [[nodiscard]] float getScaleX() const { return scaleX_; }
    [[nodiscard]] float getScaleY() const { return scaleY_; }
    // Degrees, clockwise as seen on screen.
    void setRotation(float degrees);
    [[nodiscard]] float getRotation() const { return rotation_; }

    // Appearance.
    virtual void setVisible(bool visible) { visible_ = visible; }
    [[nodiscard]] bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    [[nodiscard]] uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3 color) { color_ = color; }
    [[nodiscard]] Color3 getColor() const { return color_; }
    // Children inherit this node's opacity / colour when enabled.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    [[nodiscard]] uint8_t getDisplayedOpacity() const;
    [[nodiscard]] Color3 getDisplayedColor() const;

    // Identity and order.
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int getTag() const { return tag_; }
    void setZOrder(int z);
    [[nodiscard]] int getZOrder() const { return zOrder_; }
    void setUserData(void* data) { userData_ = data; }
    [[nodiscard]] void* getUserData() const { return userData_; }

    // Tree.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    [[nodiscard]] Node* getChildByTag(int tag) const;
    [[nodiscard]] const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    [[nodiscard]] size_t getChildrenCount() const { return children_.size(); }
    [[nodiscard]] Node* getParent() const { return parent_; }
    void reorderChild(Node* child, int zOrder);
    // With cleanup the child's actions and schedules stop; without, they survive a move elsewhere.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // Stops every action and schedule of this node and its subtree.
    virtual void cleanup();

    // Transforms. Node space: origin at the bottom-left of the content box.
    [[nodiscard]] AffineTransform nodeToParentTransform() const;
    // The one the node would have at that rotation and scale.
    [[nodiscard]] AffineTransform nodeToParentTransformAt(float degrees, float scaleX, float scaleY) const;
    [[nodiscard]] AffineTransform nodeToWorldTransform() const;
    [[nodiscard]] AffineTransform worldToNodeTransform() const;
    [[nodiscard]] Point convertToNodeSpace(Point world) const;
    [[nodiscard]] Point convertToWorldSpace(Point local) const;
    // Relative to the anchor point instead of the content box's corner.
    [[nodiscard]] Point convertToNodeSpaceAR(Point world) const;
    [[nodiscard]] Point convertToWorldSpaceAR(Point local) const;
    [[nodiscard]] Point convertTouchToNodeSpace(const Touch* touch) const;
    // Content box in the parent's space.
    [[nodiscard]] Rect boundingBox() const;
    // Content box in world space.
    [[nodiscard]] Rect worldBoundingBox() const;

    // Life cycle: called as the node enters or leaves the running scene.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    [[nodiscard]] bool isRunning() const { return running_; }

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] size_t numberOfRunningActions() const;

    // Schedules: the callback gets the seconds since its previous call. repeat n means n + 1 calls.
    using ScheduleCallback = std::function<void(float)>;
    void schedule(const std::string& key, ScheduleCallback callback, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(const std::string& key, ScheduleCallback callback, float delay);
    void unschedule(const std::string& key);
    [[nodiscard]] bool isScheduled(const std::string& key) const;
    // Member-function forms: the function itself is the key.
    template <class T>
    void schedule(void (T::*fn)(float), float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0) {
        schedule(keyOf(fn), bindMember(fn), interval, repeat, delay);
    }
    template <class T> void scheduleOnce(void (T::*fn)(float), float delay) {
        scheduleOnce(keyOf(fn), bindMember(fn), delay);
    }
    template <class T> void unschedule(void (T::*fn)(float)) { unschedule(keyOf(fn)); }
    template <class T> [[nodiscard]] bool isScheduled(void (T::*fn)(float)) const {
        return isScheduled(keyOf(fn));
    }
    // Per-frame update(dt) call, before interval timers.
    void scheduleUpdate();
    void unscheduleUpdate();
    void unscheduleAllSelectors();
    virtual void update(float /*dt*/) {}
    // Components: attaching the first one schedules the per-frame update, which then runs every
    // component after update(dt). A second component of the same name is refused.
    bool addComponent(Component* component);
    bool removeComponent(const std::string& name);
    void removeAllComponents();
    [[nodiscard]] Component* getComponent(const std::string& name) const;
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Drawing.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& /*renderer*/, const AffineTransform& /*nodeToWorld*/) {}

    // Class name for the scene dump.
    [[nodiscard]] virtual const char* typeName() const { return "Node"; }
    // Asset name of the picture this node shows, if any (scene dump).
    [[nodiscard]] virtual std::string pictureName() const { return {}; }
    // Text shown by this node, if it shows any (scene dump).
    [[nodiscard]] virtual std::optional<std::string> dumpText() const { return std::nullopt; }
    // Whether this node takes taps, if it is a control (scene dump).
    [[nodiscard]] virtual std::optional<bool> dumpEnabled() const { return std::nullopt; }

protected:
    void markTransformDirty();
    void sortChildrenIfNeeded();
    [[nodiscard]] Scheduler& scheduler() const;
    [[nodiscard]] ActionManager& actionManager() const;

private:
    template <class F> static std::string keyOf(F fn) {
        std::string key(sizeof fn, '\0');
        std::memcpy(key.data(), &fn, sizeof fn);
        return "member:" + key;
    }
    template <class T> ScheduleCallback bindMember(void (T::*fn)(float)) {
        T* self = static_cast<T*>(this);
        return [self, fn](float dt) { (self->*fn)(dt); };
    }
    void insertChild(Node* child, int zOrder);
    void detachChild(size_t index, bool cleanup);

    Point position_;
    Point anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    bool running_ = false;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool childrenNeedSort_ = false;
    uint8_t opacity_ = 255;
    Color3 color_ = colors::white;
    int tag_ = kInvalidTag;
    int zOrder_ = 0;
    unsigned arrival_ = 0;
    void* userData_ = nullptr;
    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    std::vector<RefPtr<Component>> components_;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;
};

} // namespace engine
