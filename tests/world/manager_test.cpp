/*
 * Tests a manager's career: how his level moves at the end of a season, how finished seasons are
 * kept in his history, and how the whole record, password included, is saved and read back. A
 * season's figures come from the competition link, fill a history entry and feed the level rule,
 * which also looks back over the history for a full set of wins. The link, the match options'
 * machine functions and the password hook are global, so a test that sets one puts it back at its
 * end.
 */
#include "world/manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/datafile.h"
#include "platform/password.h"
#include "players_fixture.h"
#include "world/competitionlink.h"
#include "world/gameglobals.h"

namespace {

// The grade rule: level, objective met, start and end positions (0 = first), objective.
TEST(CareerGradeTest, TheGradeRuleAsATable) {
    // The cases fit these rules. A side that ends first (0) rises when its objective is at most 12
    // - level, and places gained do not help it otherwise: from 6 to 0 at level 5 with objective 8
    // stays at 5. A side that ends lower rises with the objective met and at least four places
    // gained, as 8 to 4. With the objective missed, a fall of 7 places costs a level and one of 3
    // does not. Levels stay within 0 and 12.
    struct {
        uint32_t level;
        int met;
        uint32_t start, end, objective;
        uint32_t want;
        const char* why;
    } cases[] = {
        {5, 1, 6, 0, 5, 6, "a champion of a club within his reach rises"},
        {5, 1, 6, 0, 8, 5, "objective 8 is above 12 - 5"},
        {5, 1, 6, 0, 7, 6, "objective 7 is exactly 12 - 5"},
        {11, 1, 9, 4, 9, 12, "10th to 5th with the objective met"},
        {11, 1, 7, 4, 9, 11, "8th to 5th is only three places"},
        {11, 1, 8, 4, 9, 12, "9th to 5th is four places"},
        {11, 0, 9, 4, 9, 11, "the objective missed"},
        {0, 0, 2, 9, 5, 0, "level 0 never drops"},
        {4, 0, 2, 9, 5, 3, "3rd to 10th drops a level"},
        {4, 0, 2, 5, 5, 4, "3rd to 6th is only three places"},
        {4, 0, 0, 0, 8, 5, "first without the objective still rises when within reach"},
        {12, 1, 10, 0, 0, 12, "the top stays"},
        {13, 0, 1, 20, 0, 13, "a level past the top is left alone"},
        {3, 1, 3, 1, 0, 3, "second place does not rise"},
    };
    for (const auto& c : cases) {
        // The starting level is an argument and not read from the manager, so a new one does for
        // each case; the result lands in careerLevel.
        CManager m;
        m.UpdateCareerLevel(c.level, c.met, c.start, c.end, c.objective);
        EXPECT_EQ(m.careerLevel, c.want) << c.why;
    }
    EXPECT_EQ(GetLevelsToTop(0), 12u);
    EXPECT_EQ(GetLevelsToTop(10), 2u);
    EXPECT_EQ(GetLevelsToTop(12), 0u);
    // A level past the top gives 12, the same as level 0, where an unsigned 12 - 40 would wrap to
    // a huge number.
    EXPECT_EQ(GetLevelsToTop(40), 12u);
}

TEST(CareerGradeTest, WinningEverythingReachesTheTop) {
    CManager m;
    for (int c : {0, 4, 5, 6, 9, 10}) {
        CCareerSeason s;
        // 2 stands for a competition won and 1 for one only entered. Each win sits in a season of
        // its own, so the check has to gather them over the whole history.
        s.takenPart[c] = 2;
        *m.history.AddSlot() = s;
    }
    EXPECT_EQ(m.HasWonEverything(), 0);  // the Intercontinental Cup is missing
    // Starting and ending at 3 gains no places and is not first, so nothing but a full set of wins
    // could lift level 11 here.
    m.UpdateCareerLevel(11, 1, 3, 3, 0);
    EXPECT_EQ(m.careerLevel, 11u);
    CCareerSeason last;
    last.takenPart[11] = 2;
    // Competition 7 is only entered, not won, and the set still counts as complete.
    last.takenPart[7] = 1;
    *m.history.AddSlot() = last;
    EXPECT_EQ(m.HasWonEverything(), 1);
    m.UpdateCareerLevel(11, 1, 3, 3, 0);
    EXPECT_EQ(m.careerLevel, 12u);
}

// A season in which neighbouring fields hold different values, so that two fields saved in the
// wrong order show up in the byte comparison.
CCareerSeason SampleSeason() {
    CCareerSeason s;
    s.year = 1997;
    s.club = 4321;
    s.competition = 1;
    s.directorsConfidence = 1000;
    s.supportersConfidence = 3;
    s.managerRating = 555;
    s.objective = 4;
    s.startPosition = 11;
    s.spareA = 7;
    s.spareB = 9;
    for (int c = 0; c < 14; ++c) {
        // Runs through 0, 1 and 2, so all three states of a competition are saved.
        s.takenPart[c] = static_cast<uint8_t>(c % 3);
        s.played[c] = static_cast<uint8_t>(40 + c);
        s.won[c] = static_cast<uint8_t>(20 + c);
        s.drawn[c] = static_cast<uint8_t>(c);
        s.finalPosition[c] = static_cast<uint8_t>(23 - c);
        s.goalsFor[c] = static_cast<uint16_t>(60 + c);
        s.goalsAgainst[c] = static_cast<uint16_t>(30 + c);
    }
    s.objectiveMet = 1;
    return s;
}

TEST(CareerSeasonTest, SavedRecordRoundTrip) {
    const CCareerSeason s = SampleSeason();
    CDataWriter w;
    ASSERT_TRUE(w.OpenMemory());
    ASSERT_EQ(s.SaveToGame(w), 1);
    const std::vector<uint8_t> b = w.Buffer();
    // 17 bytes of season data and 14 competitions of 9 bytes each: 17 + 126 = 143.
    ASSERT_EQ(b.size(), 143u);
    // Words are stored low byte first: 0xCD 0x07 is 1997, 0xE1 0x10 is 4321, 0xE8 0x03 is 1000 and
    // 0x2B 0x02 is 555. The two confidences and the rating come after the objective's bytes, not
    // in the order SampleSeason sets them.
    const uint8_t head[] = {0xCD, 0x07, 0xE1, 0x10, 1, 0, 4, 11, 1, 0xE8, 0x03, 3, 0, 0x2B, 0x02, 7, 9};
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 17), std::vector<uint8_t>(head, head + 17));
    // competition 1: taken part, played, won, drawn, goals for, goals against, final position
    const uint8_t comp1[] = {1, 41, 21, 1, 61, 0, 31, 0, 22};
    // Competition 1 starts at 17 + 9 = 26, after the season data and competition 0.
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 26, b.begin() + 35), std::vector<uint8_t>(comp1, comp1 + 9));

    CCareerSeason back;
    CDataReader r;
    ASSERT_TRUE(r.OpenMemory(b.data(), b.size()));
    ASSERT_EQ(back.LoadFromGame(r), 1);
    // Compares the whole object, so a field that SampleSeason sets but the save leaves out fails
    // here.
    EXPECT_EQ(std::memcmp(&back, &s, sizeof s), 0);

    // No data at all, a cut inside the first word, and a record one byte short.
    for (size_t cut : {size_t(0), size_t(1), size_t(142)}) {
        CCareerSeason kept = SampleSeason();
        CDataReader rc;
        ASSERT_TRUE(rc.OpenMemory(b.data(), cut));
        EXPECT_EQ(kept.LoadFromGame(rc), 0) << cut;
        EXPECT_EQ(kept.club, 4321) << cut;
    }
}

