/*
 * Builds a dimmed layer with a panel, two texts and a no and a yes button, and turns a tap or the
 * back key into one report to the callback. Touches that reach the dialog are handed on to the
 * button menu, whose buttons call onClick(); that shrinks the panel and then runs a closing step.
 * The steps meet in close(), which removes the dialog before it reports. callback_ is emptied by
 * whichever of close() and cleanup() comes first, so the other finds null and stays silent.
 */
#include "frame/MyDialog.h"

#include "NotificationCenter.h"
#include "actions/CallFunc.h"
#include "actions/ScaleActions.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "frame/DialogCallback.h"
#include "frame/KeypadDispatchCenter.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "scene/MenuItemSprite.h"
#include "scene/Sprite.h"

#include <utility>

namespace {

constexpr engine::Color3 kPressedTint{166, 166, 166};
constexpr float kButtonsY = 75;
constexpr float kButtonGap = 10;

// The ids travel as pointer values that are only compared, never followed.
void* buttonData(intptr_t id) {
    return reinterpret_cast<void*>(id);
}

} // namespace

engine::RefPtr<MyDialog> MyDialog::create(void* userData, int dialogType) {
    engine::RefPtr<MyDialog> dialog(new MyDialog());
    dialog->dialogType_ = dialogType;
    dialog->userData_ = userData;
    dialog->init();
    return dialog;
}

engine::RefPtr<engine::MenuItemSprite> MyDialog::makeButton(const char* picture, intptr_t id,
                                                            engine::Label*& label) {
    engine::RefPtr<engine::Sprite> pressed = engine::Sprite::create(picture);
    pressed->setColor(kPressedTint);
    auto button = engine::MenuItemSprite::create(engine::Sprite::create(picture), pressed);
    button->setTarget(this, &MyDialog::onClick);
    button->setUserData(buttonData(id));
    engine::RefPtr<engine::Label> text = engine::Label::create("", kFont, 0, engine::TextAlignment::Center);
    const engine::Size size = button->getContentSize();
    text->setPosition(size.width * 0.5f, size.height * 0.5f);
    button->addChild(text);
    // A plain pointer to a child of the button: it stays good as long as the button keeps that
    // child.
    label = text.get();
    return button;
}

bool MyDialog::init() {
    if (!initWithColor({0, 0, 0, 150})) {
        return false;
    }
    const engine::Size size = getContentSize();
    engine::RefPtr<engine::LayerColor> content = engine::LayerColor::create({0, 0, 0, 0});
    // With the anchor honoured and set to the middle, the position below centres the layer on the
    // screen, and the scaling grows and shrinks it around that point instead of a corner.
    content->ignoreAnchorPointForPosition(false);
    content->setAnchorPoint({0.5f, 0.5f});
    content->setPosition(size.width * 0.5f, size.height * 0.5f);
    content->setScale(0.1f);
    addChild(content);
    contentLayer_ = content.get();

    engine::RefPtr<engine::Sprite> panel = engine::Sprite::create("dialog/popup.png");
    panel->setPosition(content->getContentSize().width * 0.5f, content->getContentSize().height * 0.5f);
    content->addChild(panel);
    engine::log("the position is %.2f, %.2f", panel->getPositionX(), panel->getPositionY());
    const engine::Size panelSize = panel->getContentSize();

    engine::RefPtr<engine::Label> title = engine::Label::create("", kFont, 0, engine::TextAlignment::Center);
    title->setPosition(panelSize.width * 0.5f, panelSize.height * 0.83f);
    panel->addChild(title);
    titleLabel_ = title.get();
    engine::RefPtr<engine::Label> message =
        engine::Label::create("", kFont, panelSize.width * 0.9f, engine::TextAlignment::Center);
    message->setPosition(panelSize.width * 0.5f, panelSize.height * 0.65f);
    panel->addChild(message);
    messageLabel_ = message.get();

    auto no = makeButton("dialog/no.png", kNoButton, noLabel_);
    auto yes = makeButton("dialog/yes.png", kYesButton, yesLabel_);
    // The no button's width places both, so the pair is symmetric when the pictures match.
    const float halfSpan = no->getContentSize().width * 0.5f + kButtonGap;
    // With a no picture 200 wide, halfSpan is 110: the centres lie 110 left and right of the
    // panel's middle, which leaves 20 between the buttons, twice kButtonGap.
    no->setPosition(panelSize.width * 0.5f - halfSpan, kButtonsY);
    yes->setPosition(panelSize.width * 0.5f + halfSpan, kButtonsY);
    engine::RefPtr<engine::Menu> menu = engine::Menu::create(no.get(), yes.get());
    // The menu sits on the panel's origin, so the button positions worked out from the panel's
    // size hold unchanged.
    menu->setPosition(0, 0);
    menu->setTouchPriority(kButtonTouchPriority);
    panel->addChild(menu);
    buttonMenu = menu.get();

    contentLayer_->runAction(engine::ScaleTo::create(kPopSeconds, 1.0f));
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    return true;
}

