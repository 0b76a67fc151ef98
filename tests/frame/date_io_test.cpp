/*
 * Checks how dates and texts go to and from byte streams: the four-byte disk form of CDate, the
 * exceptions of closed or failing streams, and the refusals a record reader gives. The round trips
 * write through a CDataWriter in memory, take its buffer and open a CDataReader on those bytes.
 * CDate::Write and Read act on the stream directly, while WriteWith and ReadWith run a callback
 * over a whole record and return whether it went through. A refused record leaves its reason in
 * the reader.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/exception.h"
#include "frame/datafile.h"
#include "frame/date.h"
#include "frame/fields.h"

namespace {

std::vector<uint8_t> Written(const CDate& d) {
    CDataWriter w;
    EXPECT_TRUE(w.OpenMemory());
    d.Write(w);
    return w.Buffer();
}

}  // namespace

TEST(DateFile, DiskFormAndRoundTrip) {
    // Day and month take one byte each and the year two, low byte first: 1997 is 0x07CD, stored as
    // CD 07. In memory the year comes first, so the struct's raw bytes are not the disk form.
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
    // A date other than the empty one, so that a change made by the failing read would show at the
    // end.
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
    // On Linux /dev/full accepts an open and fails every write for lack of space. Without
    // buffering the error comes up inside Write itself rather than at a later flush.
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
    // A short read on an open stream empties the date, where a closed stream throws and leaves it
    // as it was.
    EXPECT_TRUE(d.IsEqual(CDate()));
    EXPECT_TRUE(r.Failed());
    // The three leftover bytes are not consumed: the position stays after the first date.
    EXPECT_EQ(r.Position(), 4u);
}

// A saved record's date field: a real date, or the empty date where the
// field may hold none; a game day must also lie in the game's years. A date
// that does not pass refuses the record, and the reader says which field.
TEST(DateFile, CheckedDateFieldsRefuseWhatIsNoDate) {
    const struct {
        CDate date;
        const char* asDateOrEmpty;  // the reason, "" when it passes
        const char* asGameDay;
    } cases[] = {
        {CDate(9, 8, 1997), "", ""},
        {CDate(29, 2, 2000), "", ""},
        {CDate(15, 6, 1970), "", "is 15/6/1970, before the game's first season"},
        {CDate(), "", "is empty"},
        {CDate(9, 13, 1997), "is 9/13/1997, not a date", "is 9/13/1997, not a date"},
        {CDate(0, 8, 1997), "is 0/8/1997, not a date", "is 0/8/1997, not a date"},
        {CDate(32, 8, 1997), "is 32/8/1997, not a date", "is 32/8/1997, not a date"},
        {CDate(31, 4, 1998), "is 31/4/1998, not a date", "is 31/4/1998, not a date"},
        {CDate(29, 2, 1998), "is 29/2/1998, not a date", "is 29/2/1998, not a date"},
        {CDate(1, 1, 0), "is 1/1/0, not a date", "is 1/1/0, not a date"},
        {CDate(200, 250, 1997), "is 200/250/1997, not a date", "is 200/250/1997, not a date"},
    };
    for (const auto& c : cases) {
        for (const CDateNeed need : {CDateNeed::kDateOrEmpty, CDateNeed::kGameDay}) {
            const std::string want = need == CDateNeed::kGameDay ? c.asGameDay : c.asDateOrEmpty;
            SCOPED_TRACE(testing::Message() << int(need) << ": " << want);
            // DateRefusal gives the bare reason, without the field's name. Day and month print as
            // unsigned bytes, so 200 and 250 do not turn negative in the text.
            EXPECT_EQ(DateRefusal(c.date, need), want);
            // Through a record: a byte before it, the field, a byte after it.
            CDataWriter w;
            ASSERT_TRUE(w.OpenMemory());
            // Writing succeeds for every case, so bad dates reach the bytes and it is the reading
            // side that refuses them.
            ASSERT_TRUE(WriteWith(w, [&](CFieldWriter& v) {
                v.U8(7);
                DateField(v, c.date, need, "the date of match %d of round %d", 3, 2);
                v.U8(9);
            }));
            const std::vector<uint8_t> bytes = w.Buffer();
            CDataReader r;
            ASSERT_TRUE(r.OpenMemory(bytes.data(), bytes.size()));
            CDate got;
            // Starts at 0 so that the check below can tell a skipped read from the 9 that was
            // written.
            int after = 0;
            const int ok = ReadWith(r, [&](CFieldReader& v) {
                int before = 0;
                v.U8(before);
                DateField(v, got, need, "the date of match %d of round %d", 3, 2);
                v.U8(after);
            });
            EXPECT_EQ(ok, want.empty() ? 1 : 0);
            // The name is formatted with 3 and 2 and put before the reason, as in "the date of
            // match 3 of round 2 is empty".
            EXPECT_EQ(r.Refusal(), want.empty() ? "" : "the date of match 3 of round 2 " + want);
            EXPECT_EQ(after, want.empty() ? 9 : 0) << "nothing is read after a refused field";
            // A refusal takes the cursor back to the start of the record, undoing the byte read
            // before the date; a pass leaves it after all six bytes.
            EXPECT_EQ(r.cursor, want.empty() ? r.data + bytes.size() : r.data);
        }
    }
}

// Why a record was refused: the first reason stands, the readers around it
// put their names in front, and opening the reader again clears it.
TEST(DateFile, TheReaderKeepsTheFirstReasonAndItsContext) {
    const uint8_t bytes[] = {'K', 'E', 'Y', 0x1B, 1};
    CDataReader r;
    ASSERT_TRUE(r.OpenMemory(bytes, sizeof bytes));
    EXPECT_EQ(ReadWith(r, [](CFieldReader& v) { v.Key("KEY"); }), 0);
    EXPECT_EQ(r.Refusal(), "the key KEY is missing");
    // Skipping 10 of 5 bytes fails for another reason, yet the stored one is not replaced.
    EXPECT_EQ(ReadWith(r, [](CFieldReader& v) { v.Skip(10); }), 0);
    EXPECT_EQ(r.Refusal(), "the key KEY is missing");
    // Contexts are added from the inside out, so the last one added ends up in front.
    r.AddRefusalContext("club 12");
    r.AddRefusalContext("the world");
    EXPECT_EQ(r.Refusal(), "the world: club 12: the key KEY is missing");
    r.ClearRefusal();
    EXPECT_EQ(ReadWith(r, [](CFieldReader& v) { v.Skip(10); }), 0);
    EXPECT_EQ(r.Refusal(), "the data ends early");
    ASSERT_TRUE(r.OpenMemory(bytes, sizeof bytes));
    EXPECT_EQ(r.Refusal(), "");
    char text[2];
    const uint8_t longText[] = {5, 0, 'a', 'b', 'c', 'd', 'e'};
    ASSERT_TRUE(r.OpenMemory(longText, sizeof longText));
    EXPECT_EQ(ReadWith(r, [&](CFieldReader& v) { v.Text1(text); }), 0);
    EXPECT_EQ(r.Refusal(), "a text longer than its field");
    r.AddRefusalContext("the header");
    EXPECT_EQ(r.Refusal(), "the header: a text longer than its field");
}

// A text read into a string comes back whole at every length (short ones are
// decoded on the stack, long ones on the heap), and one cut short leaves the
// string as it was.
TEST(FieldIo, StringTextsOfEveryLengthReadBack) {
    for (size_t n : {size_t(0), size_t(1), size_t(254), size_t(255), size_t(256), size_t(300), size_t(4000)}) {
        std::string text;
        for (size_t i = 0; i < n; ++i) text += char('A' + i % 26);
        for (int scheme = 1; scheme <= 2; ++scheme) {
            CDataWriter w;
            ASSERT_TRUE(w.OpenMemory());
            // Both writers return the text's length plus one, so 1 for an empty text.
            ASSERT_EQ(scheme == 1 ? w.WriteString1(text.c_str()) : w.WriteString2(text.c_str()), int(n + 1));
            const std::vector<uint8_t> bytes = w.Buffer();
            CDataReader r;
            ASSERT_TRUE(r.OpenMemory(bytes.data(), bytes.size()));
            // A filled string shows that an empty text really overwrites it.
            std::string back = "old";
            EXPECT_EQ(ReadWith(r, [&](CFieldReader& v) { scheme == 1 ? v.Text1(back) : v.Text2(back); }), 1);
            EXPECT_EQ(back, text) << n << " bytes, scheme " << scheme;
            if (n == 0) continue;
            // Dropping just the last byte is enough to refuse the whole text.
            ASSERT_TRUE(r.OpenMemory(bytes.data(), bytes.size() - 1));
            back = "old";
            EXPECT_EQ(ReadWith(r, [&](CFieldReader& v) { scheme == 1 ? v.Text1(back) : v.Text2(back); }), 0);
            EXPECT_EQ(back, "old");
        }
    }
}
