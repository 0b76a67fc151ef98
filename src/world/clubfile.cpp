/*
 * Sizes the texts of club and player files and writes both through their shared field lists,
 * counting one byte beyond the length of each text.
 */
#include "world/clubfile.h"

#include <cstdio>

void CDatabaseFileHeader::SetTitle(const char* text) {
    // The zeroed buffer pads a short title; a long one keeps 35 characters and a zero.
    char t[kTitleBytes] = {};
    std::snprintf(t, sizeof t, "%s", text ? text : "");
    std::memcpy(title, t, sizeof title);
}

uint32_t CPlayerFile::TextBlockSize() const {
    return uint32_t(player.shortName.size() + player.fullName.size() + 2);
}

uint32_t CClubFile::TextBlockSize() const {
    uint32_t n = uint32_t(name.size() + stadium.size() + text3.size() + 3);
    for (const CClubFilePerson& p : people) n += uint32_t(p.name.size() + 1);
    // From version 600 on, players are stored as ids only.
    if (header.version < 600)
        for (const CPlayerFileRecord& p : players) {
            n += uint32_t(p.shortName.size() + p.fullName.size() + 2);
            if (outsidePlayers && !shortForm) n += uint32_t(p.outsideClub.size() + 1);
        }
    return n;
}

int WriteClubFile(CDataWriter& writer, const CClubFile& club) { return WriteFields(writer, club); }
int WritePlayerFile(CDataWriter& writer, const CPlayerFile& file) { return WriteFields(writer, file); }
