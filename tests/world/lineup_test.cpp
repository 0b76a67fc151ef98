#include <set>

#include "competitions/competition.h"
#include "match/match_day.h"
#include "match/match_record.h"
#include "players_fixture.h"

namespace {

using pt::MiniWorld;

class LineUp : public MiniWorld {
protected:
    // A computer club with one player for each of the given first roles, in list order.
    CTeam* Club(uint32_t id, std::initializer_list<int> roles, bool human = false) {
        CTeam* t = AddTeam(id, 1, 5, human);
        uint16_t n = 1;
        for (int r : roles) {
            const int group = r == 0 ? 0 : r <= 5 ? 1 : r == 8 || r >= 11 ? 3 : 2;
            CPlayer* p = AddPlayer(t, static_cast<uint16_t>(id * 100 + n++), group, r, 70);
            p->chosenSquadNumber = 0;
        }
        return t;
    }
    static std::set<int> Numbers(const CTeam* t) {
        std::set<int> s;
        for (CPlayer* p = t->squad; p; p = p->next) s.insert(p->squadNumber);
        return s;
    }
    static void ExpectOneToN(const CTeam* t) {
        const std::set<int> s = Numbers(t);
        ASSERT_EQ(s.size(), t->squadCount);
        EXPECT_EQ(*s.begin(), 1);
        EXPECT_EQ(*s.rbegin(), static_cast<int>(t->squadCount));
    }
};

TEST_F(LineUp, HumanClubKeepsValidChosenNumbers) {
    CTeam* t = Club(1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 1, 2}, true);
    int i = 0;
    CPlayer* list[20];
    for (CPlayer* p = t->squad; p; p = p->next, ++i) {
        list[i] = p;
        p->chosenSquadNumber = static_cast<uint8_t>(i < 11 ? i + 1 : i == 11 ? 14 : i == 12 ? 3 : 40);
    }
    t->PickLineUp();
    for (int k = 0; k < 11; ++k) EXPECT_EQ(list[k]->squadNumber, k + 1);
    EXPECT_EQ(list[11]->squadNumber, 14);
    const int expected[8] = {20, 19, 18, 17, 16, 15, 13, 12};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(list[12 + k]->squadNumber, expected[k]) << k;
        EXPECT_EQ(list[12 + k]->chosenSquadNumber, expected[k]);
    }
    ExpectOneToN(t);
}

TEST_F(LineUp, NonEULimitAppliesToTheStartersOnly) {
    CTeam* t = Club(1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // Five strong non-EU players for places 2..6, each with a weaker EU double.
    for (int r = 1; r <= 5; ++r) {
        CPlayer* p = AddPlayer(t, static_cast<uint16_t>(500 + r), 1, r, 95, 25, pt::kNonEu);
        p->chosenSquadNumber = 0;
    }
    t->PickLineUp();
    int nonEU = 0, benchNonEU = 0;
    for (CPlayer* p = t->squad; p; p = p->next) {
        if (p->nationality != pt::kNonEu) continue;
        if (p->squadNumber <= 11) ++nonEU;
        else if (p->squadNumber <= 16) ++benchNonEU;
    }
    EXPECT_EQ(nonEU, 4);
    EXPECT_EQ(benchNonEU, 1);
    ExpectOneToN(t);
    CPlayer* fifth = g_playerIndex.GetPlayer(505);
    EXPECT_EQ(fifth->IsEligibleForLineUp(4, 4), 0);
    EXPECT_EQ(fifth->IsEligibleForLineUp(4, 3), 1);
    EXPECT_EQ(t->squad->IsEligibleForLineUp(4, 4), 1);
    t->squad->injury.weeksLeft = 2;
    EXPECT_EQ(t->squad->IsEligibleForLineUp(4, 0), 0);
}

TEST_F(LineUp, EmptyPositionFallsBackToLowerPositions) {
    // Nobody for position 9 (role 8) nor its alternates 12, 14 and 13: a second role-7 player takes it.
    CTeam* t = Club(1, {0, 1, 2, 3, 4, 5, 6, 7, 7, 9, 10});
    t->PickLineUp();
    EXPECT_EQ(t->GetPlayer(7)->squadNumber + t->GetPlayer(8)->squadNumber, 8 + 9);
    for (int k = 0; k < 11; ++k)
        if (k != 7 && k != 8) {
            EXPECT_EQ(t->GetPlayer(static_cast<uint32_t>(k))->squadNumber, k + 1) << k;
        }
    EXPECT_EQ(IsPositionCompatible(9, 12), 1);
    EXPECT_EQ(IsPositionCompatible(9, 8), 0);
    EXPECT_EQ(IsPositionCompatible(2, 5), 1);
    EXPECT_EQ(IsPositionCompatible(1, 2), 0);
    EXPECT_EQ(IsPositionCompatible(4, 4), 1);
    EXPECT_EQ(IsPositionCompatible(99, 19), 0);
}

// The positions a squad covers, in one walk, are those for which the search
// of the best player finds somebody: through a first role or an alternate.
TEST_F(LineUp, PositionsWithPlayersAreThoseTheSearchFills) {
    const std::initializer_list<int> squads[] = {
        {},
        {0},
        {8},                                      // position 9 and those whose alternates hold it
        {7, 7, 9, 10},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
        {11, 12, 13, 14, 15, 16, 17},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
    };
    uint32_t id = 1;
    for (const auto& roles : squads) {
        const CTeam* t = Club(id++, roles);
        const uint32_t covered = t->PositionsWithPlayers();
        EXPECT_EQ(covered & ~0x7FFFEu, 0u);
        for (int position = 1; position <= 18; ++position)
            EXPECT_EQ((covered >> position & 1) != 0, t->FindBestPlayerForPosition(position) != nullptr)
                << "club " << t->teamId << " position " << position;
    }
}

TEST_F(LineUp, SquadWithoutKeeperStillFieldsOne) {
    CTeam* t = Club(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2});
    t->GetPlayer(11)->handling = 60;
    t->PickLineUp();
    EXPECT_EQ(t->GetPlayer(11)->squadNumber, 1);
    ExpectOneToN(t);
}

