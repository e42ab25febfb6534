#pragma once

#include "Director.h"
#include "GameController.h"
#include "game/hub/HubSession.h"
#include "hub/Baby.h"
#include "hub/BabyDelegate.h"
#include "hub/ChooseRole.h"
#include "hub/DRScrollView.h"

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

// The launched game switched from its main menu to the pet selection, the clock marked at the switch.
class PetScreen : public PetSession {
public:
    explicit PetScreen(engine::Size screen = {1024, 768}) : PetSession(screen) {}

    void openPetScreen() {
        GameController::getInstance()->gotoChooseRole(false);
        driver().runFrames(1);
        markTime();
        forgetSounds();
    }
    // Opened, with the row at rest after its slide.
    void openSettledPetScreen() {
        openPetScreen();
        waitUntil(ChooseRole::kSlideSeconds + 0.1);
    }

    static ChooseRole* screen() { return dynamic_cast<ChooseRole*>(findInRunningScene("ChooseRole")); }
    // The pets of the row in child order.
    static std::vector<Baby*> pets() {
        std::vector<Baby*> row;
        for (const auto& child : screen()->getScrollView()->getContainer()->getChildren()) {
            if (auto* pet = dynamic_cast<Baby*>(child.get())) {
                row.push_back(pet);
            }
        }
        return row;
    }
    static std::vector<int> petIndices() {
        std::vector<int> indices;
        for (const Baby* pet : pets()) {
            indices.push_back(pet->getIndex());
        }
        return indices;
    }
    static Baby* pet(int index) {
        for (Baby* pet : pets()) {
            if (pet->getIndex() == index) {
                return pet;
            }
        }
        return nullptr;
    }
    static bool houseShown() { return findInRunningScene("HouseLayer") != nullptr; }
};
