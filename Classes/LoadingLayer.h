#pragma once

#include "scene/Layer.h"

namespace engine {
class Scene;
}

// The splash: the logo on a blue background for half a second, and until the assets still on their way
// have arrived, then the main menu.
class LoadingLayer : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<LoadingLayer> create();
    bool init() override;
    [[nodiscard]] const char* typeName() const override { return "LoadingLayer"; }

    void _toMain();

private:
    void toMainOnceAssetsArrived();
};