TEST_F(LineUp, BenchStopsAtTheSquadSize) {
    CTeam* t = Club(1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 9, 0});
    t->PickLineUp();
    ExpectOneToN(t);
    EXPECT_LE(t->GetPlayer(13)->squadNumber, 14);
    // A larger squad: bench places by position group, the keeper at 17.
    CTeam* big = Club(2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 9, 8, 13, 0, 6, 3, 3});
    {
        CMatch m;  // seven substitutes named: the bench runs to 18
        m.substitutesNamed = 7;
        big->PickLineUp(&m);
    }
    ExpectOneToN(big);
    EXPECT_EQ(big->FindPlayerBySquadNumber(17)->positionGroup, 0);
    EXPECT_EQ(big->FindPlayerBySquadNumber(12)->positionGroup, 1);
    EXPECT_EQ(big->FindPlayerBySquadNumber(14)->positionGroup, 2);
    EXPECT_EQ(big->FindPlayerBySquadNumber(15)->positionGroup, 3);
    // Outside the top division the shirts follow the squad numbers.
    for (CPlayer* p = big->squad; p; p = p->next) EXPECT_EQ(p->shirtNumber, p->squadNumber);
}

// With no keeper for place 1 the best handler takes it; on equal handling
// the lower sum of the four main bars rounded down to a multiple of 4, and
// on equal values the first in the list.
TEST_F(LineUp, KeeperFallbackTieBreaks) {
    auto bars = [](CPlayer* p, int a, int b, int c, int d) {
        p->speed = uint8_t(a);
        p->stamina = uint8_t(b);
        p->aggression = uint8_t(c);
        p->quality = uint8_t(d);
    };
    struct Case {
        const char* what;
        int sums[3][4];
        int handling[3];
        int keeper;  // index among the three candidates
    } cases[] = {
        {"203 and 200 round alike: the first", {{51, 51, 51, 50}, {50, 50, 50, 50}, {60, 60, 60, 60}}, {60, 60, 60}, 0},
        {"199 rounds to 196: lower", {{51, 51, 51, 50}, {50, 50, 50, 50}, {50, 50, 50, 49}}, {60, 60, 60}, 2},
        {"handling first", {{40, 40, 40, 40}, {50, 50, 50, 50}, {90, 90, 90, 90}}, {60, 60, 61}, 2},
    };
    uint32_t id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTeam* t = Club(id++, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        for (CPlayer* p = t->squad; p; p = p->next) p->handling = 10;
        CPlayer* candidates[3];
        for (int k = 0; k < 3; ++k) {
            candidates[k] = AddPlayer(t, static_cast<uint16_t>(t->teamId * 100 + 50 + k), 3, 12, 70);
            candidates[k]->chosenSquadNumber = 0;
            bars(candidates[k], c.sums[k][0], c.sums[k][1], c.sums[k][2], c.sums[k][3]);
            candidates[k]->handling = uint8_t(c.handling[k]);
        }
        t->PickLineUp();
        for (int k = 0; k < 3; ++k) EXPECT_EQ(candidates[k]->squadNumber == 1, k == c.keeper) << k;
        ExpectOneToN(t);
    }
}

