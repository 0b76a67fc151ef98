// Saved games on the demo data: the slot header, whole games saved and read
// back on many days of several seasons, damaged and cut files refused with
// the running game untouched, failed saves and a killed save leaving the old
// slot, and a loaded game playing on as the one that saved it.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "competitions/competition.h"
#include "competitions/cup_one_match.h"
#include "competitions/divisions.h"
#include "competitions/world_link.h"
#include "frame/match_random.h"
#include "frame/screen_seam.h"
#include "game/game.h"
#include "game/game_state.h"
#include "game/match_links_impl.h"
#include "game/seams.h"
#include "game/simulate.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/rand.h"
#include "world/gameglobals.h"
#include "world/manager.h"
#include "world/news.h"
#include "world/savedgame.h"
#include "world/scoutsearch.h"
#include "world/staff.h"
#include "world/staffmarket.h"
#include "world/team.h"
#include "world/world.h"

namespace {

using Bytes = std::vector<uint8_t>;

plat::LocalTime SavedAt() {
    plat::LocalTime t;
    t.year = 1999;
    t.month = 3;
    t.day = 14;
    t.hour = 15;
    t.minute = 26;
    return t;
}

Bytes Save(const char* name = "Week 12") {
    CSavedGame g;
    g.clock = SavedAt;
    g.SetSaveName(name);
    g.SetManagerName("Ann");
    CDataWriter w;
    w.OpenMemory();
    EXPECT_EQ(g.WriteTo(w, 0), 1);
    return w.TakeBuffer();
}

int Load(const Bytes& bytes, size_t size = SIZE_MAX, std::string* why = nullptr) {
    CDataReader r;
    r.OpenMemory(bytes.data(), std::min(size, bytes.size()));
    CSavedGame g;
    const int ok = g.ReadFrom(r, 0);
    if (why) *why = g.Refusal();
    return ok;
}

Bytes Slurp(const std::string& host) {
    std::ifstream in(host, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Everything a read may change, but a header read or a failed read must not.
struct CGlobals {
    uint32_t version, rules, match, slots, managers;
    int32_t week, competition;
    CDate date;
    int options[5];
    const void* news[2];
    const void* competitions[kNumCompetitions];
    const void* processing;

    static CGlobals Now() {
        CGlobals g{};
        g.version = g_savedGameVersion;
        g.rules = plat::RandState();
        g.match = GetMatchRandomSeed();
        g.slots = g_world.slotCount;
        g.managers = g_managers.Size();
        g.week = g_weekOfSeason;
        g.competition = g_currentCompetitionId;
        g.date = g_currentDate;
        const int options[5] = {g_dedArudoviLeague, g_accountantLevel, g_autoContractRenewal, g_trainerLevel,
                                g_playersDontAge};
        std::copy(options, options + 5, g.options);
        g.news[0] = g_newsThisWeek.get();
        g.news[1] = g_newsLastWeek.get();
        for (int c = 0; c < kNumCompetitions; ++c) g.competitions[c] = g_competitions[c];
        g.processing = g_currentCompetition;
        return g;
    }
    bool operator==(const CGlobals& o) const {
        return version == o.version && rules == o.rules && match == o.match && slots == o.slots &&
               managers == o.managers && week == o.week && competition == o.competition && date == o.date &&
               std::equal(options, options + 5, o.options) && news[0] == o.news[0] && news[1] == o.news[1] &&
               std::equal(competitions, competitions + kNumCompetitions, o.competitions) && processing == o.processing;
    }
};

class SavedGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/vardolin98-saves.XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        user_ = folder;
        plat::SetDataRoot("");
        plat::SetUserRoot(user_);
        ResetGameState();
        g_interactive = 0;
        InstallSeams();
    }
    void TearDown() override {
        InstallSeams();
        ResetGameState();
        plat::SetUserRoot("");
        std::error_code ec;
        std::filesystem::remove_all(user_, ec);
    }

    // A new game of the demo data with two human managers, their staff,
    // scouts on a search and a message each, on its first day.
    void NewGame(CGameWnd& game, uint32_t seed = 2024) {
        CGameWnd::NewGameSetup(seed);
        g_autoContractRenewal = 1;
        AddManager(uint32_t(g_competitions[0]->GetTeam(3)), "Ann");
        AddManager(uint32_t(g_competitions[3]->GetTeam(7)), "Bob");
        game.SetUpManagers();
        game.SetStartDate();
        for (uint32_t i = 0; i < g_managers.Size(); ++i) {
            CTeam* t = g_world.GetTeam(g_managers.data[i].club);
            for (uint32_t c : {0u, uint32_t(kStaffPhysio), uint32_t(kStaffScout), uint32_t(kStaffYouthScout)}) {
                auto* s = new CStaff;
                s->category = uint8_t(c);
                s->Set(i ? "B. Staff" : "A. Staff", 5 + c % 5);
                t->SetStaff(c, s);
            }
            auto* scout = new CTransferScoutSearch(uint16_t(t->teamId));
            scout->Clear();
            scout->positionGroup = 3;
            for (auto& d : scout->divisions) d = 1;
            scout->weeksLeft = 3;
            t->SetScoutSearch(scout);
            auto* youth = new CYouthScoutSearch(uint16_t(t->teamId));
            youth->Clear();
            youth->capabilities[5] = 1;
            youth->weeksLeft = 30;
            t->SetYouthScoutSearch(youth);
            t->AddMessage("Welcome to the club.");
        }
    }
    static void AddManager(uint32_t club, const char* name) {
        const uint32_t index = g_managers.Size();
        CManager* m = g_managers.Add(club);
        m->SetName(name);
        m->SetPassword("secret");
        g_world.GetTeam(club)->SetManagerIndex(index);
    }
    // Plays the game's seasons as the game loop does.
    static void Play(CGameWnd& game) {
        try {
            for (;;) {
                if (!g_gameLoaded) game.StartSeason();
                game.RunDays();
                game.EndSeason();
                game.AdvanceToNewSeason();
            }
        } catch (const CGFXException& e) {
            ASSERT_EQ(e.code, CGFXException::kLeaveGame) << e.text;
        }
    }
    std::string Host(const std::string& gamePath) const {
        std::string p = gamePath.substr(2);
        std::replace(p.begin(), p.end(), '\\', '/');
        return user_ + "/" + p;
    }

    std::string user_;
};

TEST_F(SavedGameTest, SlotsAndLevels) {
    struct {
        int slot, career;
        const char* path;
    } slots[] = {{0, 0, "C:TACTICS\\MANAGER.000"},
                 {7, 0, "C:TACTICS\\MANAGER.007"},
                 {9, 1, "C:TACTICS\\DERIDUAG.009"},
                 {10, 0, ""},
                 {-1, 1, ""}};
    for (auto c : slots) EXPECT_EQ(SavedGamePath(c.slot, c.career), c.path) << c.slot;
    struct {
        int accountant, renewal, trainer;
        const char* name;
    } levels[] = {{0, 1, 1, "Trainer"}, {1, 1, 0, "Manager"}, {1, 0, 0, "Accountant"}, {0, 0, 0, "Total"}};
    for (auto c : levels) EXPECT_STREQ(GetLevelName(c.accountant, c.renewal, c.trainer), c.name);
}

TEST_F(SavedGameTest, TheHeaderAndWhatReadingItChanges) {
    CGameWnd game;
    NewGame(game);
    g_trainerLevel = 1;
    g_playersDontAge = 1;
    CSavedGame g;
    g.clock = SavedAt;
    g.SetSaveName("A very long save name indeed");
    g.SetManagerName("Bartholomew Longname");
    EXPECT_STREQ(g.saveName, "A very long save nam");
    EXPECT_STREQ(g.managerName, "Bartholomew Lo");
    g.SetPath(SavedGamePath(7, 0).c_str());
    // What the slot held before in the reserved words is not written.
    g.options[2] = 0x55;
    g.options[6] = 0xAA;
    ASSERT_EQ(g.Write(0), 1);
    const Bytes file = Slurp(Host("C:TACTICS\\MANAGER.007"));
    ASSERT_GT(file.size(), 1000u);
    EXPECT_FALSE(plat::FileExists("C:TACTICS\\MANAGER.007.TMP"));
    const uint8_t head[] = {0x2B, 0x1E, 0, 0, 20, 0};
    EXPECT_TRUE(std::equal(head, head + 6, file.begin()));
    const size_t at = 4 + 2 + 20 + 2 + 14;  // the date, time and options
    const Bytes tail(file.begin() + long(at), file.begin() + long(at) + 13);
    EXPECT_EQ(tail, (Bytes{14, 3, 0xCF, 0x07, 15, 26, 0, 0, 0, 1, 1, 1, 0}));
    EXPECT_STREQ(g.GetLevelName(), "Trainer");

    // A header read fills the slot's header and changes nothing else.
    g_savedGameVersion = 7714;
    g_trainerLevel = 0;
    const CGlobals before = CGlobals::Now();
    CSavedGame h;
    h.SetPath(SavedGamePath(7, 0).c_str());
    ASSERT_EQ(h.Read(1), 1);
    EXPECT_TRUE(CGlobals::Now() == before);
    EXPECT_STREQ(h.saveName, "A very long save nam");
    EXPECT_STREQ(h.managerName, "Bartholomew Lo");
    EXPECT_TRUE(h.date == CDate(14, 3, 1999));
    EXPECT_EQ(h.hour, 15);
    EXPECT_EQ(h.minute, 26);
    EXPECT_EQ(h.options[4], 1);
    EXPECT_EQ(h.options[2], 0);
    EXPECT_EQ(h.options[6], 0);
    EXPECT_FALSE(h.IsEmpty());

    // Files that are no saved game list as empty slots and load nothing, and
    // the slot says why.
    struct Case {
        const char* what;
        Bytes bytes;
        const char* why;
    } cases[] = {
        {"another format number", [&] {
             Bytes b = file;
             b[0] = 0x2A;
             return b;
         }(), "the header: its format number is 7722, not 7723"},
        {"a date of saving that is no date", [&] {
             Bytes b = file;
             b[at + 1] = 13;
             return b;
         }(), "the header: the date of saving is 14/13/1999, not a date"},
        {"a save name longer than its field", [&] {
             Bytes b(file.begin(), file.begin() + 4);
             b.push_back(21);
             b.push_back(0);
             b.insert(b.end(), file.begin() + 6, file.begin() + 26);
             b.push_back('x');
             b.insert(b.end(), file.begin() + 26, file.end());
             return b;
         }(), "the header: a text longer than its field"},
        {"a header cut short", Bytes(file.begin(), file.begin() + 40), "the header: the data ends early"},
        {"nothing", Bytes(), "the file is empty"},
    };
    for (const Case& c : cases) {
        std::ofstream(Host("C:TACTICS\\MANAGER.003"), std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        CSavedGame s;
        s.SetPath(SavedGamePath(3, 0).c_str());
        EXPECT_EQ(s.Read(1), 0) << c.what;
        EXPECT_TRUE(s.IsEmpty()) << c.what;
        EXPECT_EQ(s.Read(0), 0) << c.what;
        EXPECT_EQ(s.Refusal(), c.why) << c.what;
        EXPECT_TRUE(CGlobals::Now() == before) << c.what;
    }
    CSavedGame missing;
    missing.SetPath(SavedGamePath(5, 0).c_str());
    EXPECT_EQ(missing.Read(1), 0);
    EXPECT_EQ(missing.Refusal(), "there is no such file");
    CSavedGame nowhere;
    EXPECT_EQ(nowhere.Read(1), 0);
    EXPECT_EQ(nowhere.Write(0), 0);

    // Reserved words that another save left are read back as they are and
    // written as 0 by the next save over the slot.
    Bytes marked = file;
    marked[at + 6 + 2] = 0x55;
    marked[at + 6 + 6] = 0xAA;
    std::ofstream(Host("C:TACTICS\\MANAGER.006"), std::ios::binary)
        .write(reinterpret_cast<const char*>(marked.data()), std::streamsize(marked.size()));
    CSavedGame over;
    over.clock = SavedAt;
    over.SetPath(SavedGamePath(6, 0).c_str());
    ASSERT_EQ(over.Read(1), 1);
    EXPECT_EQ(over.options[2], 0x55);
    EXPECT_EQ(over.options[6], 0xAA);
    ASSERT_EQ(over.Write(0), 1);
    const Bytes rewritten = Slurp(Host("C:TACTICS\\MANAGER.006"));
    ASSERT_GT(rewritten.size(), at + 13);
    EXPECT_EQ(rewritten[at + 6 + 2], 0);
    EXPECT_EQ(rewritten[at + 6 + 6], 0);
}

TEST_F(SavedGameTest, AWholeGameReplacesTheRunningOne) {
    CGameWnd game;
    NewGame(game);
    // A third manager without a club, and no news of last week yet.
    g_managers.Add(0xFFFF)->SetName("Cid");
    ASSERT_EQ(g_newsLastWeek, nullptr);
    const Bytes three = Save();
    EXPECT_EQ(Save(), three) << "saving changes nothing that is saved";

    // The running game is another one: one manager, last week's news.
    ResetGameState();
    InstallSeams();
    CGameWnd other;
    CGameWnd::NewGameSetup(7);
    AddManager(uint32_t(g_competitions[1]->GetTeam(0)), "Dee");
    other.SetUpManagers();
    other.SetStartDate();
    g_newsLastWeek = std::make_unique<CNewsList>();
    // The last game read was of an older format: the clubs are read by this file's.
    g_savedGameVersion = 7714;

    ASSERT_EQ(Load(three), 1);
    EXPECT_EQ(g_savedGameVersion, kSavedGameVersion);
    EXPECT_EQ(g_managers.Size(), 3u);
    EXPECT_STREQ(g_managers.data[2].name, "Cid");
    EXPECT_EQ(g_newsLastWeek, nullptr);
    EXPECT_NE(g_newsThisWeek, nullptr);
    EXPECT_EQ(g_autoContractRenewal, 1);
    EXPECT_EQ(Save(), three);
    // A manager's password is kept as its digest.
    EXPECT_TRUE(g_managers.data[0].CheckPassword("SECRET"));
    EXPECT_EQ(std::strstr(reinterpret_cast<const char*>(three.data()), "secret"), nullptr);
}

TEST_F(SavedGameTest, DamagedGamesAreRefusedAndTheRunningGameStays) {
    CGameWnd game;
    NewGame(game);
    const Bytes good = Save();
    // Where the blocks lie: the header, the world (its slots after the
    // index, the cache and their count), the staff market, the managers and
    // the news lists.
    const size_t header = 4 + 2 + 7 + 2 + 3 + 4 + 2 + 7;
    const size_t slots = header + 4 + 4 + 1 + 14 * 5;
    auto sizeOf = [](auto save) {
        CDataWriter w;
        w.OpenMemory();
        EXPECT_EQ(save(w), 1);
        return w.TakeBuffer().size();
    };
    const size_t managers = header + sizeOf([](CDataWriter& w) { return g_world.Save(w); }) +
                            sizeOf([](CDataWriter& w) { return g_staffMarket.SaveToGame(w); });
    const size_t news = managers + 1 + sizeOf([](CDataWriter& w) { return g_managers.data[0].SaveToGame(w); }) +
                        sizeOf([](CDataWriter& w) { return g_managers.data[1].SaveToGame(w); });
    ASSERT_EQ(good[managers], 2) << "two managers";
    ASSERT_EQ(good[news], 0) << "no news of last week";
    const size_t firstClub = size_t(std::find(good.begin() + long(slots) + 4, good.end(), 1) - good.begin());
    const size_t end = good.size();
    auto key = [&](const char* k) {
        const std::string text = std::string(k) + "\x1A";
        auto it = std::search(good.begin(), good.end(), text.begin(), text.end());
        EXPECT_NE(it, good.end()) << k;
        return size_t(it - good.begin()) + text.size() - 1;
    };

    // The running game now differs from the file.
    g_currentDate.NextDay();
    g_managers.data[1].SetName("Running");
    plat::SRand(4242);
    const Bytes running = Save();
    const CGlobals before = CGlobals::Now();

    // Each is refused with the block and what is wrong in it.
    struct Change {
        const char* what;
        size_t at;
        uint8_t value;
        std::string why;
    } changes[] = {
        {"a slot count beyond the file", slots + 3, 0x40,
         "the world: its club slots number " + std::to_string(0x40000000u + g_world.slotCount) +
             ", more than team ids can name"},
        {"a club's text size too small for its texts", firstClub + 1, 1, "the world: club 1: a text longer than its block"},
        {"more managers than bytes", managers, 250, "manager 3: a text longer than its field"},
        {"a news flag that is neither 0 nor 1", news, 2, "last week's news: its flag is neither 0 nor 1"},
        {"a competition key's guard", key("GALDERNLEAGUE"), 0x1B, "the Galdern League: the key GALDERNLEAGUE is missing"},
        {"another competition's key", key("CCCUP") - 1, 'Q', "the Coca-Cola Cup: the key CCCUP is missing"},
        {"a competition id past 13", end - 6, 14, "the calendar: the competition being played is 14, past the last"},
        {"a week past the books", end - 5, 52, "the calendar: the week of the season is 52, past the last"},
        {"a day outside the calendar (31 February)", end - 4, 31, "the calendar: today's date is 31/2/1997, not a date"},
    };
    int refused = 0;
    for (const Change& c : changes) {
        Bytes bad = good;
        if (c.at == end - 4) bad[end - 3] = 2;
        bad[c.at] = c.value;
        std::string why;
        EXPECT_EQ(Load(bad, SIZE_MAX, &why), 0) << c.what;
        EXPECT_EQ(why, c.why) << c.what;
        EXPECT_EQ(Save(), running) << c.what;
        EXPECT_TRUE(CGlobals::Now() == before) << c.what;
        ++refused;
    }
    EXPECT_EQ(refused, 9);
    // Cut short in the header, in the world, in the market and managers, in
    // the competitions and at the very end.
    const size_t cuts[] = {0,          3,           header - 1,  header + 5,  header + 200, managers / 2,
                           managers,   managers + 1, end / 2,    end * 3 / 4, end - 7,      end - 1};
    for (size_t n : cuts) {
        EXPECT_EQ(Load(good, n), 0) << n;
        EXPECT_EQ(Save(), running) << n;
        EXPECT_TRUE(CGlobals::Now() == before) << n;
    }
    // The file as it was still loads.
    EXPECT_EQ(Load(good), 1);
    EXPECT_EQ(Save(), good);
}

// Saving for the test fails in the League Cup's block.
class CFailingLink : public CWorldCompetitionLink {
public:
    int GetCurrentCompetitionId() override { return GetGameWorldCompetitionLink()->GetCurrentCompetitionId(); }
    int SaveCompetition(int id, CDataWriter& w) override {
        return id == kCompLeagueCup ? 0 : GetGameWorldCompetitionLink()->SaveCompetition(id, w);
    }
};

TEST_F(SavedGameTest, AFailedSaveLeavesTheOldSlot) {
    CGameWnd game;
    NewGame(game);
    CSavedGame g;
    g.clock = SavedAt;
    g.SetPath(SavedGamePath(0, 0).c_str());
    ASSERT_EQ(g.Write(0), 1);
    const std::string slot = Host("C:TACTICS\\MANAGER.000");
    const Bytes old = Slurp(slot);

    CFailingLink failing;
    SetWorldCompetitionLink(&failing);
    g.SetSaveName("never");
    EXPECT_EQ(g.Write(0), 0);
    SetWorldCompetitionLink(nullptr);
    EXPECT_EQ(Slurp(slot), old);
    EXPECT_FALSE(plat::FileExists("C:TACTICS\\MANAGER.000.TMP"));

    // A disk that refuses every byte: the save answers 0 and the game goes on.
    for (int headerOnly : {1, 0}) {
        CDataWriter full;
        if (!full.OpenHost("/dev/full", CDataWriter::kWrite | CDataWriter::kUnbuffered)) break;
        CSavedGame nowhere;
        nowhere.clock = SavedAt;
        EXPECT_EQ(nowhere.WriteTo(full, headerOnly), 0) << headerOnly;
    }

    // A slot whose folder cannot be made.
    std::ofstream(user_ + "/BLOCKED") << "a file";
    CSavedGame blocked;
    blocked.SetPath("C:BLOCKED\\MANAGER.000");
    EXPECT_EQ(blocked.Write(0), 0);
    // A path outside the game's folders.
    CSavedGame outside;
    outside.SetPath("C:..\\..\\MANAGER.000");
    EXPECT_EQ(outside.Write(0), 0);
    EXPECT_EQ(outside.Read(0), 0);
    EXPECT_EQ(Slurp(slot), old);
}

TEST_F(SavedGameTest, AKilledSaveLeavesTheOldSlotReadable) {
    CGameWnd game;
    NewGame(game);
    CSavedGame g;
    g.clock = SavedAt;
    g.SetPath(SavedGamePath(1, 0).c_str());
    ASSERT_EQ(g.Write(0), 1);
    const std::string slot = Host("C:TACTICS\\MANAGER.001");
    const Bytes whole = Slurp(slot);
    const std::string temp = slot + ".TMP";
    int caughtMidway = 0;
    // Kills at set times, and (-1) the moment the file beside the slot
    // appears, while it is being written.
    for (int delay : {0, 3, 11, 29, 47, -1, -1, -1}) {
        // What an earlier kill left counts for that kill only.
        ::unlink(temp.c_str());
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves the same game over and over until it is killed.
            for (;;) g.Write(0);
        }
        if (delay >= 0) {
            ::usleep(useconds_t(delay * 1000));
        } else {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (::access(temp.c_str(), F_OK) != 0 && std::chrono::steady_clock::now() < until) {
            }
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(Slurp(slot), whole) << "killed after " << delay << " ms";
        caughtMidway += plat::FileExists("C:TACTICS\\MANAGER.001.TMP");
        CSavedGame back;
        back.SetPath(SavedGamePath(1, 0).c_str());
        EXPECT_EQ(back.Read(1), 1);
    }
    EXPECT_GT(caughtMidway, 0) << "some kill came in the middle of a save";
    ASSERT_EQ(g.Read(0), 1) << "the slot still loads";
    EXPECT_EQ(g.Write(0), 1) << "a leftover of the killed save is written over";
    EXPECT_EQ(Slurp(slot), whole);
}

// Several seasons with two human managers: on many days the game is saved,
// read back in place of the running one and saved again, and the two files
// must be the same bytes; so must the saves made during the managers' turns.
TEST_F(SavedGameTest, SaveLoadSaveOnManyDaysOfSeveralSeasons) {
    CGameWnd game;
    NewGame(game);
    game.simulateSeasons = 3;
    std::vector<Bytes> turns;
    int turnsSeen = 0;
    g_interactive = 1;
    SetScreenRunner([&](int id, void*, int32_t&) {
        // Now and then a manager saves during his turn.
        if (id == kScreenManagerMenu && ++turnsSeen % 23 == 1 && turns.size() < 5) turns.push_back(Save("Turn"));
        return id == kScreenManagerMenu ? int(kScreenContinue) : 0;
    });
    int day = 0, checks = 0, cupDays = 0;
    CDate last;
    game.beforeCompetition = [&](int id) {
        if (id != kCompPreseason) return;
        if (last.year == 0 || last.IsBefore(g_currentDate)) {
            // A new season: its last match day.
            last = CDate();
            for (CCompetition* c : g_competitions) {
                CDate d;
                c->GetLastDate(&d);
                if (d.year && last.IsBefore(d)) last = d;
            }
            day = 0;
        }
        bool cup = false, playoff = false;
        for (int c = kCompFACup; c <= kCompIntercontinentalCup; ++c) cup = cup || g_competitions[c]->IsMatchDay(g_currentDate);
        for (int c = kCompFirstDivision; c <= kCompThirdDivision; ++c)
            playoff = playoff || (g_currentDate.month == 5 && g_competitions[c]->IsMatchDay(g_currentDate));
        cupDays += cup;
        const bool check =
            day == 0 || day % 53 == 7 || (cup && cupDays % 5 == 1) || playoff || g_currentDate == last;
        ++day;
        if (!check) return;
        SCOPED_TRACE(testing::Message() << "saved on " << int(g_currentDate.day) << "/" << int(g_currentDate.month)
                                        << "/" << g_currentDate.year);
        const Bytes first = Save();
        ASSERT_EQ(Load(first), 1);
        EXPECT_EQ(Save(), first);
        ++checks;
        // The loaded game plays on from here.
        SetCurrentCompetition(id);
    };
    Play(game);
    EXPECT_EQ(game.seasonsPlayed, 3);
    EXPECT_GE(checks, 20);
    ASSERT_GE(turns.size(), 3u);
    SetScreenRunner({});
    for (const Bytes& turn : turns) {
        ResetGameState();
        InstallSeams();
        ASSERT_EQ(Load(turn), 1);
        EXPECT_EQ(Save("Turn"), turn);
    }
}

// The headless season saves on a day and another run plays on from the slot:
// from that day on both print the same, and the slot read back and saved
// again at once is the same file.
TEST_F(SavedGameTest, ALoadedGamePlaysOnAsTheOneThatSavedIt) {
    // The first day, a cup round, the play-offs, the season's last day and
    // a day of the second season.
    const CDate days[] = {CDate(9, 8, 1997), CDate(3, 1, 1998), CDate(10, 5, 1998), CDate(17, 5, 1998),
                          CDate(21, 11, 1998)};
    for (const CDate& day : days) {
        SCOPED_TRACE(testing::Message() << int(day.day) << "/" << int(day.month) << "/" << day.year);
        auto run = [](const CSimulation& s) {
            char* text = nullptr;
            size_t size = 0;
            FILE* out = open_memstream(&text, &size);
            const int answer = SimulateSeasons(s, out);
            std::fclose(out);
            std::string printed(text, size);
            std::free(text);
            EXPECT_EQ(answer, 0);
            return printed;
        };
        CSimulation save;
        save.seasons = 2;
        save.seed = 31;
        save.saveAt = day;
        save.saveSlot = 4;
        const std::string saved = run(save);
        const std::string slot = Host(SavedGamePath(4, 0));
        const Bytes file = Slurp(slot);
        ASSERT_FALSE(file.empty());

        CSimulation load;
        load.seasons = 2;
        load.seedGiven = false;
        load.loadSlot = 4;
        const std::string loaded = run(load);
        ASSERT_FALSE(loaded.empty());
        ASSERT_GE(saved.size(), loaded.size());
        EXPECT_EQ(saved.substr(saved.size() - loaded.size()), loaded);
        EXPECT_NE(loaded.find("==== Season 2 ends"), std::string::npos);

        // The slot read back and written again, with its own time.
        CSavedGame g;
        g.SetPath(SavedGamePath(4, 0).c_str());
        ASSERT_EQ(g.Read(0), 1);
        const CDate at = g.date;
        const int hour = g.hour, minute = g.minute;
        g.clock = [&] {
            plat::LocalTime t;
            t.year = at.year;
            t.month = at.month;
            t.day = at.day;
            t.hour = hour;
            t.minute = minute;
            return t;
        };
        CDataWriter w;
        w.OpenMemory();
        ASSERT_EQ(g.WriteTo(w, 0), 1);
        EXPECT_EQ(w.TakeBuffer(), file);
        ResetGameState();
        InstallSeams();
    }
}

// One impossible date in a competition's calendar: the first, the middle and
// the last date of each of the thirteen competitions with dates, each made
// impossible in its own way. Every such game is refused, naming the
// competition and the date, and the running game stays as it was.
TEST_F(SavedGameTest, AGameWithAnImpossibleMatchDateIsRefused) {
    CGameWnd game;
    NewGame(game);
    const Bytes running = Save();
    const CGlobals before = CGlobals::Now();
    const struct {
        const char* what;
        CDate (*spoil)(CDate);
        const char* says;
    } damage[] = {
        {"month 13", [](CDate d) { return d.month = 13, d; }, "not a date"},
        {"zeroed", [](CDate) { return CDate(); }, "is empty"},
        {"day 0", [](CDate d) { return d.day = 0, d; }, "not a date"},
        {"day 32", [](CDate d) { return d.day = 32, d; }, "not a date"},
        {"29 February of a common year", [](CDate) { return CDate(29, 2, 1998); }, "not a date"},
        {"a year before the game's", [](CDate d) { return d.year = 1996, d; }, "before the game's first season"},
    };
    int slots = 0;
    for (int c = 0; c < kNumCompetitions; ++c) {
        CCompetition* k = g_competitions[c];
        const int n = k->GetNumDates();
        if (c == kCompPrizes) {
            EXPECT_EQ(n, 0);
            continue;
        }
        ASSERT_GT(n, 0) << c;
        std::vector<int> at = {0, n / 2, n - 1};
        at.erase(std::unique(at.begin(), at.end()), at.end());
        for (int i : at) {
            const auto& d = damage[size_t(slots++) % std::size(damage)];
            SCOPED_TRACE(testing::Message() << GetCompetitionInfo(c).name << " date " << i << ": " << d.what);
            CDate* date = k->GetDate(i);
            ASSERT_NE(date, nullptr);
            const CDate kept = *date;
            *date = d.spoil(kept);
            const Bytes bad = Save();
            *date = kept;
            std::string why;
            EXPECT_EQ(Load(bad, SIZE_MAX, &why), 0);
            EXPECT_EQ(why.rfind(std::string("the ") + GetCompetitionInfo(c).name + ": the ", 0), 0u) << why;
            EXPECT_NE(why.find(d.says), std::string::npos) << why;
            EXPECT_TRUE(CGlobals::Now() == before);
            EXPECT_EQ(Save(), running);
        }
    }
    EXPECT_EQ(slots, 34);
    EXPECT_EQ(Load(running), 1);
}

// A slot whose damaged date is still a date, only one the season never
// reaches: the headless season loads it and stops with the reason after
// 400 days instead of running on for ever.
TEST_F(SavedGameTest, ASeasonThatCanNeverEndStopsTheHeadlessRun) {
    CSimulation save;
    save.seasons = 1;
    save.seed = 9;
    save.saveAt = CDate(3, 5, 1998);
    save.saveSlot = 2;
    FILE* none = std::fopen("/dev/null", "w");
    ASSERT_EQ(SimulateSeasons(save, none), 0);
    CSavedGame slot;
    slot.SetPath(SavedGamePath(2, 0).c_str());
    ASSERT_EQ(slot.Read(0), 1);
    CDate* last = g_competitions[kCompGaldernLeague]->GetDate(g_competitions[kCompGaldernLeague]->GetNumDates() - 1);
    ASSERT_NE(last, nullptr);
    last->year = 2650;
    slot.clock = SavedAt;
    ASSERT_EQ(slot.Write(0), 1);
    ResetGameState();
    InstallSeams();
    CSimulation load;
    load.seasons = 1;
    load.loadSlot = 2;
    load.seedGiven = false;
    EXPECT_EQ(SimulateSeasons(load, none), 1);
    std::fclose(none);
    EXPECT_EQ(g_competitions[0], nullptr) << "the game was freed";
}

// A TV sale announced in the manager's turn and saved in that turn (at the
// Charity Shield and at a league match): the loaded game plays the day again
// without announcing it again; the money stays booked once.
TEST_F(SavedGameTest, ATvSaleAnnouncedBeforeASaveIsNotAnnouncedAgain) {
    CGameWnd::NewGameSetup(2024);
    auto* shield = dynamic_cast<COneMatchCup*>(g_competitions[kCompCharityShield]);
    ASSERT_NE(shield, nullptr);
    const uint32_t club = shield->homeTeamId;
    AddManager(club, "Ann");
    CGameWnd game;
    game.SetUpManagers();
    game.SetStartDate();
    g_interactive = 1;
    struct Sale {
        Bytes saved;
        int competition;
        uint32_t week;
        float booked;
    };
    std::vector<Sale> sales;
    int notices = 0;
    SetScreenRunner([&](int id, void* data, int32_t&) {
        if (id != kScreenManagerMenu) return 0;
        // The hub shows the notice and clears the sale.
        auto* t = static_cast<CTeam*>(data);
        if (!t->tvMoneyPerMatch) return int(kScreenContinue);
        ++notices;
        t->tvMoneyPerMatch = 0;
        const int c = g_currentCompetitionId;
        const bool league = c <= kCompThirdDivision;
        for (const Sale& s : sales)
            if ((s.competition <= kCompThirdDivision) == league) return int(kScreenContinue);
        const uint32_t week = uint32_t(g_weekOfSeason);
        sales.push_back({Save(), c, week, t->GetWeekTvIncome(week, uint32_t(c))});
        return int(kScreenContinue);
    });
    game.onDayEnd = [&](const CDate&) {
        if (sales.size() == 2) throw CGFXException("", CGFXException::kAbort);
    };
    try {
        game.StartSeason();
        game.RunDays();
        FAIL() << "no TV sale at a league match in the season";
    } catch (const CGFXException& e) {
        ASSERT_EQ(e.code, CGFXException::kAbort) << e.text;
    }
    ASSERT_EQ(sales.size(), 2u);
    EXPECT_EQ(sales[0].competition, kCompCharityShield);
    for (const Sale& sale : sales) {
        SCOPED_TRACE(GetCompetitionInfo(sale.competition).name);
        ASSERT_GT(sale.booked, 0.f);
        ResetGameState();
        InstallSeams();
        ASSERT_EQ(Load(sale.saved), 1);
        g_gameLoaded = 1;
        notices = 0;
        CGameWnd loaded;
        loaded.onDayEnd = [](const CDate&) { throw CGFXException("", CGFXException::kAbort); };
        EXPECT_THROW(loaded.RunDays(), CGFXException);
        EXPECT_EQ(notices, 0) << "the notice was shown before the save";
        const CTeam* t = g_world.GetTeam(club);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GetWeekTvIncome(sale.week, uint32_t(sale.competition)), sale.booked)
            << "booked once";
    }
}

// What killed saves left beside the slots (of both league modes) goes before
// the next save; the slots themselves stay.
TEST_F(SavedGameTest, AStaleFileBesideTheSlotsGoesBeforeASave) {
    CGameWnd game;
    NewGame(game);
    CSavedGame g;
    g.clock = SavedAt;
    g.SetPath(SavedGamePath(4, 0).c_str());
    ASSERT_EQ(g.Write(0), 1);
    const Bytes four = Slurp(Host(SavedGamePath(4, 0)));
    const std::string stale[] = {"C:TACTICS\\MANAGER.004.TMP", "C:TACTICS\\MANAGER.001.TMP",
                                 "C:TACTICS\\DERIDUAG.009.TMP"};
    for (const std::string& f : stale) std::ofstream(Host(f), std::ios::binary) << "half a save";
    ASSERT_TRUE(plat::FileExists(stale[2].c_str()));
    g.SetPath(SavedGamePath(1, 0).c_str());
    ASSERT_EQ(g.Write(0), 1);
    for (const std::string& f : stale) EXPECT_FALSE(plat::FileExists(f.c_str())) << f;
    EXPECT_EQ(Slurp(Host(SavedGamePath(4, 0))), four);
    EXPECT_TRUE(plat::FileExists("C:TACTICS\\MANAGER.001"));
}

}  // namespace

