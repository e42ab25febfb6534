/*
 * Points the engine's file lookup at a new temporary folder for the object's lifetime and fills
 * that folder on request. The asset root is shared by the whole process, so nested objects must
 * end in reverse order for the right root to return.
 */
#include "support/TempAssets.h"

#include "platform/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace {
// The process id keeps parallel test processes apart and the counter keeps objects within one
// process apart: pethouse-assets-4120-0, then pethouse-assets-4120-1.
std::filesystem::path freshRoot() {
    static std::atomic<int> counter{0};
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("pethouse-assets-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    return dir;
}
} // namespace

// The old root is read in the initialiser list, before the body replaces it.
TempAssets::TempAssets()
    : root_(freshRoot()), previousRoot_(engine::FileUtils::getInstance()->getAssetRoot()) {
    engine::FileUtils::getInstance()->setAssetRoot(root_.string());
}

TempAssets::~TempAssets() {
    engine::FileUtils::getInstance()->setAssetRoot(previousRoot_);
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(root_, ignored);
}

void TempAssets::writeText(const std::string& name, const std::string& text) const {
    const std::filesystem::path path = root_ / name;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so the file is written out and closed by the end of this
    // statement. An existing file is replaced.
    std::ofstream(path) << text;
}

void TempAssets::writePicture(const std::string& name, int width, int height,
                              const std::function<engine::Color4(int, int)>& colourAt) const {
    const std::filesystem::path path = root_ / name;
    std::filesystem::create_directories(path.parent_path());
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<uint8_t*>(picture->pixels) + y * picture->pitch;
        for (int x = 0; x < width; ++x) {
            const engine::Color4 c = colourAt(x, y);
            // RGBA32 names the byte order in memory, so these four indexes hold on any machine.
            uint8_t* p = row + x * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    constexpr int kJpegQuality = 90;
    // Only this exact ending gives a JPEG. That format is lossy and has no alpha, so colours read
    // back may differ slightly from those given.
    if (path.extension() == ".jpg") {
        IMG_SaveJPG(picture, path.c_str(), kJpegQuality);
    } else {
        IMG_SavePNG(picture, path.c_str());
    }
    SDL_FreeSurface(picture);
}

void TempAssets::writePicture(const std::string& name, int width, int height, engine::Color4 colour) const {
    writePicture(name, width, height, [colour](int, int) { return colour; });
}
