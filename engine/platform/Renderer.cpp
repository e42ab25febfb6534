/*
 * Draws textured and solid quads with SDL, in pixels of the current target. Each quad goes through
 * its own transform and then view_, and drawQuad picks the route: a fill, a strip, a kept scaled
 * or turned copy, SDL's own turning copy, or triangles. Between beginPreparing() and
 * endPreparing() the same quad calls draw nothing and only make textures and copies ready, within
 * the budget, while prepared_ notes whether something was left for a later frame. Clips are held
 * in target pixels, so pushTarget() and popTarget() swap them together with the view, and pushes
 * and pops must balance.
 */
#include "platform/Renderer.h"

#include "base/Log.h"
#include "base/Threads.h"
#include "platform/ScreenCopy.h"
#include "platform/TurnedCopy.h"
#include "scene/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// Alpha leaves the switch for the last return, which also catches a value outside the enum, so
// there is a result in every case.
SDL_BlendMode toSDL(BlendMode blend) {
    switch (blend) {
    case BlendMode::Additive:
        return SDL_BLENDMODE_ADD;
    case BlendMode::None:
        return SDL_BLENDMODE_NONE;
    case BlendMode::Alpha:
        break;
    }
    return SDL_BLENDMODE_BLEND;
}

// Sizes are held at zero, so rectangles that do not meet give an empty one and never a negative
// size: x from 0 to 10 and from 20 to 30 gives x 20 with width 0.
Rect intersection(const Rect& a, const Rect& b) {
    const float minX = std::max(a.getMinX(), b.getMinX());
    const float minY = std::max(a.getMinY(), b.getMinY());
    const float maxX = std::min(a.getMaxX(), b.getMaxX());
    const float maxY = std::min(a.getMaxY(), b.getMaxY());
    return {minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY)};
}

} // namespace

Renderer::Renderer(SDL_Renderer* sdl, uint32_t frameFormat)
    : sdl_(sdl), textureFormat_(frameFormat ? frameFormat : static_cast<uint32_t>(SDL_PIXELFORMAT_RGBA32)) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Kept copies and strip fills start out enabled for the software renderer alone; with another
    // one, drawQuad skips both.
    screenCopies_ = software_;
    // Solid quads are drawn with one white texel: SDL's software rasteriser frees a scratch surface after
    // an untextured triangle that a later textured one still reads.
    white_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white_) {
        const Uint32 texel = 0xFFFFFFFF;
        SDL_UpdateTexture(white_, nullptr, &texel, 4);
    }
    readTargetSize();
}

Renderer::~Renderer() {
    if (white_) {
        SDL_DestroyTexture(white_);
    }
    if (strip_) {
        SDL_DestroyTexture(strip_);
    }
    // These textures belong to sdl_, which is not destroyed here, so this object has to go before
    // the SDL renderer does.
    ScreenCopy::releaseCopies(sdl_);
    Texture::releaseGPUCopies(sdl_);
}

// Measures a target texture by its own size, and the screen by its logical size or, when none is
// set, by the output size. It has to run again after a change of target or logical size, since
// reachesTarget() discards quads by these numbers.
void Renderer::readTargetSize() {
    if (SDL_Texture* target = SDL_GetRenderTarget(sdl_)) {
        SDL_QueryTexture(target, nullptr, nullptr, &targetWidth_, &targetHeight_);
        return;
    }
    SDL_RenderGetLogicalSize(sdl_, &targetWidth_, &targetHeight_);
    if (targetWidth_ <= 0 || targetHeight_ <= 0) {
        SDL_GetRendererOutputSize(sdl_, &targetWidth_, &targetHeight_);
    }
}

void Renderer::beginPreparing(std::optional<std::chrono::steady_clock::time_point> deadline) {
    preparing_ = true;
    // Assumed complete until a step that has to wait clears it.
    prepared_ = true;
    prepareBudget_.begin(deadline);
}

bool Renderer::endPreparing() {
    preparing_ = false;
    return prepared_;
}

// Returns null for a picture that has to wait, clearing prepared_ so that endPreparing() reports
// it. A null while the picture is not filling leaves prepared_ alone, so a texture that cannot be
// had does not count as work still to come. A picture that already has its GPU copy is not charged
// to the budget.
SDL_Texture* Renderer::prepareGPUCopy(Texture& picture, Size shown) {
    // Pixels still decoding or being written are left to a later frame rather than waited for.
    const bool mayWait = !prepareBudget_.hasDeadline();
    if (picture.hasGPUCopy(sdl_)) {
        SDL_Texture* gpu = picture.getSDLTexture(*this, shown, mayWait);
        if (!gpu && picture.filling()) {
            prepared_ = false;
        }
        return gpu;
    }
    // The cost is estimated over the whole picture: at the budget's first guess of 2 ns per pixel,
    // 1000 by 500 pixels are expected to take 1 ms.
    const double pixels = static_cast<double>(picture.getPixelsWide()) * picture.getPixelsHigh();
    if ((!mayWait && !picture.decodedBy(std::chrono::steady_clock::now())) ||
        !prepareBudget_.mayStart(PrepareBudget::Work::Upload, pixels)) {
        prepared_ = false;
        return nullptr;
    }
    const auto start = std::chrono::steady_clock::now();
    SDL_Texture* gpu = picture.getSDLTexture(*this, shown, mayWait);
    // Learnt per pixel of the GPU copy, which is what this thread makes; a picture being written on another
    // thread is ready at a later frame.
    prepareBudget_.finished(PrepareBudget::Work::Upload, picture.getGPUPixels(), start);
    if (picture.filling()) {
        prepared_ = false;
        return nullptr;
    }
    return gpu;
}

