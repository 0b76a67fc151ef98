// A club's block in the saved game and the world's block around the clubs:
// what comes back, in what order, and what a damaged block does.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/fields.h"
#include "players_fixture.h"
#include "world/gameglobals.h"
#include "world/scoutsearch.h"
#include "world/staff.h"

namespace {

std::vector<uint8_t> Block(const CTeam& t) {
    CDataWriter w;
    w.OpenMemory();
    EXPECT_EQ(t.SaveToGame(w), 1);
    return w.TakeBuffer();
}

std::vector<uint16_t> Ids(const CPlayer* p) {
    std::vector<uint16_t> ids;
    for (; p; p = p->next) ids.push_back(p->id);
    return ids;
}

class TeamBlockTest : public pt::MiniWorld {
protected:
    // A human club with everything a club can hold.
    CTeam* FullClub() {
        CTeam* t = AddTeam(10, 2, 7, true);
        t->SetUpManagement();
        t->stadium->facilities[2] = 3;
        t->TakeLoan(1, 2e8f, 30);
        t->competition = 0xFFFF;  // not worked out yet
        t->loanedOut.Append(std::vector<uint32_t>{301, 302}.data(), 2);
        t->SetTacticName("Four four two");
        t->tactic[3].v[CTacticPosition::kAttackX] = 300;
        t->markings[4] = 9;
        for (uint32_t c : {0u, uint32_t(kStaffPhysio), uint32_t(kStaffScout)}) {
            auto* s = new CStaff;
            s->category = uint8_t(c);
            s->Set("A. Coach", 6);
            t->SetStaff(c, s);
        }
        auto* scout = new CTransferScoutSearch(10);
        scout->Clear();
        scout->weeksLeft = 2;
        scout->ageBand = 1;
        *scout->found.AddSlot() = 1234;
        t->SetScoutSearch(scout);
        auto* youth = new CYouthScoutSearch(10);
        youth->Clear();
        youth->capabilities[3] = 1;
        t->SetYouthScoutSearch(youth);
        for (uint16_t id : {105, 101, 109, 103}) AddPlayer(t, id, 1, 1, 60);
        CPlayer* kid = MakePlayer(10, 150, 2, 9, 40);
        kid->squadNumber = 99;
        t->AddYouthPlayer(kid);
        g_playerIndex.Register(kid);
        t->GetPlayer(1)->SetTransferListed(1);
        t->AddMessage("Your board meets on Monday.");
        t->AddMessage(std::string(300, 'x').c_str());  // kept as its first 255
        t->pendingFines[2] = 5000;
        t->directorsWarning = 1;
        t->lineUpPositions[10] = 17;
        return t;
    }
    // The block read into a club of its own, and that club.
    std::unique_ptr<CTeam> ReadBack(const std::vector<uint8_t>& bytes, uint32_t id = 10, int level = 0) {
        auto back = std::make_unique<CTeam>(id);
        CDataReader r;
        r.OpenMemory(bytes.data(), bytes.size());
        EXPECT_EQ(back->LoadFromGame(level, r), 1);
        if (level == 0) {
            EXPECT_EQ(r.Remaining(), 0u);
        }
        return back;
    }
};

TEST_F(TeamBlockTest, AClubComesBackWhole) {
    CTeam* t = FullClub();
    const std::vector<uint8_t> bytes = Block(*t);
    // The leading size counts the club's four texts and its players' texts.
    uint32_t texts = 0;
    for (const char* s : {t->name, t->stadiumName, t->clubText3, t->managerName}) texts += uint32_t(s ? std::strlen(s) : 0) + 1;
    for (const CPlayer* p : {t->squad, t->youth})
        for (; p; p = p->next) texts += p->GetTextSize() + (p->originClub == kTeamOutside && !p->outsideClubName);
    EXPECT_EQ(bytes[0] | bytes[1] << 8, int(texts));

    // Saving the club read back gives the same bytes twice over, and the
    // squad keeps its order.
    auto back = ReadBack(bytes);
    EXPECT_EQ(Block(*back), bytes);
    auto again = ReadBack(Block(*back));
    EXPECT_EQ(Block(*again), bytes);
    EXPECT_EQ(Ids(again->squad), Ids(t->squad));
    EXPECT_EQ(Ids(again->squad), (std::vector<uint16_t>{105, 101, 109, 103}));
    EXPECT_EQ(Ids(again->youth), std::vector<uint16_t>{150});

    EXPECT_STREQ(back->name, t->name);
    EXPECT_EQ(back->competition, 0xFFFFu) << "the byte 0xFF stands for none";
    EXPECT_STREQ(back->tacticName, "Four four two");
    EXPECT_EQ(back->tactic[3].v[CTacticPosition::kAttackX], 300);
    ASSERT_TRUE(back->stadium && back->weeklyBooks);
    EXPECT_EQ(back->stadium->teamId, 10u) << "the ground's club comes from the club";
    EXPECT_EQ(back->stadium->facilities[2], 3);
    EXPECT_EQ(back->GetLoanTerm(1), 30);
    ASSERT_TRUE(back->GetStaff(kStaffScout));
    EXPECT_EQ(back->GetStaff(kStaffScout)->name, "A. Coach");
    EXPECT_EQ(back->GetStaff(kStaffAssistant), nullptr);
    ASSERT_TRUE(back->scoutSearch && back->youthScoutSearch);
    EXPECT_EQ(back->scoutSearch->weeksLeft, 2);
    EXPECT_EQ(back->scoutSearch->found.count, 1);
    EXPECT_EQ(back->youthScoutSearch->capabilities[3], 1);
    EXPECT_EQ(back->loanedOut.count, 2);
    EXPECT_EQ(back->pendingFines[2], 5000u);
    EXPECT_EQ(back->lineUpPositions[10], 17);
    ASSERT_TRUE(back->messages && back->messages->next);
    EXPECT_EQ(std::strlen(back->messages->next->text), 255u);
    EXPECT_EQ(back->messages->next->next, nullptr);
    // The players read register themselves, the listed one on the transfer list.
    EXPECT_EQ(g_playerIndex.GetPlayer(109)->club, 10);
    EXPECT_TRUE(g_transferList.Contains(101));
}

TEST_F(TeamBlockTest, AComputerClubKeepsItsGroundAndNothingElse) {
    CTeam* t = AddTeam(20, 1, 4);
    t->stadium = std::make_unique<CStadium>();  // from a human manager of old
    t->stadium->Clear();
    t->stadium->teamId = 20;
    t->stadium->level = 2;
    AddPlayer(t, 201, 0, 0, 70);
    const std::vector<uint8_t> bytes = Block(*t);
    auto back = ReadBack(bytes, 20);
    EXPECT_TRUE(back->stadium);
    EXPECT_EQ(back->stadium->level, 2);
    EXPECT_FALSE(back->weeklyBooks);
    EXPECT_EQ(back->loanAmounts[0], 0.0f);
    EXPECT_EQ(Block(*back), bytes);
}

TEST_F(TeamBlockTest, MessagesOfAComputerClubAndOfAFullTextAreHandledAsStored) {
    // A computer club's block that carries a message drops it.
    CTeam* t = AddTeam(20, 1, 4);
    std::vector<uint8_t> bytes = Block(*t);
    const size_t tail = bytes.size() - 11 - 1;  // the list's closing 0, then the line-up
    ASSERT_EQ(bytes[tail], 0);
    bytes.insert(bytes.begin() + long(tail), {1, 'h', 'i', 0});
    auto computer = ReadBack(bytes, 20);
    EXPECT_EQ(computer->messages, nullptr);

    // A text of all 256 bytes has no terminator and comes back whole.
    CClubMessage m;
    std::memset(m.text, 'y', CClubMessage::kStoredChars);
    CDataWriter w;
    w.OpenMemory();
    ASSERT_EQ(m.Write(w), 1);
    const std::vector<uint8_t> stored = w.TakeBuffer();
    EXPECT_EQ(stored.size(), 256u);
    CDataReader r;
    r.OpenMemory(stored.data(), stored.size());
    CClubMessage read;
    EXPECT_EQ(read.Read(r), 1);
    EXPECT_EQ(std::strlen(read.text), 256u);
    r.OpenMemory(stored.data(), 100);  // cut short
    EXPECT_EQ(read.Read(r), 0);
}

TEST_F(TeamBlockTest, DamagedOrShortBlocksAreRefused) {
    CTeam* t = FullClub();
    const std::vector<uint8_t> bytes = Block(*t);
    // Cut anywhere: refused, the club empty and the reader where it began.
    for (size_t n = 0; n < bytes.size(); n += (n < 200 ? 1 : 7)) {
        CTeam cut(10);
        CDataReader r;
        r.OpenMemory(bytes.data(), n);
        EXPECT_EQ(cut.LoadFromGame(0, r), 0) << n;
        EXPECT_EQ(r.Position(), 0u) << n;
        EXPECT_EQ(cut.squad, nullptr) << n;
        EXPECT_EQ(cut.textBlock, nullptr) << n;
    }
    struct Case {
        const char* what;
        size_t at;
        uint8_t value;
    } cases[] = {
        {"a text size too small for the texts", 0, 4},
        {"a block filed under another club", 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = bytes;
        size_t at = c.at;
        if (std::string(c.what).find("another") != std::string::npos) {
            // After the size, three texts, the file value and byte comes the id.
            at = 2;
            for (int i = 0; i < 3; ++i) at += 2 + (bad[at] | bad[at + 1] << 8);
            at += 3;
            ASSERT_EQ(bad[at] | bad[at + 1] << 8, 10);
            bad[at] = 11;
        } else {
            bad[at] = c.value;
            bad[at + 1] = 0;
        }
        CTeam back(10);
        CDataReader r;
        r.OpenMemory(bad.data(), bad.size());
        EXPECT_EQ(back.LoadFromGame(0, r), 0) << c.what;
        EXPECT_EQ(r.Position(), 0u) << c.what;
    }
}

TEST_F(TeamBlockTest, NamesOnlyAndTheOlderFormat) {
    CTeam* t = FullClub();
    const std::vector<uint8_t> bytes = Block(*t);
    auto names = ReadBack(bytes, 10, CTeamHandle::kNamesOnly);
    EXPECT_STREQ(names->name, t->name);
    EXPECT_EQ(names->clubText3, nullptr);
    EXPECT_EQ(names->squad, nullptr);

    // Games of format 7714 have four bytes more before each club.
    std::vector<uint8_t> old = {1, 2, 3, 4};
    old.insert(old.end(), bytes.begin(), bytes.end());
    g_savedGameVersion = 7714;
    auto back = ReadBack(old);
    g_savedGameVersion = kSavedGameVersion;
    EXPECT_EQ(Block(*back), bytes);
}

TEST_F(TeamBlockTest, TheWorldBlock) {
    CTeam* a = FullClub();
    CTeam* b = AddTeam(20, 1, 4);
    for (uint16_t id : {204, 202}) AddPlayer(b, id, 1, 1, 60)->SetTransferListed(1);
    g_world.GetTeamHandle(9000);  // a club with no file: no club at all
    g_world.inSeason = 1;
    g_world.cachedRound[3] = 17;
    g_world.cacheDate[3] = CDate(4, 10, 1997);
    g_playerIndex.nextFreeId = 25321;
    (void)a;
    CDataWriter w;
    w.OpenMemory();
    ASSERT_EQ(g_world.Save(w), 1);
    const std::vector<uint8_t> bytes = w.TakeBuffer();

    g_world.Clear();
    CDataReader r;
    r.OpenMemory(bytes.data(), bytes.size());
    ASSERT_EQ(g_world.Load(r), 1);
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_EQ(g_world.slotCount, 10000u);
    EXPECT_EQ(g_world.inSeason, 1u);
    EXPECT_EQ(g_world.cachedRound[3], 17u);
    EXPECT_TRUE(g_world.cacheDate[3] == CDate(4, 10, 1997));
    EXPECT_EQ(g_playerIndex.nextFreeId, 25321u);
    EXPECT_EQ(g_world.handles[9000], nullptr) << "no club to save";
    EXPECT_EQ(g_world.handles[11], nullptr);
    EXPECT_EQ(g_world.CountTeams(), 2u);
    // The players read are in the index; the listed ones in world order.
    EXPECT_EQ(g_playerIndex.GetTeamOfPlayer(202), 20u);
    ASSERT_EQ(g_transferList.count, 3u);
    EXPECT_EQ(g_transferList.ids[0], 101u);
    EXPECT_EQ(g_transferList.ids[1], 204u);
    EXPECT_EQ(g_transferList.ids[2], 202u);
    CDataWriter again;
    again.OpenMemory();
    ASSERT_EQ(g_world.Save(again), 1);
    EXPECT_EQ(again.TakeBuffer(), bytes);

    // A slot count that the bytes cannot hold is refused before anything is made.
    std::vector<uint8_t> bad = bytes;
    const size_t slots = 4 + 4 + 1 + 14 * 5;
    bad[slots + 2] = 0x70;
    r.OpenMemory(bad.data(), bad.size());
    EXPECT_EQ(g_world.Load(r), 0);
}

}  // namespace
