#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/exception.h"
#include "frame/datafile.h"
#include "frame/date.h"

namespace {

std::vector<uint8_t> Written(const CDate& d) {
    CDataWriter w;
    EXPECT_TRUE(w.OpenMemory());
    d.Write(w);
    return w.Buffer();
}

}  // namespace

TEST(DateFile, DiskFormAndRoundTrip) {
    EXPECT_EQ(Written(CDate(1, 1, 1997)), (std::vector<uint8_t>{0x01, 0x01, 0xCD, 0x07}));
    EXPECT_EQ(Written(CDate()), (std::vector<uint8_t>{0, 0, 0, 0}));  // an empty saved-game slot

    // Every field goes through whole, signs included.
    const CDate cases[] = {CDate(31, 12, 32767), CDate(29, 2, 2000), CDate(-1, -2, -3), CDate(127, 12, -32768),
                           CDate(15, 6, 1970)};
    CDataWriter w;
    ASSERT_TRUE(w.OpenMemory());
    for (const CDate& d : cases) d.Write(w);
    const std::vector<uint8_t> bytes = w.Buffer();
    ASSERT_EQ(bytes.size(), 4 * std::size(cases));
    CDataReader r;
    ASSERT_TRUE(r.OpenMemory(bytes.data(), bytes.size()));
    for (const CDate& want : cases) {
        CDate got;
        got.Read(r);
        EXPECT_EQ(got.day, want.day);
        EXPECT_EQ(got.month, want.month);
        EXPECT_EQ(got.year, want.year);
    }
    EXPECT_EQ(r.Position(), bytes.size());
    EXPECT_FALSE(r.Failed());
}

TEST(DateFile, ClosedStreamsThrowTheStreamError) {
    CDataWriter w;
    try {
        CDate(1, 1, 1997).Write(w);
        ADD_FAILURE() << "no throw";
    } catch (const CGFXException& e) {
        EXPECT_EQ(e.code, CGFXException::kStreamFailed);
    }
    CDataReader r;
    CDate d(5, 5, 1995);
    try {
        d.Read(r);
        ADD_FAILURE() << "no throw";
    } catch (const CGFXException& e) {
        EXPECT_EQ(e.code, CGFXException::kStreamFailed);
    }
    EXPECT_TRUE(d.IsEqual(CDate(5, 5, 1995)));
}

TEST(DateFile, FailedWriteThrowsTheStreamError) {
    CDataWriter w;
    if (!w.OpenHost("/dev/full", CDataWriter::kWrite | CDataWriter::kUnbuffered)) GTEST_SKIP() << "no /dev/full";
    EXPECT_THROW(CDate(1, 1, 1997).Write(w), CGFXException);
}

TEST(DateFile, ShortReadGivesEmptyDateAndFlagsTheReader) {
    const uint8_t bytes[] = {0x01, 0x01, 0xCD, 0x07, 0x02, 0x03, 0xCE};
    CDataReader r;
    ASSERT_TRUE(r.OpenMemory(bytes, sizeof bytes));
    CDate d;
    d.Read(r);
    EXPECT_TRUE(d.IsEqual(CDate(1, 1, 1997)));
    d.Read(r);  // three bytes left
    EXPECT_TRUE(d.IsEqual(CDate()));
    EXPECT_TRUE(r.Failed());
    EXPECT_EQ(r.Position(), 4u);
}
