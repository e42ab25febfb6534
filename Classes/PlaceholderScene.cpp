#include "PlaceholderScene.h"

#include "frame/GameLayerBase.h"
#include "scene/Scene.h"

namespace {
// The common frame only: the activity's background and the home button.
class ActivityStandIn : public GameLayerBase {
public:
    bool initWithBackground(const std::string& background) {
        return initWithBgFileName(background.c_str(), true);
    }
    [[nodiscard]] const char* typeName() const override { return "ActivityStandIn"; }
};
} // namespace

engine::RefPtr<engine::Scene> placeholderScene(const std::string& background) {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    if (auto layer = engine::makeInitialisedWith(&ActivityStandIn::initWithBackground, background)) {
        scene->addChild(layer);
    }
    return scene;
}
