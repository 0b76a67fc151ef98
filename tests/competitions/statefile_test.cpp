// Competition state files read into the registry: a refused file leaves its
// competition as it was, a record whose dates do not fit its season is
// refused, and a file that cannot be removed is taken once a game.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../platform/temp_roots.h"
#include "competitions/cup_fa.h"
#include "competitions/cup_league.h"
#include "competitions/cup_one_match.h"
#include "competitions/divisions.h"
#include "competitions/preseason.h"
#include "competitions/season_dates.h"
#include "competitions/season_rollover.h"
#include "competitions/statefile.h"
#include "competitions/world_link.h"
#include "euro_test_util.h"
#include "frame/log.h"
#include "season_fixture.h"

namespace {
std::vector<uint8_t> Record(CCompetition& c) {
    CDataWriter w;
    EXPECT_TRUE(w.OpenMemory());
    EXPECT_EQ(c.Save(w), 1);
    return w.Buffer();
}

class StateFiles : public TempRoots {
protected:
    void SetUp() override {
        TempRoots::SetUp();
        bench = std::make_unique<eurotest::EuroBench>(7, 4);
        CreateCompetitions();
    }
    void TearDown() override {
        SetLogSink({});
        DestroyCompetitions();
        bench.reset();
        TempRoots::TearDown();
    }
    std::string File(int id) {
        char name[32];
        EXPECT_TRUE(MakeStateFileName(id, name, sizeof name));
        return user_ + "/VAREZAR/" + name;
    }
    void PutBytes(int id, const std::vector<uint8_t>& bytes) { Put(File(id), std::string(bytes.begin(), bytes.end())); }
    std::unique_ptr<eurotest::EuroBench> bench;
};

CUEFACup* UEFA() { return static_cast<CUEFACup*>(g_competitions[kCompUEFACup]); }
CCupWinnersCup* CWC() { return static_cast<CCupWinnersCup*>(g_competitions[kCompCupWinnersCup]); }
CEuropeanCup* EC() { return static_cast<CEuropeanCup*>(g_competitions[kCompEuropeanCup]); }

// Keeps a file from being removed while it lives: the folder read-only, and
// the file immutable where the test runs with the rights to remove it anyway.
class CUnremovable {
public:
    explicit CUnremovable(const std::string& file) : file_(file), dir_(std::filesystem::path(file).parent_path()) {
        SetImmutable(file_, true);
        ::chmod(dir_.c_str(), 0555);
        // The same on a probe beside it tells whether it holds.
        const std::string probe = dir_ + "/PROBE";
        ::chmod(dir_.c_str(), 0755);
        std::ofstream(probe) << "x";
        SetImmutable(probe, true);
        ::chmod(dir_.c_str(), 0555);
        holds_ = ::unlink(probe.c_str()) != 0;
        SetImmutable(probe, false);
        ::chmod(dir_.c_str(), 0755);
        ::unlink(probe.c_str());
        ::chmod(dir_.c_str(), 0555);
    }
    ~CUnremovable() {
        SetImmutable(file_, false);
        ::chmod(dir_.c_str(), 0755);
    }
    bool Holds() const { return holds_; }

private:
    static void SetImmutable(const std::string& path, bool on) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0) return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    std::string file_, dir_;
    bool holds_ = false;
};
}  // namespace

// Every competition's own dates fit its season: the built-in first season
// and the one the rollover makes of it.
TEST_F(StateFiles, TheRegistrysSeasonsFitTheirOwnDates) {
    EXPECT_EQ(RegistrySeason(), 1997);
    for (int id = 0; id < kNumCompetitions; ++id)
        EXPECT_EQ(SeasonDateRefusal(*g_competitions[id], 1997), "") << GetCompetitionInfo(id).name;
    seasonfixture::FinishLeagues();
    seasonfixture::FinishCups({seasonfixture::Club(seasonfixture::Top(), 9), 307, 0, 0, 401, 408, 1});
    std::string why;
    ASSERT_EQ(RollOverSeason(CDate(21, 5, 1998), &why), 1) << why;
    EXPECT_EQ(RegistrySeason(), 1998);
    for (int id = 0; id < kNumCompetitions; ++id) {
        EXPECT_EQ(SeasonDateRefusal(*g_competitions[id], 1998), "") << GetCompetitionInfo(id).name;
        if (g_competitions[id]->GetNumDates()) {
            EXPECT_NE(SeasonDateRefusal(*g_competitions[id], 1997), "") << GetCompetitionInfo(id).name;
        }
    }
}

