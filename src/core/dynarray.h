#pragma once
#include <cassert>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "core/exception.h"
#include "core/memory.h"

// The program's growable array: a data pointer and a count, no capacity.
// Every change of size resizes the block to exactly count elements; storage
// added by a resize starts as zero bytes. The block comes from the program's
// memory functions, which add a spare zero byte of their own.
//
// Trivially copyable elements are moved with the raw byte resize. Other
// element types (arrays of arrays, records with their own arrays, classes with
// virtual functions) are constructed, moved and destroyed properly in a fresh
// block, and new ones are value-initialised (zeroed first for aggregates).
//
// Any failed resize leaves the array empty (data null, count 0) and rethrows.
template <class T>
class CDynArray {
    static_assert(alignof(T) <= alignof(std::max_align_t), "blocks are only max_align_t aligned");
    static constexpr bool kRaw = std::is_trivially_copyable_v<T>;

public:
    T* data = nullptr;
    int32_t count = 0;

    CDynArray() = default;
    ~CDynArray() { Free(); }

    // A copy shares nothing with its source.
    CDynArray(const CDynArray& other) { CopyFrom(other); }
    CDynArray& operator=(const CDynArray& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    CDynArray(CDynArray&& other) noexcept : data(other.data), count(other.count) {
        other.data = nullptr;
        other.count = 0;
    }
    CDynArray& operator=(CDynArray&& other) noexcept {
        if (this != &other) {
            Free();
            data = std::exchange(other.data, nullptr);
            count = std::exchange(other.count, 0);
        }
        return *this;
    }

    // Empty, then n zero elements when n > 0 (no block at all for n <= 0).
    void InitItems(int32_t n) {
        Free();
        if (n > 0) SetSize(n);
    }

    // Empty, then a block of other.count elements copied from the other. Even an
    // empty source leaves a block here (of zero elements).
    void CopyFrom(const CDynArray& other) {
        if (this == &other) return;
        Free();
        const int32_t n = other.count;
        if constexpr (kRaw) {
            Resize(n);
            if (n > 0) std::memcpy(static_cast<void*>(data), other.data, Bytes(n));
        } else {
            T* block = Allocate(n);
            int32_t built = 0;
            try {
                for (; built < n; ++built) new (block + built) T(other.data[built]);
            } catch (...) {
                Destroy(block, built);
                MemFreeFun(block);
                throw;
            }
            data = block;
        }
        count = n;
    }

    // Other names the program uses for the same operations.
    void Init(int32_t n) { InitItems(n); }
    void Assign(const CDynArray& other) { CopyFrom(other); }
    void RemoveAll() { Free(); }

    // count + 1; the new last element is zero and its address is returned.
    T* AddSlot() {
        SetSize(count + 1);
        return data + count - 1;
    }

    // Resizes the block to exactly n elements. Negative sizes are refused as
    // an out-of-memory failure, like any size the heap cannot give.
    void SetSize(int32_t n) {
        if (n < 0) FailResize();
        Resize(n);
        count = n;
    }

    // Appends n values behind the current elements.
    void Append(const T* values, int32_t n) {
        if (n <= 0) return;
        const int32_t old = count;
        if (int64_t(old) + n > INT32_MAX) FailResize();
        if constexpr (kRaw) {
            // The values may live inside this array's own block.
            if (values >= data && values < data + count) {
                CDynArray copy;
                copy.SetSize(n);
                std::memcpy(static_cast<void*>(copy.data), values, Bytes(n));
                Append(copy.data, n);
                return;
            }
            SetSize(old + n);
            std::memcpy(static_cast<void*>(data + old), values, Bytes(n));
        } else {
            CDynArray copy;
            copy.data = Allocate(n);
            for (; copy.count < n; ++copy.count) new (copy.data + copy.count) T(values[copy.count]);
            SetSize(old + n);
            for (int32_t i = 0; i < n; ++i) data[old + i] = std::move(copy.data[i]);
        }
    }
    void AppendShorts(const T* values, int32_t n) requires(sizeof(T) == 2) { Append(values, n); }

    // Frees the block when there is one; data null, count 0. Safe to repeat.
    void Free() {
        if (data) {
            if constexpr (!kRaw) Destroy(data, count);
            MemFreeFun(data);
            data = nullptr;
        }
        count = 0;
    }

    // Frees the block and sets data null; the count is left to the caller.
    void ReleaseBlock() {
        if (data) {
            if constexpr (!kRaw) Destroy(data, count);
            MemFreeFun(data);
            data = nullptr;
        }
    }

    // For an array of arrays: frees each inner block from the last to the
    // first, then the outer block.
    void FreeNested() requires requires(T& t) { t.Free(); } {
        for (int32_t i = count - 1; i >= 0; --i) data[i].Free();
        Free();
    }

    int32_t Count() const { return count; }
    bool IsEmpty() const { return count == 0; }
    T& operator[](int32_t i) {
        assert(i >= 0 && i < count);
        return data[i];
    }
    const T& operator[](int32_t i) const {
        assert(i >= 0 && i < count);
        return data[i];
    }
    T* begin() { return data; }
    T* end() { return data + count; }
    const T* begin() const { return data; }
    const T* end() const { return data + count; }

private:
    static size_t Bytes(int32_t n) { return size_t(n) * sizeof(T); }

    [[noreturn]] void FailResize() {
        Free();
        throw CGFXException("ResizeMemFun", CGFXException::kOutOfMemory);
    }

    static T* Allocate(int32_t n) { return static_cast<T*>(MemAllocFun(Bytes(n))); }

    static void Destroy(T* block, int32_t n) {
        for (int32_t i = n - 1; i >= 0; --i) block[i].~T();
    }

    // Gives the block room for exactly n elements, keeping min(count, n) of
    // them; the count itself is set by the caller.
    void Resize(int32_t n) {
        if constexpr (kRaw) {
            void* p = data;
            try {
                ResizeMemFun(&p, Bytes(n));
            } catch (...) {
                data = nullptr;  // the memory function already freed the old block
                count = 0;
                throw;
            }
            data = static_cast<T*>(p);
        } else {
            T* block;
            try {
                block = Allocate(n);
            } catch (...) {
                Free();
                throw;
            }
            const int32_t keep = count < n ? count : n;
            int32_t built = 0;
            try {
                for (; built < keep; ++built) new (block + built) T(std::move_if_noexcept(data[built]));
                for (; built < n; ++built) new (block + built) T();
            } catch (...) {
                Destroy(block, built);
                MemFreeFun(block);
                Free();
                throw;
            }
            if (data) {
                Destroy(data, count);
                MemFreeFun(data);
            }
            data = block;
        }
    }
};
