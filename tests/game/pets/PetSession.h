#pragma once

#include "Director.h"
#include "game/hub/HubSession.h"
#include "hub/Baby.h"
#include "hub/BabyDelegate.h"

#include <cmath>
#include <string>
#include <vector>

// The launched game on its main menu, with a clock counted in frames from a mark and the laughs heard.
class PetSession : public HubSession {
public:
    explicit PetSession(engine::Size screen = {1024, 768}) : HubSession(screen) {}

    static constexpr const char* kCatLaugh = "sound/cat_smile.mp3";
    static constexpr const char* kDogLaugh = "sound/dog_smile.mp3";

    void markTime() { mark_ = engine::Director::getInstance()->getTotalFrames(); }
    // Runs frames until this many seconds have passed since the mark.
    void waitUntil(double seconds) {
        const auto target = mark_ + static_cast<unsigned>(std::lround(
                                        seconds / engine::Director::getInstance()->getAnimationInterval()));
        const unsigned now = engine::Director::getInstance()->getTotalFrames();
        if (target > now) {
            driver().runFrames(static_cast<int>(target - now));
        }
    }

    // The laugh sounds played since the sounds were last forgotten, in order.
    static std::vector<std::string> laughs() {
        std::vector<std::string> played;
        for (const std::string& call : soundCalls()) {
            for (const char* laugh : {kCatLaugh, kDogLaugh}) {
                if (call.starts_with(std::string("play ") + laugh + " ")) {
                    played.emplace_back(laugh);
                }
            }
        }
        return played;
    }

private:
    unsigned mark_ = 0;
};

// Keeps every pet index reported to it.
class ReportRecorder : public BabyDelegate {
public:
    void onBabyClicked(int index) override { reports.push_back(index); }
    std::vector<int> reports;
};