class ManagerRecordTest : public pt::MiniWorld {};

// The competitions' answers for one finished season.
struct SeasonAnswers : CWorldCompetitionLink {
    // Club 10 enters competitions 0, 4 and 7 and wins only 4, so the history must hold 1, 2 and 1
    // for them and 0 for the rest.
    int HasTeam(int c, int team) override { return team == 10 && (c == 0 || c == 4 || c == 7); }
    int GetWinner(int c) override { return c == 4 ? 10 : 99; }
    int GetPlayed(int c, int) override { return c == 0 ? 38 : 5; }
    int GetWon(int, int) override { return 3; }
    int GetDrawn(int, int) override { return 1; }
    int GetGoalsFor(int c, int) override { return c == 0 ? 300 : 12; }
    int GetGoalsAgainst(int, int) override { return 257; }
    int GetFinalPosition(int c, int) override { return c == 0 ? 2 : 1; }
    // The place used for the level, counted from 0, so the club ends first. GetFinalPosition is a
    // separate answer and goes into the history entry.
    int GetPosition(int, int) override { return 0; }
    int IsObjectiveMet(int, int) override { return 1; }
};

TEST_F(ManagerRecordTest, SeasonEndAddsHistoryAndMovesTheGrade) {
    CTeam* club = AddTeam(10, 0, 5, true);
    club->leaguePositionAtStart = 6;
    SeasonAnswers answers;
    // The link is kept as a pointer to this local object, so it has to be cleared before the test
    // returns.
    SetWorldCompetitionLink(&answers);
    // A date in June 1998 belongs to the season that began in 1997, and the entry must carry the
    // earlier year.
    g_currentDate = CDate(20, 6, 1998);
    CManager& m = *g_managers.Get(0);
    m.careerLevel = 5;
    m.directorsConfidence = 640;

    // With this at 0 the season is still recorded but the level rule is not applied; both calls
    // add an entry, hence the count of 2 below.
    g_dedArudoviLeague = 0;  // history, but the grade stays
    m.AddSeasonToHistory();
    EXPECT_EQ(m.careerLevel, 5u);
    g_dedArudoviLeague = 1;
    m.AddSeasonToHistory();
    g_dedArudoviLeague = 0;
    SetWorldCompetitionLink(nullptr);
    // Objective 5 is within 12 - 5 = 7, so first place lifts level 5 to 6.
    EXPECT_EQ(m.careerLevel, 6u);  // first with objective 5

    ASSERT_EQ(m.GetHistoryCount(), 2u);
    CCareerSeason s;
    ASSERT_TRUE(m.GetHistoryEntry(1, s));
    EXPECT_FALSE(m.GetHistoryEntry(2, s));
    EXPECT_EQ(s.year, 1997);
    EXPECT_EQ(s.club, 10);
    EXPECT_EQ(s.objective, 5);
    EXPECT_EQ(s.startPosition, 6);
    EXPECT_EQ(s.objectiveMet, 1u);
    EXPECT_EQ(s.directorsConfidence, 640);
    EXPECT_EQ(s.takenPart[0], 1);
    EXPECT_EQ(s.takenPart[4], 2);
    EXPECT_EQ(s.takenPart[5], 0);
    EXPECT_EQ(s.played[0], 38);
    EXPECT_EQ(s.goalsFor[0], 44);  // 300 keeps its low 8 bits
    EXPECT_EQ(s.goalsAgainst[7], 1);
    EXPECT_EQ(s.finalPosition[0], 2);
    // The link answers 5 matches for this competition too, but the club was not in it, so the
    // entry stays at 0.
    EXPECT_EQ(s.played[5], 0);

    // A manager without a club adds nothing.
    CManager idle;
    // Reset sets the club to 0xFFFF, which means no club.
    idle.Reset();
    idle.AddSeasonToHistory();
    EXPECT_EQ(idle.GetHistoryCount(), 0u);
}

