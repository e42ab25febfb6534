#pragma once

#include "Director.h"
#include "harness/SoundLog.h"
#include "support/GameSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The game launched headless and on its main menu, every sound call recorded from the launch on; the sound
// log is off and empty again afterwards.
class LaunchedGame : public ::testing::Test {
public:
    explicit LaunchedGame(engine::Size screen = {1024, 768}) {
        engine::SoundLog::getInstance().clear();
        engine::SoundLog::getInstance().setEnabled(true);
        session = std::make_unique<GameSession>(screen);
        driver().wait(0.6);
    }
    ~LaunchedGame() override {
        session.reset();
        engine::SoundLog::getInstance().setEnabled(false);
        engine::SoundLog::getInstance().clear();
    }

    engine::HeadlessDriver& driver() { return session->driver(); }

    // From now on only one frame in `every` is drawn; the others update the game as usual, so that a long
    // playthrough on a large screen spends its time playing rather than filling pixels.
    void drawOneFrameIn(int every) {
        engine::Director* director = engine::Director::getInstance();
        engine::Renderer* renderer = director->getRenderer();
        driver().setFrameObserver([director, renderer, every, frame = 0](double) mutable {
            director->setRenderer(++frame % every == 0 ? renderer : nullptr);
        });
    }

    // The sound calls since the last clear, without their time stamps ("play sound/tap.mp3 12").
    static std::vector<std::string> soundCalls() {
        std::vector<std::string> calls;
        for (const std::string& line : engine::SoundLog::getInstance().lines()) {
            calls.push_back(line.substr(line.find(' ') + 1));
        }
        return calls;
    }
    static void forgetSounds() { engine::SoundLog::getInstance().clear(); }
    // Whether the last effect started by a call beginning so ("loop sound/washmachine.mp3") still sounds:
    // neither stopped since nor cut off by a stop-all that did not spare it.
    static bool stillSounding(const std::string& startCall) {
        const std::vector<std::string> calls = soundCalls();
        std::string id;
        size_t started = calls.size();
        for (size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].starts_with(startCall + " ")) {
                id = calls[i].substr(calls[i].rfind(' ') + 1);
                started = i;
            }
        }
        if (id.empty() || id == "0") {
            return false;
        }
        for (size_t i = started + 1; i < calls.size(); ++i) {
            const bool cutOff = calls[i].starts_with("stopall") && calls[i] != "stopall but " + id;
            if (calls[i] == "stop " + id || cutOff) {
                return false;
            }
        }
        return true;
    }

protected:
    std::unique_ptr<GameSession> session;
};
