#include "world/savedgame.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/exception.h"
#include "frame/fields.h"
#include "frame/match_random.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/rand.h"
#include "world/competitionlink.h"
#include "world/gameglobals.h"
#include "world/manager.h"
#include "world/news.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/staffmarket.h"
#include "world/world.h"

namespace {

// The fewest bytes a manager's block takes (two empty names and the fixed
// fields): a count above what is left is refused before records are made.
constexpr uint32_t kLeastManagerBytes = 30;
constexpr int kLastCompetitionId = 13;
constexpr int32_t kLastWeek = 51;

template <class V, class Self>
void HeaderFields(V& v, Self& g, uint32_t& version) {
    v.U32(version);
    if constexpr (V::kReading) {
        if (!v.Failed() && version != kSavedGameVersion) {
            char why[64];
            std::snprintf(why, sizeof why, "its format number is %u, not %u", unsigned(version),
                          unsigned(kSavedGameVersion));
            v.Refuse(why);
        }
    }
    v.Text2(g.saveName);
    v.Text2(g.managerName);
    DateField(v, g.date, CDateNeed::kDateOrEmpty, "the date of saving");
    v.U8(g.hour);
    v.U8(g.minute);
    for (auto& o : g.options) v.U8(o);
}

// The running game set aside while a saved game is read. Swap exchanges
// everything the read replaces with what is held here.
class CRunningGame {
public:
    void Swap() {
        g_world.Swap(world_);
        std::swap(g_managers, managers_);
        std::swap(g_newsThisWeek, newsThisWeek_);
        std::swap(g_newsLastWeek, newsLastWeek_);
        for (uint32_t c = 0; c < kStaffCategories; ++c) std::swap(g_staffMarket.lists[c], market_.lists[c]);
        std::swap(g_playerIndex.slotCount, index_.slotCount);
        std::swap(g_playerIndex.slots, index_.slots);
        std::swap(g_playerIndex.nextFreeId, index_.nextFreeId);
        std::swap(g_transferList.count, transfers_.count);
        std::swap(g_transferList.ids, transfers_.ids);
        std::swap(g_transferList.capacity, transfers_.capacity);
        std::swap(g_currentDate, date_);
        std::swap(g_weekOfSeason, week_);
        WorldCompetitions().SwapCompetitions(competitions_);
    }

private:
    CWorld world_;
    CManagerList managers_;
    std::unique_ptr<CNewsList> newsThisWeek_, newsLastWeek_;
    CStaffMarket market_;
    CPlayerIndex index_;
    CTransferList transfers_;
    CCompetitionsAside competitions_;
    CDate date_;
    int32_t week_ = 0;
};

// Frees the game the globals hold: the competitions first, as their records
// name clubs.
void ReleaseGame() {
    WorldCompetitions().DestroyCompetitions();
    ReleaseWorldGame();
}

int WriteBody(CDataWriter& w) {
    if (!g_world.Save(w) || !g_staffMarket.SaveToGame(w)) return 0;
    const uint32_t managers = g_managers.Size();
    if (managers > 0xFF || !w.U8(uint8_t(managers))) return 0;
    for (uint32_t i = 0; i < managers; ++i)
        if (!g_managers.data[i].SaveToGame(w)) return 0;
    for (const auto* list : {&g_newsLastWeek, &g_newsThisWeek}) {
        if (!w.U8(*list ? 1 : 0)) return 0;
        if (*list && !(*list)->SaveToGame(w)) return 0;
    }
    CWorldCompetitionLink& competitions = WorldCompetitions();
    for (int c = 0; c <= kLastCompetitionId; ++c)
        if (w.Failed() || !competitions.SaveCompetition(c, w)) return 0;
    return WriteWith(w, [&](CFieldWriter& v) {
        v.U8(competitions.GetCurrentCompetitionId());
        v.U8(g_weekOfSeason);
        v.Record(g_currentDate);
    });
}

// A block that failed: its name in front of the reader's reason.
int Refused(CDataReader& r, const std::string& block, const char* why = nullptr) {
    if (why) r.Refuse(why);
    r.AddRefusalContext(block);
    return 0;
}

// Reads the body into the (empty) globals; 0 at the first block that fails,
// with the block and its reason in the reader.
int ReadBody(CDataReader& r) {
    if (!g_world.Load(r)) return Refused(r, "the world");
    if (!g_staffMarket.LoadFromGame(r)) return Refused(r, "the staff market");
    if (r.Remaining() < 1) return Refused(r, "the managers", "the data ends early");
    const uint32_t managers = r.U8();
    if (r.Remaining() < uint64_t(managers) * kLeastManagerBytes)
        return Refused(r, "the managers", "more managers than the data can hold");
    for (uint32_t i = 0; i < managers; ++i) g_managers.Add(kNoTeam);
    for (uint32_t i = 0; i < managers; ++i)
        if (!g_managers.data[i].LoadFromGame(r)) return Refused(r, "manager " + std::to_string(i + 1));
    for (auto* list : {&g_newsLastWeek, &g_newsThisWeek}) {
        const char* block = list == &g_newsLastWeek ? "last week's news" : "this week's news";
        if (r.Remaining() < 1) return Refused(r, block, "the data ends early");
        const uint8_t present = r.U8();
        if (present > 1) return Refused(r, block, "its flag is neither 0 nor 1");
        if (!present) {
            list->reset();
            continue;
        }
        if (!*list) *list = std::make_unique<CNewsList>();
        if (!(*list)->LoadFromGame(r)) return Refused(r, block);
    }
    CWorldCompetitionLink& competitions = WorldCompetitions();
    // The competitions' own reader names the one that failed.
    if (!competitions.LoadCompetitions(r)) return 0;
    uint32_t current = 0;
    int32_t week = 0;
    CDate today;
    if (!ReadWith(r, [&](CFieldReader& v) {
            // An id past the last competition, a week past the books or a day
            // outside the calendar can only come from a damaged file.
            v.U8(current);
            if (!v.Failed() && current > uint32_t(kLastCompetitionId))
                v.Refuse("the competition being played is " + std::to_string(current) + ", past the last");
            v.U8(week);
            if (!v.Failed() && week > kLastWeek)
                v.Refuse("the week of the season is " + std::to_string(week) + ", past the last");
            DateField(v, today, CDateNeed::kGameDay, "today's date");
        }))
        return Refused(r, "the calendar");
    if (!competitions.CheckCompetitionsOn(today, r)) return 0;
    competitions.RestoreCurrentCompetitionId(int(current));
    g_weekOfSeason = week;
    g_currentDate = today;
    return 1;
}

void CopyText(char* out, size_t chars, const char* text) {
    out[0] = 0;
    if (!text) return;
    const size_t n = strnlen(text, chars);
    std::memcpy(out, text, n);
    out[n] = 0;
}

}  // namespace