// A record with one date that is a real date but not one its season can
// play is refused and kept, and the competition stays as it was; the record
// as it was is taken and its file removed.
TEST_F(StateFiles, ARecordWhoseDatesDoNotFitItsSeasonIsRefused) {
    // The dates are found anew for each case: a record taken makes the
    // arrays anew.
    const struct {
        const char* what;
        int id;
        CDate* (*date)();
        CDate moved;
        const char* says;
    } cases[] = {
        {"an F.A. Cup tie of round 4 early", kCompFACup, [] { return &static_cast<CFACup*>(g_competitions[kCompFACup])->firstDates[3].data[5]; }, CDate(1, 8, 1997),
         "the date of tie 6 of round 4 is 1/8/1997, not its round's day 24/1/1998"},
        {"an F.A. Cup round after the next", kCompFACup, [] { return &static_cast<CFACup*>(g_competitions[kCompFACup])->firstDates[2].data[0]; }, CDate(15, 5, 1998),
         "the date of tie 2 of round 3 is 3/1/1998, not its round's day 15/5/1998"},
        {"an F.A. Cup replay after the next round", kCompFACup, [] { return &static_cast<CFACup*>(g_competitions[kCompFACup])->replayDates[0].data[3]; }, CDate(15, 5, 1998),
         "the date of tie 1 of round 2 is 6/12/1997, before the replay date of tie 4 of round 1 (15/5/1998)"},
        {"an F.A. Cup tie at the season's end", kCompFACup, [] { return &static_cast<CFACup*>(g_competitions[kCompFACup])->firstDates[7].data[0]; }, CDate(30, 6, 1998),
         "the date of tie 1 of round 8 is 30/6/1998, after the season 1997/98"},
        {"a League Cup round early", kCompLeagueCup, [] { return &static_cast<CLeagueCup*>(g_competitions[kCompLeagueCup])->firstDate[3]; }, CDate(1, 8, 1997),
         "the first date of round 4 is 1/8/1997, before the second date of round 3 (29/10/1997)"},
        {"a League Cup leg late", kCompLeagueCup, [] { return &static_cast<CLeagueCup*>(g_competitions[kCompLeagueCup])->secondDate[2]; }, CDate(15, 5, 1998),
         "the first date of round 4 is 19/11/1997, before the second date of round 3 (15/5/1998)"},
        {"a League Cup date at the season's end", kCompLeagueCup, [] { return &static_cast<CLeagueCup*>(g_competitions[kCompLeagueCup])->secondDate[6]; }, CDate(30, 6, 1998),
         "the second date of round 7 is 30/6/1998, after the season 1997/98"},
        {"a top-division match at the season's end", kCompGaldernLeague, [] { return &seasonfixture::Top()->matchDates.data[379]; },
         CDate(30, 6, 1998), "the date of match 380 is 30/6/1998, after the season 1997/98"},
        {"a First Division match in 2000", kCompFirstDivision, [] { return &seasonfixture::First()->matchDates.data[10]; }, CDate(5, 2, 2000),
         "the date of match 11 is 5/2/2000, after the season 1997/98"},
        {"the Charity Shield a season late", kCompCharityShield, [] { return &static_cast<COneMatchCup*>(g_competitions[kCompCharityShield])->date; }, CDate(2, 8, 1998),
         "date 1 is 2/8/1998, after the season 1997/98"},
        {"a friendly out of order", kCompPreseason, [] { return &static_cast<CPreseason*>(g_competitions[kCompPreseason])->dates[0]; }, CDate(7, 8, 1997),
         "date 2 is 4/8/1997, before date 1 (7/8/1997)"},
        {"a First Division whose play-offs run past the season", kCompFirstDivision, [] { return &seasonfixture::First()->matchDates.data[551]; },
         CDate(29, 6, 1998), "the date of match 552 is 29/6/1998, so the play-off final falls on 8/7/1998 at the earliest, after the season 1997/98"},
        {"a Third Division whose play-off final would be the first of July", kCompThirdDivision, [] { return &seasonfixture::Third()->matchDates.data[551]; },
         CDate(20, 6, 1998), "the date of match 552 is 20/6/1998, so the play-off final falls on 1/7/1998 at the earliest, after the season 1997/98"},
        {"a UEFA Cup final before round 1", kCompUEFACup, [] { return &UEFA()->finalDate; }, CDate(1, 9, 1997),
         "the date of the final is 1/9/1997, before the date of match 3 of round 5 (14/4/1998)"},
        {"a UEFA Cup final on the semi-finals' second-leg day", kCompUEFACup, [] { return &UEFA()->finalDate; }, CDate(14, 4, 1998),
         "the date of the final is 14/4/1998, not after the date of match 3 of round 5 (14/4/1998)"},
        {"a UEFA Cup second leg before its first leg", kCompUEFACup, [] { return &UEFA()->matchDates[1].data[17]; }, CDate(14, 10, 1997),
         "the date of match 18 of round 2 is 14/10/1997, before the date of match 2 of round 2 (21/10/1997)"},
        {"a UEFA Cup first leg before the round before is out", kCompUEFACup, [] { return &UEFA()->matchDates[2].data[3]; }, CDate(1, 11, 1997),
         "the date of match 4 of round 3 is 1/11/1997, before the date of match 17 of round 2 (4/11/1997)"},
        {"a UEFA Cup first-round leg before the draw", kCompUEFACup, [] { return &UEFA()->matchDates[0].data[7]; }, CDate(13, 9, 1997),
         "the date of match 8 of round 1 is 13/9/1997, before the date of match 1 of round 1 (16/9/1997)"},
        {"a Cup Winners' Cup final before round 1", kCompCupWinnersCup, [] { return &CWC()->firstDate[4]; }, CDate(1, 9, 1997),
         "the date of the final is 1/9/1997, before the second-leg date of round 4 (16/4/1998)"},
        {"a Cup Winners' Cup second leg before its first leg", kCompCupWinnersCup, [] { return &CWC()->secondDate[2]; }, CDate(1, 3, 1998),
         "the second-leg date of round 3 is 1/3/1998, before the first-leg date of round 3 (5/3/1998)"},
        {"a Cup Winners' Cup round on the round before's day", kCompCupWinnersCup, [] { return &CWC()->firstDate[1]; }, CDate(2, 10, 1997),
         "the first-leg date of round 2 is 2/10/1997, not after the second-leg date of round 1 (2/10/1997)"},
        {"a European Cup group day after the final", kCompEuropeanCup, [] { return &EC()->groupDates[5]; }, CDate(27, 5, 1998),
         "the first-leg date of round 4 is 4/3/1998, before the date of the groups' match day 6 (27/5/1998)"},
        {"a European Cup group day before the qualifying rounds end", kCompEuropeanCup, [] { return &EC()->groupDates[0]; }, CDate(20, 8, 1997),
         "the date of the groups' match day 1 is 20/8/1997, before the second-leg date of round 2 (27/8/1997)"},
        {"a European Cup second leg before its first leg", kCompEuropeanCup, [] { return &EC()->secondLegDates[3]; }, CDate(1, 3, 1998),
         "the second-leg date of round 4 is 1/3/1998, before the first-leg date of round 4 (4/3/1998)"},
        {"a European Cup final before round 1", kCompEuropeanCup, [] { return &EC()->firstLegDates[5]; }, CDate(1, 9, 1997),
         "the date of the final is 1/9/1997, before the second-leg date of round 5 (15/4/1998)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CCompetition& k = *g_competitions[c.id];
        const std::vector<uint8_t> before = Record(k);
        CDate& date = *c.date();
        const CDate kept = date;
        date = c.moved;
        const std::vector<uint8_t> bad = Record(k);
        date = kept;
        PutBytes(c.id, bad);
        std::string logged;
        SetLogSink([&](const std::string& line) { logged += line; });
        EXPECT_EQ(k.SwapIn(), 0);
        SetLogSink({});
        EXPECT_NE(logged.find(c.says), std::string::npos) << logged;
        EXPECT_TRUE(std::filesystem::exists(File(c.id)));
        EXPECT_EQ(Record(k), before);
        PutBytes(c.id, before);
        EXPECT_EQ(k.SwapIn(), 1);
        EXPECT_FALSE(std::filesystem::exists(File(c.id)));
        EXPECT_EQ(Record(k), before);
    }
}

// The play-offs follow the last league match as early as the division can
// lay them (the day after it, each stage on the first Wednesday or Saturday
// after the one before); a record whose play-offs could not end by 29 June
// is refused, one dated within the season is held to its own dates.
TEST_F(StateFiles, APlayoffDivisionLeavesItsPlayoffsRoomInTheSeason) {
    const struct {
        const char* what;
        CDate lastMatch, firstLegs, secondLegs, final;
        const char* says;
    } cases[] = {
        {"the last league match on Friday 19 June", CDate(19, 6, 1998), {}, {}, {}, ""},
        {"the last league match on Saturday 20 June", CDate(20, 6, 1998), {}, {}, {},
         "the date of match 552 is 20/6/1998, so the play-off final falls on 1/7/1998 at the earliest, after the season 1997/98"},
        {"the legs set up, the second on Saturday 27 June", CDate(19, 6, 1998), CDate(24, 6, 1998), CDate(27, 6, 1998), {},
         "the date of the play-offs' second legs is 27/6/1998, so the play-off final falls on 1/7/1998 at the earliest, after the season 1997/98"},
        {"the final dated on 29 June", CDate(19, 6, 1998), CDate(24, 6, 1998), CDate(27, 6, 1998), CDate(29, 6, 1998), ""},
        {"the final dated on 30 June", CDate(19, 6, 1998), CDate(24, 6, 1998), CDate(27, 6, 1998), CDate(30, 6, 1998),
         "the date of the play-off final is 30/6/1998, after the season 1997/98"},
    };
    CLowerDivision& d = *seasonfixture::Second();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        d.matchDates.data[551] = c.lastMatch;
        d.firstLegDate = c.firstLegs;
        d.secondLegDate = c.secondLegs;
        d.finalDate = c.final;
        EXPECT_EQ(SeasonDateRefusal(d, 1997), c.says);
    }
}