TEST_F(ManagerRecordTest, SavedRecordRoundTripAndCutShort) {
    CManager m;
    m.Reset();
    m.SetName("A Very Long Manager Name");
    EXPECT_STREQ(m.name, "A Very Long Ma");  // 14 characters
    m.club = 77;
    m.careerLevel = 9;
    m.directorsConfidence = 0;
    m.supportersConfidence = 1000;
    m.managerRating = 321;
    m.spareA = 5;
    m.flag = 1;
    m.matchOptions.mode = 2;
    *m.history.AddSlot() = SampleSeason();
    *m.history.AddSlot() = CCareerSeason{};
    m.SetPassword("Secret");

    CDataWriter w;
    ASSERT_TRUE(w.OpenMemory());
    ASSERT_EQ(m.SaveToGame(w), 1);
    const std::vector<uint8_t> b = w.Buffer();
    // In order: name length and 14 letters, password length and 18 characters of digest, spares,
    // five 32-bit words, flag, match options, history count and two seasons. That is 101 + 286 =
    // 387 bytes; a new field in the save changes this sum.
    EXPECT_EQ(b.size(), 2 + 14 + 2 + 18 + 2 + 20 + 1 + 40 + 2 + 2 * 143u);

    CManager back;
    CDataReader r;
    ASSERT_TRUE(r.OpenMemory(b.data(), b.size()));
    ASSERT_EQ(back.LoadFromGame(r), 1);
    EXPECT_STREQ(back.name, m.name);
    EXPECT_STREQ(back.password, m.password);
    EXPECT_EQ(back.club, 77u);
    EXPECT_EQ(back.careerLevel, 9u);
    EXPECT_EQ(back.supportersConfidence, 1000);
    EXPECT_EQ(back.managerRating, 321);
    EXPECT_EQ(back.spareA, 5);
    EXPECT_EQ(back.flag, 1u);
    EXPECT_EQ(back.matchOptions.mode, 2);
    ASSERT_EQ(back.GetHistoryCount(), 2u);
    EXPECT_EQ(std::memcmp(&back.history.data[0], &m.history.data[0], sizeof(CCareerSeason)), 0);
    EXPECT_EQ(back.CheckPassword("secret"), 1);

    // The cuts fall in the name's length, in the five words, right after the first season and one
    // byte before the end. Even when the first season is complete, a failed load must leave no
    // history behind.
    for (size_t cut : {size_t(1), size_t(40), b.size() - 143, b.size() - 1}) {
        CManager c;
        CDataReader rc;
        ASSERT_TRUE(rc.OpenMemory(b.data(), cut));
        EXPECT_EQ(c.LoadFromGame(rc), 0) << cut;
        EXPECT_EQ(c.GetHistoryCount(), 0u) << cut;
    }
}

