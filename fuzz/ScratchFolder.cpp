/*
 * Builds one folder per process under the system's temporary directory, points the game's file
 * lookup at it and puts each input there as a file. The first get() does the set-up. A write()
 * ends by emptying the lookup cache, so a reader called after it finds the new bytes.
 */
#include "ScratchFolder.h"

#include "platform/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <unistd.h>

ScratchFolder& ScratchFolder::get() {
    static ScratchFolder folder;
    return folder;
}

// The process id keeps parallel fuzzing processes apart: process 4321 works in pethouse-fuzz-4321.
ScratchFolder::ScratchFolder()
    : path_(std::filesystem::temp_directory_path() / ("pethouse-fuzz-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 255, 255, 255, 255));
    IMG_SavePNG(picture, (path_ / "page.png").c_str());
    SDL_FreeSurface(picture);
    engine::FileUtils::getInstance()->setAssetRoot(path_.string());
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the process.
    std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::write(const std::string& name, const uint8_t* data, size_t size) const {
    const std::filesystem::path file = path_ / name;
    // A name may hold a subfolder, as "settings/settings.txt" does, and opening a stream does not
    // create one.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // The file service caches where names resolve; the folder's content just changed.
    engine::FileUtils::getInstance()->purgeCachedEntries();
}
