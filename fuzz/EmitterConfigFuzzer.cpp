// The particle emitter files: read as a property list, and when usable, emitted and simulated for a while.
#include "ParseVerdict.h"
#include "ScratchFolder.h"
#include "scene/EmitterConfig.h"
#include "scene/ParticleSystem.h"
#include "support/SoftwareScreen.h"

#include <string>
#include <string_view>

namespace {
// Larger pools take long to simulate without finding more.
constexpr unsigned kSimulatedPool = 1000;
constexpr int kFrames = 20;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<engine::EmitterConfig> config = engine::EmitterConfig::parse(text, &error);
    if (!config) {
        return 0;
    }
    noteInputParsed();
    // A tiny lifespan may give an infinite rate, which only fills the pool at once.
    if (config->maxParticles > engine::EmitterConfig::kMaxParticles || !(config->emissionRate() >= 0)) {
        __builtin_trap();
    }
    if (config->maxParticles > kSimulatedPool) {
        return 0;
    }
    ScratchFolder::get().write("effect.plist", data, size);
    engine::ParticleSystem::purgeCachedFiles();
    const engine::RefPtr<engine::ParticleSystem> system = engine::ParticleSystem::create("effect.plist");
    if (!system) {
        return 0;
    }
    system->setPosition(100, 100);
    for (int frame = 0; frame < kFrames; ++frame) {
        system->update(1.0f / 60);
        if (system->getParticleCount() > system->getTotalParticles()) {
            __builtin_trap();
        }
        // One screen for the whole process: a renderer made per input would cost more than the input.
        static SoftwareScreen screen(128, 128);
        screen.draw(*system);
    }
    for (const engine::ParticleSystem::Particle& particle : system->getParticles()) {
        (void)system->worldPositionOf(particle);
    }
    return 0;
}
