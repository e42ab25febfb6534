#pragma once

#include "scene/LayerColor.h"

class MyItemSprite;
class WellDoneLayerDelegate;

namespace engine {
class Sprite;
}

// The result overlay: dims the screen and drops in the well-done (or failed) picture with a home and a
// reset button; on success a spinning glow, a burst of stars and the success sound follow.
class WellDoneLayer : public engine::LayerColor {
public:
    static constexpr int kTouchPriority = -148;
    static constexpr int kOverlayZ = 250;

    static engine::RefPtr<WellDoneLayer> createWithBoolen(bool success);
    bool initWithBoolen(bool success);
    [[nodiscard]] const char* typeName() const override { return "WellDoneLayer"; }

    void setDelegate(WellDoneLayerDelegate* delegate) { delegate_ = delegate; }
    // Covers the visible area of the parent and starts the drop-in.
    void showINtheNode(engine::Node* parent);

    void onLeftBtnClicked(engine::Node* sender);
    void onResetBtnClicked(engine::Node* sender);
    void addParticle();
    void playEffect();

    [[nodiscard]] engine::Node* getPanel() const { return panel_; }
    [[nodiscard]] MyItemSprite* getHomeItem() const { return homeItem_; }
    [[nodiscard]] MyItemSprite* getResetItem() const { return resetItem_; }
    [[nodiscard]] engine::Sprite* getLogo() const { return logo_; }

    void onEnter() override;
    void onExit() override;
    // Takes every touch except those on the two buttons, which the overlay's menu answers.
    bool onTouchBegan(engine::Touch* touch) override;

private:
    WellDoneLayerDelegate* delegate_ = nullptr;
    MyItemSprite* homeItem_ = nullptr;
    MyItemSprite* resetItem_ = nullptr;
    engine::Node* panel_ = nullptr;
    engine::Sprite* logo_ = nullptr;
    bool success_ = false;
};
