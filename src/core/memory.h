#pragma once
#include <atomic>
#include <cstddef>
#include <new>

#include "core/exception.h"

// The program's own heap functions. Every block is zero-filled and carries one
// spare zero byte behind the size asked for, so a block used as text is always
// terminated. Failures throw CGFXException kOutOfMemory with the function's name.
//
// Sizes are size_t; a negative int passed by mistake becomes a huge size and is
// refused like any other allocation that cannot be satisfied.

// Blocks from MemAllocFun (or ResizeMemFun on a null pointer) not yet freed.
// Atomic because the audio threads allocate too.
extern std::atomic<int> g_liveBlocks;

// A new zero-filled block of size + 1 bytes, aligned for any fundamental type.
void* MemAllocFun(size_t size);

// Gives *block room for size bytes (size + 1 allocated, growth zero-filled),
// stores the new address in *block and returns it. A null *block allocates.
// On failure the old block is freed, *block becomes null and it throws.
void* ResizeMemFun(void** block, size_t size);

// Typed convenience over ResizeMemFun for the callers that keep a T*.
template <class T>
T* ResizeMemFun(T** block, size_t size) {
    void* p = *block;
    try {
        ResizeMemFun(&p, size);
    } catch (...) {
        *block = nullptr;
        throw;
    }
    *block = static_cast<T*>(p);
    return *block;
}

// Frees a block of MemAllocFun or ResizeMemFun; null is ignored and returns 0.
// Otherwise returns the live-block count after the free.
int MemFreeFun(void* block);

// The size asked for when the block was last allocated or resized.
size_t MemBlockSize(const void* block);

// Runs f with a failed allocation of the standard library inside it (its
// containers, strings and new) turned into the game's own: CGFXException
// kOutOfMemory with an empty text, which the application shows as
// "Out of Memory".
template <class F>
decltype(auto) OrOutOfMemory(F&& f) {
    try {
        return f();
    } catch (const std::bad_alloc&) {
        throw CGFXException("", CGFXException::kOutOfMemory);
    }
}
