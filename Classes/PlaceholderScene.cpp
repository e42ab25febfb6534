/*
 * Wraps a layer that has just the frame shared by the activities into a scene, for whichever
 * background file name is passed in.
 */
#include "PlaceholderScene.h"

#include "frame/GameLayerBase.h"
#include "scene/Scene.h"
#include "utils/NodeHelper.h"

namespace {
// The common frame only: the activity's background and the home button.
class ActivityStandIn : public GameLayerBase {
public:
    // Takes the name as one std::string so that makeInitialisedWith can be given it as a member
    // pointer.
    bool initWithBackground(const std::string& background) {
        return initWithBgFileName(background.c_str(), true);
    }
    [[nodiscard]] const char* typeName() const override { return "ActivityStandIn"; }
};
} // namespace

engine::RefPtr<engine::Scene> placeholderScene(const std::string& background) {
    return NodeHelper::sceneWith(
        engine::makeInitialisedWith(&ActivityStandIn::initWithBackground, background));
}
