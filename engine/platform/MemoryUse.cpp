#include "platform/MemoryUse.h"

// Any C library header tells whether the library is glibc.
#include <cstdlib>
#if defined(__GLIBC__)
#include <SDL.h>
#include <malloc.h>

#include <array>
#include <cstring>
#include <mutex>
#endif

namespace engine {

#if defined(__GLIBC__)

namespace {

// glibc's own starting threshold, held fixed.
constexpr size_t kLargeBlockBytes = 128 * 1024;

// The large blocks SDL freed lately, for its next ones of about their size. Plain malloc blocks, so that
// blocks SDL took before these functions were set are freed the same way.
class ScratchBlocks {
public:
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
        if (bytes < kLargeBlockBytes) {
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
    std::mutex mutex_;
    std::array<Block, 4> blocks_{};
};

ScratchBlocks& scratch() {
    // Never destroyed: SDL may free blocks during static destruction.
    static auto* blocks = new ScratchBlocks();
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
