#pragma once

#include "base/Color.h"
#include "base/Geometry.h"

#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

enum class BlendMode { Alpha, Additive, None };

// Draws node-space quads through SDL_Renderer. World points map to target pixels through the view transform
// (which also flips y); nested clip rectangles intersect.
class Renderer {
public:
    // Destroy the Renderer before its SDL renderer: it drops the textures' GPU copies made with it.
    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    [[nodiscard]] SDL_Renderer* getSDLRenderer() const { return sdl_; }
    void setViewTransform(const AffineTransform& worldToPixels) { view_ = worldToPixels; }
    [[nodiscard]] const AffineTransform& getViewTransform() const { return view_; }

    void clear(Color4 color);
    // quad: a rectangle in node space; source: the texture's pixel rectangle shown on it (y down, as in the
    // image).
    void drawTexturedQuad(SDL_Texture* texture, const Rect& source, const Rect& quad,
                          const AffineTransform& nodeToWorld, Color4 color,
                          BlendMode blend = BlendMode::Alpha);
    void drawSolidQuad(const Rect& quad, const AffineTransform& nodeToWorld, Color4 color,
                       BlendMode blend = BlendMode::Alpha);
    // Clips to a rectangle in world points until the matching pop.
    void pushClip(const Rect& worldRect);
    void popClip();
    // Renders into the target texture, with its own view transform, until the matching pop.
    void pushTarget(SDL_Texture* target, const AffineTransform& worldToPixels);
    void popTarget();

private:
    // Any affine quad as two triangles.
    void drawGeometry(SDL_Texture* texture, const Rect& source, const Rect& quad,
                      const AffineTransform& toPixels, Color4 color);
    struct TargetState {
        SDL_Texture* target;
        AffineTransform view;
        std::vector<Rect> clips;
    };
    void applyClip();
    // Binds the blend mode; false when nothing may be drawn (an empty clip).
    [[nodiscard]] bool prepareDraw(SDL_Texture* texture, BlendMode blend);
    void drawQuad(SDL_Texture* texture, const Rect& source, const Rect& quad,
                  const AffineTransform& nodeToWorld, Color4 color, BlendMode blend);

    SDL_Renderer* sdl_;
    SDL_Texture* white_ = nullptr;
    AffineTransform view_;
    // Clip stack in target pixels, each entry already intersected with the one below it.
    std::vector<Rect> clips_;
    bool clipEmpty_ = false;
    std::vector<TargetState> targets_;
};

} // namespace engine
