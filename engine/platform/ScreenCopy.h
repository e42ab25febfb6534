#pragma once

#include "platform/TurnMaker.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

// One drawable's picture as it last showed on screen: scaled (and turned) to the pixels it covers, kept
// while the drawable is drawn the same way, so that the software renderer copies it 1:1 instead of
// scaling every frame. Owned by the drawable; the renderer fills it.
class ScreenCopy {
public:
    // What the copy shows: which pixels of which picture, at what size in pixels, turned how far.
    struct Shape {
        const Texture* texture = nullptr;
        unsigned version = 0;
        int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
        int width = 0, height = 0;
        // Turned copies only: the angle, the mirroring, and the sixteenths of a pixel the picture sits
        // off the pixel grid, which the turned pixels depend on.
        double degrees = 0;
        bool mirrored = false;
        int offsetX = 0, offsetY = 0;
        bool operator==(const Shape&) const = default;
    };

    ScreenCopy() = default;
    ~ScreenCopy();
    ScreenCopy(const ScreenCopy&) = delete;
    ScreenCopy& operator=(const ScreenCopy&) = delete;

    // The kept copy when it shows the shape; null otherwise.
    [[nodiscard]] SDL_Texture* find(const Shape& shape) const;
    // Whether a copy of the shape is worth making: not while the shape changes from frame to frame.
    [[nodiscard]] bool worthCopying(const Shape& shape);
    // Keeps the copy (made with the renderer) of the shape, dropping the one before of its kind.
    void keep(SDL_Texture* copy, SDL_Renderer* owner, const Shape& shape);
    // A picture that looks the same after a turn of some period keeps one copy per step of the period, each
    // in its slot, which stands for its angle; a kept turn of another size or picture is dropped as soon as
    // one of the new is kept.
    [[nodiscard]] SDL_Texture* findTurn(const Shape& shape, size_t slot) const;
    void keepTurn(SDL_Texture* copy, SDL_Renderer* owner, const Shape& shape, size_t slot, size_t slots);
    // The angle within a step from which the kept turns lie whole steps apart: the one given when none is
    // kept, so that a picture turning by whole steps is drawn at its own angles.
    double turnPhase(double degrees);
    // The kept turns by slot, null where none is kept.
    [[nodiscard]] std::vector<SDL_Texture*> keptTurns() const;
    // Has the turn of the shape in its slot made on a thread of its own from the picture's GPU copy (in the
    // renderer's texture format), to be kept when picked up.
    void orderTurn(SDL_Texture* picture, uint32_t format, const Shape& shape, size_t slots,
                   const TurnMaker::Order& order);
    [[nodiscard]] bool turnOrdered(const Shape& shape, size_t slot) const;
    // How many ordered turns are still to be made or picked up.
    [[nodiscard]] size_t turnsInMaking() const;
    // Keeps the ordered turns made so far as textures of the renderer; with a slot, waits for that one.
    void pickUpTurns(SDL_Renderer* owner, std::optional<size_t> waitFor);

    // Drops every copy made with the renderer; call before that SDL renderer is destroyed.
    static void releaseCopies(SDL_Renderer* renderer);

private:
    // One upright (scaled) and one turned copy: a picture that turns all the time is turned from its
    // upright copy.
    struct Kept {
        Shape shape;
        Shape lastAsked;
        bool asked = false;
        SDL_Texture* copy = nullptr;
    };
    [[nodiscard]] static bool isTurned(const Shape& shape) { return shape.degrees != 0 || shape.mirrored; }
    Kept& kindOf(const Shape& shape) { return isTurned(shape) ? turned_ : upright_; }
    [[nodiscard]] const Kept& kindOf(const Shape& shape) const {
        return isTurned(shape) ? turned_ : upright_;
    }
    // Replaces what the kept slot holds.
    void hold(Kept& kept, SDL_Texture* copy, SDL_Renderer* owner, const Shape& shape);
    void drop(Kept& kept);
    void dropAll();
    [[nodiscard]] bool keepsAnyTurn() const;

    Kept upright_;
    Kept turned_;
    std::vector<Kept> turns_;
    std::unique_ptr<TurnMaker> maker_;
    // What each ordered slot is to show.
    std::vector<Shape> ordered_;
    double turnPhase_ = 0;
    SDL_Renderer* owner_ = nullptr;
};

} // namespace engine
