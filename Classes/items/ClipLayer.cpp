#include "items/ClipLayer.h"

#include "platform/Renderer.h"

engine::RefPtr<ClipLayer> ClipLayer::create() {
    return engine::makeInitialised<ClipLayer>();
}

void ClipLayer::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
    if (!isVisible()) {
        return;
    }
    const engine::Size size = getContentSize();
    // The box in world points through every scale up the tree; a mirrored box still covers the same area.
    const engine::Rect box =
        (parentToWorld * nodeToParentTransform()).applyToRect({0, 0, size.width, size.height});
    renderer.pushClip(box);
    Layer::visit(renderer, parentToWorld);
    renderer.popClip();
}