// A league match left unplayed on a day before the game's: the day loop
// plays a match on its day only, so the two clubs would end the season a
// match short. Such a slot is refused, naming the division, the match and
// its date; the same game with the match on a later day loads.
TEST_F(SavedGameTest, AnUnplayedLeagueMatchBeforeTheGamesDayIsRefused) {
    CGameWnd game;
    NewGame(game);
    const CDate today(1, 12, 1997);
    g_currentDate = today;
    // The season as far as today: every match before it played.
    for (int c = 0; c < 4; ++c) {
        auto* d = static_cast<CDivision*>(g_competitions[c]);
        for (int i = 0; i < d->matches.count; ++i)
            if (d->matchDates.data[i].IsBefore(today)) d->matches.data[i].played = 1;
    }
    const Bytes running = Save();
    ASSERT_EQ(Load(running), 1);
    g_currentDate = today;
    const struct {
        int competition, match;
        CDate date;
        const char* says;
    } cases[] = {
        {kCompGaldernLeague, 191, CDate(27, 11, 1997),
         "the Galdern League: match 191 is not played and dated 27/11/1997, before today's date 1/12/1997"},
        {kCompFirstDivision, 277, CDate(20, 9, 1997),
         "the First Division: match 277 is not played and dated 20/9/1997, before today's date 1/12/1997"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        auto* d = static_cast<CDivision*>(g_competitions[c.competition]);
        CMatch& m = d->matches.data[c.match - 1];
        CDate& when = d->matchDates.data[c.match - 1];
        ASSERT_FALSE(when.IsBefore(today)) << "a match still to come";
        ASSERT_EQ(m.played, 0);
        const CDate kept = when;
        when = c.date;
        const Bytes bad = Save();
        when = kept;
        std::string why;
        EXPECT_EQ(Load(bad, SIZE_MAX, &why), 0);
        EXPECT_EQ(why, c.says);
        EXPECT_EQ(Save(), running);
    }
}
