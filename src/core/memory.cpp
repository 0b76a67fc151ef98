#include "core/memory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/exception.h"

std::atomic<int> g_liveBlocks{0};

namespace {

// Each block is preceded by a header holding the size asked for, so that a
// resize knows which bytes are new and must be zeroed.
struct alignas(alignof(std::max_align_t)) BlockHeader {
    size_t size;
};
constexpr size_t kHeader = sizeof(BlockHeader);

// Nothing in the game needs a block near this size; anything larger is a
// corrupted count and is refused before it reaches the system allocator.
constexpr size_t kMaxBlock = size_t(1) << 31;

BlockHeader* HeaderOf(const void* block) {
    return reinterpret_cast<BlockHeader*>(const_cast<char*>(static_cast<const char*>(block)) - kHeader);
}

[[noreturn]] void ThrowOutOfMemory(const char* who) {
    throw CGFXException(who, CGFXException::kOutOfMemory);
}

}  // namespace

void* MemAllocFun(size_t size) {
    if (size > kMaxBlock) ThrowOutOfMemory("MemAllocFun");
    void* raw = std::calloc(1, kHeader + size + 1);
    if (!raw) ThrowOutOfMemory("MemAllocFun");
    auto* h = static_cast<BlockHeader*>(raw);
    h->size = size;
    ++g_liveBlocks;
    return reinterpret_cast<char*>(raw) + kHeader;
}

void* ResizeMemFun(void** block, size_t size) {
    if (!*block) {
        try {
            *block = MemAllocFun(size);
        } catch (CGFXException&) {
            ThrowOutOfMemory("ResizeMemFun");
        }
        return *block;
    }
    BlockHeader* old = HeaderOf(*block);
    const size_t oldSize = old->size;
    void* raw = size > kMaxBlock ? nullptr : std::realloc(old, kHeader + size + 1);
    if (!raw) {
        // The caller loses its pointer, so the old block must not stay behind.
        MemFreeFun(*block);
        *block = nullptr;
        ThrowOutOfMemory("ResizeMemFun");
    }
    auto* h = static_cast<BlockHeader*>(raw);
    char* data = reinterpret_cast<char*>(raw) + kHeader;
    if (size > oldSize)
        std::memset(data + oldSize, 0, size - oldSize + 1);
    else
        data[size] = 0;
    h->size = size;
    *block = data;
    return data;
}

int MemFreeFun(void* block) {
    if (!block) return 0;
    std::free(HeaderOf(block));
    return --g_liveBlocks;
}

size_t MemBlockSize(const void* block) {
    return block ? HeaderOf(block)->size : 0;
}
