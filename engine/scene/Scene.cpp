/*
 * Creates an empty root node that takes the director's window size once, when it is initialised.
 */
#include "scene/Scene.h"

#include "Director.h"

namespace engine {

RefPtr<Scene> Scene::create() {
    return makeInitialised<Scene>();
}

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace engine
