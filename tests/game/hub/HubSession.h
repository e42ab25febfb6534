#pragma once

#include "Director.h"
#include "SoundPlayer.h"
#include "frame/MyDialog.h"
#include "scene/Menu.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "support/GameSession.h"
#include "support/LaunchedGame.h"

#include <gtest/gtest.h>

#include <string>

// The game launched and on its main menu, recording every sound call from the launch on. The sound
// switches live on in the process's one sound player, so both are put back on afterwards.
class HubSession : public LaunchedGame {
public:
    explicit HubSession(engine::Size screen = {1024, 768}) : LaunchedGame(screen) {}
    ~HubSession() override {
        if (!SoundPlayer::getInstance()->isMusicOpen()) {
            SoundPlayer::getInstance()->switchVolume();
        }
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
};
