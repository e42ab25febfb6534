#pragma once

#include "frame/ExtensionLayer.h"
#include "frame/KeypadDelegate.h"
#include "harness/PlayGoals.h"

#include <cstdint>

class DialogCallback;

namespace engine {
class Label;
class MenuItemSprite;
} // namespace engine

// The modal confirmation dialog: dims the screen, pops a panel with a message and a no and a yes button up
// from a tenth of its size, swallows every touch while open, takes the back key, and closes by shrinking
// away before it reports the answer.
class MyDialog : public ExtensionLayer, public KeypadDelegate, public engine::PlayGoalSource {
public:
    static constexpr const char* kFont = "new_text.fnt";
    static constexpr int kTouchPriority = -143;
    static constexpr int kButtonTouchPriority = -256;
    static constexpr float kPopSeconds = 0.3f;
    // The buttons' user data.
    static constexpr intptr_t kNoButton = 1;
    static constexpr intptr_t kYesButton = 2;

    // Never null: a dialog that cannot build itself is still returned, empty.
    static engine::RefPtr<MyDialog> create(void* userData, int dialogType);
    bool init() override;

    virtual void setContentText(const char* text);
    // Text over the yes button, the one that answers positively.
    virtual void setPositiveBtnText(const char* text);
    // Text over the no button.
    virtual void setNegativeBtnText(const char* text);
    virtual void setTitleText(const char* text);
    // Not held: it must outlive the dialog or be cleared.
    void setCallback(DialogCallback* callback) { callback_ = callback; }

    // Both buttons' target: a second tap while closing is ignored.
    void onClick(engine::Node* sender);
    // Closes and answers no.
    void dismiss();
    // Closes and answers yes.
    void onBack();
    // Closes without an answer.
    void justDismiss();
    // Posts "InstertialDismiss" and shrinks away without an answer.
    void onBackKey() override;

    // The back key is the dialog's while it is in the running scene, and the scene's again when it leaves
    // or is covered.
    void onEnter() override;
    void onExit() override;
    // Gone for good without an answer: the callback hears so.
    void cleanup() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* /*touch*/) override {}

    // No over a screen that has something to play (the child plays on), yes over one that has not.
    [[nodiscard]] std::vector<engine::PlayGoal> playGoals() const override;
    [[nodiscard]] bool coversTheScene() const override { return true; }

    [[nodiscard]] const char* typeName() const override { return "MyDialog"; }
    [[nodiscard]] engine::Menu* getButtonMenu() const { return buttonMenu; }
    [[nodiscard]] engine::Node* getContentLayer() const { return contentLayer_; }

private:
    MyDialog() = default;
    [[nodiscard]] engine::RefPtr<engine::MenuItemSprite> makeButton(const char* picture, intptr_t id,
                                                                    engine::Label*& label);
    // Shrinks the panel away, then calls the closing step.
    void shrinkThen(void (MyDialog::*close)());
    // Leaves the scene, then gives the callback its answer, or tells it that none comes.
    void close(void (DialogCallback::*answer)(void*));

    engine::Label* titleLabel_ = nullptr;
    engine::Node* contentLayer_ = nullptr;
    engine::Label* messageLabel_ = nullptr;
    engine::Label* noLabel_ = nullptr;
    engine::Label* yesLabel_ = nullptr;
    bool trackingMenu_ = false;
    DialogCallback* callback_ = nullptr;
    int dialogType_ = 2;
    void* userData_ = nullptr;
};
