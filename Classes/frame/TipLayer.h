#pragma once

#include "scene/LayerColor.h"

// The hint overlay: dims the screen, slides a hint picture down from above and takes every touch while
// it is shown.
class TipLayer : public engine::LayerColor {
public:
    static constexpr int kHintTag = 12121;

    static engine::RefPtr<TipLayer> createWithNode(engine::Node* hint);
    bool initWithTipNode(engine::Node* hint);
    [[nodiscard]] const char* typeName() const override { return "TipLayer"; }

    // Shows the hint for two seconds, then slides it away and removes the overlay.
    void addToNode(engine::Node* parent);
    // Shows the hint until the scene removes the overlay.
    void showInNode(engine::Node* parent);
    // Removes the overlay and posts "AddLittleSun".
    void removeFromNode();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch*) override { return true; }

private:
    // Adds the overlay to the parent and starts the hint's slide; false when there is no parent.
    bool attachTo(engine::Node* parent);
};
