#include "world/tacticsfile.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "frame/datafile.h"
#include "core/exception.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "world/textcopy.h"

namespace {

constexpr uint8_t kMarker = 0xFF;

std::string GamePath(const char* fileName) {
    return std::string(1, plat::CurrentDriveLetter()) + ":TACTICS\\" + fileName;
}

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void PutText(std::vector<uint8_t>& out, const char* text) {
    const size_t n = std::strlen(text);
    PutU16(out, static_cast<uint32_t>(n));
    const size_t at = out.size();
    out.insert(out.end(), text, text + n);
    datafile::ScrambleText2(out.data() + at, n);
}

// Bounded reads over the file's bytes.
struct Cursor {
    const uint8_t* p;
    size_t left;
    bool Take(size_t n, const uint8_t** at) {
        if (n > left) return false;
        *at = p;
        p += n;
        left -= n;
        return true;
    }
    bool U8(uint8_t& v) {
        const uint8_t* at;
        if (!Take(1, &at)) return false;
        v = at[0];
        return true;
    }
    bool U16(uint16_t& v) {
        const uint8_t* at;
        if (!Take(2, &at)) return false;
        v = static_cast<uint16_t>(at[0] | (at[1] << 8));
        return true;
    }
    // A text no longer than chars, unscrambled into out (chars + 1 bytes).
    bool Text(char* out, size_t chars) {
        uint16_t n = 0;
        const uint8_t* at;
        if (!U16(n) || n > chars || !Take(n, &at)) return false;
        std::memcpy(out, at, n);
        datafile::ScrambleText2(reinterpret_cast<uint8_t*>(out), n);
        out[n] = 0;
        return true;
    }
};

}  // namespace

void CTacticsFile::Clear() { *this = CTacticsFile{}; }
void CTacticsFile::SetName(const char* text) { CopyCut(name, kNameChars, text); }
void CTacticsFile::SetPlayer(const char* text) { CopyCut(player, kPlayerChars, text); }

bool CTacticsFile::IsTacticsFileName(const char* fileName) {
    if (!fileName || std::strlen(fileName) != 10) return false;
    static const char kPrefix[] = "TACTIC.";
    for (int i = 0; i < 7; ++i)
        if (plat::FoldCase(static_cast<unsigned char>(fileName[i])) != static_cast<unsigned char>(kPrefix[i]))
            return false;
    for (int i = 7; i < 10; ++i) {
        const unsigned char c = static_cast<unsigned char>(fileName[i]);
        const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        if (!hex) return false;
    }
    return true;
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

std::vector<uint8_t> CTacticsFile::Encode() const {
    std::vector<uint8_t> out;
    out.reserve(kFixedBytes + kNameChars + kPlayerChars);
    out.push_back(kMarker);
    PutText(out, name);
    PutText(out, player);
    out.push_back(static_cast<uint8_t>(date.day));
    out.push_back(static_cast<uint8_t>(date.month));
    PutU16(out, static_cast<uint16_t>(date.year));
    out.push_back(hour);
    out.push_back(minute);
    for (const CTacticPosition& p : positions)
        for (int32_t x : p.v) PutU16(out, static_cast<uint32_t>(x) & 0xFFFF);
    return out;
}

int CTacticsFile::Decode(const uint8_t* bytes, size_t size) {
    if (!bytes) return 0;
    Cursor c{bytes, size};
    uint8_t marker = 0;
    if (!c.U8(marker) || marker != kMarker) return 0;
    CTacticsFile read;
    std::memcpy(read.fileName, fileName, sizeof fileName);
    uint8_t day = 0, month = 0;
    uint16_t year = 0;
    if (!c.Text(read.name, kNameChars) || !c.Text(read.player, kPlayerChars) || !c.U8(day) || !c.U8(month) ||
        !c.U16(year) || !c.U8(read.hour) || !c.U8(read.minute))
        return 0;
    read.date.day = static_cast<int8_t>(day);
    read.date.month = static_cast<int8_t>(month);
    read.date.year = static_cast<int16_t>(year);
    for (CTacticPosition& p : read.positions)
        for (int32_t& x : p.v) {
            uint16_t u = 0;
            if (!c.U16(u)) return 0;
            x = u;
        }
    *this = read;
    return 1;
}

int CTacticsFile::Read() {
    if (!IsTacticsFileName(fileName)) return 0;
    std::vector<uint8_t> bytes;
    try {
        // Only the user's own folder holds tactics files.
        const std::string game = GamePath(fileName);
        if (plat::ResolveUser(game.c_str()).empty()) return 0;
        const int64_t size = plat::FileSize(game.c_str());
        if (size < 0 || size > 65536) return 0;
        if (!plat::ReadWholeFile(game.c_str(), bytes)) return 0;
    } catch (const CGFXException&) {
        return 0;
    }
    return Decode(bytes.data(), bytes.size());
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
        found = plat::FindFiles((std::string(1, plat::CurrentDriveLetter()) + ":TACTICS\\TACTIC.*").c_str());
    } catch (const CGFXException&) {
        return list;
    }
    for (const plat::FindData& f : found) {
        if (f.isDirectory || !CTacticsFile::IsTacticsFileName(f.name.c_str())) continue;
        CTacticsFile record;
        CopyCut(record.fileName, CTacticsFile::kFileNameChars, f.name.c_str());
        if (record.Read()) list.push_back(record);
    }
    return list;
}
