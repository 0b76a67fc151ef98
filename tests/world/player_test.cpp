/*
 * Runs players through the ways they are read and written: parsed from a database record, loaded
 * from a player file, and saved to and restored from a game block. Record tests fill a PlayerSpec
 * and pass it to ParseOne, which writes it to memory and parses it back, so expected values come
 * from the spec. Saved-game tests start from FilledPlayer, whose distinct values make a misplaced
 * field visible. A successful read also registers the player in g_playerIndex, so players alive
 * together need different ids unless a clash is the point. Shorter tests cover contract seasons,
 * age and generated names.
 */
#include "world_fixture.h"

#include "platform/rand.h"

using namespace wt;

namespace {

class PlayerTest : public WorldTest {};

// Parses one record (version 520, long form) for a club id.
int ParseOne(CPlayer& p, const PlayerSpec& spec, uint16_t version = 520, bool shortForm = false,
             bool outside = false) {
    // The record goes through a real writer and reader, so a layout mismatch between WritePlayer
    // and Parse surfaces here. The result is Parse's own: 1 when the player is taken, 0 when the
    // record is refused.
    CDataWriter w;
    EXPECT_TRUE(w.OpenMemory());
    WritePlayer(w, spec, shortForm, outside);
    const std::vector<uint8_t> bytes = w.Buffer();
    CDataReader r;
    EXPECT_TRUE(r.OpenMemory(bytes.data(), bytes.size()));
    // Static because callers read the parsed names after this function has returned. A later call
    // fills the same memory again, so check one player's names before parsing the next.
    static char block[512];
    uint32_t used = 0;
    const int result = p.Parse(block, sizeof block, &used, r, version, shortForm);
    // A record must be consumed to its last byte even when it is refused, or whatever follows it
    // would be read from the wrong place. From version 600 on, a refusal may leave bytes unread,
    // so that one combination is exempt.
    if (!(result == 0 && version >= 600)) { EXPECT_EQ(r.Remaining(), 0u); }
    return result;
}

TEST_F(PlayerTest, RecordFieldsAndAttributeOrder) {
    PlayerSpec s;
    CPlayer p(303);
    ASSERT_EQ(ParseOne(p, s), 1);
    EXPECT_EQ(p.id, 1);
    EXPECT_EQ(p.shirtNumber, 7);
    EXPECT_STREQ(p.shortName, "J. Penwick");
    EXPECT_STREQ(p.fullName, "John Penwick");
    EXPECT_EQ(p.outsideClubName, nullptr);
    EXPECT_EQ(p.squadNumber, 7);
    EXPECT_EQ(p.chosenSquadNumber, 7);
    EXPECT_EQ(p.roles[0], 9);
    EXPECT_EQ(p.roles[1], 10);
    EXPECT_EQ(p.roles[2], kNoRole);
    EXPECT_EQ(p.currentRole, 9);
    EXPECT_EQ(p.nationality, 30);
    EXPECT_EQ(p.dbByteA, 1);
    EXPECT_EQ(p.dbByteB, 2);
    EXPECT_EQ(p.birthDate, CDate(14, 5, 1972));
    // speed, stamina, aggression, quality, dribbling, heading, passing, shooting, tackling, handling
    EXPECT_EQ(p.speed, 81);
    EXPECT_EQ(p.stamina, 72);
    EXPECT_EQ(p.aggression, 60);
    EXPECT_EQ(p.quality, 75);
    EXPECT_EQ(p.dribbling, 70);
    EXPECT_EQ(p.heading, 55);
    EXPECT_EQ(p.passing, 77);
    EXPECT_EQ(p.shooting, 64);
    EXPECT_EQ(p.tackling, 50);
    EXPECT_EQ(p.handling, 12);
    // The base array has its own order, not the record's: after speed, stamina, aggression and
    // quality come handling, tackling, passing, dribbling, heading and shooting. Handling, 12, is
    // therefore last in the record but fifth here.
    const uint8_t wantBase[10] = {81, 72, 60, 75, 12, 50, 77, 70, 55, 64};
    EXPECT_EQ(0, std::memcmp(p.base, wantBase, 10));
    EXPECT_EQ(g_playerIndex.GetPlayer(1), &p);
    char buf[16];
    EXPECT_STREQ(p.GetPositionName(buf), "MIDFIELDER");
}

TEST_F(PlayerTest, DefaultsForMissingValues) {
    PlayerSpec s;
    // Zero bytes in the record must come out as kNoRole, and currentRole with them.
    std::memset(s.roles, 0, 6);
    s.day = 0;
    s.month = 0;
    s.year = 1986;
    s.height = 149;
    s.weight = 19;
    // A missing day and month are taken from the current date, so it is fixed here to give 20 and
    // 9 below.
    g_currentDate = CDate(20, 9, 1997);
    // Year, height and weight are replaced by values within a range, so several players are parsed
    // and checked against the limits instead of one exact number.
    for (int i = 0; i < 20; ++i) {
        CPlayer p(303);
        s.id = static_cast<uint16_t>(100 + i);
        ASSERT_EQ(ParseOne(p, s), 1);
        for (uint8_t r : p.roles) EXPECT_EQ(r, kNoRole);
        EXPECT_EQ(p.currentRole, kNoRole);
        EXPECT_EQ(p.birthDate.day, 20);
        EXPECT_EQ(p.birthDate.month, 9);
        EXPECT_GE(p.birthDate.year, 1968);
        EXPECT_LE(p.birthDate.year, 1972);
        EXPECT_GE(p.height, 170);
        EXPECT_LE(p.height, 179);
        EXPECT_GE(p.weight, 75);
        EXPECT_LE(p.weight, 84);
    }
    // 1985 is kept while 1986 above was replaced, which pins the cut-off between those two years
    // for a current date in 1997.
    CPlayer kept(303);
    s.id = 200;
    s.year = 1985;
    ASSERT_EQ(ParseOne(kept, s), 1);
    EXPECT_EQ(kept.birthDate.year, 1985);
}

TEST_F(PlayerTest, YouthPoolPlayersStartBelowTheirBaseValues) {
    PlayerSpec s;
    // Speed is high enough to show the whole reduction, since 80 less 45 still leaves 35. Stamina
    // is low enough to hit the floor at zero.
    s.attrs[0] = 80;
    s.attrs[1] = 30;
    for (int i = 0; i < 10; ++i) {
        CPlayer p(kTeamYouth);
        s.id = static_cast<uint16_t>(300 + i);
        ASSERT_EQ(ParseOne(p, s, 510, true), 1);
        // Recovers the reduction from speed, because it varies from player to player. Quality must
        // have dropped by the same amount: if speed is 42, r is 38 and quality is 75 - 38 = 37.
        // The base value stays at 80.
        const int r = 80 - p.speed;
        EXPECT_GE(r, 35);
        EXPECT_LE(r, 45);
        EXPECT_EQ(p.base[0], 80);
        EXPECT_EQ(p.stamina, 0);  // 30 less at least 35, not below 0
        EXPECT_EQ(p.quality, 75 - r);
    }
}

TEST_F(PlayerTest, RefusedRecords) {
    PlayerSpec s;
    s.squadNumber = 98;
    CPlayer old(303);
    EXPECT_EQ(ParseOne(old, s, 520), 0);  // read to its end
    CPlayer newer(303);
    EXPECT_EQ(ParseOne(newer, s, 600), 0);  // stops at once
    s.squadNumber = 5;
    CPlayer freeAgent(kTeamFreeAgents);
    EXPECT_EQ(ParseOne(freeAgent, s, 520), 0);
    // The three players are still alive here, so an empty index shows that refusal registered
    // nobody, not that a destructor tidied up.
    EXPECT_EQ(g_playerIndex.CountPlayers(), 0u);
}

TEST_F(PlayerTest, TakenIdsGetGeneratedOnes) {
    PlayerSpec s;
    s.id = 77;
    // The four must live at the same time: if first were destroyed, id 77 would be free again and
    // second could keep it.
    CPlayer first(303), second(303), third(303), zero(303);
    ASSERT_EQ(ParseOne(first, s), 1);
    ASSERT_EQ(ParseOne(second, s), 1);
    ASSERT_EQ(ParseOne(third, s), 1);
    s.id = 0;
    ASSERT_EQ(ParseOne(zero, s), 1);
    EXPECT_EQ(first.id, 77);
    // The second and third find 77 taken and get the next generated ids. An id of 0 counts as none
    // at all, so the fourth takes 25002 and the counter ends one past it.
    EXPECT_EQ(second.id, 25000);
    EXPECT_EQ(third.id, 25001);
    EXPECT_EQ(zero.id, 25002);
    EXPECT_EQ(g_playerIndex.nextFreeId, 25003u);
    for (CPlayer* p : {&first, &second, &third, &zero}) EXPECT_EQ(g_playerIndex.GetPlayer(p->id), p);
}

// A record read over a player who is already registered leaves him reachable
// under his new id only: the old slot would outlive him.
TEST_F(PlayerTest, ARecordReadOverAPlayerMovesHisRegistration) {
    PlayerSpec s;
    // Id 0 makes the first parse hand out a generated id. The second parse, into the same object,
    // then brings a real one.
    s.id = 0;
    // Held by pointer so that the player can be destroyed in the middle of the test and the index
    // examined afterwards.
    auto p = std::make_unique<CPlayer>(303);
    ASSERT_EQ(ParseOne(*p, s), 1);
    const uint16_t generated = p->id;
    s.id = 77;
    ASSERT_EQ(ParseOne(*p, s), 1);
    EXPECT_EQ(g_playerIndex.GetPlayer(77), p.get());
    EXPECT_EQ(g_playerIndex.GetPlayer(generated), nullptr);

    // The saved-game block the same.
    CDataWriter w;
    ASSERT_TRUE(w.OpenMemory());
    // The id is 78 only while the block is written, then goes back to 77, the id he is registered
    // under. The load thus meets a registered player and a block with a different id.
    p->id = 78;
    const uint32_t textBytes = p->SaveToGame(w);
    p->id = 77;
    const std::vector<uint8_t> bytes = w.Buffer();
    CDataReader r;
    ASSERT_TRUE(r.OpenMemory(bytes.data(), bytes.size()));
    std::vector<char> block(textBytes);
    uint32_t used = 0;
    ASSERT_EQ(p->LoadFromGame(block.data(), textBytes, &used, r), 1);
    EXPECT_EQ(g_playerIndex.GetPlayer(78), p.get());
    EXPECT_EQ(g_playerIndex.GetPlayer(77), nullptr);
    // Destruction must remove the registration as well, or a lookup of 78 would return a pointer
    // to freed memory.
    p.reset();
    EXPECT_EQ(g_playerIndex.GetPlayer(78), nullptr);
    EXPECT_EQ(g_playerIndex.CountPlayers(), 0u);
}

TEST_F(PlayerTest, OutsideClubNameOnlyInTheLongForm) {
    PlayerSpec s;
    CPlayer p(kTeamOutside);
    ASSERT_EQ(ParseOne(p, s, 520, false, true), 1);
    EXPECT_STREQ(p.outsideClubName, "FC Tarvessa");
    // Text sizes include the terminator: 10 + 1 for "J. Penwick", 12 + 1 for "John Penwick" and 11
    // + 1 for "FC Tarvessa", 36 in all.
    EXPECT_EQ(p.GetTextSize(), 11u + 13u + 12u);
    CPlayer q(kTeamOutside);
    s.id = 2;
    ASSERT_EQ(ParseOne(q, s, 520, true, false), 1);
    // The short form carries no such name even for kTeamOutside, so code that shows it has to cope
    // with a null pointer.
    EXPECT_EQ(q.outsideClubName, nullptr);
}

// Returns a new player whom the caller must delete. His names point into static storage shared by
// all calls, which is harmless because the same texts are written there each time.
CPlayer* FilledPlayer(uint16_t id, uint16_t origin) {
    auto* p = new CPlayer(origin);
    p->id = id;
    static char texts[3][32];
    std::strcpy(texts[0], "R. Hadrow");
    std::strcpy(texts[1], "Robert Hadrow");
    std::strcpy(texts[2], "Olympia Sarnesse");
    p->shortName = texts[0];
    p->fullName = texts[1];
    if (origin == kTeamOutside) p->outsideClubName = texts[2];
    p->club = 312;
    p->dbByteA = 3;
    p->dbByteB = 4;
    p->currentRole = 8;
    p->squadNumber = 14;
    p->nationality = 22;
    p->chosenSquadNumber = 15;
    p->positionGroup = 3;
    const uint8_t roles[6] = {8, 12, 98, 98, 98, 98};
    std::memcpy(p->roles, roles, 6);
    p->weeksInjured = 2;
    // Gives each slot a different value, from 7 up to 16007, so that swapped slots or values cut
    // to one byte are noticed.
    for (int i = 0; i < 17; ++i) p->seasonStats[i] = 1000u * i + 7;
    // The last two values are the kind, 12, and the treatment level, 4, which the round trip
    // checks by name.
    p->injury = {3, 5, 12, 4};
    p->contract.club = 312;
    p->contract.bonusGoals = 4;
    p->contract.clubFee = 1.25e9f;
    p->contract.yearlyWage = 3.5e7f;
    p->contract.scoringBonus = 1e6f;
    p->contract.freeIfRelegated = 1;
    p->contract.houseAndCar = 1;
    p->contract.seasons = 4;
    p->contract.seasonsLeft = 2;
    p->contract.matchesToRenew = 20;
    p->contract.matchesPlayed = 9;
    // Copies the current contract and changes only the seasons, from 4 to 3, so that reading one
    // contract in place of the other shows up.
    p->nextContract = std::make_unique<CContract>(p->contract);
    p->nextContract->seasons = 3;
    p->offers.SetSize(2);
    p->offers.data[0].contract.club = 401;
    p->offers.data[0].amount = 2e9f;
    p->offers.data[1].contract.club = 5;
    p->offers.data[1].amount = 1e9f;
    p->loanRequestClub = 330;
    p->loanRequestLength = 12;
    p->transferListed = 1;
    p->loanWeeksLeft = 6;
    p->priceFactor = 1125;
    // The four arrays are offset by one from each other. Competition 0 holds 0, 1, 2 and 3, so
    // exchanging two arrays changes the bytes.
    for (int c = 0; c < 14; ++c) {
        p->absenceState[c] = uint8_t(c);
        p->absenceMatches[c] = uint8_t(c + 1);
        p->bookings[c] = uint8_t(c + 2);
        p->disciplinaryPoints[c] = uint8_t(c + 3);
    }
    p->pendingEvents.SetSize(1);
    p->pendingEvents.data[0] = {2, 8, 3, 4};
    p->training = 5;
    // Current values run from 40 and base values from 60, so neither a wrong index nor a mix-up of
    // the two sets can pass.
    for (int i = 0; i < 10; ++i) {
        *p->Attribute(i) = uint8_t(40 + i);
        p->base[i] = uint8_t(60 + i);
    }
    p->morale = 88;
    p->fitness = 77;
    p->freshness = 66;
    p->fitnessLastWeek = 55;
    p->height = 188;
    p->weight = 83;
    p->birthDate = CDate(29, 2, 1976);
    return p;
}

TEST_F(PlayerTest, SavedGameBlockRoundTrip) {
    // Both origins are needed, because the outside club's name is stored only for kTeamOutside.
    for (uint16_t origin : {uint16_t(312), uint16_t(kTeamOutside)}) {
        SCOPED_TRACE(origin);
        std::unique_ptr<CPlayer> src(FilledPlayer(321, origin));
        CDataWriter w;
        ASSERT_TRUE(w.OpenMemory());
        const uint32_t textBytes = src->SaveToGame(w);
        EXPECT_EQ(textBytes, src->GetTextSize());
        const std::vector<uint8_t> bytes = w.Buffer();
        // Adds up the layout in writing order. Texts take a two-byte length plus their characters
        // without a terminator, a contract takes 22 bytes and an offer 26, its contract plus a
        // float. The total is 317 bytes for club 312 and 335 with the outside club's name.
        EXPECT_EQ(bytes.size(), 2 + 2 + 9 + 2 + 13 + 2 + (origin == kTeamOutside ? 2 + 16 : 0) + 1 + 6 + 7 + 68 +
                                    1 + 4 + 1 + 22 + 1 + 1 + 2 * 26 + 3 + 1 + 23 + 2 + 56 + 1 + 4 + 2 + 1 + 10 +
                                    3 + 10 + 1 + 2 + 4);
        // Emptied before loading, so that the registration and the transfer listing checked
        // further down can only come from LoadFromGame.
        g_playerIndex.Reset();
        g_transferList.Clear();
        CDataReader r;
        ASSERT_TRUE(r.OpenMemory(bytes.data(), bytes.size()));
        std::vector<char> block(textBytes);
        uint32_t used = 0;
        // Built with club id 0, so that the origin checked below must have been read from the
        // block.
        CPlayer dst(0);
        ASSERT_EQ(dst.LoadFromGame(block.data(), textBytes, &used, r), 1);
        EXPECT_EQ(used, textBytes);
        EXPECT_EQ(r.Remaining(), 0u);
        EXPECT_STREQ(dst.shortName, src->shortName);
        EXPECT_STREQ(dst.fullName, src->fullName);
        if (origin == kTeamOutside) { EXPECT_STREQ(dst.outsideClubName, "Olympia Sarnesse"); }
        EXPECT_EQ(dst.originClub, origin);
        EXPECT_EQ(dst.club, 312);
        EXPECT_EQ(0, std::memcmp(dst.roles, src->roles, 6));
        EXPECT_EQ(0, std::memcmp(dst.seasonStats, src->seasonStats, sizeof dst.seasonStats));
        EXPECT_EQ(0, std::memcmp(dst.base, src->base, 10));
        for (int i = 0; i < 10; ++i) EXPECT_EQ(*dst.Attribute(i), *src->Attribute(i)) << i;
        EXPECT_EQ(dst.injury.kind, 12);
        EXPECT_EQ(dst.injury.treatmentLevel, 4);
        EXPECT_FLOAT_EQ(dst.contract.clubFee, 1.25e9f);
        EXPECT_EQ(dst.contract.houseAndCar, 1u);
        EXPECT_EQ(dst.contract.matchesPlayed, 9);
        EXPECT_EQ(dst.contract.bonusGoals, 4);
        ASSERT_NE(dst.nextContract, nullptr);
        EXPECT_EQ(dst.nextContract->seasons, 3);
        ASSERT_EQ(dst.offers.count, 2);
        EXPECT_EQ(dst.offers.data[0].contract.club, 401);
        EXPECT_FLOAT_EQ(dst.offers.data[1].amount, 1e9f);
        EXPECT_EQ(dst.loanRequestClub, 330);
        EXPECT_EQ(dst.loanWeeksLeft, 6);
        EXPECT_EQ(dst.priceFactor, 1125);
        EXPECT_EQ(0, std::memcmp(dst.disciplinaryPoints, src->disciplinaryPoints, 14));
        EXPECT_EQ(0, std::memcmp(dst.absenceMatches, src->absenceMatches, 14));
        ASSERT_EQ(dst.pendingEvents.count, 1);
        EXPECT_EQ(dst.pendingEvents.data[0].competition, 4);
        EXPECT_EQ(dst.morale, 88);
        EXPECT_EQ(dst.freshness, 66);
        EXPECT_EQ(dst.fitnessLastWeek, 55);
        EXPECT_EQ(dst.birthDate, CDate(29, 2, 1976));
        EXPECT_EQ(g_playerIndex.GetPlayer(321), &dst);
        EXPECT_TRUE(g_transferList.Contains(321));
        // Cut short anywhere: the block is refused, never read past its end.
        for (size_t n = 0; n + 1 < bytes.size(); n += 7) {
            // Cuts at 0, 7, 14 and so on, up to 315 of the 317 bytes for club 312. Opening zero
            // bytes must still succeed; it is the load that refuses. The text block has its full
            // size, so the missing data is the sole cause.
            CDataReader cut;
            ASSERT_TRUE(cut.OpenMemory(bytes.data(), n));
            uint32_t u = 0;
            CPlayer q(0);
            EXPECT_EQ(q.LoadFromGame(block.data(), textBytes, &u, cut), 0) << n;
        }
        // A text block too small for the names is refused too.
        CDataReader again;
        ASSERT_TRUE(again.OpenMemory(bytes.data(), bytes.size()));
        uint32_t u = 0;
        CPlayer q(0);
        // The names need 24 bytes with their terminators, or 41 with the outside club, so one byte
        // less leaves the last text without room.
        EXPECT_EQ(q.LoadFromGame(block.data(), textBytes - 1, &u, again), 0);
        g_transferList.Clear();
    }
}

// The saved block byte by byte, built from its layout: a round trip alone
// would pass two fields of one width written in each other's place.
TEST_F(PlayerTest, SavedGameBlockGoldenBytes) {
    // Builds the expected bytes without CDataWriter, so an error in the writer cannot cancel
    // itself out.
    struct Bytes {
        std::vector<uint8_t> b;
        void U8(uint32_t v) { b.push_back(uint8_t(v)); }
        // Low byte first: 321 becomes 0x41, 0x01. U32 puts the low half first in the same way.
        void U16(uint32_t v) { U8(v & 0xFF), U8(v >> 8); }
        void U32(uint32_t v) { U16(v & 0xFFFF), U16(v >> 16); }
        void F32(float f) {
            uint32_t v;
            std::memcpy(&v, &f, 4);
            U32(v);
        }
        void Text(const char* t) {
            // The length is stored plain and counts no terminator; the characters after it are
            // scrambled.
            std::vector<uint8_t> x(t, t + std::strlen(t));
            datafile::ScrambleText1(x.data(), x.size());
            U16(uint32_t(x.size()));
            b.insert(b.end(), x.begin(), x.end());
        }
        // club, club fee, yearly wage, scoring bonus, seasons, seasons left,
        // free if relegated, matches to renew, matches played, bonus goals, house and car
        void Contract(uint16_t club, float fee, float wage, float bonus, uint8_t seasons, uint8_t left, uint8_t free,
                      uint8_t renew, uint8_t played, uint16_t goals, uint8_t house) {
            U16(club), F32(fee), F32(wage), F32(bonus), U8(seasons), U8(left), U8(free), U8(renew), U8(played);
            U16(goals), U8(house);
        }
    };
    std::unique_ptr<CPlayer> p(FilledPlayer(321, kTeamOutside));
    // FilledPlayer leaves these two alone, so they get recognisable values here.
    p->shirtNumber = 9;
    p->insuranceGroup = 2;
    Bytes want;
    want.U16(321);
    want.Text("R. Hadrow");
    want.Text("Robert Hadrow");
    want.U16(kTeamOutside);
    want.Text("Olympia Sarnesse");
    want.U8(3);                                       // position group
    for (uint32_t r : {8, 12, 98, 98, 98, 98}) want.U8(r);
    for (uint32_t v : {9, 8, 22, 3, 4, 15, 14}) want.U8(v);  // shirt, role, nationality, bytes A and B, chosen, squad
    for (uint32_t i = 0; i < 17; ++i) want.U32(1000u * i + 7);
    want.U8(2);                                       // weeks injured
    for (uint32_t v : {3, 5, 12, 4}) want.U8(v);      // injury
    want.U8(2);                                       // insurance group
    want.Contract(312, 1.25e9f, 3.5e7f, 1e6f, 4, 2, 1, 20, 9, 4, 1);
    want.U8(1);                                       // transfer-listed
    // The number of offers comes before them. FilledPlayer set only the club in their contracts,
    // so the other contract fields are zero.
    want.U8(2);
    want.Contract(401, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    want.F32(2e9f);
    want.Contract(5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    want.F32(1e9f);
    want.U16(330), want.U8(12), want.U8(6);           // loan request, loan weeks
    // Says that a next contract follows. It differs from the current one in its seasons, 3 instead
    // of 4.
    want.U8(1);
    want.Contract(312, 1.25e9f, 3.5e7f, 1e6f, 3, 2, 1, 20, 9, 4, 1);
    want.U16(1125);
    for (uint32_t c = 0; c < 14; ++c) want.U8(c), want.U8(c + 1), want.U8(c + 2), want.U8(c + 3);
    want.U8(1);
    for (uint32_t v : {2, 8, 3, 4}) want.U8(v);
    want.U16(312), want.U8(5);                        // club, training
    // speed, stamina, aggression, quality, dribbling, heading, passing, shooting, tackling, handling
    for (uint32_t v : {40, 41, 42, 43, 47, 48, 46, 49, 45, 44}) want.U8(v);
    for (uint32_t v : {88, 77, 66}) want.U8(v);       // morale, fitness, freshness
    // The base values use the record's attribute order too, so the value at index 7, dribbling,
    // comes fifth as 67.
    for (uint32_t v : {60, 61, 62, 63, 67, 68, 66, 69, 65, 64}) want.U8(v);
    for (uint32_t v : {55, 188, 83}) want.U8(v);      // fitness last week, height, weight
    want.U8(29), want.U8(2), want.U16(1976);          // day, month, year
    CDataWriter w;
    ASSERT_TRUE(w.OpenMemory());
    // SaveToGame returns the memory the texts need when loaded, terminators included, not the
    // bytes written for them.
    EXPECT_EQ(p->SaveToGame(w), 10u + 14u + 17u);
    EXPECT_EQ(w.Buffer(), want.b);
}

TEST_F(PlayerTest, ContractSeasonsCountTheNextContractAtTheSameClub) {
    CPlayer p(303);
    p.contract.club = 303;
    p.contract.seasons = 3;
    p.contract.seasonsLeft = 1;
    EXPECT_EQ(p.GetContractSeasons(), 3);
    p.nextContract = std::make_unique<CContract>();
    p.nextContract->club = 303;
    p.nextContract->seasons = 2;
    // A next contract at the same club adds its 2 seasons to both figures: 3 + 2 in total and 1 +
    // 2 left. Once its club is 401 it no longer counts.
    EXPECT_EQ(p.GetContractSeasons(), 5);
    EXPECT_EQ(p.GetContractSeasonsLeft(), 3);
    p.nextContract->club = 401;
    EXPECT_EQ(p.GetContractSeasons(), 3);
    EXPECT_EQ(p.GetContractSeasonsLeft(), 1);
}

TEST_F(PlayerTest, AgeAndRetirement) {
    CPlayer p(303);
    p.birthDate = CDate(10, 6, 1970);
    // The day before his birthday and the birthday itself, to catch a comparison that is one day
    // off.
    g_currentDate = CDate(9, 6, 2001);
    EXPECT_EQ(p.GetAge(), 30);
    g_currentDate = CDate(10, 6, 2001);
    EXPECT_EQ(p.GetAge(), 31);
    // While this is set the age reads 27 instead of 31. It is global, so it is cleared again
    // before the next checks.
    g_playersDontAge = 1;
    EXPECT_EQ(p.GetAge(), 27);
    g_playersDontAge = 0;
    EXPECT_EQ(p.GetRetirementAge(), 35);
    p.positionGroup = 1;
    EXPECT_EQ(p.GetRetirementAge(), 33);
}

TEST_F(PlayerTest, NamesOfFilesAndUnits) {
    char buf[40];
    // The id is padded with zeros to five digits, so 42 becomes 00042.
    EXPECT_STREQ(FormatPlayerFileName(42, buf), "DBDAT\\JU030030\\J9600042.DBC");
    EXPECT_STREQ(FormatPhotoName(24999, buf), "J9624999");
    EXPECT_STREQ(GetAbsenceUnitText(1, 1), "WEEK");
    EXPECT_STREQ(GetAbsenceUnitText(1, 2), "WEEKS");
    EXPECT_STREQ(GetAbsenceUnitText(9, 1), "MATCH");
    // Only an amount of 1 takes the singular; 0 is plural like 2.
    EXPECT_STREQ(GetAbsenceUnitText(9, 0), "MATCHES");
}

TEST_F(PlayerTest, PlayerFiles) {
    PlayerSpec s;
    s.id = 9;
    PutPlayer(9, BuildPlayerFile(s));
    PutPlayer(10, BuildPlayerFile(s, 600, false, -1));  // texts outgrow the block
    std::vector<uint8_t> shortFile = BuildPlayerFile(s);
    shortFile.pop_back();  // a byte short
    PutPlayer(11, shortFile);
    CPlayer p(330);
    ASSERT_EQ(p.LoadFile(9), 1);
    EXPECT_STREQ(p.fullName, "John Penwick");
    EXPECT_NE(p.textBlock, nullptr);
    // Three ways to fail: texts too long for the block, a file cut short, and id 12, for which no
    // file was put.
    for (uint32_t id : {10u, 11u, 12u}) {
        CPlayer q(330);
        EXPECT_EQ(q.LoadFile(id), 0) << id;
    }
}

TEST_F(PlayerTest, PackTextsMovesThemIntoOneBlock) {
    CPlayer p(kTeamOutside);
    PlayerSpec s;
    ASSERT_EQ(ParseOne(p, s, 520, false, true), 1);
    // The size has to be asked for while the names are still in ParseOne's buffer. The short name
    // goes first in the new block, and textBlock then refers to it; the test does not free it
    // itself.
    char* block = static_cast<char*>(MemAllocFun(p.GetTextSize()));
    p.PackTexts(block);
    EXPECT_EQ(p.shortName, block);
    EXPECT_STREQ(p.fullName, "John Penwick");
    EXPECT_STREQ(p.outsideClubName, "FC Tarvessa");
    EXPECT_EQ(p.textBlock, block);
}

}  // namespace
