#pragma once

#include "frame/KeypadDispatchCenter.h"
#include "platform/View.h"
#include "support/RunningScene.h"
#include "support/TempAssets.h"

#include <string>
#include <vector>

// A running 1024 x 768 scene on generated pictures: the dialog's panel (400 x 300) and buttons (100 x 60),
// and a 60 x 60 button picture. Every receiver a test adds to the back-key hub must have left it at the end.
class FrameScene : public RunningScene {
protected:
    void SetUp() override {
        engine::View& view = engine::Director::getInstance()->getView();
        view.setFrameSize({1024, 768});
        view.setDesignResolutionSize({1024, 768});
        assets_.writePicture("dialog/popup.png", 400, 300);
        assets_.writePicture("dialog/no.png", 100, 60);
        assets_.writePicture("dialog/yes.png", 100, 60);
        assets_.writePicture("btn.png", 60, 60);
        receiversAtStart_ = KeypadDispatchCenter::getInstance()->receiverCount();
        RunningScene::SetUp();
    }
    void TearDown() override {
        RunningScene::TearDown();
        EXPECT_EQ(KeypadDispatchCenter::getInstance()->receiverCount(), receiversAtStart_);
    }

    // The world point at the middle of the node's content box.
    static engine::Point centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    }
    // The texts of every node that shows one, depth first.
    static std::vector<std::string> textsIn(const engine::Node* node) {
        std::vector<std::string> texts;
        if (auto text = node->dumpText()) {
            texts.push_back(*text);
        }
        for (const auto& child : node->getChildren()) {
            for (std::string& t : textsIn(child.get())) {
                texts.push_back(std::move(t));
            }
        }
        return texts;
    }

    TempAssets assets_;

private:
    size_t receiversAtStart_ = 0;
};

// Offered every touch it can see; claims none unless told to.
class TouchCounter : public engine::TouchDelegate {
public:
    explicit TouchCounter(bool claims = false) : claims_(claims) {}
    bool onTouchBegan(engine::Touch*) override {
        ++offered;
        return claims_;
    }
    int offered = 0;

private:
    bool claims_;
};
