/*
 * Fills a layer's content box with one colour. The colour is split into the node's colour and
 * opacity, so draw uses the displayed values, which include what cascading parents pass down.
 */
#include "scene/LayerColor.h"

namespace engine {

RefPtr<LayerColor> LayerColor::create(Color4 color) {
    RefPtr<LayerColor> layer(new LayerColor());
    if (!layer->initWithColor(color)) {
        return nullptr;
    }
    return layer;
}

RefPtr<LayerColor> LayerColor::create(Color4 color, float width, float height) {
    RefPtr<LayerColor> layer(new LayerColor());
    if (!layer->initWithColor(color, width, height)) {
        return nullptr;
    }
    return layer;
}

bool LayerColor::init() {
    return initWithColor({0, 0, 0, 0});
}

bool LayerColor::initWithColor(Color4 color) {
    if (!Layer::init()) {
        return false;
    }
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

bool LayerColor::initWithColor(Color4 color, float width, float height) {
    if (!initWithColor(color)) {
        return false;
    }
    // Must follow the base initialisation, which sets the window size and would overwrite this
    // one.
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size size = getContentSize();
    // The box starts at the node's own origin; position and anchor are already in nodeToWorld.
    renderer.drawSolidQuad({0, 0, size.width, size.height}, nodeToWorld,
                           Color4(getDisplayedColor(), getDisplayedOpacity()), blend_);
}

} // namespace engine
