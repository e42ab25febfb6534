/*
 * Checks the yes/no dialog on its own and as the game scenes open it through the HomeTipDialog
 * singleton. A dialog grows in, takes touches and the back key while open, shrinks away once a
 * button is tapped, and only then reports the answer. The tests therefore step time past
 * kPopSeconds before they tap and again before they read an answer. The later tests follow the
 * shared state around it: the receivers in the KeypadDispatchCenter, and the delegate and request
 * code that HomeTipDialog keeps for the current opening.
 */
#include "FrameScene.h"
#include "NotificationCenter.h"
#include "frame/DialogCallback.h"
#include "frame/HomeTipClickEvent.h"
#include "frame/HomeTipDialog.h"
#include "frame/KeypadDelegate.h"
#include "frame/MyDialog.h"
#include "scene/Layer.h"
#include "scene/Menu.h"

using engine::RefPtr;

namespace {

// Only compared and never followed, so any recognisable value will do; it shows that the pointer
// given to create() comes back with the answer.
void* const kUserData = reinterpret_cast<void*>(7);

// A wrong pointer changes the recorded text, so comparing the answers also checks the user data.
class AnswerRecorder : public DialogCallback {
public:
    void onNegativeClick(void* data) override {
        answers.push_back(data == kUserData ? "no" : "no, foreign data");
    }
    void onPositiveClick(void* data) override {
        answers.push_back(data == kUserData ? "yes" : "yes, foreign data");
    }
    std::vector<std::string> answers;
};

class DialogTest : public FrameScene {
protected:
    // A dialog added to the scene the way the game shows it, popped up fully.
    RefPtr<MyDialog> openDialog() {
        RefPtr<MyDialog> dialog = MyDialog::create(kUserData, 2);
        dialog->setCallback(&recorder_);
        scene_->addChild(dialog, HomeTipDialog::kDialogZOrder);
        // The extra 0.05 seconds carry past the end of the growing; before that the panel is
        // scaled down and the button centres are not yet at their final places.
        seconds(MyDialog::kPopSeconds + 0.05);
        return dialog;
    }
    // The menu's child order is fixed: index 0 is no, index 1 is yes. Adding the buttons the other
    // way round would swap the meaning of most tests here.
    static engine::Node* noButton(MyDialog* dialog) {
        return dialog->getButtonMenu()->getChildren()[0].get();
    }
    static engine::Node* yesButton(MyDialog* dialog) {
        return dialog->getButtonMenu()->getChildren()[1].get();
    }