TEST_F(ManagerRecordTest, PasswordsAreKeptOnlyAsSaltedDigests) {
    CManager a, b;
    EXPECT_EQ(a.HasPassword(), 0);
    // Without a password set, whatever is typed is accepted.
    EXPECT_EQ(a.CheckPassword("anything"), 1);
    a.SetPassword("Tangerine");
    b.SetPassword("Tangerine");
    EXPECT_EQ(a.HasPassword(), 1);
    EXPECT_EQ(std::strlen(a.password), CManager::kPasswordChars);
    // The first letter is left out of the search, so the text would be found whether or not its
    // capital had been changed.
    EXPECT_EQ(std::strstr(a.password, "angerine"), nullptr);
    EXPECT_STRNE(a.password, b.password);  // salted
    EXPECT_EQ(a.CheckPassword("Tangerine"), 1);
    EXPECT_EQ(a.CheckPassword("TANGERINE"), 1);  // the screen compares without regard to case
    EXPECT_EQ(a.CheckPassword("Tangerin"), 0);
    EXPECT_EQ(a.CheckPassword(""), 0);
    EXPECT_EQ(a.CheckPassword(nullptr), 0);
    a.SetPassword("");
    EXPECT_EQ(a.HasPassword(), 0);

    // A saved record holding a password in clear text keeps only its digest.
    CManager plain;
    plain.Reset();
    CDataWriter w;
    ASSERT_TRUE(w.OpenMemory());
    ASSERT_EQ(plain.SaveToGame(w), 1);
    std::vector<uint8_t> bytes = w.Buffer();
    // Put "open" (second scheme) in place of the empty password.
    std::vector<uint8_t> pw = {'o', 'p', 'e', 'n'};
    datafile::ScrambleText2(pw.data(), pw.size());
    // The name is empty, so its length takes bytes 0 and 1 and the password's length starts at
    // byte 2. The letters then go in at 4, right behind that length.
    bytes[2] = 4;
    bytes.insert(bytes.begin() + 4, pw.begin(), pw.end());
    CDataReader r;
    ASSERT_TRUE(r.OpenMemory(bytes.data(), bytes.size()));
    ASSERT_EQ(plain.LoadFromGame(r), 1);
    EXPECT_STRNE(plain.password, "open");
    EXPECT_EQ(plain.CheckPassword("OPEN"), 1);
}

