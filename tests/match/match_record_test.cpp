/*
 * Checks the match record: who wins a tie, the goal, incident and player lists, copying, and the
 * variable-length file form. One small record is built by SmallRecord and written out by hand in
 * SmallRecordBytes; the file form tests compare the two or damage single bytes at known offsets.
 * Those offsets hold only while the record has one goal, one incident and one home row, so the two
 * functions must change together. Decode must read the whole form before it touches the record,
 * and throws if it cannot.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/exception.h"
#include "match/match_record.h"

namespace {

// One row of the winner table, filled by position, so the order of the members must match the
// rows. The result is 0 for no winner, 1 for the home side and 2 for the away side. The legs' home
// and away are this match's sides, not the hosts of the other leg.
struct WinnerCase {
    const char* name;
    int home, away;
    int legHome, legAway, legHomeAet, legAwayAet;
    bool extraTimeIfLevel, extraTimePlayed, needsWinner, shootoutHeld, awayGoalsAfterEtOnly;
    int shootHome, shootAway;
    int expected;
};

// Copies a row into a new record, leaving all other fields at their constructed values. The casts
// keep 255, the mark for a missing other leg.
CMatch MakeTie(const WinnerCase& c) {
    CMatch m;
    m.homeGoals = uint8_t(c.home);
    m.awayGoals = uint8_t(c.away);
    m.otherLegHomeGoals = uint8_t(c.legHome);
    m.otherLegAwayGoals = uint8_t(c.legAway);
    m.otherLegHomeGoalsAet = uint8_t(c.legHomeAet);
    m.otherLegAwayGoalsAet = uint8_t(c.legAwayAet);
    m.extraTimeIfLevel = c.extraTimeIfLevel;
    m.extraTimePlayed = c.extraTimePlayed;
    m.needsWinner = c.needsWinner;
    m.shootoutHeld = c.shootoutHeld;
    m.awayGoalsAfterExtraTimeOnly = c.awayGoalsAfterEtOnly;
    m.homeShootoutGoals = uint8_t(c.shootHome);
    m.awayShootoutGoals = uint8_t(c.shootAway);
    return m;
}

TEST(MatchWinner, Table) {
    // A winner needed over two legs is sought by aggregate, then away goals, then shoot-out. In
    // "away goals decide", 2-2 and 1-1 make 3-3; the away side scored 2 away in this match, the
    // home side 1 away in the other, so the result is 2. After extra time the aet pair replaces
    // the normal one: 1-0 with 0-2 gives 1-2 and an away win, while without extra time 0-0 leaves
    // the home side ahead. Only both bytes at 255 mean a single match: with 255 and 0 the home
    // side has 255 goals. Read as signed, 200 would be -56 and lose to 100.
    const WinnerCase cases[] = {
        // name, score, other leg (normal, aet), etIfLevel, etPlayed, needsWinner, shootout, awayEtOnly, pens, result
        {"first leg level", 2, 2, 255, 255, 255, 255, false, false, false, false, false, 0, 0, 0},
        {"plain home win", 3, 1, 255, 255, 255, 255, false, false, false, false, false, 0, 0, 1},
        {"plain away win", 0, 1, 255, 255, 255, 255, false, false, false, false, false, 0, 0, 2},
        {"no winner needed ignores leg and pens", 1, 1, 0, 5, 255, 255, true, true, false, true, false, 5, 0, 0},
        {"away goals decide", 2, 2, 1, 1, 255, 255, false, false, true, false, false, 0, 0, 2},
        {"away goals only after et, none played", 2, 2, 1, 1, 255, 255, true, false, true, false, true, 0, 0, 0},
        {"away goals after et with aet pair", 2, 2, 1, 1, 1, 1, true, true, true, false, true, 0, 0, 2},
        {"single match shoot-out 4-3", 1, 1, 255, 255, 255, 255, true, true, true, true, false, 4, 3, 1},
        {"single match level no shoot-out", 1, 1, 255, 255, 255, 255, true, true, true, false, false, 4, 3, 0},
        {"single match shoot-out level", 1, 1, 255, 255, 255, 255, true, true, true, true, false, 3, 3, 0},
        {"aggregate home", 1, 0, 1, 1, 255, 255, false, false, true, false, false, 0, 0, 1},
        {"aggregate away", 0, 1, 1, 1, 255, 255, false, false, true, false, false, 0, 0, 2},
        {"home away goals from first leg", 0, 0, 1, 1, 255, 255, false, false, true, false, false, 0, 0, 1},
        {"full level goes to pens", 1, 1, 1, 1, 255, 255, true, true, true, true, false, 2, 4, 2},
        {"aet pair used after extra time", 1, 0, 0, 0, 0, 2, true, true, true, false, false, 0, 0, 2},
        {"aet pair ignored without extra time", 1, 0, 0, 0, 0, 2, true, false, true, false, false, 0, 0, 1},
        {"no away goals rule: aggregate level to pens", 2, 2, 1, 1, 255, 255, false, false, true, true, true, 5, 4, 1},
        {"only one other-leg byte 255 is a two-legged tie", 0, 0, 255, 0, 255, 255, false, false, true, false, false, 0, 0, 1},
        {"byte scores compare unsigned", 200, 100, 255, 255, 255, 255, false, false, false, false, false, 0, 0, 1},
    };
    for (const WinnerCase& c : cases) {
        CMatch m = MakeTie(c);
        EXPECT_EQ(m.GetWinner(), c.expected) << c.name;
    }
}

TEST(MatchRecord, NewRecordValues) {
    // 255 stands for no other leg and -1 for no condition, since 0 is a real value in both. Side
    // counts start usable, not empty.
    CMatch m;
    EXPECT_EQ(m.flags, 0u);
    EXPECT_EQ(m.substitutesNamed, 5);
    EXPECT_EQ(m.homeSubstitutionsLeft, 3);
    EXPECT_EQ(m.awaySubstitutionsLeft, 3);
    EXPECT_EQ(m.homeReserved, 1);
    EXPECT_EQ(m.awayReserved, 1);
    EXPECT_EQ(m.otherLegHomeGoals, 255);
    EXPECT_EQ(m.otherLegAwayGoalsAet, 255);
    EXPECT_EQ(m.winterCondition, -1);
    EXPECT_EQ(m.venueCondition, -1);
    // Fields never set by the constructor's table are still zero.
    EXPECT_EQ(m.capacity, 0);
    EXPECT_EQ(m.gateReceipts, 0);
    EXPECT_EQ(m.bestHomePlayerId, 0);
    EXPECT_EQ(m.setUpArgs[3], 0);
    EXPECT_EQ(m.goals, nullptr);
}

TEST(MatchRecord, GoalOperations) {
    CMatch m;
    CMatchGoal out;
    // The old id shows that GetGoal clears its output when there is no such goal, instead of
    // leaving it alone. Index 3 of three goals and -1 behave the same way below.
    out.playerId = 9;
    m.GetGoal(&out, 0);
    EXPECT_EQ(out.playerId, 0);

    // Goals are player, team, period, minute and own goal, in that order.
    const CMatchGoal two[2] = {{1, 10, 1, 5, 0}, {2, 20, 2, 60, 1}};
    // A null block or a count of zero is refused with 0 and leaves the record unchanged.
    // ClearGoals also answers 0 when there was nothing to clear.
    EXPECT_EQ(m.SetGoals(nullptr, 2), 0);
    EXPECT_EQ(m.SetGoals(two, 0), 0);
    EXPECT_EQ(m.AppendGoals(two, 0), 0);
    EXPECT_EQ(m.goalCount, 0);
    EXPECT_EQ(m.ClearGoals(), 0);

    EXPECT_EQ(m.AppendGoals(two, 2), 1);  // acts as SetGoals
    EXPECT_EQ(m.goalCount, 2);
    EXPECT_EQ(m.AppendGoals(two, 1), 1);
    ASSERT_EQ(m.goalCount, 3);
    m.GetGoal(&out, 2);
    EXPECT_EQ(out.playerId, 1);
    m.GetGoal(&out, 1);
    EXPECT_EQ(out.minute, 60);
    EXPECT_EQ(out.ownGoal, 1u);
    m.GetGoal(&out, 3);
    EXPECT_EQ(out.teamId, 0);
    m.GetGoal(&out, -1);
    EXPECT_EQ(out.teamId, 0);

    // Setting from the record's own block keeps the goals.
    EXPECT_EQ(m.SetGoals(m.goals + 1, 2), 1);
    ASSERT_EQ(m.goalCount, 2);
    m.GetGoal(&out, 0);
    EXPECT_EQ(out.playerId, 2);
    EXPECT_EQ(m.ClearGoals(), 1);
    EXPECT_EQ(m.goalCount, 0);
    EXPECT_EQ(m.goals, nullptr);
}

// A side's rows set together end as the same rows set one by one: rows
// already there replaced in place, new ones in turn, a player named twice
// in one turn keeping one row with his last counters.
TEST(MatchRecord, RowsSetTogetherMatchRowsSetInTurn) {
    struct Case {
        const char* what;
        std::vector<uint16_t> before, turn;
    } cases[] = {
        {"all new", {}, {4, 9, 2}},
        {"some there", {9, 5}, {4, 9, 2, 5}},
        {"named twice", {3}, {6, 3, 6, 7}},
        {"nobody", {1, 2}, {}},
        {"a long turn", {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
    };
    for (const Case& c : cases) {
        for (bool home : {true, false}) {
            CMatch one, together;
            // Room for 20 rows, the length of the longest turn; a longer case needs a larger
            // array.
            int32_t counters[20][17];
            for (size_t k = 0; k < c.before.size(); ++k) {
                int32_t old[17] = {};
                // Marks each earlier row with its own value, so a row wrongly replaced, or wrongly
                // left as it was, shows in the comparison.
                old[2] = 500 + int(k);
                (home ? one.SetHomePlayerStats(old, c.before[k]) : one.SetAwayPlayerStats(old, c.before[k]));
                (home ? together.SetHomePlayerStats(old, c.before[k]) : together.SetAwayPlayerStats(old, c.before[k]));
            }
            for (size_t k = 0; k < c.turn.size(); ++k) {
                // Each turn has its own hundred, so a counter tells which turn wrote it: turn 2
                // gives 200 to 216.
                for (int i = 0; i < 17; ++i) counters[k][i] = int32_t(100 * k + size_t(i));
                (home ? one.SetHomePlayerStats(counters[k], c.turn[k]) : one.SetAwayPlayerStats(counters[k], c.turn[k]));
            }
            together.SetPlayerStatsRows(home, counters, c.turn.data(), int(c.turn.size()));
            const CDynArray<CMatchPlayerStats>& a = home ? one.homeStats : one.awayStats;
            const CDynArray<CMatchPlayerStats>& b = home ? together.homeStats : together.awayStats;
            ASSERT_EQ(a.count, b.count) << c.what;
            for (int r = 0; r < a.count; ++r) {
                EXPECT_EQ(a.data[r].playerId, b.data[r].playerId) << c.what << " row " << r;
                for (int i = 0; i < 17; ++i) EXPECT_EQ(a.data[r].Counter(i), b.data[r].Counter(i)) << c.what;
            }
            // The other side must stay empty, which catches rows sent to the wrong list.
            EXPECT_EQ((home ? together.awayStats : together.homeStats).count, 0) << c.what;
        }
    }
}

TEST(MatchRecord, StatisticsRowsAndIncidents) {
    CMatch m;
    int32_t c[17];
    for (int i = 0; i < 17; ++i) c[i] = i;
    m.SetHomePlayerStats(c, 7);
    m.SetAwayPlayerStats(c, 8);
    // Counter 1 is minutesPlayed, as counter 16 is reservedCounter. Setting player 7 again must
    // change his row and not add a second.
    c[1] = 90;
    m.SetHomePlayerStats(c, 7);  // replaces
    ASSERT_EQ(m.homeStats.count, 1);
    ASSERT_NE(m.FindPlayerStats(7), nullptr);
    EXPECT_EQ(m.FindPlayerStats(7)->minutesPlayed, 90);
    // The search covers both sides, as 7 is a home player and 8 an away one.
    EXPECT_EQ(m.FindPlayerStats(8)->reservedCounter, 16);
    EXPECT_EQ(m.FindPlayerStats(9), nullptr);
    // Clear empties the counters but keeps the player id, so the row can still be found.
    m.FindPlayerStats(8)->Clear();
    EXPECT_EQ(m.FindPlayerStats(8)->reservedCounter, 0);
    EXPECT_EQ(m.FindPlayerStats(8)->playerId, 8);

    ResizeIncidents(m.incidents, 3);
    for (int i = 0; i < 3; ++i) m.incidents.data[i].playerId = uint16_t(i + 1);
    // Later incidents move down to close the gap, keeping their order: 1, 2, 3 becomes 1, 3. An
    // index past the end, such as 5, changes nothing.
    m.RemoveIncident(1);
    ASSERT_EQ(m.incidents.count, 2);
    EXPECT_EQ(m.incidents.data[0].playerId, 1);
    EXPECT_EQ(m.incidents.data[1].playerId, 3);
    m.RemoveIncident(5);
    EXPECT_EQ(m.incidents.count, 2);
    // Growing must give zeroed slots, not what an earlier, longer list left behind.
    ResizeIncidents(m.incidents, 4);
    EXPECT_EQ(m.incidents.data[3].playerId, 0);
    EXPECT_EQ(m.incidents.data[3].kind, 0u);
}

// The record behind the golden bytes. Ids such as 0x0102 have two different bytes, so a swapped
// byte order cannot go unseen, and the counters run from 1 to 17 so that each place is distinct.
CMatch SmallRecord() {
    CMatch m;
    m.flags = 0x50;
    m.homeTeamId = 0x0102;
    m.awayTeamId = 0x0304;
    m.venueTeamId = 0x0102;
    m.homeGoals = 2;
    m.awayGoals = 1;
    m.played = 1;
    const CMatchGoal g = {0x0A0B, 0x0102, 2, 77, 1};
    m.SetGoals(&g, 1);
    m.capacity = 4000;
    m.attendancePercent = 75;
    m.ticketPrice = 1000;
    m.homeGateShare = m.awayGateShare = 50;
    m.gateReceipts = 3000000;
    m.boardsSoldPercent = 75;
    m.homeSponsorShare = m.awaySponsorShare = 50;
    m.sponsorshipMoney = 22000;
    m.boardPrice = 1000;
    m.winterCondition = 0;
    m.venueCondition = -1;
    m.homeFouls = 3;
    m.awayFouls = 4;
    m.setUpArgs[0] = 50;
    m.setUpArgs[1] = m.setUpArgs[2] = m.setUpArgs[3] = -1;
    m.manOfTheMatchId = m.bestHomePlayerId = 0x0A0B;
    m.bestAwayPlayerId = 0;
    CMatchIncident* inc = m.incidents.AddSlot();
    inc->kind = 2;
    inc->minute = 30;
    inc->teamId = 0x0304;
    inc->playerId = 0x0C0D;
    int32_t c[17];
    for (int i = 0; i < 17; ++i) c[i] = i + 1;
    m.SetHomePlayerStats(c, 0x0A0B);
    return m;
}

// The 220 bytes of SmallRecord, low byte first. Offsets used by other tests: 15 played, 26 goal
// count, 28 the goal, 132 incident count, 136 incident kind, 142 home row count, 216 away row
// count. A goal takes 6 bytes, and its fifth packs two fields: 0x82 is the own goal bit 0x80 with
// period 2. A player row is 68 bytes of counters followed by a 2-byte id.
std::vector<uint8_t> SmallRecordBytes() {
    std::vector<uint8_t> b = {
        0x00, 0x50, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x01, 0x04, 0x03, 0x02, 0x01, 0x01, 0x02, 0x01,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x01, 0x00, 0x0B, 0x0A, 0x02, 0x01, 0x82, 0x4D,
        0xA0, 0x0F, 0, 0, 0x4B, 0, 0, 0, 0xE8, 0x03, 0, 0, 0x32, 0, 0, 0, 0x32, 0, 0, 0,
        0xC0, 0xC6, 0x2D, 0, 0x4B, 0, 0, 0, 0x32, 0, 0, 0, 0x32, 0, 0, 0, 0xF0, 0x55, 0, 0, 0xE8, 0x03, 0, 0,
        0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
        0x03, 0x00, 0x04, 0x00,
        0x32, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
        0x0B, 0x0A, 0x0B, 0x0A, 0x00, 0x00,
        5, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0,
        1, 0, 0, 0, 0x02, 0x1E, 0x04, 0x03, 0x0D, 0x0C,
        1, 0, 0, 0};
    for (int i = 1; i <= 17; ++i) b.insert(b.end(), {uint8_t(i), 0, 0, 0});
    b.insert(b.end(), {0x0B, 0x0A, 0, 0, 0, 0});
    return b;
}

TEST(MatchFileForm, GoldenBytes) {
    std::vector<uint8_t> out;
    SmallRecord().Encode(out);
    EXPECT_EQ(out.size(), 220u);
    EXPECT_EQ(out, SmallRecordBytes());
}

// Compares file forms, so it covers the lists and their contents, but a field that the form leaves
// out would not be noticed.
void ExpectSameRecord(const CMatch& a, const CMatch& b) {
    std::vector<uint8_t> x, y;
    a.Encode(x);
    b.Encode(y);
    EXPECT_EQ(x, y);
}

TEST(MatchFileForm, DecodeGoldenAndRoundTrip) {
    const std::vector<uint8_t> bytes = SmallRecordBytes();
    CMatch m;
    // Decode returns the number of bytes it used, which lets a caller find the record that
    // follows; the longer buffer below checks this.
    EXPECT_EQ(m.Decode(bytes.data(), bytes.size()), bytes.size());
    EXPECT_EQ(m.homeTeamId, 0x0102);
    EXPECT_EQ(m.played, 1);
    ASSERT_EQ(m.goalCount, 1);
    EXPECT_EQ(m.goals[0].period, 2u);
    EXPECT_EQ(m.goals[0].ownGoal, 1u);
    EXPECT_EQ(m.goals[0].minute, 77);
    EXPECT_EQ(m.venueCondition, -1);
    EXPECT_EQ(m.setUpArgs[1], -1);
    ASSERT_EQ(m.incidents.count, 1);
    EXPECT_EQ(m.incidents.data[0].kind, 2u);
    ASSERT_EQ(m.homeStats.count, 1);
    EXPECT_EQ(m.homeStats.data[0].reservedCounter, 17);
    ExpectSameRecord(m, SmallRecord());

    // Followed by more bytes: only the record is used.
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0xAB);
    CMatch n;
    EXPECT_EQ(n.Decode(longer.data(), longer.size()), bytes.size());
}

TEST(MatchFileForm, ForeignValues) {
    std::vector<uint8_t> bytes = SmallRecordBytes();
    // Values outside the known set become 0 and do not fail: played counts only when it is 1, and
    // period 7 turns into 0. The clear top bit of 0x07 means no own goal.
    bytes[15] = 2;     // played stored as 2
    bytes[32] = 0x07;  // period 7, not own goal
    bytes[136] = 3;    // incident kind 3
    CMatch m;
    m.Decode(bytes.data(), bytes.size());
    EXPECT_EQ(m.played, 0);
    EXPECT_EQ(m.goals[0].period, 0u);
    EXPECT_EQ(m.goals[0].ownGoal, 0u);
    EXPECT_EQ(m.incidents.data[0].kind, 0u);

    bytes[136] = 200;  // a foreign kind is a sending-off too
    CMatch f;
    f.Decode(bytes.data(), bytes.size());
    EXPECT_EQ(f.incidents.data[0].kind, 0u);

    // Kinds above 2 are written as 3.
    m.incidents.data[0].kind = 9;
    std::vector<uint8_t> out;
    m.Encode(out);
    EXPECT_EQ(out[136], 3);
}

TEST(MatchFileForm, LoadAppendsListsToExisting) {
    const std::vector<uint8_t> bytes = SmallRecordBytes();
    CMatch m;
    m.Decode(bytes.data(), bytes.size());
    // Decoding into a used record adds its incidents and rows to those already there, so a caller
    // wanting only the file's content must start from a fresh record.
    m.Decode(bytes.data(), bytes.size());
    EXPECT_EQ(m.incidents.count, 2);
    EXPECT_EQ(m.homeStats.count, 2);
    EXPECT_EQ(m.goalCount, 1);  // the goal block is replaced
}

TEST(MatchFileForm, TruncatedFormsFailAndChangeNothing) {
    const std::vector<uint8_t> bytes = SmallRecordBytes();
    // Each shorter length from 0 to 219 has to fail. At 219 the team id at offset 9 has long been
    // read, yet 77 must remain: nothing may be stored until the whole form has been read.
    for (size_t n = 0; n < bytes.size(); ++n) {
        CMatch m;
        m.homeTeamId = 77;
        bool threw = false;
        try {
            m.Decode(bytes.data(), n);
        } catch (const CGFXException& e) {
            threw = e.code == CGFXException::kStreamFailed;
        }
        EXPECT_TRUE(threw) << "length " << n;
        EXPECT_EQ(m.homeTeamId, 77) << "length " << n;
        EXPECT_EQ(m.goalCount, 0);
    }
}

TEST(MatchFileForm, LyingCountsFail) {
    struct Lie {
        const char* name;
        size_t offset;
        std::vector<uint8_t> value;
    };
    // A count must be checked against the bytes left before memory is sized from it. Two incidents
    // would take 6 bytes from the home rows, and the next count, read at offset 148, would be
    // 0x20000. One away row needs 70 bytes where none remain. For 0x40000000 rows the size in
    // bytes no longer fits 32 bits, so the check must not multiply in that width.
    const Lie lies[] = {
        {"goal count", 26, {0xFF, 0xFF}},
        {"incident count", 132, {0x02, 0, 0, 0}},
        {"incident count huge", 132, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"incident count negative", 132, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"home rows", 142, {0x02, 0, 0, 0}},
        {"home rows huge", 142, {0, 0, 0, 0x40}},
        {"away rows", 216, {0x01, 0, 0, 0}},
    };
    for (const Lie& lie : lies) {
        std::vector<uint8_t> bytes = SmallRecordBytes();
        std::memcpy(bytes.data() + lie.offset, lie.value.data(), lie.value.size());
        CMatch m;
        EXPECT_THROW(m.Decode(bytes.data(), bytes.size()), CGFXException) << lie.name;
        EXPECT_EQ(m.incidents.count, 0) << lie.name;
    }
}

TEST(MatchRecord, CopyFromKeepsSetUpFoulsAndSubstitutes) {
    CMatch src = SmallRecord();
    src.substitutesNamed = 7;
    CMatch dst;
    dst.setUpArgs[0] = 99;
    dst.homeFouls = 11;
    dst.awayFouls = 12;
    dst.substitutesNamed = 2;
    // Five incidents against the source's one show that CopyFrom replaces the list, where Decode
    // would add to it.
    ResizeIncidents(dst.incidents, 5);
    EXPECT_EQ(dst.CopyFrom(src), &dst);
    EXPECT_EQ(dst.setUpArgs[0], 99);
    EXPECT_EQ(dst.homeFouls, 11);
    EXPECT_EQ(dst.awayFouls, 12);
    EXPECT_EQ(dst.substitutesNamed, 2);
    EXPECT_EQ(dst.incidents.count, 1);
    EXPECT_EQ(dst.homeStats.count, 1);
    ASSERT_EQ(dst.goalCount, 1);
    // Each record owns its goal block; sharing one would leave a dangling pointer once either
    // record cleared its goals.
    EXPECT_NE(dst.goals, src.goals);  // a fresh block
    EXPECT_EQ(dst.gateReceipts, 3000000);
    EXPECT_EQ(dst.manOfTheMatchId, 0x0A0B);
    // A fresh record copied in resets a played one.
    dst.CopyFrom(CMatch());
    EXPECT_EQ(dst.played, 0);
    EXPECT_EQ(dst.goalCount, 0);
    EXPECT_EQ(dst.incidents.count, 0);
    EXPECT_EQ(dst.otherLegHomeGoals, 255);

    // Copy construction copies everything.
    CMatch full(src);
    ExpectSameRecord(full, src);
    CDynArray<CMatch> list;
    list.SetSize(2);
    list[1] = src;
    ExpectSameRecord(list[1], src);
    EXPECT_EQ(list[0].otherLegHomeGoals, 255);  // new elements are constructed records
}

TEST(MatchStatsCounters, EncodeDecode) {
    CMatchPlayerStats s;
    // Values run from 0 down to -16000, so the sign must survive. Counter 1 starts at byte 4, low
    // byte first.
    for (int i = 0; i < 17; ++i) s.Counter(i) = -i * 1000;
    uint8_t b[68];
    s.EncodeCounters(b);
    EXPECT_EQ(b[4], 0x18);  // -1000 = 0xFFFFFC18
    EXPECT_EQ(b[7], 0xFF);
    CMatchPlayerStats t;
    t.DecodeCounters(b);
    for (int i = 0; i < 17; ++i) EXPECT_EQ(t.Counter(i), -i * 1000);
}

}  // namespace
