/*
 * Checks the rules that move a player's condition and value over time: form, injuries, training,
 * bans, price and ageing. Tests build a small world with AddTeam and AddPlayer, set the fields a
 * rule reads, call the update and compare the result with numbers worked out by hand. Many run a
 * table of cases over one player, so whatever a case changes must be set again in the next round.
 * Some results land in shared state such as g_newsThisWeek, g_transferList and g_playerIndex, and
 * some rules depend on the current competition, the week or the human manager.
 */
#include "match/match_record.h"
#include "players_fixture.h"
#include "platform/rand.h"

namespace {

using pt::MiniWorld;

class PlayerForm : public MiniWorld {};

// A loss counts in full from 75, by three quarters at 60 and 74, and by half at 49 and below, with
// fractions dropped. So 60 less 10 gives 60 - 7 = 53, and 41 less 1 stays 41. Gains are not
// softened, and the result is held within 40 to 99.
TEST_F(PlayerForm, MoraleAndFitnessChangesSoftenLossesAndClamp) {
    struct Case {
        int start, delta, morale;
    } cases[] = {
        {45, -10, 40}, {60, -10, 53}, {80, -10, 70}, {74, -4, 71}, {75, -4, 71}, {49, -3, 48},
        {95, 10, 99},  {41, -1, 41},  {40, 0, 40},   {50, 49, 99}, {60, -30, 40},
    };
    CTeam* t = AddTeam(1);
    CPlayer* p = AddPlayer(t, 10, 2, 9, 70);
    for (const Case& c : cases) {
        p->morale = static_cast<uint8_t>(c.start);
        p->ChangeMorale(c.delta);
        EXPECT_EQ(p->morale, c.morale) << c.start << " " << c.delta;
        p->fitness = static_cast<uint8_t>(c.start);
        p->ChangeFitness(c.delta);
        EXPECT_EQ(p->fitness, c.morale) << c.start << " " << c.delta;
    }
}

// The fit is minus three quarters of the smallest distance from any of his roles to the current
// one, with the fraction dropped: 70 gives -52, 15 gives -11 and 5 gives -3. One exact match among
// the roles is enough for 0.
TEST_F(PlayerForm, RoleFitTakesTheBestOfHisRoles) {
    CTeam* t = AddTeam(1);
    CPlayer* p = AddPlayer(t, 10, 0, 0, 70);
    struct Case {
        uint8_t roles[6];
        uint8_t current;
        int fit;
    } cases[] = {
        {{0, 98, 98, 98, 98, 98}, 3, -52},   // a keeper in defence
        {{0, 98, 98, 98, 98, 98}, 0, 0},
        {{98, 98, 98, 98, 98, 98}, 5, -74},  // no role at all
        {{99, 99, 99, 99, 99, 99}, 0, -74},
        {{1, 5, 98, 98, 98, 98}, 6, -11},    // F[1][6] = F[5][6]... the smaller: 15
        {{9, 14, 98, 98, 98, 98}, 14, 0},
        {{9, 98, 98, 98, 98, 98}, 14, -3},   // 5 x 3 / 4
        {{0, 98, 98, 98, 98, 98}, 20, -52},  // an unknown role: 70 for a keeper
        {{5, 98, 98, 98, 98, 98}, 20, -30},  // and 40 for the others
    };
    for (const Case& c : cases) {
        std::memcpy(p->roles, c.roles, 6);
        p->currentRole = c.current;
        EXPECT_EQ(p->GetRoleFit(), c.fit) << int(c.roles[0]) << " in " << int(c.current);
    }
}

TEST_F(PlayerForm, CurrentFormPenalisesPlayingOutOfZone) {
    CTeam* t = AddTeam(1);
    CPlayer* keeper = AddPlayer(t, 10, 0, 0, 70);  // squad number 1
    keeper->morale = 80;
    // Squad number 1 uses tactic[0]. The values in v are read here as pairs, and the keeper is
    // judged by the third pair, v[4] and v[5].
    t->tactic[0].v[4] = 10;
    t->tactic[0].v[5] = 90;
    EXPECT_EQ(keeper->GetCurrentForm(), 80);
    t->tactic[0].v[4] = 25;
    // Leaving the zone costs a flat 15, from 80 to 65. The checks place 19 inside and 25 outside
    // for v[4], and 119 inside and 120 outside for v[5].
    EXPECT_EQ(keeper->GetCurrentForm(), 65);
    t->tactic[0].v[4] = 19;
    t->tactic[0].v[5] = 119;
    EXPECT_EQ(keeper->GetCurrentForm(), 80);
    t->tactic[0].v[5] = 120;
    EXPECT_EQ(keeper->GetCurrentForm(), 65);
    // Spare players are not placed on the grid; the result stays within 40..99.
    keeper->squadNumber = 20;
    keeper->morale = 99;
    keeper->currentRole = 3;
    // A keeper in role 3 has a fit of -52, so 99 becomes 47. With a morale of 40 the sum would be
    // negative and is raised to 40.
    EXPECT_EQ(keeper->GetCurrentForm(), 47);
    keeper->morale = 40;
    EXPECT_EQ(keeper->GetCurrentForm(), 40);
    // A forward's zone uses the fourth point.
    CPlayer* forward = AddPlayer(t, 11, 3, 8, 70);  // squad number 2
    forward->morale = 70;
    // Squad number 2 uses tactic[1]. The same 15 is lost when v[6] falls from 250 to 200.
    t->tactic[1].v[6] = 250;
    t->tactic[1].v[7] = 100;
    EXPECT_EQ(forward->GetCurrentForm(), 70);
    t->tactic[1].v[6] = 200;
    EXPECT_EQ(forward->GetCurrentForm(), 55);
    // Four attributes of 70, one value of 90 and the current form of 55 are averaged with
    // whole-number division: 425 / 6 gives 70.
    EXPECT_EQ(forward->GetOverall(), (70 * 4 + 90 + 55) / 6);
}

TEST_F(PlayerForm, HumanClubsAddTheirFormBonus) {
    CTeam* t = AddTeam(1, 0, 2, true);
    CPlayer* p = AddPlayer(t, 10, 2, 9, 70);
    p->squadNumber = 20;  // off the grid: no zone test
    p->morale = 60;
    EXPECT_EQ(p->GetCurrentForm(), 60);
    t->matchIncentive = 30000000;  // a bonus for every player of the squad
    // The expected form uses the team's own figure, so this test does not depend on how the bonus
    // is computed. It only has to be above zero, or the comparison would prove nothing.
    const int bonus = t->GetFormBonus(p);
    ASSERT_GT(bonus, 0);
    EXPECT_EQ(p->GetCurrentForm(), 60 + bonus);
    p->morale = 99;
    EXPECT_EQ(p->GetCurrentForm(), 99);
    // 0xFFFF marks a club without a human manager. The incentive is still set, so the bonus
    // disappears for that reason alone.
    t->humanManager = 0xFFFF;  // computer clubs have none
    p->morale = 60;
    EXPECT_EQ(p->GetCurrentForm(), 60);
}

TEST_F(PlayerForm, MatchLevelDropsOutOfPlaceOnlyAtHumanClubs) {
    CTeam* human = AddTeam(1, 0, 5, true);
    CTeam* computer = AddTeam(2);
    for (CTeam* t : {human, computer}) {
        // The order of these calls matters: players get squad numbers 1 to 5 as they are added,
        // and the tactic entries below are indexed by squad number less one.
        CPlayer* outfieldInGoal = AddPlayer(t, static_cast<uint16_t>(t->teamId * 100 + 1), 1, 1, 80);
        CPlayer* keeperOutfield = AddPlayer(t, static_cast<uint16_t>(t->teamId * 100 + 2), 0, 0, 80);
        CPlayer* defender = AddPlayer(t, static_cast<uint16_t>(t->teamId * 100 + 3), 1, 1, 80);
        CPlayer* midfielder = AddPlayer(t, static_cast<uint16_t>(t->teamId * 100 + 4), 2, 9, 80);
        CPlayer* forward = AddPlayer(t, static_cast<uint16_t>(t->teamId * 100 + 5), 3, 8, 80);
        t->tactic[2].v[4] = 107;  // a defender too far up
        t->tactic[3].v[4] = 90;   // a midfielder in his band
        t->tactic[4].v[6] = 211;  // a forward too deep
        const bool h = t == human;
        struct Case {
            CPlayer* p;
            int level;
        } cases[] = {{outfieldInGoal, h ? 40 : 80}, {keeperOutfield, h ? 40 : 80}, {defender, h ? 60 : 80},
                     {midfielder, 80},             {forward, h ? 60 : 80}};
        for (const Case& c : cases) {
            int s, st, a, q, level;
            c.p->GetMatchAttributes(&s, &st, &a, &q, &level);
            EXPECT_EQ(level, c.level) << t->teamId << " #" << int(c.p->squadNumber);
            // The four attributes come back unchanged, 4 x 80; being out of place lowers only the
            // level.
            EXPECT_EQ(s + st + a + q, 320);
        }
    }
}

TEST_F(PlayerForm, InjuryNamesAndKinds) {
    EXPECT_STREQ(CInjury::GetName(0u), "virus");
    EXPECT_STREQ(CInjury::GetName(12u), "broken cheekbone");
    EXPECT_STREQ(CInjury::GetName(17u), "broken leg");
    EXPECT_STREQ(CInjury::GetName(18u), "XXXX");
    CInjury injury;
    // Goes two past the last known kind, 17, so that the upper end of the serious range is tested
    // as well.
    for (uint32_t k = 0; k < 20; ++k) {
        injury.kind = static_cast<uint8_t>(k);
        EXPECT_EQ(injury.IsSerious() != 0, k >= 11 && k <= 17) << k;
    }
}

TEST_F(PlayerForm, InjuryLengthsStayWithinTheirTable) {
    // Shortest and longest length of each kind over the four draws.
    const int range[18][2] = {{1, 2},  {1, 2},  {1, 2},  {1, 1},   {2, 3},  {3, 4},
                              {5, 8},  {2, 3},  {1, 2},  {2, 2},   {2, 3},  {3, 5},
                              {18, 22}, {6, 8}, {5, 10}, {25, 30}, {20, 28}, {40, 45}};
    for (uint32_t k = 0; k < 18; ++k) {
        int lo = 99, hi = 0;
        // The lengths are drawn at random. With 400 tries it is practically certain that both the
        // shortest and the longest come up, as the checks after the loop require.
        for (int i = 0; i < 400; ++i) {
            CInjury injury;
            // Preset to something other than 0, so that the check below shows that SetKind clears
            // it.
            injury.treatmentLevel = 7;
            injury.SetKind(k);
            EXPECT_EQ(injury.weeksLeft, injury.untreatedWeeksLeft);
            EXPECT_EQ(injury.treatmentLevel, 0);
            lo = std::min<int>(lo, injury.weeksLeft);
            hi = std::max<int>(hi, injury.weeksLeft);
            // This kind can last 18, 20 or 22 weeks but not 19 or 21, which the check of shortest
            // and longest alone would not notice.
            if (k == 12) {
                EXPECT_TRUE(injury.weeksLeft == 18 || injury.weeksLeft == 20 || injury.weeksLeft == 22);
            }
        }
        EXPECT_EQ(lo, range[k][0]) << k;
        EXPECT_EQ(hi, range[k][1]) << k;
    }
    // An unknown kind keeps its untreated weeks.
    CInjury odd;
    // With no table entry to draw from, the weeks left are taken from the untreated weeks already
    // there.
    odd.untreatedWeeksLeft = 9;
    odd.SetKind(30);
    EXPECT_EQ(odd.weeksLeft, 9);
    EXPECT_STREQ(odd.GetName(), "XXXX");
}

TEST_F(PlayerForm, TreatmentAndWeeklyHealing) {
    CInjury injury;
    injury.kind = 12;
    injury.untreatedWeeksLeft = injury.weeksLeft = 22;
    // Level 10 halves the untreated 22 weeks to 11.
    injury.ApplyTreatment(10);
    EXPECT_EQ(injury.weeksLeft, 11);
    // A level of 15 is ignored: both the level and the weeks stay as they were.
    injury.ApplyTreatment(15);
    EXPECT_EQ(injury.treatmentLevel, 10);
    EXPECT_EQ(injury.weeksLeft, 11);
    // Level 0 goes back to the untreated length, which is why that is kept separately.
    injury.ApplyTreatment(0);
    EXPECT_EQ(injury.weeksLeft, 22);
    EXPECT_EQ(injury.GetInsurancePayout(), 22u * 300000u);
    injury.weeksLeft = 2;
    injury.WeeklyUpdate();
    EXPECT_EQ(injury.weeksLeft, 1);
    EXPECT_EQ(injury.untreatedWeeksLeft, 21);
    // When the treated weeks run out the injury is over, even though 21 untreated weeks were still
    // counted. Everything is cleared, not only the weeks left.
    injury.WeeklyUpdate();
    EXPECT_EQ(injury.weeksLeft, 0);
    EXPECT_EQ(injury.untreatedWeeksLeft, 0);
    EXPECT_EQ(injury.kind, 0);
    EXPECT_EQ(injury.treatmentLevel, 0);
}

TEST_F(PlayerForm, InjuryRollsFollowTheirTables) {
    // The kind for each draw 0..99, training and match.
    auto training = [](int r) {
        // Each pair is the last draw of a band and its kind, and the first band that reaches r
        // wins: 18 gives 0, 19 gives 1, and 20 to 24 give 2. Kind 0 has a second band, 69 to 73.
        const int edges[][2] = {{18, 0}, {19, 1}, {24, 2}, {34, 3}, {44, 4}, {52, 5}, {60, 6}, {68, 7}, {73, 0},
                                {74, 9}, {79, 10}, {84, 11}, {86, 12}, {91, 13}, {96, 14}, {97, 15}, {98, 16}, {99, 17}};
        for (auto& e : edges)
            if (r <= e[0]) return e[1];
        return -1;
    };
    // Matches differ from training in two bands: 0 to 24 give kind 2, and 69 to 73 give kind 8,
    // which training never gives.
    auto match = [&](int r) { return r <= 24 ? 2 : (r >= 69 && r <= 73) ? 8 : training(r); };
    bool seen[100] = {};
    for (uint32_t i = 1; i < 3000; ++i) {
        const uint32_t seed = i * 2654435761u + 17u;
        // Seeding the generator the same way before both rolls makes their first draw equal to r,
        // so the expected kind is known. This holds only while the kind is decided by the first
        // RandomBelow(100) of a roll.
        plat::SRand(seed);
        const int r = static_cast<int>(RandomBelow(100));
        seen[r] = true;
        CInjury a, b;
        plat::SRand(seed);
        a.RollTrainingInjury();
        plat::SRand(seed);
        b.RollMatchInjury();
        ASSERT_EQ(a.kind, training(r)) << r;
        ASSERT_EQ(b.kind, match(r)) << r;
    }
    // Makes sure the seeds reached all hundred draws; otherwise part of a band could go untested.
    for (int r = 0; r < 100; ++r) EXPECT_TRUE(seen[r]) << r;
}

TEST_F(PlayerForm, TrainingRaisesSkillsWithinLimitsAndFallsBackWithout) {
    CTeam* t = AddTeam(1);
    // The 70 goes to speed, stamina, aggression and quality. The trained skills have bases of
    // their own, 20 for handling and 50 for tackling, passing and shooting.
    CPlayer* p = AddPlayer(t, 10, 2, 9, 70);
    struct Case {
        uint8_t training;
        int handling, tackling, passing, fitness;  // after one week
    } cases[] = {
        {3, 21, 50, 50, 91}, {4, 20, 50, 51, 91}, {7, 20, 51, 50, 91},
        {1, 21, 51, 51, 91}, {2, 20, 50, 50, 93}, {9, 20, 50, 50, 91},
    };
    for (const Case& c : cases) {
        // Puts the six trained skills back to their base, so that last round's gain neither adds
        // up nor falls back in this one.
        for (int i = 4; i < 10; ++i) *p->Attribute(i) = p->base[i];
        p->fitness = 90;
        p->training = c.training;
        p->WeeklyUpdate();
        EXPECT_EQ(p->handling, c.handling) << int(c.training);
        EXPECT_EQ(p->tackling, c.tackling) << int(c.training);
        EXPECT_EQ(p->passing, c.passing) << int(c.training);
        EXPECT_EQ(p->fitness, c.fitness) << int(c.training);
        // Keeps the value from before the update, 90, not the new one.
        EXPECT_EQ(p->fitnessLastWeek, 90);
    }
    // General training stops five above the base; a coach's between 18 and 24.
    p->training = 1;
    // Shooting could gain 20 in this time but stops at 50 + 5.
    for (int w = 0; w < 20; ++w) p->WeeklyUpdate();
    EXPECT_EQ(p->shooting, 55);
    p->training = 8;
    // At one point a week 40 weeks are more than the highest limit of 24 needs, so the skill has
    // come to rest when it is checked.
    for (int w = 0; w < 40; ++w) p->WeeklyUpdate();
    EXPECT_GE(p->shooting, 50 + 18);
    EXPECT_LE(p->shooting, 50 + 24);
    // Without training, skills fall back one a week to the base.
    p->training = 0;
    const int before = p->shooting;
    p->WeeklyUpdate();
    EXPECT_EQ(p->shooting, before - 1);
    // At most 23 points are left to lose, so the remaining weeks also show that the fall ends at
    // the base.
    for (int w = 0; w < 40; ++w) p->WeeklyUpdate();
    EXPECT_EQ(p->shooting, 50);
    EXPECT_EQ(p->handling, 20);
}

TEST_F(PlayerForm, YouthDevelopmentReachesTheBaseAndStops) {
    CTeam* t = AddTeam(1, 0, 5, true);
    CPlayer* p = AddPlayer(t, 10, 2, 9, 70);
    p->speed = 60;
    p->stamina = 65;
    p->aggression = 70;
    // Quality starts at its base of 99, so the check in the loop would catch any growth beyond it
    // while the other attributes are still catching up.
    p->quality = 99;
    p->base[3] = 99;
    p->training = 32;
    int weeks = 0;
    // The limit of 200 weeks keeps a development that never finishes from hanging the test.
    while (p->training == 32 && weeks < 200) {
        p->WeeklyUpdate();
        ++weeks;
        for (int i = 0; i < 4; ++i) ASSERT_LE(*p->Attribute(i), p->base[i]);
    }
    EXPECT_EQ(p->training, 0);
    // Speed has 10 points to make up, so finishing sooner would mean more than one point in a
    // week.
    EXPECT_GE(weeks, 10);
    EXPECT_EQ(p->speed, 70);
    EXPECT_EQ(p->stamina, 70);
    // The club was added as a human one, because this message is addressed to its manager.
    EXPECT_TRUE(HasMessage(t, "is ready to be promoted"));
}

// Number 5 gains 3 in both values. Numbers 12 and 16 lose 1 fitness and 2 morale, 17 and 30 lose 2
// and 4. A man with quality 85 who is left out loses one more morale. Injury overrides the number:
// number 3 then loses 3 fitness and 4 morale, or 5 with quality 90.
TEST_F(PlayerForm, MatchDayChangesBySelection) {
    CTeam* t = AddTeam(1);
    CPlayer* p = AddPlayer(t, 10, 2, 9, 70);
    struct Case {
        int squadNumber, quality;
        bool injured;
        int fitness, morale;
    } cases[] = {
        {5, 70, false, 93, 83},  {12, 70, false, 89, 78}, {16, 85, false, 89, 77},
        {17, 70, false, 88, 76}, {30, 85, false, 88, 75}, {3, 70, true, 87, 76},
        {3, 90, true, 87, 75},
    };
    for (const Case& c : cases) {
        p->squadNumber = static_cast<uint8_t>(c.squadNumber);
        p->quality = static_cast<uint8_t>(c.quality);
        p->injury.weeksLeft = c.injured ? 2 : 0;
        p->fitness = 90;
        p->morale = 80;
        p->PrepareMatchDay();
        EXPECT_EQ(p->fitness, c.fitness) << c.squadNumber;
        EXPECT_EQ(p->morale, c.morale) << c.squadNumber;
    }
    struct Sel {
        int squadNumber, quality, morale;
    } selections[] = {{11, 80, 82}, {11, 81, 81}, {12, 80, 78}, {12, 81, 76}};
    p->injury.weeksLeft = 0;
    // The split lies between quality 80 and 81. In the first eleven the better man gains 1 instead
    // of 2; outside it he loses 4 instead of 2.
    for (const Sel& s : selections) {
        p->squadNumber = static_cast<uint8_t>(s.squadNumber);
        p->quality = static_cast<uint8_t>(s.quality);
        p->morale = 80;
        p->AdjustMoraleForSelection();
        EXPECT_EQ(p->morale, s.morale);
    }
}

TEST_F(PlayerForm, PriceFactorFollowsPlayingTime) {
    CTeam* t = AddTeam(1);
    CPlayer* p = AddPlayer(t, 10, 2, 9, 70);
    CMatchPlayerStats full, part, none;
    full.appearances = 1;
    full.minutesPlayed = 90;
    part.appearances = 1;
    part.minutesPlayed = 45;
    struct Case {
        const CMatchPlayerStats* row;
        bool injured;
        int start, after;
    } cases[] = {{&full, false, 1000, 1002}, {&part, false, 1000, 1000}, {&none, false, 1000, 997},
                 {nullptr, true, 1000, 999}, {&full, false, 1249, 1250}, {&none, false, 501, 500}};
    // A full match adds 2, half a match changes nothing, no playing time costs 3, and an injury
    // costs 1 and needs no row. The last two cases show the limits of 1250 and 500.
    for (const Case& c : cases) {
        p->priceFactor = static_cast<int16_t>(c.start);
        p->injury.weeksLeft = c.injured ? 1 : 0;
        p->AfterMatchDay(c.row, 5);
        EXPECT_EQ(p->priceFactor, c.after);
    }
    // A striker past week 20 is priced by his goals per match.
    p->injury.weeksLeft = 0;
    p->roles[0] = 8;
    // One past week 20, so that the rule for goals applies and replaces the small weekly steps.
    g_weekOfSeason = 21;
    struct Striker {
        uint32_t matches, goals, objective;
        int factor;
    } strikers[] = {{99, 0, 2, 500},      {199, 1, 2, 900},     {99, 1, 8, 1000},    {10000, 60, 2, 1000},
                    {10000, 59, 2, 900},  {10000, 47, 2, 900},  {10000, 46, 2, 800}, {10000, 36, 2, 800},
                    {10000, 35, 2, 700},  {10000, 21, 2, 700},  {10000, 20, 2, 600}, {10000, 10, 2, 600},
                    {10000, 9, 2, 500},   {10000, 34, 5, 900},  {10000, 0, 9, 700},  {10000, 23, 9, 900}, {10000, 22, 9, 800}};
    for (const Striker& s : strikers) {
        // One match fewer, because the row passed in brings the appearance that completes the
        // number. Its goals are zero, so the total in slot 4 stands as given.
        p->seasonStats[0] = s.matches - 1;
        p->seasonStats[4] = s.goals;
        CMatchPlayerStats row = full;
        row.goals = 0;
        p->AfterMatchDay(&row, s.objective);
        // Using 10000 matches lets single goals test the edges. For objective 2, 60 goals give
        // 1000, 59 and 47 give 900, 46 and 36 give 800, and so on down to 500 at 9. A higher
        // objective asks for less: 22 goals give 700 at objective 2 but 800 at 9.
        EXPECT_EQ(p->priceFactor, s.factor) << s.matches << " " << s.goals;
    }
}

TEST_F(PlayerForm, MatchesToRenewCountInTheDivisions) {
    CTeam* t = AddTeam(1, 0, 5, true);
    CPlayer* p = AddPlayer(t, 10, 2, 9, 70);
    p->contract.matchesToRenew = 2;
    CMatchPlayerStats row;
    row.appearances = 1;
    row.minutesPlayed = 90;
    p->AfterMatchDay(&row, 5);
    // The first of the two required matches must not announce anything yet.
    EXPECT_EQ(CountMessages(t), 0);
    p->AfterMatchDay(&row, 5);
    EXPECT_EQ(p->contract.matchesPlayed, 2);
    EXPECT_STREQ(LastMessage(t),
                 "P10 has played his 2nd match this season,\nbecause of this his contract will be automaticaly renewed.");
    // Matches in competition 4 do not count towards the renewal, so matchesPlayed stays at 2.
    plrules::SetCurrentCompetitionId(4);
    p->AfterMatchDay(&row, 5);
    EXPECT_EQ(p->contract.matchesPlayed, 2);
}

TEST_F(PlayerForm, SendingOffBansNowAndAgainTwoSaturdaysLater) {
    CTeam* t = AddTeam(1);
    CPlayer* p = AddPlayer(t, 10, 2, 9, 70);
    // The event acts twice: it bans him at once in competition 1 and leaves a pending event that
    // repeats the ban.
    p->AddMatchEvent(9, 2, 1);
    EXPECT_EQ(p->absenceState[1], 9);
    EXPECT_EQ(p->absenceMatches[1], 2);
    ASSERT_EQ(g_newsThisWeek->count, 1u);
    EXPECT_EQ(g_newsThisWeek->items[0].kind, 9);
    EXPECT_EQ(g_newsThisWeek->items[0].secondValue, 2);
    EXPECT_EQ(g_newsThisWeek->items[0].competition, 1);
    // The ban belongs to competition 1, so that has to be the current one for the two matches to
    // use it up.
    plrules::SetCurrentCompetitionId(1);
    p->AfterMatch();
    p->AfterMatch();
    EXPECT_EQ(p->absenceState[1], 0);
    p->WeeklyUpdate();
    EXPECT_EQ(p->absenceState[1], 0);
    // The first weekly update changes nothing and the second brings the ban back in full, using up
    // the pending event.
    p->WeeklyUpdate();
    EXPECT_EQ(p->absenceState[1], 9);
    EXPECT_EQ(p->absenceMatches[1], 2);
    EXPECT_EQ(p->pendingEvents.count, 0);
    EXPECT_EQ(p->GetStatus(), 9);
    EXPECT_EQ(p->GetStatusLength(), 2);
}

TEST_F(PlayerForm, MatchEventCodesAndTheirNews) {
    CTeam* t = AddTeam(1);
    struct Case {
        // A newsKind of 0 means that no item is expected. Code 8 is the odd one: it bans nobody at
        // once, so the state stays 0 and only the pending event is left, while its news gives 3
        // for 2 matches.
        int code, matches, competition;
        int newsKind, newsMatches;
        int state, pending;
    } cases[] = {
        {2, 1, 0, 9, 1, 2, 1},  {3, 1, 0, 10, 1, 3, 1}, {4, 1, 2, 11, 1, 4, 0}, {5, 2, 0, 10, 1, 5, 1},
        {7, 1, 3, 10, 1, 7, 1}, {10, 3, 0, 9, 3, 10, 1}, {6, 1, 0, 0, 0, 6, 0},  {8, 2, 0, 12, 3, 0, 1},
        {2, 1, 7, 0, 0, 2, 1},  // a European cup writes no item
    };
    uint16_t id = 20;
    for (const Case& c : cases) {
        // A new player for each case, so that no ban or pending event from an earlier code is
        // counted.
        CPlayer* p = AddPlayer(t, id++, 2, 9, 70);
        p->disciplinaryPoints[c.competition] = 40;
        // Cleared so that the first item, if there is one, belongs to this case.
        g_newsThisWeek->Clear();
        p->AddMatchEvent(c.code, c.matches, c.competition);
        if (c.newsKind) {
            ASSERT_EQ(g_newsThisWeek->count, 1u) << c.code;
            EXPECT_EQ(g_newsThisWeek->items[0].kind, c.newsKind);
            EXPECT_EQ(g_newsThisWeek->items[0].secondValue, c.newsMatches) << c.code;
            EXPECT_EQ(g_newsThisWeek->items[0].player, p->id);
            EXPECT_EQ(g_newsThisWeek->items[0].secondClub, 0xFFFFu);
        } else {
            EXPECT_EQ(g_newsThisWeek->count, 0u) << c.code;
        }
        EXPECT_EQ(p->absenceState[c.competition], c.state) << c.code;
        EXPECT_EQ(p->pendingEvents.count, c.pending) << c.code;
    }
    // Code 1 is an injury and its news.
    CPlayer* hurt = AddPlayer(t, 99, 2, 9, 70);
    g_newsThisWeek->Clear();
    hurt->AddMatchEvent(1, 1, 0);
    EXPECT_GT(hurt->injury.weeksLeft, 0);
    ASSERT_EQ(g_newsThisWeek->count, 1u);
    EXPECT_EQ(g_newsThisWeek->items[0].kind, 8);
    EXPECT_EQ(g_newsThisWeek->items[0].firstValue, hurt->injury.kind);
    EXPECT_EQ(g_newsThisWeek->items[0].secondValue, hurt->injury.weeksLeft);
    // Code 1 with no matches ends the injury. It writes no news, which is why the next injury's
    // item is found at index 1.
    hurt->AddMatchEvent(1, 0, 0);
    EXPECT_EQ(hurt->injury.weeksLeft, 0);
    hurt->SufferInjury();
    EXPECT_EQ(g_newsThisWeek->items[1].kind, 7);
    EXPECT_EQ(hurt->GetStatus(), 1);
}

TEST_F(PlayerForm, SeasonStartResetsTheSeason) {
    CTeam* t = AddTeam(1);
    CPlayer* p = AddPlayer(t, 10, 2, 9, 70);
    struct Case {
        int fitness, after;
        bool injured;
    } cases[] = {{99, 70, false}, {41, 41, false}, {40, 40, false}, {80, 60, false}, {99, 99, true}};
    // Fitness loses half of what it has above 40, rounded down: 99 loses 59 / 2 = 29 and ends at
    // 70, while 41 loses nothing. An injured player keeps his fitness.
    for (const Case& c : cases) {
        p->fitness = static_cast<uint8_t>(c.fitness);
        p->injury.weeksLeft = c.injured ? 3 : 0;
        p->seasonStats[0] = 30;
        p->bookings[2] = 4;
        p->loanRequestClub = 7;
        // Listed again in each round, so that the check below sees StartSeason take him off the
        // list.
        p->SetTransferListed(1);
        p->StartSeason();
        EXPECT_EQ(p->fitness, c.after) << c.fitness;
        EXPECT_GE(p->morale, 90);
        EXPECT_LE(p->morale, 99);
        EXPECT_EQ(p->freshness, 99);
        EXPECT_EQ(p->seasonStats[0], 0u);
        EXPECT_EQ(p->bookings[2], 0);
        EXPECT_EQ(p->loanRequestClub, 0);
        EXPECT_FALSE(g_transferList.Contains(p->id));
    }
}

TEST_F(PlayerForm, AgeingStopsAtZero) {
    CTeam* t = AddTeam(1);
    struct Case {
        int age, speed, aggression;
    } cases[] = {{29, 50, 50}, {30, 50, 50}, {33, 50, 47}, {35, 45, 47}, {36, 0, 0}};
    // Nothing changes up to 30. At 33 aggression drops by 3, and at 35 speed also drops, by 5.
    uint16_t id = 10;
    for (const Case& c : cases) {
        CPlayer* p = AddPlayer(t, id++, 2, 9, 50, c.age);
        // These values are smaller than the yearly loss. The attributes are bytes, so without a
        // floor 3 less 5 would wrap round to 254.
        if (c.age == 36) {
            p->speed = 3;
            p->stamina = 4;
            p->aggression = 2;
            p->heading = 1;
        }
        p->EndSeason();
        EXPECT_EQ(p->speed, c.speed) << c.age;
        EXPECT_EQ(p->aggression, c.aggression) << c.age;
        if (c.age == 36) {
            EXPECT_EQ(p->stamina, 0);
            EXPECT_EQ(p->heading, 0);
        }
        EXPECT_EQ(p->contract.seasonsLeft, 1);
    }
    // Set after the loop, so the cases above age normally. The same age of 36 now costs nothing.
    g_playersDontAge = 1;
    CPlayer* old = AddPlayer(t, 50, 2, 9, 50, 36);
    old->EndSeason();
    EXPECT_EQ(old->speed, 50);
}

TEST_F(PlayerForm, PoolPlayersRetireOrStayYoung) {
    CTeam* freeAgents = AddTeam(kTeamFreeAgents, 0xFFFF);
    CTeam* youthPool = AddTeam(kTeamYouth, 0xFFFF);
    CPlayer* veteran = AddPlayer(freeAgents, 300, 2, 9, 60, 34);
    // Lowered below the 60 he was created with, so that a speed of 60 afterwards shows his values
    // were renewed.
    veteran->speed = 40;
    // Listed under his old id, so that the last check can tell whether the entry was removed with
    // him.
    veteran->SetTransferListed(1);
    CPlayer* youngster = AddPlayer(youthPool, 301, 2, 9, 60, 17);
    // A copy, because EndSeason moves the birth year on by one to keep a youth pool player the
    // same age.
    const CDate born = youngster->birthDate;
    veteran->EndSeason();
    youngster->EndSeason();
    EXPECT_EQ(youngster->birthDate.year, born.year + 1);
    // The retired man's object is reused for his successor, so the pointer stays valid but the id
    // behind it changes. The index must know the new id and forget 300.
    EXPECT_GE(veteran->id, kFirstGeneratedPlayerId);
    EXPECT_EQ(g_playerIndex.GetPlayer(veteran->id), veteran);
    EXPECT_EQ(g_playerIndex.GetPlayer(300), nullptr);
    EXPECT_EQ(veteran->speed, 60);
    // The successor is between 21 and 24 whatever the age of the man he replaces.
    EXPECT_LE(veteran->GetAge(), 24);
    EXPECT_GE(veteran->GetAge(), 21);
    EXPECT_STRNE(veteran->shortName, "P300");
    EXPECT_GT(std::strlen(veteran->fullName), 3u);
    EXPECT_FALSE(g_transferList.Contains(300));
}

}  // namespace
