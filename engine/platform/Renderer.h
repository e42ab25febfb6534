#pragma once

#include "base/Color.h"
#include "base/Geometry.h"
#include "platform/PrepareBudget.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Vertex;

namespace engine {

class ScreenCopy;
class Texture;

enum class BlendMode { Alpha, Additive, None };

// Draws node-space quads through SDL_Renderer. World points map to target pixels through the view transform
// (which also flips y); nested clip rectangles intersect. Nothing is drawn that is wholly transparent or
// wholly outside the target. On SDL's software renderer a picture with a screen copy is scaled and turned
// once and then copied 1:1 while it shows the same way, and opaque pictures are copied without blending; a
// picture with a turn period keeps its turns of one period, so that turning all the time costs a copy.
class Renderer {
public:
    // Destroy the Renderer before its SDL renderer: it drops the textures' GPU copies made with it.
    // frameFormat: the SDL pixel format of the frame the renderer fills (0: RGBA32), which its textures get
    // too, since SDL copies and blends between equal formats fastest.
    explicit Renderer(SDL_Renderer* sdl, uint32_t frameFormat = 0);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    [[nodiscard]] SDL_Renderer* getSDLRenderer() const { return sdl_; }
    void setViewTransform(const AffineTransform& worldToPixels) { view_ = worldToPixels; }
    [[nodiscard]] const AffineTransform& getViewTransform() const { return view_; }
    [[nodiscard]] uint32_t getTextureFormat() const { return textureFormat_; }
    // Off: SDL scales and turns every picture at every draw, as without screen copies (the look test's
    // reference). On by default for the software renderer.
    void setScreenCopies(bool on) { screenCopies_ = on && software_; }

    // Until endPreparing(), draws nothing but makes ready what the quads drawn would need (each picture
    // decoded and on the GPU, its screen copy made), starting only what is expected to end by the deadline
    // and leaving pictures still decoding; without one it waits for every picture still decoding.
    void beginPreparing(std::optional<std::chrono::steady_clock::time_point> deadline);
    // Whether everything the quads since beginPreparing() needed is ready.
    bool endPreparing();
    [[nodiscard]] bool isPreparing() const { return preparing_; }
    // While preparing: a drawable whose content is still coming leaves the frame unready.
    void leaveForLater() { prepared_ = false; }
    // While preparing: whether a drawable's own set-up over that many pixels may run now (false leaves the
    // frame unready), and, once it has run from start, what it cost.
    bool mayPrepareSetUp(double pixels);
    void preparedSetUp(double pixels, std::chrono::steady_clock::time_point start);

    // Makes what drawing the quad would need (its picture on the GPU, its screen copy) without drawing it,
    // for a quad to be drawn so in a later frame; where there are threads, a kept turn is made on one.
    void prepareQuad(Texture* texture, const Rect& source, const Rect& quad,
                     const AffineTransform& nodeToWorld, BlendMode blend, ScreenCopy* copy);
    // Keeps the turns made on another thread so far.
    void pickUpTurns(ScreenCopy& copy);
    // How many turns a picture of that turn period keeps (0 without one).
    [[nodiscard]] static size_t keptTurnsOf(double period);

    // Draws as on a frame of this size in pixels whatever the output's size: a window of another size shows
    // the frame scaled to fit, with bars where the shapes differ (SDL's logical size, which also maps the
    // window's mouse and finger events into the frame).
    void keepFrameSize(int width, int height);

