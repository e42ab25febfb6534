#pragma once

#include "Director.h"
#include "SoundPlayer.h"
#include "frame/MyDialog.h"
#include "harness/SoundLog.h"
#include "scene/Menu.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "support/GameSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The game launched and on its main menu, recording every sound call from the launch on. The sound
// switches live on in the process's one sound player, so both are put back on afterwards.
class HubSession : public ::testing::Test {
public:
    explicit HubSession(engine::Size screen = {1024, 768}) {
        engine::SoundLog::getInstance().clear();
        engine::SoundLog::getInstance().setEnabled(true);
        session = std::make_unique<GameSession>(screen);
        session->driver().wait(0.6);
    }
    ~HubSession() override {
        if (!SoundPlayer::getInstance()->isMusicOpen()) {
            SoundPlayer::getInstance()->switchVolume();
        }
        session.reset();
        engine::SoundLog::getInstance().setEnabled(false);
        engine::SoundLog::getInstance().clear();
    }

    engine::HeadlessDriver& driver() { return session->driver(); }

    // The sound calls since the last clear, without their time stamps ("music sound/bgmusic.mp3").
    static std::vector<std::string> soundCalls() {
        std::vector<std::string> calls;
        for (const std::string& line : engine::SoundLog::getInstance().lines()) {
            calls.push_back(line.substr(line.find(' ') + 1));
        }
        return calls;
    }
    static void forgetSounds() { engine::SoundLog::getInstance().clear(); }

    static engine::Point centreOf(const engine::Node* node) {
        const engine::Rect box = node->worldBoundingBox();
        return {box.getMidX(), box.getMidY()};
    }

    // Whether a node of the subtree shows the picture, or the text.
    static bool shows(const engine::Node* root, const std::string& pictureOrText) {
        if (root->pictureName() == pictureOrText || root->dumpText() == pictureOrText) {
            return true;
        }
        for (const auto& child : root->getChildren()) {
            if (shows(child, pictureOrText)) {
                return true;
            }
        }
        return false;
    }
    static bool runningSceneShows(const std::string& pictureOrText) {
        const engine::Node* scene = engine::Director::getInstance()->getRunningScene();
        return scene && shows(scene, pictureOrText);
    }

    // The yes or no button of the dialog open in the running scene, or null.
    static engine::Node* dialogButton(intptr_t which) {
        auto* dialog = dynamic_cast<MyDialog*>(findInRunningScene("MyDialog"));
        if (!dialog || !dialog->getButtonMenu()) {
            return nullptr;
        }
        for (const auto& button : dialog->getButtonMenu()->getChildren()) {
            if (button->getUserData() == reinterpret_cast<void*>(which)) {
                return button;
            }
        }
        return nullptr;
    }
    // Waits for the dialog to pop up, taps its button and waits for it to shrink away.
    void answerDialog(intptr_t which) {
        driver().wait(0.4);
        engine::Node* button = dialogButton(which);
        ASSERT_NE(button, nullptr);
        driver().tap(centreOf(button));
        driver().wait(0.5);
    }

    std::unique_ptr<GameSession> session;
};
