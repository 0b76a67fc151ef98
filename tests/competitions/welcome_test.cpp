// The competitions prepare the commentator's welcome for the match being
// played: the domestic ones do, the European and one-match cups do not.
#include "audio/audio_fixture.h"
#include "audio/commentary.h"
#include <functional>

#include "competitions/cup_fa.h"
#include "competitions/cup_league.h"
#include "competitions/cup_one_match.h"
#include "competitions/divisions.h"
#include "competitions/cup_european_cup.h"
#include "competitions/cup_supercup.h"
#include "competitions/cup_uefa.h"
#include "competitions/cup_winners.h"
#include "competitions/preseason.h"
#include "match/match_day.h"
#include "match/match_record.h"

namespace {

// Sets up a match between clubs 330 and 331 at the home club's ground, with one small welcome file
// for each club.
class Welcome : public AudioTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, before data_ and Put are used to place this test's
        // files.
        AudioTest::SetUp();
        for (const char* n : {"Bvl0330.wav", "Bvv0331.wav"}) Put(data_ + "/SFX/COMENT/UK/BienVe/" + n, "x");
        match.homeTeamId = 330;
        match.awayTeamId = 331;
        match.venueTeamId = 330;
    }
    // Copies the ids of sequence 10 while holding the table lock, so the caller can compare them
    // after the lock is released. The sequence has to exist, even when it holds no ids.
    static std::vector<int32_t> Welcomed(CCommentary& c) {
        CLockGuard g(&c.tableLock);
        CVoiceSequence* s = c.FindSequence(10);
        return std::vector<int32_t>(s->ids.begin(), s->ids.end());
    }
    CMatch match;
};

// Each row builds its competition through a factory, so none is created before its turn. A
// competition that welcomes must leave exactly 2001 and 2002, in that order; the others must leave
// the sequence empty.
TEST_F(Welcome, DomesticCompetitionsQueueItAndTheEuropeanCupsDoNot) {
    const struct {
        const char* what;
        std::function<std::unique_ptr<CCompetition>()> make;
        bool welcomed;
    } cases[] = {
        {"FA Cup", [] { return std::make_unique<CFACup>(); }, true},
        {"League Cup", [] { return std::make_unique<CLeagueCup>(); }, true},
        {"Charity Shield", [] { return std::make_unique<CCharityShield>(); }, true},
        {"Intercontinental Cup", [] { return std::make_unique<CIntercontinentalCup>(); }, false},
        {"UEFA Cup", [] { return std::make_unique<CUEFACup>(); }, false},
        {"Cup Winners' Cup", [] { return std::make_unique<CCupWinnersCup>(); }, false},
        {"European Cup", [] { return std::make_unique<CEuropeanCup>(); }, false},
        {"European Supercup", [] { return std::make_unique<CEuropeanSupercup>(); }, false},
        {"Preseason", [] { return std::make_unique<CPreseason>(); }, true},
    };
    for (const auto& t : cases) {
        std::unique_ptr<CCompetition> competition = t.make();
        // A new commentary for each row keeps ids queued by one competition out of the next row's
        // result.
        CCommentary c;
        competition->QueueWelcomeCommentary(&c, match);
        EXPECT_EQ(Welcomed(c), t.welcomed ? (std::vector<int32_t>{2001, 2002}) : std::vector<int32_t>{}) << t.what;
    }
    // No commentary: nothing to do.
    CFACup().QueueWelcomeCommentary(nullptr, match);
}

// The flag is set to 1 beforehand so that leagueMatch can be seen to take it, alongside the same
// two welcome ids.
TEST_F(Welcome, TheLeagueCopiesItsPlayingFlag) {
    CFirstDivision d;
    d.playing = 1;
    CCommentary c;
    d.QueueLeagueWelcome(&c, match);
    EXPECT_EQ(c.leagueMatch, 1);
    EXPECT_EQ(Welcomed(c), (std::vector<int32_t>{2001, 2002}));
    // A neutral ground has no welcome.
    match.venueTeamId = 9956;
    // Starts from a fresh commentary, since the first one already holds 2001 and 2002. Ground 9956
    // belongs to neither club, so the ids must stay empty.
    CCommentary n;
    d.QueueLeagueWelcome(&n, match);
    EXPECT_EQ(Welcomed(n), std::vector<int32_t>{});
}

}  // namespace