    AnswerRecorder recorder_;
};

TEST_F(DialogTest, PopsUpAndPlacesNoLeftOfYesOnThePanel) {
    RefPtr<MyDialog> dialog = MyDialog::create(kUserData, 2);
    scene_->addChild(dialog, HomeTipDialog::kDialogZOrder);
    EXPECT_FLOAT_EQ(dialog->getContentLayer()->getScale(), 0.1f);
    seconds(MyDialog::kPopSeconds + 0.05);
    EXPECT_FLOAT_EQ(dialog->getContentLayer()->getScale(), 1.0f);
    // Panel 400 x 300 centred on the 1024 x 768 screen: its left edge at 312, bottom at 234; the buttons'
    // centres 75 up, each 10 points plus half a button from the middle.
    EXPECT_EQ(centreOf(noButton(dialog)), engine::Point(312 + 200 - 60, 234 + 75));
    // Worked out, no is at (452, 309) and yes at (572, 309).
    EXPECT_EQ(centreOf(yesButton(dialog)), engine::Point(312 + 200 + 60, 234 + 75));
    dialog->justDismiss();
}

TEST_F(DialogTest, ButtonTextsGoOverTheButtonsTheyName) {
    RefPtr<MyDialog> dialog = openDialog();
    dialog->setTitleText("title");
    dialog->setContentText("message");
    dialog->setNegativeBtnText("no text");
    dialog->setPositiveBtnText("yes text");
    EXPECT_EQ(textsIn(dialog), (std::vector<std::string>{"title", "message", "no text", "yes text"}));
    // The list above only shows the order of the texts; this ties one to the button that gives the
    // positive answer.
    EXPECT_EQ(textsIn(yesButton(dialog)), std::vector<std::string>{"yes text"}) << "positive means yes";
    dialog->justDismiss();
}

TEST_F(DialogTest, EachButtonAnswersOnceTheDialogHasShrunkAway) {
    struct Case {
        // A function and not a node, because each round opens a new dialog and has to look up its
        // button there.
        engine::Node* (*button)(MyDialog*);
        const char* answer;
    };
    for (const Case& c : {Case{&noButton, "no"}, Case{&yesButton, "yes"}}) {
        // Both rounds share the recorder, so the first answer must not remain for the second.
        recorder_.answers.clear();
        RefPtr<MyDialog> dialog = openDialog();
        tap(centreOf(c.button(dialog)));
        seconds(0.2);
        EXPECT_TRUE(recorder_.answers.empty()) << c.answer << ": no answer while it shrinks";
        EXPECT_EQ(dialog->getParent(), scene_.get());
        // Now 0.35 seconds after the tap: the shrinking is over, the answer is in and the dialog
        // has left the scene.
        seconds(0.15);
        EXPECT_EQ(recorder_.answers, std::vector<std::string>{c.answer});
        EXPECT_EQ(dialog->getParent(), nullptr) << c.answer;
    }
}

TEST_F(DialogTest, ASecondTapWhileClosingIsIgnored) {
    RefPtr<MyDialog> dialog = openDialog();
    tap(centreOf(yesButton(dialog)));
    // A tenth of a second in, the dialog is still shrinking and present, so the second tap does
    // land during the closing. The first one decides.
    seconds(0.1);
    tap(centreOf(noButton(dialog)));
    seconds(0.5);
    EXPECT_EQ(recorder_.answers, std::vector<std::string>{"yes"});
}

TEST_F(DialogTest, SwallowsEveryTouchThatReachesIt) {
    TouchCounter ahead, behind;
    // Lower numbers are offered a touch earlier; the dialog's own priority lies between -150 and
    // 0.
    dispatcher().addTargetedDelegate(&ahead, -150, true);
    dispatcher().addTargetedDelegate(&behind, 0, true);
    RefPtr<MyDialog> dialog = openDialog();
    // The first tap is outside the panel, which spans 312 to 712 across and 234 to 534 up. The
    // second, at (512, 284), is on the panel but in the gap between the two buttons, so neither
    // tap may give an answer.
    tap({10, 10});
    tap({512, 384 - 100});
    EXPECT_EQ(ahead.offered, 2) << "a handler ahead of the dialog still sees touches";
    EXPECT_EQ(behind.offered, 0) << "nothing behind the dialog does";
    seconds(0.5);
    EXPECT_TRUE(recorder_.answers.empty());
    EXPECT_EQ(dialog->getParent(), scene_.get()) << "a tap on the dimmed area does not close it";
    // The counters are locals, so the dispatcher has to let go of them before the test returns.
    dispatcher().removeDelegate(&ahead);
    dispatcher().removeDelegate(&behind);
    dialog->justDismiss();
}

// The scene beneath: a back-key receiver that counts its presses.
class SceneReceiver : public engine::Layer, public KeypadDelegate {
public:
    void onBackKey() override { ++presses; }
    int presses = 0;
};

TEST_F(DialogTest, BackKeyClosesItWithoutAnAnswerAndGivesTheKeyBackToTheScene) {
    RefPtr<SceneReceiver> layer(new SceneReceiver());
    KeypadDispatchCenter* hub = KeypadDispatchCenter::getInstance();
    // The layer is registered before the dialog opens, and the dialog must still get the key ahead
    // of it.
    hub->addDelegate(layer);
    int resumes = 0;
    // The name is matched as text, so its spelling has to be the one the dialog posts.
    engine::NotificationCenter::getInstance()->addObserver(this, "InstertialDismiss",
                                                           [&resumes] { ++resumes; });
    RefPtr<MyDialog> dialog = openDialog();

    hub->keyBackClicked();
    EXPECT_EQ(resumes, 1) << "the resume notification goes out at once";
    EXPECT_EQ(layer->presses, 0) << "the open dialog takes the key";
    seconds(MyDialog::kPopSeconds + 0.05);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_TRUE(recorder_.answers.empty());
    hub->keyBackClicked();
    EXPECT_EQ(layer->presses, 1);

    // The observer holds a reference to the local counter and must be gone before that counter is.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    hub->removeDelegate(layer);
}

// A scene layer that asks "start over?" on the back key, as the game scenes do.
class AskingLayer : public engine::Layer, public KeypadDelegate, public HomeTipClickEvent {
public:
    void onBackKey() override {
        // The layer passes itself twice: it becomes the delegate that gets the answer, and the
        // dialog turns up among its children.
        SingleTon<HomeTipDialog>::getInstance()->ShowhomeTipDialog(
            title, "Do you want to start over?", reinterpret_cast<void*>(1), 2, 522, this, this);
    }
    void onClickTheconfirmButton(bool confirmed) override { answers.push_back(confirmed); }
    // The dialog carries no tag of its own, so it is found under the invalid one. This works while
    // the layer has no other untagged child, and gives null when no dialog is open.
    [[nodiscard]] MyDialog* dialog() const {
        return dynamic_cast<MyDialog*>(getChildByTag(engine::Node::kInvalidTag));
    }

