/*
 * Checks how CDynArray sizes, copies, grows and frees its block, for plain records, nested arrays
 * and elements with constructors. Tests that use the fixture compare the global count of live
 * blocks before and after, so a block that is never freed fails the test even when its values were
 * right. Several tests look at both data and count, because the two do not always change together.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/dynarray.h"
#include "core/exception.h"
#include "core/memory.h"

namespace {

// Three 4-byte fields make 12 bytes, so a copy or resize that counts elements as 4 bytes loses b
// and c.
struct Record12 {
    int32_t a, b, c;
};

// Counts the blocks a test leaves behind.
class DynArrayTest : public ::testing::Test {
protected:
    void SetUp() override { before_ = g_liveBlocks; }
    // Runs after the test body has ended and its local arrays are destroyed, so blocks they still
    // owned are already given back.
    void TearDown() override { EXPECT_EQ(g_liveBlocks, before_) << "blocks leaked"; }
    int before_ = 0;
};

// A class with a virtual function and owned memory: must never be moved by bytes.
struct Polymorphic {
    virtual ~Polymorphic() = default;
    // Needs both a working virtual table and an intact string, so damage to either while elements
    // move can show in the result.
    virtual int Value() const { return static_cast<int>(name.size()); }
    std::string name;
};

}  // namespace

TEST_F(DynArrayTest, InitItems) {
    CDynArray<int32_t> a;
    a.InitItems(0);
    EXPECT_EQ(a.data, nullptr);
    EXPECT_EQ(a.count, 0);
    a.InitItems(3);
    ASSERT_NE(a.data, nullptr);
    ASSERT_EQ(a.count, 3);
    for (int32_t v : a) EXPECT_EQ(v, 0);
    // A negative size acts like 0: the three-element block is freed and the array ends empty, with
    // no exception.
    a.InitItems(-2);
    EXPECT_EQ(a.data, nullptr);
    EXPECT_EQ(a.count, 0);
}

TEST_F(DynArrayTest, CopyFromCopiesWholeElementsAndSharesNothing) {
    CDynArray<Record12> src;
    for (int i = 0; i < 5; ++i) *src.AddSlot() = {i, i * 10, i * 100};
    CDynArray<Record12> dst;
    dst.InitItems(2);
    dst.CopyFrom(src);
    ASSERT_EQ(dst.count, 5);
    EXPECT_NE(dst.data, src.data);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(dst[i].a, i);
        EXPECT_EQ(dst[i].b, i * 10);
        EXPECT_EQ(dst[i].c, i * 100);  // beyond 4 bytes per element
    }
    dst[0].a = 99;
    EXPECT_EQ(src[0].a, 0);

    CDynArray<Record12> copied(src);  // the copy constructor goes the same way
    EXPECT_NE(copied.data, src.data);
    EXPECT_EQ(copied[4].c, 400);
    copied = copied;  // self-assignment keeps the data
    EXPECT_EQ(copied.count, 5);
    EXPECT_EQ(copied[4].c, 400);
}

TEST_F(DynArrayTest, CopyFromEmptyKeepsAZeroElementBlock) {
    CDynArray<int16_t> empty, dst;
    // Counted before the copy to show that copying an empty array allocates one block, whereas
    // InitItems(0) leaves data null.
    const int live = g_liveBlocks;
    dst.CopyFrom(empty);
    EXPECT_EQ(dst.count, 0);
    EXPECT_NE(dst.data, nullptr);
    EXPECT_EQ(g_liveBlocks, live + 1);
}

TEST_F(DynArrayTest, GrowthIsZeroFilledAndSizedExactly) {
    CDynArray<Record12> a;
    Record12* r = a.AddSlot();
    EXPECT_EQ(r, a.data);
    EXPECT_EQ(r->a | r->b | r->c, 0);
    // Non-zero bytes in the first element let the checks after SetSize tell kept contents from
    // newly zeroed ones.
    r->a = r->b = r->c = -1;
    a.SetSize(4);
    EXPECT_EQ(MemBlockSize(a.data), 4 * sizeof(Record12));
    EXPECT_EQ(a[0].c, -1);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(a[i].a | a[i].b | a[i].c, 0);
    a.SetSize(1);
    a.SetSize(2);  // the dropped element comes back zero, not as its old bytes
    EXPECT_EQ(a[1].a | a[1].b | a[1].c, 0);
    EXPECT_EQ(MemBlockSize(a.data), 2 * sizeof(Record12));
}

TEST_F(DynArrayTest, AppendShortsIncludingFromItself) {
    CDynArray<uint16_t> ids;
    const uint16_t first[] = {1, 2, 3};
    ids.AppendShorts(first, 3);
    ids.AppendShorts(first, 0);
    ids.AppendShorts(ids.data, ids.count);  // the source moves when the block grows
    ASSERT_EQ(ids.count, 6);
    const uint16_t want[] = {1, 2, 3, 1, 2, 3};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ids[i], want[i]);
}

TEST_F(DynArrayTest, FreeAndReleaseBlock) {
    CDynArray<int32_t> a;
    a.Free();  // on an empty array
    a.InitItems(4);
    a.Free();
    a.Free();
    EXPECT_EQ(a.data, nullptr);
    EXPECT_EQ(a.count, 0);
    a.InitItems(4);
    // Unlike Free, this clears data but leaves count at 4. The block is gone as well, or the
    // teardown count would be one too high.
    a.ReleaseBlock();
    EXPECT_EQ(a.data, nullptr);
    EXPECT_EQ(a.count, 4);  // left to the caller
    // Brings count back in line with the null data before the array is destroyed.
    a.count = 0;
}

TEST_F(DynArrayTest, FailedResizeLeavesArrayEmpty) {
    CDynArray<Record12> a;
    a.InitItems(3);
    // Both a negative count and one whose byte size is huge (INT32_MAX times 12 is about 25.8
    // billion) must throw. The old three-element block is freed too, not kept as it was before the
    // call.
    for (int32_t bad : {-1, INT32_MAX}) {
        try {
            a.SetSize(bad);
            ADD_FAILURE() << bad;
        } catch (const CGFXException& e) {
            EXPECT_EQ(e.code, CGFXException::kOutOfMemory);
            EXPECT_STREQ(e.text, "ResizeMemFun");
        }
        EXPECT_EQ(a.data, nullptr);
        EXPECT_EQ(a.count, 0);
        // Gives the next attempt, and the InitItems failure after the loop, a filled array to
        // lose.
        a.InitItems(3);
    }
    EXPECT_THROW(a.InitItems(INT32_MAX), CGFXException);
    EXPECT_EQ(a.data, nullptr);
    EXPECT_EQ(a.count, 0);
}

TEST_F(DynArrayTest, ArrayOfArraysFreeNested) {
    CDynArray<CDynArray<int16_t>> outer;
    // Inner array i gets i + 1 elements and stores i * 7 in its last one, giving 0, 7, 14 and 21.
    // The inner pointer is used only until the next AddSlot, which may move the outer block.
    for (int i = 0; i < 4; ++i) {
        CDynArray<int16_t>* inner = outer.AddSlot();
        EXPECT_EQ(inner->data, nullptr);
        inner->InitItems(i + 1);
        (*inner)[i] = static_cast<int16_t>(i * 7);
    }
    // Growing the outer array must keep the inner blocks it moved.
    outer.SetSize(6);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(outer[i][i], i * 7);
    EXPECT_EQ(outer[5].data, nullptr);

    // The copy must own its inner blocks: they have different addresses here, and copy[2][2] is
    // still 14 after FreeNested has emptied the original.
    CDynArray<CDynArray<int16_t>> copy(outer);
    EXPECT_NE(copy[3].data, outer[3].data);
    EXPECT_EQ(copy[3][3], 21);

    outer.FreeNested();
    EXPECT_EQ(outer.data, nullptr);
    EXPECT_EQ(outer.count, 0);
    EXPECT_EQ(copy[2][2], 14);
}

TEST_F(DynArrayTest, NonTrivialElementsAreConstructedAndMoved) {
    CDynArray<Polymorphic> a;
    // The names are 20 to 39 characters long, so Value gives each element a different number that
    // identifies it after moves.
    for (int i = 0; i < 20; ++i) a.AddSlot()->name = std::string(static_cast<size_t>(i) + 20, 'x');
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a[i].Value(), i + 20);
    CDynArray<Polymorphic> b;
    b.Append(a.data, a.count);
    // Appends b's own first two elements, so the source may move while the array grows. They land
    // at 20 and 21, and b[21] repeats b[1], whose length is 21.
    b.Append(b.data, 2);
    ASSERT_EQ(b.count, 22);
    EXPECT_EQ(b[21].Value(), 21);
    b.SetSize(3);
    EXPECT_EQ(b[2].Value(), 22);
    // The move replaces b's three remaining elements with a's twenty and leaves a without a block,
    // so only one array frees it.
    b = std::move(a);
    EXPECT_EQ(a.data, nullptr);
    EXPECT_EQ(b.count, 20);
}