void MyDialog::setContentText(const char* text) {
    messageLabel_->setString(text);
}

void MyDialog::setPositiveBtnText(const char* text) {
    yesLabel_->setString(text);
}

void MyDialog::setNegativeBtnText(const char* text) {
    noLabel_->setString(text);
}

void MyDialog::setTitleText(const char* text) {
    titleLabel_->setString(text);
}

void MyDialog::onClick(engine::Node* sender) {
    if (!buttonMenu->isEnabled()) {
        return;
    }
    // The disabled menu marks that an answer is on its way: onClick() refuses further taps and
    // playGoals() offers none.
    buttonMenu->setEnabled(false);
    // Any sender other than the no button counts as yes. Despite its name, onBack() is the yes
    // step and has nothing to do with the back key.
    shrinkThen(sender->getUserData() == buttonData(kNoButton) ? &MyDialog::dismiss : &MyDialog::onBack);
}

// The closing step runs only after the 0.3 second shrink; until then the dialog stays in the scene
// and its callback has heard nothing. The action runs on a child of this dialog, which is why it
// can carry a plain pointer to it.
void MyDialog::shrinkThen(void (MyDialog::*closeStep)()) {
    contentLayer_->runAction(
        engine::Sequence::create(engine::ScaleTo::create(kPopSeconds, 0.0f),
                                 engine::CallFunc::create([this, closeStep] { (this->*closeStep)(); })));
}

void MyDialog::close(void (DialogCallback::*answer)(void*)) {
    // Removing the dialog may drop its last holder; it must live until the answer is given.
    engine::RefPtr<MyDialog> self(this);
    // Taken first, so that the clean-up of the removal does not report the dialog gone unanswered.
    DialogCallback* callback = std::exchange(callback_, nullptr);
    // The dialog leaves the scene before the callback is called, so onExit() has already given up
    // the back key when a handler opens the next dialog.
    removeFromParent(true);
    if (!callback) {
        return;
    }
    // justDismiss() passes null: there is no answer, but the callback still learns that it need
    // not wait for one.
    if (answer) {
        (callback->*answer)(userData_);
    } else {
        callback->onDialogGone(userData_);
    }
}

// The centre holds a counted reference, so this registration must be matched by the removal in
// onExit(); otherwise the dialog would stay alive and keep receiving the back key.
void MyDialog::onEnter() {
    ExtensionLayer::onEnter();
    KeypadDispatchCenter::getInstance()->addDelegate(this);
}

void MyDialog::onExit() {
    KeypadDispatchCenter::getInstance()->removeDelegate(this);
    ExtensionLayer::onExit();
}

void MyDialog::cleanup() {
    ExtensionLayer::cleanup();
    // Removed with its scene while open: the scene is about to go, and no answer can reach it.
    if (DialogCallback* callback = std::exchange(callback_, nullptr)) {
        callback->onDialogGone(userData_);
    }
}

void MyDialog::dismiss() {
    close(&DialogCallback::onNegativeClick);
}

void MyDialog::onBack() {
    close(&DialogCallback::onPositiveClick);
}

void MyDialog::justDismiss() {
    close(nullptr);
}

void MyDialog::onBackKey() {
    // Sent at once, before the shrink begins. Observers have to register for exactly this
    // spelling.
    engine::NotificationCenter::getInstance()->postNotification("InstertialDismiss");
    shrinkThen(&MyDialog::justDismiss);
}

bool MyDialog::onTouchBegan(engine::Touch* touch) {
    // Remembers whether the menu took this touch, so that later moves and the end reach it only
    // then. The dialog claims the touch either way, even outside the buttons.
    trackingMenu_ = buttonMenu->onTouchBegan(touch);
    return true;
}

void MyDialog::onTouchMoved(engine::Touch* touch) {
    if (trackingMenu_) {
        buttonMenu->onTouchMoved(touch);
    }
}

std::vector<engine::PlayGoal> MyDialog::playGoals() const {
    if (!buttonMenu || !buttonMenu->isEnabled()) {
        return {};
    }
    // Only the direct parent is asked: a dialog without a parent, or one added to a plain node
    // inside a playable screen, gets the yes button as its goal.
    const bool playsOn = dynamic_cast<const engine::PlayGoalSource*>(getParent()) != nullptr;
    const void* answer = buttonData(playsOn ? kNoButton : kYesButton);
    for (const auto& button : buttonMenu->getChildren()) {
        if (button->getUserData() == answer) {
            return {engine::PlayGoal::tapOn(*button)};
        }
    }
    return {};
}

void MyDialog::onTouchEnded(engine::Touch* touch) {
    if (trackingMenu_) {
        buttonMenu->onTouchEnded(touch);
    }
    trackingMenu_ = false;
}
