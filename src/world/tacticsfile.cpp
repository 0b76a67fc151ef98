#include "world/tacticsfile.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "frame/datafile.h"
#include "frame/fields.h"
#include "core/exception.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "world/textcopy.h"

namespace {

std::string GamePath(const char* fileName) {
    return std::string(1, plat::CurrentDriveLetter()) + ":TACTICS\\" + fileName;
}

}  // namespace

static_assert(CTacticsFile::kFixedBytes + CTacticsFile::kNameChars + CTacticsFile::kPlayerChars <= CDataReader::kHeaderBytes,
              "a whole tactics file fits the first block a reader loads");

void CTacticsFile::Clear() { *this = CTacticsFile{}; }
void CTacticsFile::SetName(const char* text) { CopyCut(name, kNameChars, text); }
void CTacticsFile::SetPlayer(const char* text) { CopyCut(player, kPlayerChars, text); }

bool CTacticsFile::IsTacticsFileName(const char* fileName) {
    if (!fileName || !fileName[0] || std::strlen(fileName) > kFileNameChars) return false;
    // One name inside the folder, never a way out of it.
    if (std::strpbrk(fileName, "\\/:")) return false;
    return plat::WildcardMatch(kFilePattern, fileName);
}

bool CTacticsFile::FindFreeName(char* out, size_t size) {
    for (uint32_t i = 0; i < kNameCount; ++i) {
        char candidate[16];
        std::snprintf(candidate, sizeof candidate, "TACTIC.%03X", i);
        if (!DataFileExists(GamePath(candidate).c_str())) {
            if (size) CopyCut(out, size - 1, candidate);
            return true;
        }
    }
    return false;
}

std::vector<uint8_t> CTacticsFile::Encode() const { return FieldBytes(*this); }

int CTacticsFile::Decode(const uint8_t* bytes, size_t size) {
    if (!bytes) return 0;
    CTacticsFile read;
    std::memcpy(read.fileName, fileName, sizeof fileName);
    if (!ReadFieldsFrom(bytes, size, read)) return 0;
    *this = read;
    return 1;
}

int CTacticsFile::Read() {
    if (!IsTacticsFileName(fileName)) return 0;
    // Found where every data file is: the user folder, then the data folder,
    // each loose or in its package (the names a save takes are counted there
    // too). A well-formed file is far shorter than the first block read, so
    // anything longer is refused before it is loaded whole.
    try {
        CDataReader reader;
        if (!reader.Open(GamePath(fileName).c_str(), CDataReader::kRead | CDataReader::kHeaderOnly)) return 0;
        if (reader.size > CDataReader::kHeaderBytes || reader.size != reader.Loaded()) return 0;
        return Decode(reader.data, reader.Loaded());
    } catch (const CGFXException&) {
        return 0;
    }
}

int CTacticsFile::Write() {
    CTacticsFile stamped = *this;
    if (stamped.fileName[0] == 0) {
        if (!FindFreeName(stamped.fileName, sizeof stamped.fileName)) return 0;
    } else if (!IsTacticsFileName(stamped.fileName)) {
        return 0;
    }
    const plat::LocalTime now = plat::GetLocalTime();
    stamped.date = CDate(now.day, now.month, now.year);
    stamped.hour = static_cast<uint8_t>(now.hour);
    stamped.minute = static_cast<uint8_t>(now.minute);
    const std::vector<uint8_t> bytes = stamped.Encode();
    try {
        if (!plat::WriteWholeFile(GamePath(stamped.fileName).c_str(), bytes.data(), bytes.size())) return 0;
    } catch (const CGFXException&) {
        return 0;
    }
    *this = stamped;
    return 1;
}

std::vector<CTacticsFile> ListTacticsFiles() {
    std::vector<CTacticsFile> list;
    std::vector<plat::FindData> found;
    try {
        found = plat::FindFiles(GamePath(CTacticsFile::kFilePattern).c_str());
    } catch (const CGFXException&) {
        return list;
    }
    for (const plat::FindData& f : found) {
        // Any file of the pattern that reads as a tactics file, whatever its
        // name after the dot (a copy kept as TACTIC.OLD is listed too).
        if (f.isDirectory || !CTacticsFile::IsTacticsFileName(f.name.c_str())) continue;
        CTacticsFile record;
        CopyCut(record.fileName, CTacticsFile::kFileNameChars, f.name.c_str());
        if (record.Read()) list.push_back(record);
    }
    return list;
}
