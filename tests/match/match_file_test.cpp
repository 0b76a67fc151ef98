/*
 * Takes played matches, player counters and match options through data writers and readers, and
 * checks that the same bytes and values come back. Match records report failure by throwing
 * CGFXException, while counters and options return 0, so the two styles are checked separately.
 * The round trip needs its clubs in the world before a match is set up between them, and fixed
 * seeds keep its run repeatable.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/exception.h"
#include "frame/datafile.h"
#include "match/match_day.h"
#include "match/match_options.h"
#include "match/match_record.h"
#include "match_test_world.h"
#include "platform/rand.h"

namespace {

// Played records (with goals and, before Play empties them, rows and cards)
// go through a data file and come back the same.
TEST(MatchDataFile, PlayedRecordsRoundTrip) {
    CTestWorld world;
    std::mt19937 rng(1);
    world.AddClub(1, 70, rng);
    world.AddClub(2, 55, rng);
    plat::SRand(3);
    std::vector<CMatch> played(40);
    std::vector<uint8_t> expected;
    CDataWriter writer;
    ASSERT_TRUE(writer.OpenMemory());
    // Encode appends, so expected grows into 40 records laid end to end, which is what the writer
    // must hold. Each record is encoded and saved straight after it is finished, in the same
    // order.
    for (size_t i = 0; i < played.size(); ++i) {
        CMatch& m = played[i];
        SetFixture(m, 1, 2);
        // Odd matches need a winner and allow extra time, even ones may end level. The matches
        // stored by hand (0, 4, 8 and so on) are therefore all of the second kind.
        m.needsWinner = m.extraTimeIfLevel = int(i % 2);
        if (i % 4 == 0) {
            // Keep the rows and cards of this one: store a match day by hand.
            CMatchDay day;
            day.match = &m;
            // LoadFromMatch works on day.match, so the pointer is set first.
            day.LoadFromMatch();
            day.BookPlayer(0, 4, 33);
            day.SimulateStretch(45, 0, 0);
            day.AddGoal(1, 12, 1, 2, day.teams[1].players[3].playerId);
            day.StoreResult();
        } else {
            m.Play(1);
        }
        m.Encode(expected);
        m.Save(writer);
    }
    const std::vector<uint8_t> bytes = writer.Buffer();
    EXPECT_EQ(bytes, expected);
    CDataReader reader;
    ASSERT_TRUE(reader.OpenMemory(bytes.data(), bytes.size()));
    // Nothing separates the records: each Load starts where the one before stopped, so a wrong
    // length would upset every later record.
    for (const CMatch& m : played) {
        CMatch back;
        back.Load(reader);
        std::vector<uint8_t> a, b;
        m.Encode(a);
        back.Encode(b);
        EXPECT_EQ(a, b);
        EXPECT_EQ(back.GetWinner(), m.GetWinner());
        EXPECT_EQ(back.homeStats.count, m.homeStats.count);
    }
    EXPECT_EQ(reader.Remaining(), 0u);
    // The records die with this test, so the global must not go on pointing at one.
    g_currentMatch = nullptr;
}

TEST(MatchDataFile, ClosedFilesAndShortFormsThrow) {
    CMatch m;
    CDataWriter closed;
    EXPECT_THROW(m.Save(closed), CGFXException);
    CDataReader notOpen;
    EXPECT_THROW(m.Load(notOpen), CGFXException);

    std::vector<uint8_t> bytes;
    m.Encode(bytes);
    bytes.pop_back();
    CDataReader reader;
    ASSERT_TRUE(reader.OpenMemory(bytes.data(), bytes.size()));
    EXPECT_THROW(m.Load(reader), CGFXException);
    EXPECT_EQ(reader.Position(), 0u);  // the cursor stays at the record

    // On Linux this device opens but refuses data for lack of space. Unbuffered writing makes the
    // failure show in the write itself and not at a later flush. Where it cannot be opened the
    // check is skipped.
    CDataWriter full;
    if (full.OpenHost("/dev/full", CDataWriter::kWrite | CDataWriter::kUnbuffered)) {
        EXPECT_THROW(m.Save(full), CGFXException);
    }
}

TEST(MatchDataFile, StatisticsCounters) {
    CMatchPlayerStats s;
    // The values run from -5 to 43, so signs are covered; 17 counters of 4 bytes give the 68 bytes
    // below.
    for (int i = 0; i < 17; ++i) s.Counter(i) = i * 3 - 5;
    CDataWriter closed;
    EXPECT_EQ(s.WriteCounters(closed), 0);
    CDataWriter writer;
    ASSERT_TRUE(writer.OpenMemory());
    EXPECT_EQ(s.WriteCounters(writer), 1);
    const std::vector<uint8_t> bytes = writer.Buffer();
    ASSERT_EQ(bytes.size(), 68u);
    CDataReader reader;
    ASSERT_TRUE(reader.OpenMemory(bytes.data(), bytes.size()));
    CMatchPlayerStats t;
    EXPECT_EQ(t.ReadCounters(reader), 1);
    for (int i = 0; i < 17; ++i) EXPECT_EQ(t.Counter(i), i * 3 - 5);
    EXPECT_EQ(t.ReadCounters(reader), 0);  // nothing left
    CDataReader notOpen;
    EXPECT_EQ(t.ReadCounters(notOpen), 0);
}

TEST(MatchDataFile, OptionsSaveAndLoad) {
    CMatchOptions o;
    o.SetDefaults(6, true);
    o.camera = 10;
    o.player1Keys[4] = 0x11D;
    CDataWriter closed;
    EXPECT_EQ(o.Save(closed), 0);
    CDataWriter writer;
    ASSERT_TRUE(writer.OpenMemory());
    // One byte ahead of the options shows that Save writes at the current position: 1 + 40 = 41
    // bytes, and the reader below starts past it.
    writer.U8(0xEE);
    EXPECT_EQ(o.Save(writer), 1);
    const std::vector<uint8_t> bytes = writer.Buffer();
    ASSERT_EQ(bytes.size(), 41u);
    CDataReader reader;
    ASSERT_TRUE(reader.OpenMemory(bytes.data() + 1, 40));
    // The defaults hold camera 8 and 54 for this key, so 10 and 0x11D can only come from the load.
    CMatchOptions r;
    r.SetDefaults(6, true);
    EXPECT_EQ(r.Load(reader), 1);
    EXPECT_EQ(r.camera, 10);
    EXPECT_EQ(r.player1Keys[4], 0x11D);
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(r.Load(reader), 0);  // short: nothing read
    EXPECT_EQ(r.camera, 10);
    CDataReader notOpen;
    EXPECT_EQ(r.Load(notOpen), 0);

    // A failed write puts the file back at the start of the record.
    CDataWriter full;
    if (full.OpenHost("/dev/full", CDataWriter::kWrite | CDataWriter::kUnbuffered)) {
        const long start = full.Tell();
        EXPECT_EQ(o.Save(full), 0);
        EXPECT_EQ(full.Tell(), start);
    }
}

}  // namespace
