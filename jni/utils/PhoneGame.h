#pragma once

#include "AppDelegate.h"
#include "platform/EventPump.h"
#include "utils/NativeGame.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace engine {
class Renderer;
}

// The game as the phone's host drives it: the host's frames run the director, its touches, back key, pause
// and resume reach the game as the desktop's events do. Draws into an SDL window of the surface's size (on
// a phone SDL binds it to the app's surface; under SDL's dummy video driver it is an off-screen frame).
class PhoneGame : public NativeGame {
public:
    PhoneGame();
    ~PhoneGame() override;
    PhoneGame(const PhoneGame&) = delete;
    PhoneGame& operator=(const PhoneGame&) = delete;

    void setAssetRoot(const std::string& directory) override;
    void start(int widthPixels, int heightPixels) override;
    void restoreDrawing() override;
    void surfaceSizeChanged(int widthPixels, int heightPixels) override;
    bool drawFrame(std::int64_t frameTimeNanos) override;
    void touchBegan(const TouchPoint& touch) override;
    void touchesMoved(std::span<const TouchPoint> touches) override;
    void touchEnded(const TouchPoint& touch) override;
    void touchesCancelled(std::span<const TouchPoint> touches) override;
    void backKey() override;
    void pause() override;
    void resume() override;

private:
    void openScreen(int widthPixels, int heightPixels);
    void closeScreen();
    void sendFinger(Uint32 type, const TouchPoint& touch);
    void send(Uint32 type);

    AppDelegate application_;
    engine::EventPump pump_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
    // The frame time of the last frame run; none before the first frame and after a pause.
    std::optional<std::int64_t> lastFrameNanos_;
};