// A one-match cup's refused file at the rollover: the cup keeps the tie the
// rollover has just set up, for a file cut short, bytes that are no record,
// a date that is none, and a whole record of the season before.
TEST_F(StateFiles, ARefusedOneMatchCupFileKeepsTheNewSeasonsTie) {
    seasonfixture::FinishLeagues();
    auto* top = seasonfixture::Top();
    const int faWinner = seasonfixture::Club(top, 9);
    const struct {
        const char* what;
        std::vector<uint8_t> (*spoil)(std::vector<uint8_t>);
    } damage[] = {
        {"cut to half", [](std::vector<uint8_t> b) { return b.resize(b.size() / 2), b; }},
        {"random bytes",
         [](std::vector<uint8_t> b) {
             uint32_t x = 12345;
             for (uint8_t& v : b) v = uint8_t((x = x * 214013 + 2531011) >> 16);
             return b;
         }},
        {"an impossible date",
         [](std::vector<uint8_t> b) {
             b[b.size() - 4 - 3] = 13;   // the month of the match's date
             return b;
         }},
        {"the season before", [](std::vector<uint8_t> b) { return b; }},
    };
    for (int id : {kCompCharityShield, kCompIntercontinentalCup})
        for (const auto& d : damage) {
            SCOPED_TRACE(testing::Message() << GetCompetitionInfo(id).name << ", " << d.what);
            TearDown();
            SetUp();
            seasonfixture::FinishLeagues();
            seasonfixture::FinishCups({faWinner, 307, 0, 0, 401, 408, 1});
            const int champion = seasonfixture::Club(seasonfixture::Top(), 0);
            PutBytes(id, d.spoil(Record(*g_competitions[id])));
            const std::string kept = Slurp(File(id));
            ASSERT_EQ(RollOverSeason(CDate(21, 5, 1998)), 1);
            auto* cup = static_cast<COneMatchCup*>(g_competitions[id]);
            ASSERT_NE(cup->match, nullptr);
            EXPECT_EQ(cup->match->homeTeamId, id == kCompCharityShield ? champion : 401);
            if (id == kCompCharityShield) { EXPECT_EQ(cup->match->awayTeamId, faWinner); }
            EXPECT_NE(cup->match->awayTeamId, 0);
            EXPECT_EQ(cup->match->played, 0);
            EXPECT_EQ(cup->match->venueTeamId, id == kCompCharityShield ? 9956 : 9902);
            EXPECT_EQ(cup->date.year, 1998);
            EXPECT_EQ(Slurp(File(id)), kept) << "a refused file is kept as it was";
        }
}