    // This exact word stands for no title; the dialog then shows an empty one.
    std::string title = "notitle";
    std::vector<bool> answers;
};

class HomeTipDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        layer_ = RefPtr<AskingLayer>(new AskingLayer());
        scene_->addChild(layer_);
        KeypadDispatchCenter::getInstance()->addDelegate(layer_);
    }
    void TearDown() override {
        // A test may end with its dialog open. It is dismissed while the layer still exists, so
        // that neither the key hub nor the shared HomeTipDialog keeps an opening for the next
        // test.
        if (MyDialog* dialog = layer_->dialog()) {
            dialog->justDismiss();
        }
        KeypadDispatchCenter::getInstance()->removeDelegate(layer_);
        DialogTest::TearDown();
    }
    HomeTipDialog* front_ = SingleTon<HomeTipDialog>::getInstance();
    RefPtr<AskingLayer> layer_;
};

TEST_F(HomeTipDialogTest, ShowsTheMessageAndATitleUnlessItIsNotitle) {
    for (const std::string title : {"notitle", "Pet House"}) {
        layer_->title = title;
        KeypadDispatchCenter::getInstance()->keyBackClicked();
        MyDialog* dialog = layer_->dialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->getZOrder(), HomeTipDialog::kDialogZOrder);
        const std::vector<std::string> texts = textsIn(dialog);
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[0], title == "notitle" ? "" : title);
        EXPECT_EQ(texts[1], "Do you want to start over?");
        // No time passes between the rounds, so the dismissal must hand the key back at once;
        // otherwise the next press would not reach the layer.
        dialog->justDismiss();
    }
}

TEST_F(HomeTipDialogTest, AnswersTheAskingSceneOnceAndForgetsTheOpening) {
    KeypadDispatchCenter::getInstance()->keyBackClicked();
    EXPECT_EQ(front_->getRequestCode(), 522);
    EXPECT_EQ(front_->getDelegate(), layer_.get());
    seconds(MyDialog::kPopSeconds + 0.05);
    tap(centreOf(yesButton(layer_->dialog())));
    seconds(MyDialog::kPopSeconds + 0.05);
    EXPECT_EQ(layer_->answers, std::vector<bool>{true});
    // Once answered, the opening is cleared: -1 for the code and null for the delegate.
    EXPECT_EQ(front_->getRequestCode(), -1);
    EXPECT_EQ(front_->getDelegate(), nullptr);
    // Calls the handler directly, as a late answer would. With no delegate left, the layer's list
    // must stay at one.
    front_->onPositiveClick(nullptr);
    EXPECT_EQ(layer_->answers.size(), 1u) << "a late second answer reaches no one";
}

