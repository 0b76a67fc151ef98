/*
 * Checks the allocation functions through the live-block count they share: a test notes
 * g_liveBlocks first, allocates, resizes or frees, and compares the count with that start, so
 * blocks held elsewhere do not disturb it. Contents are checked by scanning raw bytes, and
 * failures by catching the exception and comparing its code and text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "core/exception.h"
#include "core/memory.h"

namespace {

bool AllZero(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i]) return false;
    return true;
}

// Takes a plain function pointer, so only lambdas without captures fit; the resize case therefore
// declares its pointer inside the lambda. The code is compared as a number, -65534, so a changed
// constant would show here.
void ExpectOutOfMemory(void (*f)(), const char* text) {
    try {
        f();
        ADD_FAILURE() << "no exception";
    } catch (const CGFXException& e) {
        EXPECT_EQ(e.code, -0xfffe);
        EXPECT_STREQ(e.text, text);
    }
}

}  // namespace

TEST(Memory, AllocZeroFilledWithSpareByteAndCounted) {
    const int before = g_liveBlocks;
    for (size_t n : {size_t(0), size_t(1), size_t(15), size_t(4096)}) {
        void* p = MemAllocFun(n);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u);
        // Reads one byte past the requested size: for n = 15 that is 16 bytes, and for n = 0 just
        // the spare byte.
        EXPECT_TRUE(AllZero(p, n + 1)) << n;
        EXPECT_EQ(MemBlockSize(p), n);
        EXPECT_EQ(g_liveBlocks, before + 1);
        // The free returns the count left after it, hence the start value.
        EXPECT_EQ(MemFreeFun(p), before);
    }
    EXPECT_EQ(g_liveBlocks, before);
}

TEST(Memory, FreeNullLeavesCountAlone) {
    const int before = g_liveBlocks;
    // For null the result is 0 and not the current count, so it cannot be read as one.
    EXPECT_EQ(MemFreeFun(nullptr), 0);
    EXPECT_EQ(g_liveBlocks, before);
}

TEST(Memory, ResizeNullAllocatesAndCounts) {
    const int before = g_liveBlocks;
    void* p = nullptr;
    // The pointer goes in by address because the resize writes the new block's address back as
    // well as returning it.
    void* r = ResizeMemFun(&p, 8);
    EXPECT_EQ(r, p);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(AllZero(p, 9));
    EXPECT_EQ(g_liveBlocks, before + 1);
    MemFreeFun(p);
    EXPECT_EQ(g_liveBlocks, before);
}

TEST(Memory, GrowKeepsContentAndZeroesNewPart) {
    const int before = g_liveBlocks;
    auto* p = static_cast<unsigned char*>(MemAllocFun(10));
    for (int i = 0; i < 10; ++i) p[i] = static_cast<unsigned char>(0xA0 + i);
    ResizeMemFun(&p, 20);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(p[i], 0xA0 + i);
    EXPECT_TRUE(AllZero(p + 10, 11));  // bytes 10..20, the spare byte included
    EXPECT_EQ(g_liveBlocks, before + 1);

    // Shrinking then growing again must not bring back the old bytes.
    ResizeMemFun(&p, 3);
    // At size 3, byte 3 is the spare byte, which held 0xA3 before.
    EXPECT_EQ(p[3], 0);
    ResizeMemFun(&p, 10);
    EXPECT_EQ(p[2], 0xA2);
    EXPECT_TRUE(AllZero(p + 3, 8));

    // Size 0 keeps a one-byte block.
    ResizeMemFun(&p, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(g_liveBlocks, before + 1);
    MemFreeFun(p);
}

TEST(Memory, FailuresThrowOutOfMemoryWithFunctionName) {
    const int before = g_liveBlocks;
    ExpectOutOfMemory([] { MemAllocFun(SIZE_MAX / 2); }, "MemAllocFun");
    // A negative int size taken as unsigned is refused, not allocated.
    ExpectOutOfMemory([] { MemAllocFun(static_cast<size_t>(-1)); }, "MemAllocFun");
    ExpectOutOfMemory([] { void* p = nullptr; ResizeMemFun(&p, SIZE_MAX / 2); }, "ResizeMemFun");
    EXPECT_EQ(g_liveBlocks, before);

    // A failed resize frees the old block and leaves the pointer null.
    void* p = MemAllocFun(16);
    try {
        ResizeMemFun(&p, SIZE_MAX / 2);
        ADD_FAILURE() << "no exception";
    } catch (const CGFXException& e) {
        EXPECT_EQ(e.code, CGFXException::kOutOfMemory);
        EXPECT_STREQ(e.text, "ResizeMemFun");
    }
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(g_liveBlocks, before);
}
