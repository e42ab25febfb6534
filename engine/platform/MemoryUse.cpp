#include "platform/MemoryUse.h"

// Any C library header tells whether the library is glibc.
#include <cstdlib>
#if defined(__GLIBC__)
#include <SDL.h>
#include <malloc.h>

#include <array>
#include <cstring>
#include <mutex>
#include <thread>
#endif

namespace engine {

#if defined(__GLIBC__)

namespace {

// glibc's own starting threshold, held fixed.
constexpr size_t kLargeBlockBytes = 128 * 1024;
// A scratch surface is at most about a frame; a larger block (a picture) is given back at once.
constexpr size_t kLargestScratchBytes = 8 << 20;

// The large blocks SDL freed lately on the drawing thread, for its next ones of about their size. Plain
// malloc blocks, so that blocks SDL took before these functions were set are freed the same way.
class ScratchBlocks {
public:
    explicit ScratchBlocks(std::thread::id drawing) : drawing_(drawing) {}
    void* take(size_t bytes) {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (Block& block : blocks_) {
            // Not more than twice what is asked, so that a small surface does not hold a large block.
            if (block.memory && block.bytes >= bytes && block.bytes <= 2 * bytes) {
                void* memory = block.memory;
                block = {};
                return memory;
            }
        }
        return nullptr;
    }
    // False when the block is not one to keep.
    bool keep(void* memory) {
        const size_t bytes = malloc_usable_size(memory);
        if (bytes < kLargeBlockBytes || bytes > kLargestScratchBytes ||
            std::this_thread::get_id() != drawing_) {
            return false;
        }
        const std::lock_guard<std::mutex> lock(mutex_);
        Block* slot = &blocks_.front();
        for (Block& block : blocks_) {
            if (!block.memory) {
                slot = &block;
                break;
            }
            if (block.frames > slot->frames) {
                slot = &block;
            }
        }
        std::free(slot->memory);
        *slot = {memory, bytes, 0};
        return true;
    }
    void dropUnused() {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (Block& block : blocks_) {
            if (block.memory && ++block.frames > 1) {
                std::free(block.memory);
                block = {};
            }
        }
    }

private:
    struct Block {
        void* memory = nullptr;
        size_t bytes = 0;
        int frames = 0;
    };
    const std::thread::id drawing_;
    std::mutex mutex_;
    // As many as pictures turning every frame at once (the two loads in the drum).
    std::array<Block, 2> blocks_{};
};

ScratchBlocks& scratch() {
    // Made by the thread that manages the blocks, which draws; never destroyed: SDL may free blocks during
    // static destruction.
    static auto* blocks = new ScratchBlocks(std::this_thread::get_id());
    return *blocks;
}

void* sdlMalloc(size_t bytes) {
    if (bytes >= kLargeBlockBytes) {
        if (void* memory = scratch().take(bytes)) {
            return memory;
        }
    }
    return std::malloc(bytes);
}

void* sdlCalloc(size_t count, size_t size) {
    const size_t bytes = count * size;
    if (size != 0 && bytes / size == count && bytes >= kLargeBlockBytes) {
        if (void* memory = scratch().take(bytes)) {
            return std::memset(memory, 0, bytes);
        }
    }
    return std::calloc(count, size);
}

void* sdlRealloc(void* memory, size_t bytes) {
    return std::realloc(memory, bytes);
}

void sdlFree(void* memory) {
    if (memory && !scratch().keep(memory)) {
        std::free(memory);
    }
}

} // namespace

void manageLargeBlocks() {
    static bool managed = false;
    if (managed) {
        return;
    }
    managed = true;
    scratch();
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBlockBytes));
    SDL_SetMemoryFunctions(sdlMalloc, sdlCalloc, sdlRealloc, sdlFree);
}

void dropUnusedScratchBlocks() {
    scratch().dropUnused();
}

#else

void manageLargeBlocks() {}

void dropUnusedScratchBlocks() {}

#endif

} // namespace engine