// A refusal clears prepared_, so the frame is reported as unfinished. Work that was allowed is to
// be followed by preparedSetUp() with the same pixels and the time it began, or the estimate
// learns nothing from it.
bool Renderer::mayPrepareSetUp(double pixels) {
    if (!prepareBudget_.mayStart(PrepareBudget::Work::SetUp, pixels)) {
        prepared_ = false;
        return false;
    }
    return true;
}

// Moves the estimate a quarter of the way to the new measure: from 3 ns per pixel, a piece that
// cost 7 brings it to 4.
void Renderer::preparedSetUp(double pixels, std::chrono::steady_clock::time_point start) {
    prepareBudget_.finished(PrepareBudget::Work::SetUp, pixels, start);
}

bool Renderer::mayPrepareCopy(double pixels) {
    if (!prepareBudget_.mayStart(PrepareBudget::Work::Copy, pixels)) {
        prepared_ = false;
        return false;
    }
    return true;
}

// Readies a single quad outside a frame's preparing by running drawQuad in preparing mode with no
// deadline. Opaque white is passed so that the test for transparent quads does not skip it. Inside
// a preparing round it does nothing, since it would replace that round's deadline.
void Renderer::prepareQuad(Texture* texture, const Rect& source, const Rect& quad,
                           const AffineTransform& nodeToWorld, BlendMode blend, ScreenCopy* copy) {
    if (!texture || preparing_) {
        return;
    }
    // beginPreparing() resets the flag, so the last round's answer is put aside here and restored
    // at the end.
    const bool prepared = prepared_;
    beginPreparing(std::nullopt);
    orderingTurns_ = kHasThreads;
    drawQuad(texture, source, quad, nodeToWorld, {255, 255, 255, 255}, blend, copy);
    orderingTurns_ = false;
    endPreparing();
    prepared_ = prepared;
}

void Renderer::pickUpTurns(ScreenCopy& copy) {
    copy.pickUpTurns(sdl_, std::nullopt);
}

// Gives how many turned copies cover one period, at least one, and zero for a picture without a
// period. Were kTurnStep 2, a period of 45 would give 22.5, rounded to 23; drawPeriodicTurn then
// divides the period by that count, so the steps fill it exactly.
size_t Renderer::keptTurnsOf(double period) {
    return period > 0 ? static_cast<size_t>(std::max(1L, std::lround(period / kTurnStep))) : 0;
}

void Renderer::keepFrameSize(int width, int height) {
    if (SDL_RenderSetLogicalSize(sdl_, width, height) != 0) {
        log("cannot keep the frame at %dx%d: %s", width, height, SDL_GetError());
    }
    // Read again even after a failure, so that the size matches what SDL really uses.
    readTargetSize();
}

void Renderer::clear(Color4 color) {
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    // SDL clears the whole target here, whatever clip is set.
    SDL_RenderClear(sdl_);
}

void Renderer::drawTexturedQuad(Texture* texture, const Rect& source, const Rect& quad,
                                const AffineTransform& nodeToWorld, Color4 color, BlendMode blend,
                                ScreenCopy* copy) {
    // drawQuad takes a null picture for a solid quad, so a missing texture has to stop here or it
    // would show as a coloured rectangle.
    if (texture) {
        drawQuad(texture, source, quad, nodeToWorld, color, blend, copy);
    }
}

void Renderer::drawSolidQuad(const Rect& quad, const AffineTransform& nodeToWorld, Color4 color,
                             BlendMode blend) {
    drawQuad(nullptr, {0, 0, 1, 1}, quad, nodeToWorld, color, blend, nullptr);
}

// Sets the blend mode and answers whether anything may be drawn. SDL's clip rectangle is out of
// date while clipEmpty_ is set, so drawing has to depend on this answer.
bool Renderer::prepareDraw(SDL_Texture* texture, BlendMode blend) {
    if (clipEmpty_) {
        return false;
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, toSDL(blend));
    } else {
        SDL_SetRenderDrawBlendMode(sdl_, toSDL(blend));
    }
    return true;
}