    void clear(Color4 color);
    // quad: a rectangle in node space; source: the texture's pixel rectangle shown on it (y down, as in the
    // image); copy: where the drawable keeps its screen copy, if it keeps one.
    void drawTexturedQuad(Texture* texture, const Rect& source, const Rect& quad,
                          const AffineTransform& nodeToWorld, Color4 color,
                          BlendMode blend = BlendMode::Alpha, ScreenCopy* copy = nullptr);
    void drawSolidQuad(const Rect& quad, const AffineTransform& nodeToWorld, Color4 color,
                       BlendMode blend = BlendMode::Alpha);
    // One of many quads of one picture drawn together: a rectangle in its own node space, its transform and
    // its tint.
    struct Quad {
        Rect rect;
        AffineTransform nodeToWorld;
        Color4 color;
    };
    // The same source rectangle of the texture on every quad, in one geometry call.
    void drawTexturedQuads(Texture* texture, const Rect& source, const std::vector<Quad>& quads,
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
    // The quad's two triangles added to the lists, for a texture of the size (in pixels).
    static void addTriangles(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, Size texture,
                             bool textured, const Rect& source, const Rect& quad,
                             const AffineTransform& toPixels, Color4 color);
    // Whether any pixel of the quad can land inside the target and its clip.
    [[nodiscard]] bool reachesTarget(const Rect& quad, const AffineTransform& toPixels) const;
    // Through the screen copy; false when there is none worth making (the caller lets SDL draw).
    bool drawCopied(Texture& texture, SDL_Texture* gpu, const SDL_Rect& texels, const SDL_FRect& target,
                    double degrees, bool mirrored, Color4 color, BlendMode blend, ScreenCopy& copy);
    // A picture with a turn period, from its kept turn nearest the angle.
    bool drawPeriodicTurn(Texture& picture, SDL_Texture* gpu, const SDL_Rect& texels, const SDL_FRect& target,
                          double degrees, bool mirrored, Color4 color, BlendMode blend, ScreenCopy& copy);
    // A translucent fill as rows of one kept strip of the colour; false when too small to be worth it.
    bool fillThroughStrip(const SDL_FRect& fill, Color4 color);
    SDL_Texture* makeScaledCopy(SDL_Texture* gpu, const SDL_Rect& texels, int width, int height);
    struct TargetState {
        SDL_Texture* target;
        AffineTransform view;
        std::vector<Rect> clips;
    };
    void applyClip();
    // Binds the blend mode; false when nothing may be drawn (an empty clip).
    [[nodiscard]] bool prepareDraw(SDL_Texture* texture, BlendMode blend);
    // The size in target pixels over which a draw of the source shows the whole picture.
    [[nodiscard]] static Size shownSize(const Texture& picture, const Rect& source, float width,
                                        float height);
    // A solid quad when the texture is null.
    void drawQuad(Texture* texture, const Rect& source, const Rect& quad, const AffineTransform& nodeToWorld,
                  Color4 color, BlendMode blend, ScreenCopy* copy);
    void readTargetSize();
    // While preparing: the picture's GPU copy, made when its pixels are there and the frame has time for it
    // (null also notes that something was left for later).
    SDL_Texture* prepareGPUCopy(Texture& picture, Size shown = {0, 0});
    // While preparing: whether a screen copy of that many pixels may be made now (false also notes it).
    bool mayPrepareCopy(double pixels);

    SDL_Renderer* sdl_;
    uint32_t textureFormat_;
    bool software_ = false;
    bool screenCopies_ = false;
    SDL_Texture* white_ = nullptr;
    // Between a periodic picture's kept turns: its turn in a frame when it turns once every 3 s.
    static constexpr double kTurnStep = 2;
    // What one picture's kept turns may take at full density (a glow over most of a 1024 x 768 screen);
    // larger ones are kept halved each way.
    static constexpr double kKeptTurnsBytes = 24.0 * 1024 * 1024;
    static constexpr int kStripRows = 64;
    SDL_Texture* strip_ = nullptr;
    int stripWidth_ = 0;
    Color3 stripColour_;
    AffineTransform view_;
    // Clip stack in target pixels, each entry already intersected with the one below it.
    std::vector<Rect> clips_;
    bool clipEmpty_ = false;
    std::vector<TargetState> targets_;
    // The current target's size in pixels.
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    bool preparing_ = false;
    bool prepared_ = true;
    // Kept turns still to make are ordered from a thread of their own.
    bool orderingTurns_ = false;
    PrepareBudget prepareBudget_;
    // Kept between batches and single skewed quads, so that drawing them allocates nothing.
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
};

} // namespace engine