// A record taken from a file that cannot be removed: the game says so once,
// naming the file, and does not take it again in this game; a new game
// looks at it again.
TEST_F(StateFiles, AFileThatCannotBeRemovedIsTakenOnceAGame) {
    auto* shield = static_cast<COneMatchCup*>(g_competitions[kCompCharityShield]);
    shield->homeTeamId = 320;
    shield->SetUpMatch();
    const std::vector<uint8_t> record = Record(*shield);
    PutBytes(kCompCharityShield, record);
    CUnremovable guard(File(kCompCharityShield));
    if (!guard.Holds()) GTEST_SKIP() << "the file cannot be kept from being removed here";
    DestroyCompetitions();
    CreateCompetitions();
    shield = static_cast<COneMatchCup*>(g_competitions[kCompCharityShield]);
    std::vector<std::string> lines;
    SetLogSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(SwapInAllCompetitions(), 1);
    EXPECT_EQ(shield->homeTeamId, 320);
    EXPECT_EQ(Record(*shield), record);
    // The season moves on; the file is not put back over it.
    shield->homeTeamId = 303;
    shield->SetUpMatch();
    const std::vector<uint8_t> moved = Record(*shield);
    EXPECT_EQ(SwapInAllCompetitions(), 1);
    EXPECT_EQ(shield->SwapIn(), 1);
    EXPECT_EQ(Record(*shield), moved);
    SetLogSink({});
    int said = 0;
    for (const std::string& l : lines)
        if (l.find("CHARI006.CPT") != std::string::npos) {
            ++said;
            EXPECT_NE(l.find("could not be removed"), std::string::npos) << l;
        }
    EXPECT_EQ(said, 1);
    EXPECT_TRUE(std::filesystem::exists(File(kCompCharityShield)));
    // A new game takes it again.
    DestroyCompetitions();
    CreateCompetitions();
    EXPECT_EQ(g_competitions[kCompCharityShield]->SwapIn(), 1);
    EXPECT_EQ(Record(*g_competitions[kCompCharityShield]), record);
}

