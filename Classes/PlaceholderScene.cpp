#include "PlaceholderScene.h"

#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "utils/QVVisibleRect.h"

using namespace namespaceQV;

engine::RefPtr<engine::Scene> placeholderScene(const std::string& background) {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::RefPtr<engine::Sprite> picture = engine::Sprite::create(background);
    picture->setScale(QVVisibleRect::getRealDesignScale());
    picture->setPosition(QVVisibleRect::getRealDesignSize().width / 2,
                         QVVisibleRect::getRealDesignSize().height / 2);
    scene->addChild(picture);
    return scene;
}
