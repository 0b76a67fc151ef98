// Club database files from any bytes, put in a data folder and read as the
// game reads them: in full, and names only from the file's first 512 bytes.
//
// The input is the club file, then the player files of a club of format 600
// and up, each after the marker "J96#": the n-th becomes the file of the n-th
// player id the club lists. The file's field list reads, writes back, and
// reads and writes the same; where the re-written club is the input's own
// bytes the game reads it into the same club record (texts, ground, tactic,
// every player's saved block); a club read twice into one record is the same
// record; and the names-only read answers only from the first 512 bytes.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/exception.h"
#include "frame/datafile.h"
#include "frame/packagemanager.h"
#include "fuzz_support.h"
#include "platform/rand.h"
#include "world/clubfile.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/team.h"

namespace {

const char kMarker[] = "J96#";

std::vector<std::vector<uint8_t>> Split(const uint8_t* data, size_t size) {
    std::vector<std::vector<uint8_t>> parts(1);
    const size_t k = sizeof kMarker - 1;
    for (size_t i = 0; i < size;) {
        if (i + k <= size && std::memcmp(data + i, kMarker, k) == 0) {
            parts.emplace_back();
            i += k;
        } else {
            parts.back().push_back(data[i++]);
        }
    }
    return parts;
}

void Put(const std::string& host, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(host).parent_path());
    fuzz::TempFolder::Put(host, bytes.data(), bytes.size());
    PackageThreadExit();  // no answer kept from the files before
}

std::string ClubHost(const fuzz::TempFolder& f, uint32_t teamId) {
    char path[48];
    std::string p = f.data + "/" + FormatTeamFilePath(teamId, path);
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

void Append(std::vector<uint8_t>& out, const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
}
void AppendText(std::vector<uint8_t>& out, const char* t) {
    if (t) Append(out, t, std::strlen(t));
    out.push_back(0xFF);
}

// What the game read: the answer, and the club record as far as it goes.
std::vector<uint8_t> Read(CTeam& team, int level) {
    g_playerIndex.Reset(0);  // slots as the ids need them
    plat::SRand(1);
    std::vector<uint8_t> out;
    int ok = -1;
    try {
        ok = team.Load(level);
    } catch (const CGFXException&) {
        // Out of memory for a declared text block is a clean refusal.
    }
    out.push_back(uint8_t(ok + 1));
    if (ok != 1) return out;
    for (const char* t : {team.name, team.stadiumName, team.clubText3, team.managerName}) AppendText(out, t);
    for (uint32_t v : {team.country, team.seats, team.standingPlaces, team.members, team.squadCount,
                       uint32_t(team.managerValue), uint32_t(team.pitchWidth), uint32_t(team.pitchLength),
                       uint32_t(team.fileValueA), uint32_t(team.fileByteB), uint32_t(team.fileValueD),
                       uint32_t(team.fileValueE)})
        Append(out, &v, sizeof v);
    Append(out, &team.cash, sizeof team.cash);
    Append(out, &team.referenceMoney, sizeof team.referenceMoney);
    for (const CTacticPosition& p : team.tactic) Append(out, p.v, sizeof p.v);
    Append(out, team.tacticSettings, sizeof team.tacticSettings);
    Append(out, team.lineUpPositions, sizeof team.lineUpPositions);
    for (CPlayer* p = team.squad; p; p = p->next) {
        CDataWriter w;
        if (!w.OpenMemory()) fuzz::Fail("writer");
        p->SaveToGame(w);
        const auto& b = w.Buffer();
        Append(out, b.data(), b.size());
    }
    return out;
}

void OneClub(fuzz::TempFolder& folder, const std::vector<std::vector<uint8_t>>& parts, uint32_t teamId) {
    const std::vector<uint8_t>& club = parts[0];
    const std::string host = ClubHost(folder, teamId);
    Put(host, club);

    CClubFile file;
    file.outsidePlayers = teamId == kTeamOutside;
    CDataReader r;
    r.OpenMemory(club.data(), club.size());
    CFieldReader v(r);
    CClubFile::HeadFields(v, file);
    const bool head = !v.Failed();
    const size_t headEnd = r.Position();
    CClubFile::ClubFields(v, file);
    CClubFile::PlayerFields(v, file);
    const bool whole = !v.Failed();
    // The listed players' own files, in list order.
    if (whole)
        for (size_t i = 0; i < file.playerFiles.size() && i + 1 < parts.size(); ++i) {
            char path[64];
            std::string p = folder.data + "/" + FormatPlayerFileName(file.playerFiles[i], path);
            std::replace(p.begin(), p.end(), '\\', '/');
            Put(p, parts[i + 1]);
        }

    std::vector<uint8_t> full, names;
    {
        CTeam team(teamId);
        full = Read(team, 0);
        fuzz::Check(Read(team, 0) == full, "a club read twice into one record differs");
        names = Read(team, 9);
        fuzz::Check(Read(team, 9) == names, "a club read twice by name into one record differs");
    }
    // Names only: the head within the first 512 bytes, or nothing.
    if (names[0] == 2) fuzz::Check(head && headEnd <= 512, "names read from past the first 512 bytes");
    if (full[0] == 2 && head && headEnd <= 512) fuzz::Check(names[0] == 2, "names refused within 512 bytes");
    if (full[0] == 2) fuzz::Check(whole, "the game took a club its field list refuses");

    if (!whole) return;
    const std::vector<uint8_t> once = FieldBytes(file);
    CClubFile again;
    again.outsidePlayers = file.outsidePlayers;
    fuzz::Check(ReadFieldsFrom(once.data(), once.size(), again) != 0, "re-written club refused");
    fuzz::Check(FieldBytes(again) == once, "a club file writes back differently");
    // Where nothing was normalised (a text holding a zero byte is written up
    // to it) the game reads the re-written club the same.
    if (once.size() <= club.size() && std::equal(once.begin(), once.end(), club.begin())) {
        Put(host, once);
        CTeam team(teamId);
        fuzz::Check(Read(team, 0) == full, "the game reads the re-written club differently");
        fuzz::Check(Read(team, 9) == names, "the game reads the re-written club's names differently");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = Split(data, size);
    fuzz::TempFolder folder;
    for (uint32_t teamId : {303u, uint32_t(kTeamOutside)}) OneClub(folder, parts, teamId);
    g_transferList.Clear();
    g_playerIndex.Clear();
    return 0;
}