TEST_F(HomeTipDialogTest, BackKeyTwiceOpensTheDialogAndClosesItAgain) {
    KeypadDispatchCenter* hub = KeypadDispatchCenter::getInstance();
    hub->keyBackClicked();
    ASSERT_TRUE(layer_->dialog());
    frames(2);
    // This press has to go to the dialog; if the layer got it, it would ask again and a dialog
    // would still be there after the wait.
    hub->keyBackClicked();
    seconds(MyDialog::kPopSeconds + 0.05);
    EXPECT_EQ(layer_->dialog(), nullptr);
    EXPECT_TRUE(layer_->answers.empty()) << "closing with the back key is no answer";
    hub->keyBackClicked();
    EXPECT_TRUE(layer_->dialog()) << "the scene has the key again";
}

TEST_F(HomeTipDialogTest, ADialogGoneWithoutAnAnswerTakesItsOpeningAlong) {
    KeypadDispatchCenter* hub = KeypadDispatchCenter::getInstance();
    // Taken with the layer registered, so an open dialog shows up as exactly one more.
    const size_t receivers = hub->receiverCount();
    struct Case {
        const char* how;
        void (*close)(AskingLayer&);
    };
    const Case cases[] = {
        {"the back key", [](AskingLayer&) { KeypadDispatchCenter::getInstance()->keyBackClicked(); }},
        {"removed with its scene", [](AskingLayer& layer) { layer.removeFromParent(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Puts the layer back if an earlier case took it out of the scene, so that the order of
        // the cases does not matter.
        if (!layer_->getParent()) {
            scene_->addChild(layer_);
        }
        hub->keyBackClicked();
        ASSERT_TRUE(layer_->dialog());
        EXPECT_EQ(hub->receiverCount(), receivers + 1);
        c.close(*layer_);
        // The back key needs this time to shrink the dialog; for the removed layer it shows that
        // nothing comes back later.
        seconds(MyDialog::kPopSeconds + 0.05);
        EXPECT_EQ(hub->receiverCount(), receivers);
        EXPECT_EQ(front_->getDelegate(), nullptr);
        EXPECT_EQ(front_->getRequestCode(), -1);
    }
    EXPECT_TRUE(layer_->answers.empty());
}

TEST_F(HomeTipDialogTest, ADialogCoveredByAPushedSceneTakesTheKeyAgainAndAnswersWhenUncovered) {
    KeypadDispatchCenter* hub = KeypadDispatchCenter::getInstance();
    hub->keyBackClicked();
    // A bare pointer is enough, as the layer keeps its dialog while the pushed scene covers both.
    MyDialog* dialog = layer_->dialog();
    ASSERT_TRUE(dialog);
    const size_t open = hub->receiverCount();
    director_->pushScene(engine::Scene::create());
    frames(1);
    EXPECT_EQ(hub->receiverCount(), open - 1) << "a covered dialog does not take the key";
    director_->popScene();
    frames(1);
    EXPECT_EQ(hub->receiverCount(), open);
    // The dialog was covered while still growing, so it gets a full pop time again before its
    // button is tapped.
    seconds(MyDialog::kPopSeconds + 0.05);
    tap(centreOf(yesButton(dialog)));
    seconds(MyDialog::kPopSeconds + 0.05);
    EXPECT_EQ(layer_->answers, std::vector<bool>{true});
    // The count went down by one when covered, back up when uncovered, and down again with the
    // answer, so the dialog was not registered twice on its return.
    EXPECT_EQ(hub->receiverCount(), open - 1);
}

} // namespace