void CSavedGame::Clear() {
    saveName[0] = managerName[0] = 0;
    path_.clear();
    date = CDate();
    hour = minute = 0;
    for (auto& o : options) o = 0;
}

void CSavedGame::SetSaveName(const char* text) { CopyText(saveName, kSaveNameChars, text); }
void CSavedGame::SetManagerName(const char* text) { CopyText(managerName, kManagerNameChars, text); }
void CSavedGame::SetPath(const char* gamePath) { path_ = gamePath ? gamePath : ""; }

const char* CSavedGame::GetLevelName() const { return ::GetLevelName(options[1], options[3], options[4]); }

int CSavedGame::WriteTo(CDataWriter& w, int headerOnly) {
    if (!w.IsOpen()) return 0;
    const plat::LocalTime now = clock ? clock() : plat::GetLocalTime();
    date = CDate(now.day, now.month, now.year);
    hour = uint8_t(now.hour);
    minute = uint8_t(now.minute);
    options[0] = g_dedArudoviLeague;
    options[1] = g_accountantLevel;
    options[3] = g_autoContractRenewal;
    options[4] = g_trainerLevel;
    options[5] = g_playersDontAge;
    // The reserved words: nothing uses them, whatever the slot held before.
    options[2] = options[6] = 0;
    g_savedGameVersion = kSavedGameVersion;
    uint32_t version = kSavedGameVersion;
    try {
        if (!WriteWith(w, [&](CFieldWriter& v) { HeaderFields(v, *this, version); })) return 0;
        if (!headerOnly && !WriteBody(w)) return 0;
    } catch (const CGFXException& e) {
        // A record's stream that fails is a failed save, never the end of the game.
        if (e.code != CGFXException::kStreamFailed) throw;
        return 0;
    }
    return w.Failed() ? 0 : 1;
}

