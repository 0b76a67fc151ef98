#include "competitions/statefile.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "core/exception.h"
#include "frame/log.h"

namespace statefile {
bool Write(CCompetition& c, int id) {
    char name[32];
    if (!MakeStateFileName(id, name, sizeof name)) return false;
    std::string path = complink::StateFileHostPath(name, true);
    if (path.empty()) return false;
    CDataWriter w;
    if (!w.OpenHost(path.c_str(), 0x20)) return false;
    int ok = c.Save(w);
    // A short write may only show when the buffer is flushed.
    if (ok && std::fflush(w.stream) != 0) ok = 0;
    w.Close();
    return ok != 0;
}

bool OpenReader(int id, CDataReader& r) {
    char name[32];
    if (!MakeStateFileName(id, name, sizeof name)) return false;
    std::string path = complink::StateFileHostPath(name, false);
    if (path.empty()) return false;
    // Read from the user folder's copy only, never through the data folder.
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    return !failed && r.OpenMemory(bytes.data(), bytes.size());
}

bool Exists(int id) {
    char name[32];
    return MakeStateFileName(id, name, sizeof name) && !complink::StateFileHostPath(name, false).empty();
}

void LogRefused(int id, const CDataReader& r) {
    char name[32];
    if (!MakeStateFileName(id, name, sizeof name)) return;
    const std::string& why = r.Refusal();
    LogLine("The state file %s is refused (%s); it is kept.", name,
            why.empty() ? "its record is damaged" : why.c_str());
}

int Load(CCompetition& c, CDataReader& r) {
    try {
        return c.Load(r);
    } catch (const CGFXException& e) {
        if (e.code != CGFXException::kOutOfMemory && e.code != CGFXException::kStreamFailed) throw;
        r.Refuse(e.code == CGFXException::kOutOfMemory ? "a count too large for the memory" : e.text);
    } catch (const std::bad_alloc&) {
        r.Refuse("a count too large for the memory");
    }
    return 0;
}

bool Delete(int id) {
    char name[32];
    return MakeStateFileName(id, name, sizeof name) && complink::DeleteStateFile(name);
}
}  // namespace statefile
