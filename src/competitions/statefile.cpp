#include "competitions/statefile.h"

#include <cstdio>
#include <vector>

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
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::vector<uint8_t> bytes;
    uint8_t buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok && r.OpenMemory(bytes.data(), bytes.size());
}

bool Exists(int id) {
    char name[32];
    return MakeStateFileName(id, name, sizeof name) && !complink::StateFileHostPath(name, false).empty();
}

bool Delete(int id) {
    char name[32];
    return MakeStateFileName(id, name, sizeof name) && complink::DeleteStateFile(name);
}
}  // namespace statefile
