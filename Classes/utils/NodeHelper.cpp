/*
 * Small stateless helpers for building scenes and reading the clock.
 */
#include "utils/NodeHelper.h"

#include "platform/WallClock.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

engine::Sprite* NodeHelper::AddSprite(const char* file, engine::Node* parent, int zOrder, int tag) {
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create(file);
    parent->addChild(sprite, zOrder, tag);
    // The local reference ends here, so the parent's hold keeps the returned sprite alive.
    return sprite.get();
}

engine::RefPtr<engine::Scene> NodeHelper::sceneWith(engine::Node* layer) {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    if (layer) {
        scene->addChild(layer);
    }
    return scene;
}

int32_t NodeHelper::milliSecondNow() {
    const int64_t micros = engine::wallClockNowMicroseconds();
    // Unsigned so that the wrap-around is defined; the conversion back keeps the low 32 bits.
    const auto seconds = static_cast<uint32_t>(micros / 1000000);
    const auto subMillis = static_cast<uint32_t>(micros % 1000000 / 1000);
    // At 4294968 seconds and 5 ms the sum 4294968005 exceeds 32 bits and wraps to 709.
    return static_cast<int32_t>(seconds * 1000u + subMillis);
}
