#pragma once

#include "items/ItemBase.h"

#include <string>

class MovableItemDelegate;

namespace engine {
class Texture;
}

// A prop the child drags: it reports each move to its scene, which moves it, and on release it stays, reports
// or flies back to its start location, as its release type says.
class MovableItem : public ItemBase {
public:
    // Release types (setTouchEndHandleType).
    static constexpr int kReportWhereItStays = 0;
    static constexpr int kStayQuietly = 1;
    static constexpr int kBackToStart = 2;
    // States.
    static constexpr int kStill = 0;
    static constexpr int kMoving = 1;
    static constexpr int kBacking = 2;

    // Not touchable and not registered at first; null when initialisation fails.
    static engine::RefPtr<MovableItem> create(const char* file);
    static engine::RefPtr<MovableItem> createWithTexture(engine::Texture* texture);
    bool initWithFile(const std::string& file);
    bool initWithTexture(engine::Texture* texture);
    ~MovableItem() override;

    // Also adds the delegate as a touch listener; a replaced delegate stays a listener.
    void setMovableItemDelegate(MovableItemDelegate* delegate);
    [[nodiscard]] MovableItemDelegate* getMovableItemDelegate() const { return movableDelegate_; }
    void setTouchEndHandleType(int type) { touchEndHandleType_ = type; }
    [[nodiscard]] int getTouchEndHandleType() const { return touchEndHandleType_; }
    // Also registers with the touch dispatcher (priority 0, swallowing) or leaves it.
    void setTouchable(bool touchable) override;
    void setStartLocation(engine::Point location) { startLocation_ = location; }
    [[nodiscard]] engine::Point getStartLocation() const { return startLocation_; }
    [[nodiscard]] int getState() const { return state_; }

    // Flies to the start location in 0.2 s (at once when its x is below 0), then reports; ignored while
    // backing.
    void backToStartLocation();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void onEnter() override;
    void onExit() override;
    [[nodiscard]] const char* typeName() const override { return "MovableItem"; }

    // Spare for the owning scene: the z-order it gives the item back after moving it.
    int startZorder = 0;
    // Spare for the owning scene.
    int userFlag = 0;

protected:
    // The release handling, by release type.
    virtual void _touchEndDoing();

private:
    bool initCommon(std::string stillPicture);
    void arrive();
    void registerWithDispatcher();
    void leaveDispatcher();

    MovableItemDelegate* movableDelegate_ = nullptr;
    bool firstEntry_ = true;
    engine::Point startLocation_;
    engine::Rect movableRect_;
    int touchEndHandleType_ = kReportWhereItStays;
    // The picture the item was made from ("movable" for a texture), shown again when it lands home.
    std::string stillPicture_;
    int state_ = kStill;
};
