/*
 * Gives particle tests a running scene, a private asset folder and short helpers for writing
 * emitter files. A test takes fountainEntries, changes some with the function of that name, writes
 * the result into the folder, adds a system from it and moves time on in fixed frames. Asset root,
 * cached files, random generator and director are shared by the whole process, so SetUp puts each
 * into a known state before a test and TearDown clears up the root, the caches and the director
 * after it.
 */
#pragma once

#include "Director.h"
#include "base/Random.h"
#include "platform/FileUtils.h"
#include "scene/ParticleSystem.h"
#include "scene/Scene.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

// One property-list entry: the key and its value element.
using EmitterEntries = std::map<std::string, std::string>;

// A stream prints six significant digits by default and switches to exponents for large values:
// 2.4e10 becomes 2.4e+10. Finer digits are lost.
inline std::string real(double value) {
    std::ostringstream out;
    out << "<real>" << value << "</real>";
    return out.str();
}

inline std::string integer(long value) {
    return "<integer>" + std::to_string(value) + "</integer>";
}

// The value goes in unescaped, so it must not contain characters such as < or &.
inline std::string text(const std::string& value) {
    return "<string>" + value + "</string>";
}

// A fountain at 30 degrees, 25 particles a second living 1 s each, growing from 10 to 30 and fading out.
inline EmitterEntries fountainEntries() {
    // The values are finished elements, so a test can replace a number by text to make a bad
    // entry. The pool of 25 over a lifespan of 1 s gives the 25 a second that tests count on.
    return {{"duration", real(-1)},
            {"maxParticles", integer(25)},
            {"particleLifespan", real(1)},
            {"angle", real(30)},
            {"speed", real(100)},
            {"startColorRed", real(1)},
            {"startColorGreen", real(1)},
            {"startColorBlue", real(1)},
            {"startColorAlpha", real(1)},
            {"finishColorRed", real(1)},
            {"finishColorGreen", real(1)},
            {"finishColorBlue", real(1)},
            {"finishColorAlpha", real(0)},
            {"startParticleSize", real(10)},
            {"finishParticleSize", real(30)},
            {"blendFuncSource", integer(770)},
            {"blendFuncDestination", integer(1)},
            {"textureFileName", text("dot.png")}};
}

// The entries with the changes applied.
inline EmitterEntries with(EmitterEntries entries, const EmitterEntries& changes) {
    // Works on its own copy. A key already there is overwritten and a new one added; a key cannot
    // be removed this way.
    for (const auto& [key, value] : changes) {
        entries[key] = value;
    }
    return entries;
}

inline std::string propertyList(const EmitterEntries& entries) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : entries) {
        xml += "<key>" + key + "</key>" + value + "\n";
    }
    return xml + "</dict>\n</plist>\n";
}

// A running scene over a temporary asset root holding "particles/dot.png" (4 x 4 white), seeded randomness.
class ParticleFixture : public ::testing::Test {
protected:
    // The order matters: the root is set and the cached files are dropped before a test can load
    // anything, since different tests reuse names such as "particles/fountain.plist" with their
    // own folders.
    void SetUp() override {
        previousRoot_ = engine::FileUtils::getInstance()->getAssetRoot();
        // The process id keeps test runs side by side apart. In a parameterised test the name
        // contains a slash, so the root lies one folder deeper, which create_directories copes
        // with.
        root_ = std::filesystem::temp_directory_path() /
                ("particle-test-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "particles");
        engine::FileUtils::getInstance()->setAssetRoot(root_.string());
        engine::ParticleSystem::purgeCachedFiles();
        // A fixed seed makes tests with variances draw the same numbers on each run.
        engine::Random::getInstance().seed(1);
        writePicture("particles/dot.png");
        director_->reset();
        scene_ = engine::Scene::create();
        director_->runWithScene(scene_);
        frames(1);
    }
    // The scene is let go before the director is reset, and the folder is deleted last, when the
    // asset root no longer points at it.
    void TearDown() override {
        scene_.reset();
        director_->reset();
        engine::ParticleSystem::purgeCachedFiles();
        engine::FileUtils::getInstance()->setAssetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
    }

    void write(const std::string& name, const std::string& content) const {
        // The temporary stream closes at the end of this statement, so the file is complete on
        // return. Binary mode keeps the bytes as given. The folder in the name must exist already.
        std::ofstream(root_ / name, std::ios::binary) << content;
    }
    void writeEmitter(const std::string& name, const EmitterEntries& entries) const {
        write(name, propertyList(entries));
    }
    void writePicture(const std::string& name) const {
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        // Opaque white, so a particle's own colour reaches the screen unchanged.
        SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 255, 255, 255, 255));
        IMG_SavePNG(picture, (root_ / name).c_str());
        SDL_FreeSurface(picture);
    }
    // A system from the file, placed and added to the running scene.
    engine::RefPtr<engine::ParticleSystem> addSystem(const std::string& name, engine::Point at) {
        engine::RefPtr<engine::ParticleSystem> system = engine::ParticleSystem::create(name);
        // A null system is handed back without touching the scene, for the test to assert on.
        if (system) {
            system->setPosition(at);
            scene_->addChild(system);
        }
        return system;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Each frame advances by the nominal interval and not by the clock, so results don't
            // depend on how fast the machine is.
            director_->drawScene(static_cast<float>(director_->getAnimationInterval()));
        }
    }
    // Rounds to the nearest whole frame. At an interval of 1/60, 0.5 s gives 30.5, cut to 30;
    // without the added half, a quotient of 29.999 would lose a frame.
    void seconds(double s) { frames(static_cast<int>(s / director_->getAnimationInterval() + 0.5)); }

    engine::Director* director_ = engine::Director::getInstance();
    engine::RefPtr<engine::Scene> scene_;
    std::filesystem::path root_;

private:
    std::string previousRoot_;
};
