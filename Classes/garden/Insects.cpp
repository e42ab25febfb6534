/*
 * Makes an insect sprite whose three pictures are named from its kind at init, and loops them as
 * an animation, so initWithKind must have run before runAnimation.
 */
#include "garden/Insects.h"

#include "Director.h"
#include "actions/Actions.h"
#include "scene/Texture.h"
#include "scene/TextureCache.h"

#include <cstdio>
#include <limits>

engine::RefPtr<Insects> Insects::createWithParam(int kind) {
    return engine::makeInitialisedWith(&Insects::initWithKind, kind);
}

bool Insects::initWithKind(int kind) {
    for (size_t frame = 0; frame < pictures_.size(); ++frame) {
        char name[64];
        // Files count from 1: kind 2 at frame 0 gives planting/bug_2_1.png.
        std::snprintf(name, sizeof name, "%s_%d.png", ("planting/bug_" + std::to_string(kind)).c_str(),
                      static_cast<int>(frame) + 1);
        pictures_[frame] = name;
    }
    return initWithFile(pictures_[0]);
}

void Insects::runAnimation() {
    engine::RefPtr<engine::Animation> wings = engine::Animation::create();
    for (const std::string& picture : pictures_) {
        wings->addSpriteFrameWithFileName(picture);
    }
    wings->setDelayPerUnit(kFrameSeconds);
    // The largest 32-bit count; at 0.9 seconds a round it never runs out in practice.
    wings->setLoops(std::numeric_limits<uint32_t>::max());
    runAction(engine::Animate::create(wings));
}
