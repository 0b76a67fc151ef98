// The competitions prepare the commentator's welcome for the match being
// played: the domestic ones do, the European and one-match cups do not.
#include "audio/audio_fixture.h"
#include "audio/commentary.h"
#include "competitions/divisions.h"
#include "competitions/pending_competition.h"
#include "match/match_day.h"
#include "match/match_record.h"

namespace {

class Welcome : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        for (const char* n : {"Bvl0330.wav", "Bvv0331.wav"}) Put(data_ + "/SFX/COMENT/UK/BienVe/" + n, "x");
        match.homeTeamId = 330;
        match.awayTeamId = 331;
        match.venueTeamId = 330;
        g_currentMatch = &match;
    }
    void TearDown() override {
        g_currentMatch = nullptr;
        AudioTest::TearDown();
    }
    static std::vector<int32_t> Welcomed(CCommentary& c) {
        CLockGuard g(&c.tableLock);
        CVoiceSequence* s = c.FindSequence(10);
        return std::vector<int32_t>(s->ids.begin(), s->ids.end());
    }
    CMatch match;
};

TEST_F(Welcome, DomesticCompetitionsQueueItAndTheEuropeanCupsDoNot) {
    const std::pair<int, bool> cases[] = {{4, true}, {5, true}, {6, true}, {13, true},
                                          {7, false}, {8, false}, {9, false}, {10, false}, {11, false}};
    for (auto [id, welcomed] : cases) {
        CPendingCompetition competition(id);
        CCommentary c;
        competition.QueueWelcomeCommentary(&c, 0, 0);
        EXPECT_EQ(Welcomed(c), welcomed ? (std::vector<int32_t>{2001, 2002}) : std::vector<int32_t>{}) << id;
    }
    // No commentary: nothing to do.
    CPendingCompetition(4).QueueWelcomeCommentary(nullptr, 0, 0);
}

TEST_F(Welcome, TheLeagueCopiesItsPlayingFlag) {
    CFirstDivision d;
    d.playing = 1;
    CCommentary c;
    d.QueueLeagueWelcome(&c);
    EXPECT_EQ(c.leagueMatch, 1);
    EXPECT_EQ(Welcomed(c), (std::vector<int32_t>{2001, 2002}));
    // A neutral ground has no welcome.
    match.venueTeamId = 9956;
    CCommentary n;
    d.QueueLeagueWelcome(&n);
    EXPECT_EQ(Welcomed(n), std::vector<int32_t>{});
}

}  // namespace