int CSavedGame::ReadFrom(CDataReader& r, int headerOnly) {
    refusal_.clear();
    if (!r.IsOpen() || !r.data) {
        refusal_ = "nothing could be read";
        return 0;
    }
    r.ClearRefusal();
    CSavedGame header;
    uint32_t version = 0;  // the global changes only with a whole game
    if (!ReadWith(r, [&](CFieldReader& v) { HeaderFields(v, header, version); })) {
        Refused(r, "the header");
        refusal_ = r.Refusal();
        return 0;
    }
    auto takeHeader = [&] {
        std::memcpy(saveName, header.saveName, sizeof saveName);
        std::memcpy(managerName, header.managerName, sizeof managerName);
        date = header.date;
        hour = header.hour;
        minute = header.minute;
        std::memcpy(options, header.options, sizeof options);
    };
    if (headerOnly) {
        takeHeader();
        return 1;
    }

    // The running game waits aside until the saved one has been read whole.
    const uint32_t rules = plat::RandState(), match = GetMatchRandomSeed(), runningVersion = g_savedGameVersion;
    CRunningGame aside;
    aside.Swap();
    // The clubs' blocks read by the file's format.
    g_savedGameVersion = version;
    int ok = 0;
    try {
        ok = ReadBody(r);
    } catch (const CGFXException& e) {
        r.Refuse(e.code == CGFXException::kOutOfMemory ? "a count too large for the memory" : e.text);
        ok = 0;
    } catch (const std::bad_alloc&) {
        r.Refuse("a count too large for the memory");
        ok = 0;
    }
    if (!ok) {
        refusal_ = r.Refusal().empty() ? std::string("a block is refused") : r.Refusal();
        ReleaseGame();
        aside.Swap();
        g_savedGameVersion = runningVersion;
        plat::SetRandState(rules);
        SetMatchRandomSeed(match);
        return 0;
    }
    // The old game goes with its own player index in place.
    aside.Swap();
    ReleaseGame();
    aside.Swap();
    takeHeader();
    g_dedArudoviLeague = options[0];
    g_accountantLevel = options[1];
    g_autoContractRenewal = options[3];
    g_trainerLevel = options[4];
    g_playersDontAge = options[5];
    return 1;
}

int CSavedGame::Write(int headerOnly) {
    refusal_.clear();
    if (path_.empty()) {
        refusal_ = "the slot has no file name";
        return 0;
    }
    // The slot is replaced only by a whole file that reached the disk.
    const std::string temp = SaveFileBeside(path_);
    // The system's reason for the step that failed ("No space left on device").
    auto failed = [&](int error) {
        refusal_ = error ? std::strerror(error) : "the system gave no reason";
        return 0;
    };
    try {
        RemoveStaleSaveFiles();
        // The game is put together in memory and written in one go: field by
        // field through the file's stream took most of the save's time.
        CDataWriter game;
        game.OpenMemory();
        if (!WriteTo(game, headerOnly)) {
            refusal_ = "the game could not be put together";
            return 0;
        }
        const std::vector<uint8_t> bytes = game.TakeBuffer();
        int ok = 0;
        int error = 0;
        {
            CDataWriter w;
            errno = 0;
            if (!w.Open(temp.c_str(), CDataWriter::kWrite)) return failed(errno);
            ok = w.WriteBytes(bytes.data(), bytes.size()) && w.Sync() ? 1 : 0;
            if (!ok) error = errno;
            if (!w.Close() && ok) {
                ok = 0;
                error = errno;
            }
        }
        if (ok) {
            errno = 0;
            if (!plat::RenameFile(temp.c_str(), path_.c_str())) {
                ok = 0;
                error = errno;
            }
        }
        if (!ok) {
            plat::DeleteFile(temp.c_str());
            return failed(error);
        }
        plat::SyncFolderOf(path_.c_str());
        return 1;
    } catch (const CGFXException& e) {
        // A refused path or a stream that failed under a record.
        if (e.code != CGFXException::kFileNotFound && e.code != CGFXException::kStreamFailed) throw;
        refusal_ = e.text[0] ? e.text : "the file could not be written";
        return 0;
    }
}

int CSavedGame::Read(int headerOnly) {
    refusal_.clear();
    if (path_.empty()) {
        refusal_ = "the slot has no file name";
        return 0;
    }
    CDataReader r;
    try {
        const uint32_t flags = headerOnly ? CDataReader::kRead | CDataReader::kHeaderOnly
                                          : CDataReader::kRead | CDataReader::kFullLoad;
        if (!r.Open(path_.c_str(), flags)) {
            refusal_ = plat::FileExists(path_.c_str()) ? "the file is empty" : "there is no such file";
            return 0;
        }
    } catch (const CGFXException& e) {
        if (e.code != CGFXException::kFileNotFound) throw;
        refusal_ = "there is no such file";
        return 0;
    }
    return ReadFrom(r, headerOnly);
}

const char* GetLevelName(int accountant, int autoContractRenewal, int trainer) {
    if (trainer) return "Trainer";
    if (autoContractRenewal) return "Manager";
    if (accountant) return "Accountant";
    return "Total";
}

std::string SaveFileBeside(const std::string& slotPath) { return slotPath + ".TMP"; }

void RemoveStaleSaveFiles() {
    for (int career : {0, 1})
        for (int slot = 0; slot < CSavedGame::kSlots; ++slot)
            plat::DeleteFile(SaveFileBeside(SavedGamePath(slot, career)).c_str());
}

std::string SavedGamePath(int slot, int dedArudoviLeague) {
    if (slot < 0 || slot >= CSavedGame::kSlots) return std::string();
    char name[64];
    std::snprintf(name, sizeof name, "%c:%s.%03u", plat::CurrentDriveLetter(),
                  dedArudoviLeague ? "TACTICS\\DERIDUAG" : "TACTICS\\MANAGER", unsigned(slot));
    return name;
}