// Tests the box around the transformed quad, so a turned quad may pass without touching a pixel,
// but one that shows is not dropped. On a target 800 wide, a box starting at 800.5 still passes
// and one starting at 801 does not.
bool Renderer::reachesTarget(const Rect& quad, const AffineTransform& toPixels) const {
    const Rect box = toPixels.applyToRect(quad);
    Rect bounds(0, 0, static_cast<float>(targetWidth_), static_cast<float>(targetHeight_));
    if (!clips_.empty()) {
        bounds = intersection(bounds, clips_.back());
    }
    // A pixel is touched when its centre is covered; a whole pixel of slack keeps every edge pixel.
    return box.getMaxX() > bounds.getMinX() - 1 && box.getMinX() < bounds.getMaxX() + 1 &&
           box.getMaxY() > bounds.getMinY() - 1 && box.getMinY() < bounds.getMaxY() + 1;
}

// Tells the picture how large it is needed. A 512 by 512 picture drawn whole at 128 by 128 asks
// for 128 by 128, while a 64 by 64 part of it asks for the full 512 by 512.
Size Renderer::shownSize(const Texture& picture, const Rect& source, float width, float height) {
    const auto wide = static_cast<float>(picture.getPixelsWide());
    const auto high = static_cast<float>(picture.getPixelsHigh());
    // A part of the picture (a frame of a sheet, a glyph) keeps its texel edges only at full density.
    if (source.origin.x != 0 || source.origin.y != 0 || source.size.width != wide ||
        source.size.height != high) {
        return {wide, high};
    }
    return {width, height};
}

