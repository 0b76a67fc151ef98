/*
 * Checks the saved form of competitions in two stages. The first group turns a division into bytes
 * through Save, reads them back through Load, and compares by saving again; a refused record must
 * return 0 and leave the reader's cursor at the start. The second group runs the same records
 * through files: SwapOut writes the season to a state file and empties the object, and SwapIn
 * reads it back and deletes the file only when the record was accepted. Those file tests share a
 * fixture that redirects the data folder through XDG_DATA_HOME, so they depend on that variable
 * being set before a path is built.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "game/game_state.h"
#include "competitions/cup_one_match.h"
#include "competitions/divisions.h"
#include "competitions/preseason.h"
#include "competitions/prizes.h"
#include "frame/fields.h"
#include "frame/log.h"
#include "competitions/statefile.h"
#include "platform/rand.h"
#include "test_util.h"
#include "test_world.h"

namespace {
// A First Division part-way through its season.
void PlayPart(CDivision& d, int upTo) {
    // A named local, so it lives until the last Play of the loop below. The fixed seed makes the
    // results repeat from run to run, which the byte comparisons of whole seasons rely on.
    testworld::MatchWorld clubs(d.teamIds.data, d.teamCount);
    plat::SRand(5);
    // Plays matches 0 to upTo - 1 in list order, so the match at index upTo is the first one left
    // unplayed.
    for (int i = 0; i < upTo; ++i) {
        d.matches.data[i].Play(1);
    }
}

// Equality of two such byte vectors is how these tests compare seasons, so it covers exactly what
// Save writes. A field that Save leaves out would need a check of its own.
std::vector<uint8_t> Save(CCompetition& c) {
    return Record([&](CDataWriter& w) { return c.Save(w); });
}
}  // namespace

// The key takes 13 letters and a 0x1A byte, 14 in all, so offsets below are written as 14 plus the
// place in the block that follows. The block opens with its own tag of 11 letters and 0x1A, which
// puts the fixtures byte at 12. Two-byte numbers are stored low byte first.
TEST(DivisionRecord, LayoutOfTheFirstDivision) {
    CFirstDivision d;
    std::vector<uint8_t> b = Save(d);
    ASSERT_GT(b.size(), 400u);
    EXPECT_EQ(std::memcmp(b.data(), "FIRSTDIVISION\x1A", 14), 0);
    EXPECT_EQ(std::memcmp(b.data() + 14, "VUROVARAVAV\x1A", 12), 0);
    EXPECT_EQ(b[14 + 12], 1);                     // fixtures exist
    EXPECT_EQ(b[14 + 13] | b[14 + 14] << 8, 24);  // team count
    EXPECT_EQ(b[14 + 15] | b[14 + 16] << 8, 318); // first team id
    // Round count (not yet counted) at 303 of the block, the match count after it.
    EXPECT_EQ(b[14 + 303] | b[14 + 304] << 8, 0xFFFF);
    // 24 clubs each meet the other 23 at home: 24 * 23 = 552, or 0x0228, stored as 0x28 then 0x02.
    EXPECT_EQ(b[14 + 305] | b[14 + 306] << 8, 552);
    // The rounds are counted on demand and the result is kept in the division, so this call alone
    // changes the next record: the 0xFFFF seen above becomes 40.
    d.GetNumRounds();
    std::vector<uint8_t> counted = Save(d);
    EXPECT_EQ(counted[14 + 303], 40);
}

// Sets fields from each part of the record to values unlike a new division's, so that a field
// skipped or read out of order shows up either in the single checks or in the final byte
// comparison.
TEST(DivisionRecord, RoundTripsByteForByte) {
    CFirstDivision a;
    PlayPart(a, 200);
    a.GetNumRounds();
    a.champion = 318;
    a.first = 318;
    a.relegated[1] = 353;
    // The flag and the match object go together: the record carries the decider only when both are
    // there. The relegation pair is left unset, so the loaded division must have a null
    // relegationDecider.
    a.promotionPending = 1;
    a.promotionDecider = std::make_unique<CMatch>();
    a.promotionDecider->homeTeamId = 313;
    a.promotionDecider->awayTeamId = 304;
    a.promotionDecider->venueTeamId = 9956;
    a.promotionDeciderDate = CDate(6, 5, 1998);
    a.playoffsSetUp = 1;
    a.firstLegs.data[1].homeTeamId = 321;
    a.finalMatch.data[0].awayTeamId = 325;
    a.secondLegDate = CDate(9, 5, 1998);
    std::vector<uint8_t> first = Save(a);
    ASSERT_FALSE(first.empty());

    CFirstDivision b;
    CDataReader r;
    r.OpenMemory(first.data(), uint32_t(first.size()));
    ASSERT_EQ(b.Load(r), 1);
    // The cursor has to stop exactly at the end, since a reader that took too few or too many
    // bytes would upset whatever is stored next in the same stream.
    EXPECT_EQ(r.cursor, r.data + first.size());
    EXPECT_EQ(b.GetNumRounds(), 40);
    EXPECT_EQ(b.GetPlayed(318), a.GetPlayed(318));
    ASSERT_NE(b.promotionDecider, nullptr);
    EXPECT_EQ(b.promotionDecider->awayTeamId, 304);
    EXPECT_TRUE(b.promotionDeciderDate == CDate(6, 5, 1998));
    EXPECT_EQ(b.relegationDecider, nullptr);
    EXPECT_EQ(b.GetPlayoffState(), 1);
    EXPECT_EQ(b.firstLegs.data[1].homeTeamId, 321);
    EXPECT_EQ(Save(b), first);
}

TEST(DivisionRecord, EveryDivisionRoundTrips) {
    CGaldernLeague g;
    CSecondDivision s;
    CThirdDivision t;
    CCompetition* all[] = {&g, &s, &t};
    // Each record is loaded back into the object that wrote it, so this also shows that a load
    // over identical content changes nothing.
    for (CCompetition* c : all) {
        std::vector<uint8_t> bytes = Save(*c);
        ASSERT_FALSE(bytes.empty());
        CDataReader r;
        r.OpenMemory(bytes.data(), uint32_t(bytes.size()));
        ASSERT_EQ(c->Load(r), 1) << c->GetName();
        EXPECT_EQ(Save(*c), bytes) << c->GetName();
    }
}

// A record read into a division that already holds a season (its own, or a
// different one) replaces it: the incidents and rows its matches keep are
// not read in twice.
TEST(DivisionRecord, ReadIntoALiveSeasonReplacesIt) {
    auto load = [](CCompetition& c, const std::vector<uint8_t>& bytes) {
        CDataReader r;
        r.OpenMemory(bytes.data(), uint32_t(bytes.size()));
        return c.Load(r);
    };
    // A card and a statistics row kept in a match (a save taken mid-match).
    auto mark = [](CMatch& m, uint16_t player) {
        // AddSlot appends to the match's own lists. A load that failed to clear them first would
        // leave two entries where the record has one.
        CMatchIncident* card = m.incidents.AddSlot();
        card->kind = 1;
        card->teamId = m.homeTeamId;
        card->playerId = player;
        card->minute = 20;
        CMatchPlayerStats* row = m.homeStats.AddSlot();
        row->playerId = player;
        row->goals = 1;
    };
    auto season = [&](CDivision& d, int played, uint16_t player) {
        PlayPart(d, played);
        // Marks two played matches and, at index played, the first unplayed one: with 120 played
        // these are 0, 7 and 120. Record and live season use different player ids, 11 and 12, so
        // leftovers can be told apart.
        for (int i : {0, 7, played}) mark(d.matches.data[i], player);
    };
    auto playOffs = [&](CPlayoffDivision& d, uint16_t player) {
        d.playoffsSetUp = 1;
        for (CDynArray<CMatch>* list : {&d.firstLegs, &d.finalMatch, &d.secondLegs})
            for (int i = 0; i < list->count; ++i) {
                CMatch& m = list->data[i];
                // Pairs clubs by position in the team list: entry 0 gets clubs 0 and 1, entry 1
                // gets clubs 2 and 3. The home club's ground is the venue.
                m.homeTeamId = m.venueTeamId = uint16_t(d.teamIds.data[2 * i]);
                m.awayTeamId = uint16_t(d.teamIds.data[2 * i + 1]);
                mark(m, player);
            }
    };
    CFirstDivision first, firstLive;
    CGaldernLeague top, topLive;
    CSecondDivision second, secondLive;
    CThirdDivision third, thirdLive;
    // The play-off pointers refer to the same objects as record and live, under the type that has
    // the play-off lists. They are null for the top league, which skips that step.
    struct Case {
        const char* what;
        CDivision* record;
        CDivision* live;
        CPlayoffDivision* withPlayoffs;
        CPlayoffDivision* liveWithPlayoffs;
    } cases[] = {
        {"first", &first, &firstLive, &first, &firstLive},
        {"top", &top, &topLive, nullptr, nullptr},
        {"second", &second, &secondLive, &second, &secondLive},
        {"third", &third, &thirdLive, &third, &thirdLive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        season(*c.record, 120, 11);
        season(*c.live, 300, 12);
        if (c.withPlayoffs) {
            playOffs(*c.withPlayoffs, 11);
            playOffs(*c.liveWithPlayoffs, 12);
        }
        const std::vector<uint8_t> bytes = Save(*c.record);
        ASSERT_FALSE(bytes.empty());
        // Loading twice over the same object catches lists that grow: match 7 would hold two
        // incidents after the first load and three after the second, instead of one.
        ASSERT_EQ(load(*c.record, bytes), 1);
        EXPECT_EQ(Save(*c.record), bytes);
        ASSERT_EQ(load(*c.record, bytes), 1);
        EXPECT_EQ(Save(*c.record), bytes);
        EXPECT_EQ(c.record->matches.data[7].incidents.count, 1);
        // The live season has 300 matches played against the record's 120, so results and marks
        // beyond the record must vanish as well.
        ASSERT_EQ(load(*c.live, bytes), 1);
        EXPECT_EQ(Save(*c.live), bytes);
    }
}

TEST(DivisionRecord, RefusedRecordsPutTheCursorBack) {
    CFirstDivision a;
    std::vector<uint8_t> good = Save(a);
    // One byte at offset is replaced, then the record may be shortened. A cut of 1 drops just the
    // last byte; a larger cut is the new length. The match count case turns 0x0228 into 0x0227,
    // 551 matches instead of 552. The two shortened cases write 'F' over the 'F' already there, so
    // only the length is wrong.
    struct Case {
        const char* what;
        size_t offset;
        uint8_t value;
        size_t cut;   // 0: whole record
    } cases[] = {
        {"key", 0, 'X', 0},
        {"guard byte", 13, 0x1B, 0},
        {"tag", 14 + 3, 'x', 0},
        {"match count", 14 + 305, 0x27, 0},
        {"team count", 14 + 13, 23, 0},
        {"ends early", 0, 'F', 1000},
        {"ends before the play-offs byte", 0, 'F', 1},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        bad[c.offset] = c.value;
        if (c.cut == 1) bad.pop_back();
        else if (c.cut) bad.resize(c.cut);
        CFirstDivision b;
        CDataReader r;
        r.OpenMemory(bad.data(), uint32_t(bad.size()));
        EXPECT_EQ(b.Load(r), 0) << c.what;
        EXPECT_EQ(r.cursor, r.data) << c.what;
    }
    // Another division's record.
    CSecondDivision s;
    std::vector<uint8_t> other = Save(s);
    CDataReader r;
    r.OpenMemory(other.data(), uint32_t(other.size()));
    EXPECT_EQ(a.Load(r), 0);
    EXPECT_EQ(r.cursor, r.data);
    // A reader and a writer that were never opened must give 0 from Load and Save.
    CDataReader closed;
    EXPECT_EQ(a.Load(closed), 0);
    CDataWriter none;
    EXPECT_EQ(a.Save(none), 0);
}

// Save looks at the match object as well as the flag. Writing the flag as set would announce a
// match that does not follow in the stream; the cursor check confirms that the record's length
// agrees with its flags.
TEST(DivisionRecord, PendingFlagWithoutItsMatchIsWrittenAsClear) {
    CFirstDivision a;
    a.relegationPending = 1;   // no match object behind it
    std::vector<uint8_t> bytes = Save(a);
    CFirstDivision b;
    CDataReader r;
    r.OpenMemory(bytes.data(), uint32_t(bytes.size()));
    ASSERT_EQ(b.Load(r), 1);
    EXPECT_EQ(b.relegationPending, 0);
    EXPECT_EQ(r.cursor, r.data + bytes.size());
}

TEST(CompetitionRecord, EveryCompetitionsRecordBeginsWithItsKey) {
    // The order matters: old state is cleared and the built-in teams are in the world before the
    // competitions are created. The closing reset removes the competitions again so later tests
    // start without them.
    ResetGameState();
    testworld::Reset();
    testworld::AddBuiltInTeams();
    CreateCompetitions();
    for (int id = 0; id < kNumCompetitions; ++id) {
        CCompetition& c = *g_competitions[id];
        std::vector<uint8_t> bytes = Save(c);
        const char* key = GetCompetitionInfo(id).key;
        const size_t k = std::strlen(key);
        // Also guards the read of bytes[k] below, the byte just after the key's text.
        ASSERT_GT(bytes.size(), k) << id;
        EXPECT_EQ(std::memcmp(bytes.data(), key, k), 0) << id;
        EXPECT_EQ(bytes[k], 0x1A) << id;
        CDataReader r;
        r.OpenMemory(bytes.data(), uint32_t(bytes.size()));
        EXPECT_EQ(c.Load(r), 1) << id;
        EXPECT_EQ(r.cursor, r.data + bytes.size()) << id;
        // Another competition's record is refused and the cursor stays.
        CCompetition& other = *g_competitions[id == 4 ? 5 : 4];
        // Opening the same bytes again puts the reader back at the start. The stranger is
        // competition 4, except for 4's own record, which is offered to 5.
        r.OpenMemory(bytes.data(), uint32_t(bytes.size()));
        EXPECT_EQ(other.Load(r), 0) << id;
        EXPECT_EQ(r.cursor, r.data) << id;
    }
    ResetGameState();
}

namespace {
// Gives each test an empty data folder of its own and removes it afterwards, so no state file
// passes from one test to the next or touches the user's real folder.
class StateFileTest : public testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        // Must be a writable array, because mkdtemp replaces the X characters in place.
        char tmpl[] = "/tmp/vd98-statefile-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        const char* old = std::getenv("XDG_DATA_HOME");
        // Copied into a string before setenv, which may invalidate the pointer getenv returned. A
        // variable that was not set comes back as an empty one.
        oldXdg_ = old ? old : "";
        setenv("XDG_DATA_HOME", root_.c_str(), 1);
    }
    void TearDown() override {
        setenv("XDG_DATA_HOME", oldXdg_.c_str(), 1);
        std::string cmd = "rm -rf '" + root_ + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    std::string File(const char* name) { return root_ + "/vardolin98/VAREZAR/" + name; }
    static bool Exists(const std::string& p) {
        struct stat st;
        return ::stat(p.c_str(), &st) == 0;
    }
    std::string root_, oldXdg_;
};
}  // namespace

TEST_F(StateFileTest, SwapOutAndBackIn) {
    char name[32];
    // Names have eight characters before the extension, ending in the competition's id: 1 gives
    // FIRST001 and 13 gives PRET0013. Id 12 has no state file, so no name is made.
    ASSERT_TRUE(MakeStateFileName(1, name, sizeof name));
    EXPECT_STREQ(name, "FIRST001.CPT");
    ASSERT_TRUE(MakeStateFileName(13, name, sizeof name));
    EXPECT_STREQ(name, "PRET0013.CPT");
    ASSERT_TRUE(MakeStateFileName(6, name, sizeof name));
    EXPECT_STREQ(name, "CHARI006.CPT");
    EXPECT_FALSE(MakeStateFileName(12, name, sizeof name));

    CFirstDivision d;
    PlayPart(d, 30);
    std::vector<uint8_t> before = Save(d);
    // No file: nothing to bring back.
    EXPECT_EQ(d.SwapIn(), 1);
    EXPECT_EQ(d.GetNumTeams(), 24);

    ASSERT_EQ(d.SwapOut(), 1);
    EXPECT_TRUE(Exists(File("FIRST001.CPT")));
    EXPECT_EQ(d.GetNumTeams(), 0);
    EXPECT_EQ(d.GetNumMatches(), 0);
    // The match with the bytes taken at the start also proves that the earlier SwapIn, which found
    // no file, left the 30 played matches alone.
    ASSERT_EQ(d.SwapIn(), 1);
    EXPECT_FALSE(Exists(File("FIRST001.CPT")));
    EXPECT_EQ(Save(d), before);
}

TEST_F(StateFileTest, ForeignRecordIsRefusedAndKept) {
    CSecondDivision other;
    ASSERT_EQ(other.SwapOut(), 1);
    // Swapping out the other division has already created the folder, so a rename is enough to put
    // a Second Division record under the First Division's name.
    ASSERT_EQ(std::rename(File("SECON002.CPT").c_str(), File("FIRST001.CPT").c_str()), 0);
    CFirstDivision d;
    EXPECT_EQ(d.SwapIn(), 0);
    EXPECT_TRUE(Exists(File("FIRST001.CPT")));
}

// A state file whose record holds a date that is no date is refused and
// kept, the log says which file and which date, and nothing read before the
// date stays: the competition is as its reset made it.
TEST_F(StateFileTest, AnImpossibleDateRefusesTheFileWithItsReason) {
    std::vector<std::string> log;
    // The sink holds a reference to the local vector, so it is cleared at the end of the test,
    // before the vector goes away.
    SetLogSink([&](const std::string& line) { log.push_back(line); });
    {
        CFirstDivision d;
        PlayPart(d, 30);
        CDate& date = d.matchDates.data[7];
        // A copy, because SwapOut leaves d without its matches and the expected message still
        // needs the day and year. Index 7 is reported as match 8, as the log counts from one.
        const CDate kept = date;
        date.month = 13;
        ASSERT_EQ(d.SwapOut(), 1);
        CFirstDivision e;
        // Puts e in the state a refused SwapIn should leave behind and records its bytes for the
        // comparison.
        e.AllocateSeason(0);
        const std::vector<uint8_t> reset = Save(e);
        EXPECT_EQ(e.SwapIn(), 0);
        EXPECT_EQ(Save(e), reset) << "the matches read before the date stay";
        EXPECT_TRUE(Exists(File("FIRST001.CPT")));
        ASSERT_EQ(log.size(), 1u);
        char want[160];
        std::snprintf(want, sizeof want,
                      "The state file FIRST001.CPT is refused (the date of match 8 is %d/13/%d, not a date); it is kept.",
                      kept.day, kept.year);
        EXPECT_EQ(log[0], want);
    }
    {
        CCharityShield c;
        c.SetUpFirstSeason(kCompCharityShield);
        // A default date is reported as empty, a different reason from the impossible month above.
        // The log has grown to two lines because both blocks write to the same vector.
        c.date = CDate();
        ASSERT_EQ(c.SwapOut(), 1);
        CCharityShield e;
        e.SetUpFirstSeason(kCompCharityShield);
        e.ResetMatch(0);
        const std::vector<uint8_t> reset = Save(e);
        EXPECT_EQ(e.SwapIn(), 0);
        EXPECT_EQ(Save(e), reset) << "the match read before the date stays";
        EXPECT_TRUE(Exists(File("CHARI006.CPT")));
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[1], "The state file CHARI006.CPT is refused (the date of the match is empty); it is kept.");
    }
    SetLogSink({});
}

TEST_F(StateFileTest, OnlyTheStateFolderIsRead) {
    // A file of the same name outside VAREZAR is never taken for a state file.
    std::string outside = root_ + "/vardolin98/FIRST001.CPT";
    ::mkdir((root_ + "/vardolin98").c_str(), 0755);
    FILE* f = std::fopen(outside.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // The content starts with the right key, so the file's place alone keeps it from being found.
    // The names tried below, with a parent step or a backslash, must yield an empty path.
    std::fputs("FIRSTDIVISION\x1A", f);
    std::fclose(f);
    EXPECT_FALSE(statefile::Exists(1));
    EXPECT_TRUE(complink::StateFileHostPath("../FIRST001.CPT", false).empty());
    EXPECT_TRUE(complink::StateFileHostPath("..", true).empty());
    EXPECT_TRUE(complink::StateFileHostPath("A\\B", true).empty());
    CFirstDivision d;
    EXPECT_EQ(d.SwapIn(), 1);
    EXPECT_TRUE(Exists(outside));
}

TEST_F(StateFileTest, PrizesKeepNoFileAndThePreseasonItsOwn) {
    CPrizes prizes;
    CPreseason preseason;
    EXPECT_EQ(prizes.SwapOut(), 1);
    EXPECT_EQ(prizes.SwapIn(), 1);
    preseason.managerCount = 2;
    preseason.ResetArrays(0);
    // Entry 5 is the one IsArranged(1, 1) reads. Checking (1, 2) as well shows that the
    // neighbouring entry was not set by the trip through the file.
    preseason.arranged.data[5] = 1;
    ASSERT_EQ(preseason.SwapOut(), 1);
    EXPECT_TRUE(Exists(File("PRET0013.CPT")));
    // Out in the file the friendlies are gone, the count of managers stays.
    EXPECT_FALSE(preseason.HaveArrays());
    EXPECT_EQ(preseason.managerCount, 2);
    EXPECT_EQ(preseason.SwapIn(), 1);
    EXPECT_FALSE(Exists(File("PRET0013.CPT")));
    EXPECT_TRUE(preseason.IsArranged(1, 1));
    EXPECT_FALSE(preseason.IsArranged(1, 2));
}
