/*
 * Holds a chosen engine without owning it; while that is null, a static mixer engine serves,
 * constructed on first need.
 */
#include "platform/AudioEngine.h"

#include "platform/MixerAudioEngine.h"

namespace engine {

namespace {
AudioEngine* chosenEngine = nullptr;
}

AudioEngine* AudioEngine::getInstance() {
    if (chosenEngine) {
        return chosenEngine;
    }
    static MixerAudioEngine mixer;
    return &mixer;
}

void AudioEngine::setInstance(AudioEngine* engine) {
    chosenEngine = engine;
}

} // namespace engine