// Fetches the texture before testing clip, opacity and reach, so a quad that is hidden or off the
// target still gets its GPU copy while preparing. Screen copies come after those tests and are
// made only for quads that pass them.
void Renderer::drawQuad(Texture* picture, const Rect& pixelSource, const Rect& quad,
                        const AffineTransform& nodeToWorld, Color4 color, BlendMode blend, ScreenCopy* copy) {
    // A solid quad needs nothing made ready.
    if (preparing_ && !picture) {
        return;
    }
    const AffineTransform toPixels = view_ * nodeToWorld;
    // Node space has y up and the image y down: the quad's bottom edge shows the source's last row.
    const Point bottomLeft = toPixels.apply({quad.getMinX(), quad.getMinY()});
    const Point bottomRight = toPixels.apply({quad.getMaxX(), quad.getMinY()});
    const Point topLeft = toPixels.apply({quad.getMinX(), quad.getMaxY()});
    // The quad's two edges as pixel vectors. Their lengths are its size on screen whatever its
    // angle: 100 by 50 at scale 2, turned a quarter, still measures 200 by 100.
    const Point alongX = bottomRight - bottomLeft;
    const Point alongY = topLeft - bottomLeft;
    const float width = std::hypot(alongX.x, alongX.y);
    const float height = std::hypot(alongY.x, alongY.y);
    SDL_Texture* texture = white_;
    Rect source = pixelSource;
    if (picture) {
        const Size shown = shownSize(*picture, pixelSource, width, height);
        texture = preparing_ ? prepareGPUCopy(*picture, shown) : picture->getSDLTexture(*this, shown);
        // From here on the source is in texels of the GPU copy, no longer in pixels of the
        // picture.
        source = picture->gpuRectOf(pixelSource);
    }
    if (!texture || !prepareDraw(texture, blend)) {
        return;
    }
    // Blended or added, a transparent quad changes no pixel.
    if ((color.a == 0 && blend != BlendMode::None) || !reachesTarget(quad, toPixels)) {
        return;
    }
    if (width <= 0 || height <= 0) {
        return;
    }
    // The dot product over the two lengths is the cosine of the angle between the edges. Above
    // 0.001, about 0.06 degrees away from a right angle, no turned rectangle fits and the quad
    // needs triangles.
    const bool skewed = std::abs(alongX.x * alongY.x + alongX.y * alongY.y) > 1e-3f * width * height;
    if (skewed) {
        if (!preparing_) {
            drawGeometry(texture, source, quad, toPixels, color);
        }
        return;
    }
    // A solid quad along the pixel axes is a plain fill: the software rasteriser then touches only the
    // pixels inside the clip instead of stretching the white texel over the whole quad first.
    if (texture == white_) {
        // Either component close to zero means the edge runs along a pixel axis, so quarter turns
        // are still plain fills.
        if (std::abs(alongX.y) >= 1e-3f && std::abs(alongX.x) >= 1e-3f) {
            drawGeometry(texture, source, quad, toPixels, color);
            return;
        }
        // The corner opposite bottomLeft; the minimum and the absolute size sort out flips and
        // quarter turns. From (10, 90) with edges (40, 0) and (0, -30) it is (50, 60), and the
        // fill is at (10, 60), 40 by 30.
        const Point far = bottomLeft + alongX + alongY;
        const SDL_FRect fill{std::min(bottomLeft.x, far.x), std::min(bottomLeft.y, far.y),
                             std::abs(far.x - bottomLeft.x), std::abs(far.y - bottomLeft.y)};
        // An opaque colour blended over anything is the colour itself, and a plain fill is far cheaper.
        const bool opaque = blend == BlendMode::Alpha && color.a == 255;
        // A false answer from the strip means nothing was drawn, and the plain fill below takes
        // over.
        if (!opaque && blend == BlendMode::Alpha && screenCopies_ && fillThroughStrip(fill, color)) {
            return;
        }
        SDL_SetRenderDrawBlendMode(sdl_, opaque ? SDL_BLENDMODE_NONE : toSDL(blend));
        SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(sdl_, &fill);
        return;
    }
    // Rotation, scale and mirroring only: the rasteriser's well-trodden copy path does it exactly.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    // SDL turns a copy about the middle of its target, so the target is the upright rectangle of
    // the same size around the quad's centre.
    const Point centre = bottomLeft + (alongX + alongY) * 0.5f;
    // A turned quad's corners carry float noise, which SDL's cutting off of fractions would turn into a pixel
    // more or less from frame to frame: within a hundredth of a whole pixel is whole.
    const auto steady = [](float at) {
        const float whole = std::round(at);
        return std::abs(at - whole) < 0.01f ? whole : at;
    };
    // A left edge at 99.996 becomes 100, where cutting off the fraction would give 99; an edge at
    // 99.5 stays as it is.
    const SDL_FRect target{steady(centre.x - width / 2), steady(centre.y - height / 2), steady(width),
                           steady(height)};
    const SDL_Rect texels{
        static_cast<int>(std::lround(source.getMinX())), static_cast<int>(std::lround(source.getMinY())),
        static_cast<int>(std::lround(source.size.width)), static_cast<int>(std::lround(source.size.height))};
    // Taken from the quad's x edge with y down, so positive is clockwise, as SDL counts. Mirrored
    // left to right, the edges are (-40, 0) and (0, -30): that is a half turn here, and the
    // vertical flip below completes it, as the two together make a horizontal flip.
    const double degrees = std::atan2(alongX.y, alongX.x) * 180.0 / M_PI;
    // Unmirrored, the quad's y axis turns a quarter anticlockwise on screen from its x axis.
    const bool mirrored = alongX.x * alongY.y - alongX.y * alongY.x > 0;
    // A null picture was drawn with white_ and has returned above, so picture is set here. When
    // drawCopied answers false, SDL scales and turns the picture itself.
    if (screenCopies_ && copy && !picture->isRenderTarget() &&
        drawCopied(*picture, texture, texels, target, degrees, mirrored, color, blend, *copy)) {
        return;
    }
    if (preparing_) {
        return;
    }
    SDL_RenderCopyExF(sdl_, texture, &texels, &target, degrees, nullptr,
                      mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

// True means the quad is dealt with: drawn or, while preparing, either ready or put off with
// prepared_ cleared by mayPrepareCopy(). False leaves it to the caller, with nothing drawn.
bool Renderer::drawCopied(Texture& picture, SDL_Texture* gpu, const SDL_Rect& texels, const SDL_FRect& target,
                          double degrees, bool mirrored, Color4 color, BlendMode blend, ScreenCopy& copy) {
    // The software renderer places and sizes a copy in whole pixels, cutting the fractions off.
    const SDL_Rect placed{static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                          static_cast<int>(target.h)};
    // A quad less than a pixel wide or high has no whole pixels to keep.
    if (placed.w <= 0 || placed.h <= 0 || texels.w <= 0 || texels.h <= 0) {
        return false;
    }
    const bool turned = degrees != 0 || mirrored;
    // Plain copying without blending needs all of these at once. A turned copy never qualifies,
    // because its box has corners outside the picture that must stay see-through.
    const bool opaque = picture.isOpaque() && !turned && blend == BlendMode::Alpha && color.a == 255;
    if (!turned && placed.w == texels.w && placed.h == texels.h) {
        if (preparing_) {
            return true;
        }
        // Already its size on screen: copied as it is.
        SDL_SetTextureBlendMode(gpu, opaque ? SDL_BLENDMODE_NONE : toSDL(blend));
        SDL_RenderCopy(sdl_, gpu, &texels, &placed);
        return true;
    }
    if (turned && picture.getTurnPeriod() > 0) {
        return drawPeriodicTurn(picture, gpu, texels, target, degrees, mirrored, color, blend, copy);
    }
    // What a kept copy is looked up by. The picture's version is part of it, and so are the texels
    // and the size in whole pixels.
    ScreenCopy::Shape shape{&picture, picture.getVersion(), texels.x, texels.y, texels.w, texels.h, placed.w,
                            placed.h};
    SDL_Rect at = placed;
    SDL_FRect local{};
    if (turned) {
        // The turned picture's box, with a pixel to spare on every side; the picture keeps its fractions.
        const double radians = degrees * M_PI / 180.0;
        // Half the width of the box around the turned picture. A picture of 100 by 50 turned a
        // quarter has halfW 25 and halfH 50; centred on x 200, its box starts at 174 and is 52
        // wide, spare pixels included.
        const auto halfW = static_cast<float>(std::abs(target.w * std::cos(radians)) +
                                              std::abs(target.h * std::sin(radians))) /
                           2;
        const auto halfH = static_cast<float>(std::abs(target.w * std::sin(radians)) +
                                              std::abs(target.h * std::cos(radians))) /
                           2;
        const float midX = target.x + target.w / 2, midY = target.y + target.h / 2;
        at.x = static_cast<int>(std::floor(midX - halfW)) - 1;
        at.y = static_cast<int>(std::floor(midY - halfH)) - 1;
        at.w = static_cast<int>(std::ceil(midX + halfW)) + 1 - at.x;
        at.h = static_cast<int>(std::ceil(midY + halfH)) + 1 - at.y;
        // The picture's place inside its box, fractions included, for the copy to be turned at.
        local = {target.x - static_cast<float>(at.x), target.y - static_cast<float>(at.y), target.w,
                 target.h};
        shape.degrees = degrees;
        shape.mirrored = mirrored;
        // Kept in sixteenths of a pixel, so places that barely differ can share a copy: 3.50 and
        // 3.52 both give 56.
        shape.offsetX = static_cast<int>(std::lround(local.x * 16));
        shape.offsetY = static_cast<int>(std::lround(local.y * 16));
    }
    SDL_Texture* kept = copy.find(shape);
    const double copyPixels = static_cast<double>(at.w) * at.h;
    // A copy that exists is not put to the budget. A refusal also ends here, already noted in
    // prepared_.
    if (preparing_ && (kept || !mayPrepareCopy(copyPixels))) {
        return true;
    }
    // A shape not judged worth keeping leaves kept null. A turned and resized one then tries an
    // upright copy, and the others go back to SDL.
    if (!kept && copy.worthCopying(shape)) {
        const auto start = std::chrono::steady_clock::now();
        kept = turned ? turnedCopy(sdl_, textureFormat_, gpu, texels, local, at.w, at.h, degrees, mirrored,
                                   false)
                      : makeScaledCopy(gpu, texels, placed.w, placed.h);
        // Sets the clip again, so that it holds for the draw below whatever making the copy did to
        // the renderer's state.
        applyClip();
        prepareBudget_.finished(PrepareBudget::Work::Copy, copyPixels, start);
        copy.keep(kept, sdl_, shape);
    }
    if (!kept && turned && (placed.w != texels.w || placed.h != texels.h)) {
        // Turning all the time: SDL turns the upright copy, so that it need not scale it first as well.
        const ScreenCopy::Shape upright{
            &picture, picture.getVersion(), texels.x, texels.y, texels.w, texels.h, placed.w, placed.h};
        SDL_Texture* scaled = copy.find(upright);
        if (!scaled && copy.worthCopying(upright)) {
            const auto start = std::chrono::steady_clock::now();
            scaled = makeScaledCopy(gpu, texels, placed.w, placed.h);
            prepareBudget_.finished(PrepareBudget::Work::Copy, static_cast<double>(placed.w) * placed.h,
                                    start);
            copy.keep(scaled, sdl_, upright);
        }
        // Without an upright copy the caller falls back to turning the picture itself.
        if (!scaled || preparing_) {
            return scaled != nullptr;
        }
        // The tint drawQuad set belongs to the picture's own texture. A copy is a texture of its
        // own, shared by draws of different colours, so it gets colour, opacity and blend mode
        // before each draw.
        SDL_SetTextureColorMod(scaled, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(scaled, color.a);
        SDL_SetTextureBlendMode(scaled, toSDL(blend));
        SDL_RenderCopyExF(sdl_, scaled, nullptr, &target, degrees, nullptr,
                          mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        return true;
    }
    if (!kept || preparing_) {
        return kept != nullptr;
    }
    SDL_SetTextureColorMod(kept, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(kept, color.a);
    SDL_SetTextureBlendMode(kept, opaque ? SDL_BLENDMODE_NONE : toSDL(blend));
    // The turn is already in the copy's pixels, so it is laid down upright: over the whole box
    // when turned, else over the placed rectangle.
    SDL_RenderCopy(sdl_, kept, nullptr, &at);
    return true;
}

// Draws a picture that looks the same after each period from a limited set of turned copies. The
// period is cut into slots, the angle is rounded to the nearest one, and its copy is found, waited
// for, ordered or made here. The caller guarantees a period above zero, so there is at least one
// slot to divide by.
bool Renderer::drawPeriodicTurn(Texture& picture, SDL_Texture* gpu, const SDL_Rect& texels,
                                const SDL_FRect& target, double degrees, bool mirrored, Color4 color,
                                BlendMode blend, ScreenCopy& copy) {
    // The software renderer places and sizes a copy in whole pixels, cutting the fractions off.
    const SDL_Rect placed{static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                          static_cast<int>(target.h)};
    const double period = picture.getTurnPeriod();
    const size_t slots = keptTurnsOf(period);
    const double step = period / static_cast<double>(slots);
    // Brings the angle into one period, negative ones too: -10 with a period of 90 becomes 80.
    const double within = degrees - period * std::floor(degrees / period);
    // The offset the slots are counted from. An angle that keeps the same remainder within a step
    // lands on the middle of its slot, not on the border between two.
    const double phase = copy.turnPhase(std::fmod(within, step));
    const auto count = static_cast<long>(slots);
    // The remainder is taken twice because rounding can leave the range at either end. With 45
    // slots of 2 degrees, 89.9 at phase 0 rounds to 45 and wraps to slot 0, while 0.2 at phase 1.5
    // rounds to -1 and becomes slot 44.
    const auto slot = static_cast<size_t>((std::lround((within - phase) / step) % count + count) % count);
    // The picture's own square holds it at any angle, since only what lies within its circle can look the
    // same after a turn.
    const SDL_FRect local{target.x - static_cast<float>(placed.x), target.y - static_cast<float>(placed.y),
                          target.w, target.h};
    ScreenCopy::Shape shape{&picture, picture.getVersion(), texels.x, texels.y, texels.w, texels.h, placed.w,
                            placed.h};
    // Made at the angle first asked for in its step, which a picture turning by whole steps comes back to.
    shape.degrees = degrees;
    shape.mirrored = mirrored;
    shape.offsetX = static_cast<int>(std::lround(local.x * 16));
    shape.offsetY = static_cast<int>(std::lround(local.y * 16));
    SDL_Texture* kept = copy.findTurn(shape, slot);
    // Checked before ordering, so a turn already on order is not ordered twice. While preparing it
    // is left to finish, and prepared_ is not cleared for it.
    if (!kept && copy.turnOrdered(shape, slot)) {
        if (preparing_) {
            return true;
        }
        // Never turned here while it is being made: the frame waits for that one.
        copy.pickUpTurns(sdl_, slot);
        // If it is still null, the code below makes the turn on this thread.
        kept = copy.findTurn(shape, slot);
    }
    const double copyPixels = static_cast<double>(placed.w) * placed.h;
    // Estimates the full set at four bytes a pixel: 45 slots of 400 by 400 come to 28.8 million
    // bytes. Above the limit each turn is made by the halved route, to hold less memory.
    const bool halved = static_cast<double>(slots) * copyPixels * 4 > kKeptTurnsBytes;
    // Set only within prepareQuad(), and only where threads exist. Nothing is drawn, and the turn
    // is picked up later through pickUpTurns().
    if (!kept && orderingTurns_) {
        copy.orderTurn(gpu, textureFormat_, shape, slots,
                       {slot, texels, local, placed.w, placed.h, shape.degrees, mirrored, halved});
        return true;
    }
    if (preparing_ && (kept || !mayPrepareCopy(copyPixels))) {
        return true;
    }
    // Unlike in drawCopied, worthCopying() is not asked: a picture with a period comes back to the
    // same slots, so each turn made is kept.
    if (!kept) {
        const auto start = std::chrono::steady_clock::now();
        kept = halved ? uploadedCopy(sdl_, halvedTurnPixels(sdl_, textureFormat_, gpu, texels, local,
                                                            placed.w, placed.h, shape.degrees, mirrored))
                      : turnedCopy(sdl_, textureFormat_, gpu, texels, local, placed.w, placed.h,
                                   shape.degrees, mirrored, false);
        applyClip();
        prepareBudget_.finished(PrepareBudget::Work::Copy, copyPixels, start);
        copy.keepTurn(kept, sdl_, shape, slot, slots);
    }
    if (!kept || preparing_) {
        return kept != nullptr;
    }
    SDL_SetTextureColorMod(kept, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(kept, color.a);
    SDL_SetTextureBlendMode(kept, toSDL(blend));
    // SDL stretches the copy to the placed rectangle, so one made smaller still fills it.
    SDL_RenderCopy(sdl_, kept, nullptr, &placed);
    return true;
}

// Fills a rectangle by laying a one-colour strip down it row group by row group. False means it
// drew nothing and the caller has to fill.
bool Renderer::fillThroughStrip(const SDL_FRect& fill, Color4 color) {
    // Whole pixels, as the software renderer fills them.
    const int x = static_cast<int>(fill.x), y = static_cast<int>(fill.y);
    const int width = std::max(static_cast<int>(fill.w), 1), height = std::max(static_cast<int>(fill.h), 1);
    // A frame shown scaled would round each strip on its own, leaving seams between them.
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(sdl_, &scaleX, &scaleY);
    if (width < kStripRows || height < kStripRows || scaleX != 1 || scaleY != 1) {
        return false;
    }
    // Made again only for a wider fill or another colour. A narrower fill uses the left part of
    // the strip, and opacity is set at each use, so a fading layer keeps its strip.
    if (!strip_ || stripWidth_ < width || !(stripColour_ == Color3{color.r, color.g, color.b})) {
        if (strip_) {
            SDL_DestroyTexture(strip_);
        }
        Uint32 rgba[4] = {};
        int depth = 0;
        // Takes the colour channel order of textureFormat_; its alpha mask is read but left out of
        // the strip's format.
        SDL_PixelFormatEnumToMasks(textureFormat_, &depth, &rgba[0], &rgba[1], &rgba[2], &rgba[3]);
        // Without an alpha channel, so that SDL blends it with the layer's opacity in its quickest blitter.
        const Uint32 format = SDL_MasksToPixelFormatEnum(32, rgba[0], rgba[1], rgba[2], 0);
        strip_ = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_STREAMING, width, kStripRows);
        stripWidth_ = width;
        stripColour_ = {color.r, color.g, color.b};
        SDL_Surface* pixels = nullptr;
        if (!strip_ || SDL_LockTextureToSurface(strip_, nullptr, &pixels) != 0) {
            return false;
        }
        SDL_FillRect(pixels, nullptr, SDL_MapRGB(pixels->format, color.r, color.g, color.b));
        SDL_UnlockTexture(strip_);
    }
    SDL_SetTextureBlendMode(strip_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(strip_, color.a);
    // The last group is cut to the rows left, so none overlap: a row blended twice would come out
    // stronger. Were kStripRows 32, a height of 100 would take 32, 32, 32 and 4.
    for (int row = 0; row < height; row += kStripRows) {
        const int rows = std::min(kStripRows, height - row);
        const SDL_Rect from{0, 0, width, rows};
        const SDL_Rect to{x, y + row, width, rows};
        SDL_RenderCopy(sdl_, strip_, &from, &to);
    }
    return true;
}

// Makes a new texture holding the given texels at the given size, or returns null. SDL locks only
// streaming textures, so a picture's texture of another kind gives null here.
SDL_Texture* Renderer::makeScaledCopy(SDL_Texture* gpu, const SDL_Rect& texels, int width, int height) {
    Uint32 format = 0;
    int textureWidth = 0, textureHeight = 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_QueryTexture(gpu, &format, nullptr, &textureWidth, &textureHeight) != 0 ||
        SDL_LockTexture(gpu, nullptr, &pixels, &pitch) != 0) {
        return nullptr;
    }
    SDL_Texture* made = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, textureWidth, textureHeight, 32, pitch, format);
    SDL_Surface* into = nullptr;
    bool scaled = false;
    // A failure at any of these steps leaves scaled false, which destroys the unfinished texture
    // below.
    if (made && from && SDL_LockTextureToSurface(made, nullptr, &into) == 0) {
        // The same bilinear stretch SDL's software renderer makes of a picture at every draw.
        SDL_Rect whole = texels;
        scaled = SDL_SoftStretchLinear(from, &whole, into, nullptr) == 0;
        SDL_UnlockTexture(made);
    }
    // The surface only borrows the locked pixels, so it goes before the lock does. SDL accepts a
    // null surface here.
    SDL_FreeSurface(from);
    SDL_UnlockTexture(gpu);
    if (!scaled && made) {
        SDL_DestroyTexture(made);
        made = nullptr;
    }
    if (made) {
        // Turned smoothly, like the picture itself, when it is turned from this copy.
        SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    }
    return made;
}

// Draws one quad as two triangles, for shapes that a turned rectangle cannot express. The
// texture's size is needed because SDL's vertices take texture coordinates as fractions of it.
void Renderer::drawGeometry(SDL_Texture* texture, const Rect& source, const Rect& quad,
                            const AffineTransform& toPixels, Color4 color) {
    int w = 1, h = 1;
    if (texture && (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0)) {
        return;
    }
    // Clearing keeps the memory, so the shared buffers need not grow anew for each draw.
    batchVertices_.clear();
    batchIndices_.clear();
    addTriangles(batchVertices_, batchIndices_, {static_cast<float>(w), static_cast<float>(h)},
                 texture != nullptr, source, quad, toPixels, color);
    SDL_RenderGeometry(sdl_, texture, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                       batchIndices_.data(), static_cast<int>(batchIndices_.size()));
}

// Appends four corners and six indices without clearing, so many quads can share one batch. Points
// are transformed here, and SDL receives finished pixel positions.
void Renderer::addTriangles(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, Size texture,
                            bool textured, const Rect& source, const Rect& quad,
                            const AffineTransform& toPixels, Color4 color) {
    const Point corners[4] = {{quad.getMinX(), quad.getMinY()},
                              {quad.getMaxX(), quad.getMinY()},
                              {quad.getMaxX(), quad.getMaxY()},
                              {quad.getMinX(), quad.getMaxY()}};
    // Sample texel centres, never the image's outer edge.
    const float inset = textured ? 0.5f : 0.0f;
    // A source from 0 to 64 samples from 0.5 to 63.5. For the single white texel both ends meet at
    // its middle, 0.5.
    const float u0 = source.getMinX() + inset, u1 = source.getMaxX() - inset;
    const float v0 = source.getMinY() + inset, v1 = source.getMaxY() - inset;
    // In the order of the corners above: the bottom two take the source's last row, since y points
    // up in node space.
    const Point uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    const int first = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i) {
        const Point p = toPixels.apply(corners[i]);
        vertices.push_back({{p.x, p.y},
                            {color.r, color.g, color.b, color.a},
                            {uvs[i].x / texture.width, uvs[i].y / texture.height}});
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2. Counted from the quad's first
    // vertex, the second quad of a batch gives 4, 5, 6, 6, 7, 4.
    for (const int corner : {0, 1, 2, 2, 3, 0}) {
        indices.push_back(first + corner);
    }
}

// Draws many quads of one source in a single call, each with its own transform and tint. Kept
// copies are not used here, so while preparing only the picture's texture is made ready.
void Renderer::drawTexturedQuads(Texture* picture, const Rect& source, const std::vector<Quad>& quads,
                                 BlendMode blend) {
    if (!picture || quads.empty()) {
        return;
    }
    SDL_Texture* texture = preparing_ ? prepareGPUCopy(*picture) : picture->getSDLTexture(*this);
    if (!texture || preparing_ || !prepareDraw(texture, blend)) {
        return;
    }
    batchVertices_.clear();
    batchIndices_.clear();
    // The picture's own size, because source is in its pixels. As fractions, the coordinates hold
    // for a GPU copy of another density too.
    const Size size{static_cast<float>(picture->getPixelsWide()),
                    static_cast<float>(picture->getPixelsHigh())};
    for (const Quad& quad : quads) {
        const AffineTransform toPixels = view_ * quad.nodeToWorld;
        if ((quad.color.a == 0 && blend != BlendMode::None) || !reachesTarget(quad.rect, toPixels)) {
            continue;
        }
        addTriangles(batchVertices_, batchIndices_, size, true, source, quad.rect, toPixels, quad.color);
    }
    // Every quad was transparent or out of reach.
    if (batchIndices_.empty()) {
        return;
    }
    // The tint is in the vertices.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(sdl_, texture, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                       batchIndices_.data(), static_cast<int>(batchIndices_.size()));
}

// Each entry is already cut to the one below it, so the top alone is the whole clip: 50 to 150
// pushed inside 0 to 100 is stored as 50 to 100. Under a turned view the box around the rectangle
// is used.
void Renderer::pushClip(const Rect& worldRect) {
    Rect pixels = view_.applyToRect(worldRect);
    if (!clips_.empty()) {
        pixels = intersection(pixels, clips_.back());
    }
    clips_.push_back(pixels);
    applyClip();
}

void Renderer::popClip() {
    assert(!clips_.empty() && "popClip without pushClip");
    if (!clips_.empty()) {
        clips_.pop_back();
    }
    applyClip();
}

void Renderer::applyClip() {
    // Reset first, so that leaving an empty clip lets drawing go on.
    clipEmpty_ = false;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    const Rect& clip = clips_.back();
    // Edges are rounded, not the size, so clips that share an edge neither overlap nor leave a
    // gap: 10.4 to 20.6 becomes 10 to 21, and a neighbour starting at 20.6 starts at 21.
    const int x0 = static_cast<int>(std::lround(clip.getMinX()));
    const int y0 = static_cast<int>(std::lround(clip.getMinY()));
    const int x1 = static_cast<int>(std::lround(clip.getMaxX()));
    const int y1 = static_cast<int>(std::lround(clip.getMaxY()));
    // SDL treats an empty clip rectangle as no clipping at all, so an empty clip draws nothing instead.
    if (x1 <= x0 || y1 <= y0) {
        clipEmpty_ = true;
        return;
    }
    const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(sdl_, &rect);
}

// Puts aside the target, view and clips and starts the new target unclipped, since the outer clips
// are in another target's pixels. The size is read after the switch because it is taken from the
// current target.
void Renderer::pushTarget(SDL_Texture* target, const AffineTransform& worldToPixels) {
    targets_.push_back({SDL_GetRenderTarget(sdl_), view_, std::move(clips_)});
    // A container that was moved from may still hold something, so it is emptied explicitly.
    clips_.clear();
    SDL_SetRenderTarget(sdl_, target);
    view_ = worldToPixels;
    readTargetSize();
    applyClip();
}

// Undoes the last pushTarget(). The clip is applied last, since it has to use the restored clips
// and act on the restored target.
void Renderer::popTarget() {
    assert(!targets_.empty() && "popTarget without pushTarget");
    if (targets_.empty()) {
        return;
    }
    TargetState previous = std::move(targets_.back());
    targets_.pop_back();
    SDL_SetRenderTarget(sdl_, previous.target);
    view_ = previous.view;
    clips_ = std::move(previous.clips);
    readTargetSize();
    applyClip();
}

} // namespace engine