// The manager's history takes each division's final position from the table
// after its last match day: every club of every division at its place in the
// final table (the set-up order, as every match is won by the club earlier
// in it), and a club of another division at none.
class SeasonHistory : public StateFiles {};

TEST_F(SeasonHistory, EveryClubHasItsPlaceInTheFinalTable) {
    seasonfixture::FinishLeagues();
    CRegistryWorldLink link;
    for (int k = 0; k < 4; ++k) {
        auto* d = static_cast<CDivision*>(g_competitions[k]);
        SCOPED_TRACE(GetCompetitionInfo(k).name);
        ASSERT_GT(d->GetNumSnapshots(), d->GetNumRounds()) << "more match days than rounds";
        CIdList table;
        d->GetTableAfterRound(&table, d->GetNumRounds() - 1);
        ASSERT_EQ(table.count, d->teamIds.count);
        for (int i = 0; i < table.count; ++i) {
            EXPECT_EQ(table.data[i], seasonfixture::Club(d, i));
            EXPECT_EQ(link.GetFinalPosition(k, table.data[i]), i) << table.data[i];
        }
        const int other = seasonfixture::Club(static_cast<CDivision*>(g_competitions[(k + 1) % 4]), 0);
        EXPECT_EQ(link.GetFinalPosition(k, other), -1);
    }
}