// Every new manager, and every manager read from a saved game, starts from
// the match options' defaults for the machine.
TEST_F(ManagerRecordTest, NewManagersStartFromTheMachinesMatchOptions) {
    struct Case {
        const char* what;
        int (*family)();
        int (*sound)();
        int32_t sky, pitchDetail, effects;
    } cases[] = {
        {"slow, silent", [] { return 4; }, [] { return 0; }, 0, 3, 0},
        {"fast, with sound", [] { return 6; }, [] { return 1; }, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This has to come before Add, as a new manager takes his options from these functions
        // when he is made.
        SetMatchOptionsMachine(c.family, c.sound);
        g_managers.Clear();
        CManager* m = g_managers.Add(12);
        EXPECT_EQ(m->club, 12u);
        EXPECT_EQ(m->matchOptions.showSky, c.sky);
        EXPECT_EQ(m->matchOptions.pitchDetail, c.pitchDetail);
        EXPECT_EQ(m->matchOptions.effectsSound, c.effects);
        EXPECT_EQ(m->matchOptions.commentary, c.effects);

        // A saved record whose stored detail byte is out of range reads as
        // the defaults, whatever the record held before.
        CDataWriter w;
        ASSERT_TRUE(w.OpenMemory());
        ASSERT_EQ(m->SaveToGame(w), 1);
        std::vector<uint8_t> bytes = w.Buffer();
        // This comes to 27 and holds only while name and password are both empty, since their
        // letters would push the options further back.
        const size_t options = 2 + 0 + 2 + 0 + 2 + 20 + 1;   // two empty texts, spares, five words, flag
        bytes[options + 32] = 9;                            // pitch detail
        CManager back;
        // 2 is the default of neither machine, so a value left over from before the load would be
        // noticed.
        back.matchOptions.pitchDetail = 2;
        CDataReader r;
        ASSERT_TRUE(r.OpenMemory(bytes.data(), bytes.size()));
        ASSERT_EQ(back.LoadFromGame(r), 1);
        EXPECT_EQ(back.matchOptions.pitchDetail, c.pitchDetail);
        EXPECT_EQ(back.matchOptions.showSky, c.sky);
    }
    // The functions are global and would otherwise shape the managers of later tests.
    SetMatchOptionsMachine(nullptr, nullptr);
    g_managers.Clear();
}

// The test hook makes digests quick and their salt fixed, so one record
// always saves the same bytes; without it every password gets its own salt.
TEST_F(ManagerRecordTest, PasswordTestHookFixesTheSalt) {
    auto saved = [](const CManager& m) {
        CDataWriter w;
        // EXPECT and not ASSERT, because ASSERT returns without a value and would not compile in a
        // lambda that returns the bytes.
        EXPECT_TRUE(w.OpenMemory());
        EXPECT_EQ(m.SaveToGame(w), 1);
        return w.Buffer();
    };
    // The salt is picked when a password is set, so the hook must be on before the SetPassword
    // calls.
    plat::SetPasswordTestHook(1);
    CManager a, b;
    a.SetPassword("Tangerine");
    b.SetPassword("Tangerine");
    EXPECT_EQ(saved(a), saved(b));
    EXPECT_EQ(a.CheckPassword("TANGERINE"), 1);
    EXPECT_EQ(a.CheckPassword("Tangerin"), 0);
    uint8_t one[16], many[16];
    ASSERT_TRUE(plat::PasswordDigest("x", 1, "salt", 4, 1, one, sizeof one));
    ASSERT_TRUE(plat::PasswordDigest("x", 1, "salt", 4, 20000, many, sizeof many));
    EXPECT_EQ(std::memcmp(one, many, sizeof one), 0);   // the hook's rounds, whatever is asked
    plat::SetPasswordTestHook(0);
    // With the hook off the requested 2 rounds count, and the digest no longer matches the hook's.
    ASSERT_TRUE(plat::PasswordDigest("x", 1, "salt", 4, 2, many, sizeof many));
    EXPECT_NE(std::memcmp(one, many, sizeof one), 0);
    // Both managers still hold digests with the fixed salt, so the passwords are set again to get
    // salts of their own.
    a.SetPassword("Tangerine");
    b.SetPassword("Tangerine");
    EXPECT_STRNE(a.password, b.password);
    EXPECT_EQ(a.CheckPassword("tangerine"), 1);
}

TEST(ManagerRatingsTest, ResetAndClamps) {
    CManager m;
    m.careerLevel = 3;
    m.club = 5;
    *m.history.AddSlot() = CCareerSeason{};
    m.Reset();
    EXPECT_EQ(m.club, 0xFFFFu);
    EXPECT_EQ(m.careerLevel, 0u);
    EXPECT_EQ(m.directorsConfidence, 500);
    EXPECT_EQ(m.GetHistoryCount(), 0u);
    // 500 + 600 is held at 1000 and 500 - 600 at 0, while the rating just moves from 500 to 503.
    m.ChangeConfidence(600, -600, 3);
    EXPECT_EQ(m.directorsConfidence, 1000);
    EXPECT_EQ(m.supportersConfidence, 0);
    EXPECT_EQ(m.managerRating, 503);
}

}  // namespace