// The bench runs to 11 + the substitutes the match names: with three, 15 is
// never a bench place, and the players left over are numbered by the closing
// up, from the squad's size down in list order.
TEST_F(LineUp, TheBenchEndsAtTheSubstitutesNamed) {
    // Starters, then defenders, a midfielder, a weak and a strong forward, a keeper.
    const std::initializer_list<int> roles = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 6, 12, 12, 0};
    for (int named : {3, 5}) {
        SCOPED_TRACE(std::to_string(named) + " substitutes");
        CTeam* t = Club(uint32_t(named), roles);
        CPlayer* weak = t->GetPlayer(14);
        CPlayer* strong = t->GetPlayer(15);
        CPlayer* keeper = t->GetPlayer(16);
        for (uint32_t k = 11; k < 17; ++k) t->GetPlayer(k)->freshness = 60;  // below the starters
        weak->freshness = 40;
        CMatch m;
        m.substitutesNamed = named;
        t->PickLineUp(&m);
        // The two defenders at 12 and 13 (the later of equals first), the midfielder at 14.
        EXPECT_EQ(t->GetPlayer(12)->squadNumber, 12);
        EXPECT_EQ(t->GetPlayer(11)->squadNumber, 13);
        EXPECT_EQ(t->GetPlayer(13)->squadNumber, 14);
        if (named == 3) {
            EXPECT_EQ(weak->squadNumber, 17);
            EXPECT_EQ(strong->squadNumber, 16);
            EXPECT_EQ(keeper->squadNumber, 15);
        } else {
            EXPECT_EQ(strong->squadNumber, 15);
            EXPECT_EQ(weak->squadNumber, 16);
            EXPECT_EQ(keeper->squadNumber, 17);
        }
        ExpectOneToN(t);
    }
}

TEST_F(LineUp, BenchSearchFallsBackToTheWeakestOfTheNextGroup) {
    CTeam* t = Club(1, {1, 2, 6, 9, 8, 13});  // two defenders, two midfielders, two forwards
    for (CPlayer* p = t->squad; p; p = p->next) p->squadNumber = 99;
    t->GetPlayer(4)->freshness = 50;  // the weaker forward
    EXPECT_EQ(t->FindBestInGroup(3), t->GetPlayer(5));  // within the group: the best
    // No keeper: the groups 3, 2, 1 in turn, and the weakest of the first that has one.
    EXPECT_EQ(t->FindBestInGroup(0), t->GetPlayer(4));
    t->GetPlayer(4)->squadNumber = 98;
    t->GetPlayer(5)->squadNumber = 98;
    t->GetPlayer(2)->freshness = 10;
    EXPECT_EQ(t->FindBestInGroup(0), t->GetPlayer(2));
    // Defenders missing: group 0 is empty, so group 3 comes next after wrapping.
    t->GetPlayer(0)->squadNumber = t->GetPlayer(1)->squadNumber = 98;
    t->GetPlayer(4)->squadNumber = 99;
    EXPECT_EQ(t->FindBestInGroup(1), t->GetPlayer(4));
    for (CPlayer* p = t->squad; p; p = p->next) p->squadNumber = 98;
    EXPECT_EQ(t->FindBestInGroup(2), nullptr);
}

TEST_F(LineUp, UnavailablePlayersStayOffTheSheet) {
    CTeam* t = Club(1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1, 2, 6, 8, 9, 10});
    CPlayer* hurt = t->GetPlayer(3);
    hurt->injury.weeksLeft = 3;
    CPlayer* banned = t->GetPlayer(12);
    banned->absenceState[0] = 2;
    banned->absenceMatches[0] = 1;
    t->PickLineUp();
    EXPECT_GT(hurt->squadNumber, 16);
    EXPECT_GT(banned->squadNumber, 16);
    ExpectOneToN(t);
    EXPECT_NE(t->FindPlayerBySquadNumber(4), nullptr);
}

