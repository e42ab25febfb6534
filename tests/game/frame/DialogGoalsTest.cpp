#include "FrameScene.h"

#include "frame/DialogCallback.h"
#include "frame/HomeTipDialog.h"
#include "frame/MyDialog.h"
#include "harness/PlayGoals.h"

#include "scene/Layer.h"
#include "scene/Menu.h"

#include <gtest/gtest.h>

using engine::PlayGoal;
using engine::RefPtr;

namespace {

// A screen with something to play: the dialog over it should be answered no.
class PlayingLayer : public engine::Layer, public engine::PlayGoalSource {
public:
    [[nodiscard]] std::vector<PlayGoal> playGoals() const override { return {PlayGoal::wait()}; }
};

class Answers : public DialogCallback {
public:
    void onNegativeClick(void*) override { answers.push_back("no"); }
    void onPositiveClick(void*) override { answers.push_back("yes"); }
    std::vector<std::string> answers;
};

class DialogGoals : public FrameScene {};

// The monkey answers a dialog no where there is something to play (it plays on), yes over a screen with
// nothing to play (a stand-in: start over), and nothing while the dialog closes.
TEST_F(DialogGoals, NoOverAScreenThatPlaysYesOverOneThatDoesNot) {
    const struct {
        const char* screen;
        RefPtr<engine::Layer> layer;
        const char* answer;
    } cases[] = {
        {"a screen that plays", engine::makeInitialised<PlayingLayer>(), "no"},
        {"a screen with nothing to play", engine::Layer::create(), "yes"},
    };
    for (const auto& c : cases) {
        scene_->addChild(c.layer);
        RefPtr<MyDialog> dialog = MyDialog::create(nullptr, 2);
        Answers answers;
        dialog->setCallback(&answers);
        c.layer->addChild(dialog, HomeTipDialog::kDialogZOrder);
        seconds(MyDialog::kPopSeconds + 0.05);
        EXPECT_TRUE(dialog->coversTheScene());
        const std::vector<PlayGoal> goals = dialog->playGoals();
        ASSERT_EQ(goals.size(), 1u) << c.screen;
        ASSERT_EQ(goals.front().kind, PlayGoal::Kind::Tap) << c.screen;
        up(down(goals.front().from));
        EXPECT_TRUE(dialog->playGoals().empty()) << c.screen << ": nothing to tap while it closes";
        seconds(MyDialog::kPopSeconds + 0.05);
        EXPECT_EQ(answers.answers, std::vector<std::string>{c.answer}) << c.screen;
        c.layer->removeFromParent();
    }
}

} // namespace
