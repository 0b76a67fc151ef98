// String-list files (countries, first names, surnames) from any bytes, put
// in a data folder and read as the game reads them. The texts that read
// through the file's field list write back into a file that reads and writes
// the same; where that file is the input's own bytes the game reads the same
// texts from it; a list read twice into one object holds the same texts.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/exception.h"
#include "frame/datafile.h"
#include "frame/packagemanager.h"
#include "fuzz_support.h"
#include "world/countries.h"

namespace {
// The game's answer and texts.
std::vector<std::string> Read(CStringList& list) {
    std::vector<std::string> out;
    int answer = -1;
    try {
        answer = list.Load("LIST.30");
    } catch (const CGFXException&) {
        // Out of memory for a declared size is a clean refusal.
    }
    out.push_back(std::to_string(answer));
    if (answer == 0)
        for (uint32_t i = 0; i < list.count; ++i) {
            const char* t = list.Get(i);
            fuzz::Check(t != nullptr, "a counted text is missing");
            out.emplace_back(t);
        }
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::TempFolder folder;
    const std::string host = folder.data + "/LIST.30";
    fuzz::TempFolder::Put(host, data, size);
    PackageThreadExit();
    CStringList list;
    const std::vector<std::string> original = Read(list);
    fuzz::Check(Read(list) == original, "a list read twice into one object differs");
    CStringListFile file;
    if (!ReadFieldsFrom(data, size, file)) {
        fuzz::Check(original[0] != "0", "the game took a list its field list refuses");
        return 0;
    }
    // The list as the game holds it (each text up to its first zero byte),
    // written as the demo data writes one: its total and count made afresh.
    std::vector<std::string> texts;
    for (const std::string& t : file.texts) texts.emplace_back(t.c_str());
    CDataWriter w;
    if (!w.OpenMemory() || !WriteStringListFile(w, CStringListFile::Of(texts))) fuzz::Fail("a list does not write");
    const std::vector<uint8_t> once = w.Buffer();
    CStringListFile again;
    fuzz::Check(ReadFieldsFrom(once.data(), once.size(), again) != 0, "re-written list refused");
    fuzz::Check(FieldBytes(again) == once, "a list writes back differently");
    if (once.size() <= size && std::equal(once.begin(), once.end(), data)) {
        fuzz::TempFolder::Put(host, once.data(), once.size());
        PackageThreadExit();
        CStringList fresh;
        fuzz::Check(Read(fresh) == original, "the game reads the re-written list differently");
    }
    return 0;
}