TEST_F(LineUp, InjurySubstitutions) {
    CTeam* t = Club(1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 6, 8, 9, 0});
    t->PickLineUp();
    CMatch m;
    m.homeTeamId = 1;
    m.awayTeamId = 2;
    m.substitutesNamed = 5;
    m.homeSubstitutionsLeft = 3;
    CPlayer* defender = t->FindPlayerBySquadNumber(3);
    ASSERT_EQ(defender->positionGroup, 1);
    defender->injury.weeksLeft = 2;
    CPlayer* benchDefender = t->FindPlayerBySquadNumber(12);
    ASSERT_EQ(benchDefender->positionGroup, 1);
    benchDefender->morale = 99;  // clearly the best replacement
    t->MakeInjurySubstitutions(m);
    EXPECT_EQ(benchDefender->squadNumber, 3);
    EXPECT_EQ(defender->squadNumber, 12);
    EXPECT_EQ(m.homeSubstitutionsLeft, 2);
    // A bench player who has played is not chosen again; nobody is left: no change.
    CPlayer* mid = t->FindPlayerBySquadNumber(6);
    mid->injury.weeksLeft = 1;
    int32_t played[17] = {1, 30};
    for (CPlayer* p = t->squad; p; p = p->next)
        if (p->squadNumber >= 12) m.SetHomePlayerStats(played, p->id);
    t->MakeInjurySubstitutions(m);
    EXPECT_EQ(mid->squadNumber, 6);
    EXPECT_EQ(m.homeSubstitutionsLeft, 2);
    m.homeStats.Free();
    m.homeSubstitutionsLeft = 0;
    t->MakeInjurySubstitutions(m);
    EXPECT_EQ(mid->squadNumber, 6);
    // An injured keeper with no substitutions left: the best handler on the pitch goes in goal.
    CPlayer* keeper = t->FindPlayerBySquadNumber(1);
    keeper->injury.weeksLeft = 2;
    CPlayer* handler = t->FindPlayerBySquadNumber(9);
    handler->handling = 70;
    t->MakeInjurySubstitutions(m);
    EXPECT_EQ(handler->squadNumber, 1);
    EXPECT_EQ(keeper->squadNumber, 9);
    ExpectOneToN(t);
}

}  // namespace

namespace {

class LineUpRules : public pt::MiniWorld {
protected:
    void TearDown() override {
        DestroyCompetitions();
        g_currentCompetition = nullptr;
        pt::MiniWorld::TearDown();
    }
};

TEST_F(LineUpRules, LimitsComeFromTheRunningCompetition) {
    CTeam* t = AddTeam(1, 1);
    CPlayer* foreign = AddPlayer(t, 10, 1, 1, 70, 25, pt::kNonEu);
    CPlayer* local = AddPlayer(t, 11, 1, 1, 70, 25, pt::kEu);
    t->matchDays = 3;
    // Without the registry: the English rules and the club's own count of match days.
    EXPECT_EQ(plrules::MaxNonEUFielded(), 4);
    EXPECT_EQ(plrules::MaxNonEUPlayers(7), 6);
    EXPECT_EQ(plrules::IsNonEUPlayer(0, foreign), 1);
    EXPECT_EQ(plrules::IsNonEUPlayer(0, local), 0);
    EXPECT_EQ(plrules::TeamMatchesPlayed(t), 3);
    CreateCompetitions();
    plrules::SetCurrentCompetitionId(1);
    EXPECT_EQ(g_currentCompetition, g_competitions[1]);
    EXPECT_EQ(plrules::CurrentCompetitionId(), 1);
    EXPECT_EQ(plrules::MaxNonEUFielded(), g_competitions[1]->GetMaxNonEUFielded());
    EXPECT_EQ(plrules::IsNonEUPlayer(1, foreign), g_competitions[1]->IsNonEUCountry(pt::kNonEu));
    EXPECT_EQ(plrules::IsNonEUPlayer(1, local), 0);
    EXPECT_EQ(plrules::TeamMatchesPlayed(t), GetTotalMatchesPlayed(1));
    plrules::SetCurrentCompetitionId(0);
}

}  // namespace
