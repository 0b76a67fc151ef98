// Tactics files are swapped between players: any bytes must be refused or
// read within the record's fields, and an accepted file encodes to bytes that
// decode into a fresh record, and over a decoded one, and encode the same.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz_support.h"
#include "world/tacticsfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto make = [] {
        auto t = std::make_unique<CTacticsFile>();
        std::strcpy(t->fileName, "TACTIC.000");
        return t;
    };
    const auto saved = fuzz::CheckRecord(
        data, size, make,
        [](CTacticsFile& t, CDataReader& r) {
            if (!t.Decode(r.cursor, r.Remaining())) return false;
            fuzz::Check(std::strlen(t.name) <= CTacticsFile::kNameChars, "name length");
            fuzz::Check(std::strlen(t.player) <= CTacticsFile::kPlayerChars, "player length");
            fuzz::Check(std::strcmp(t.fileName, "TACTIC.000") == 0, "the file name is kept");
            r.Skip(r.Remaining());
            return true;
        },
        [](CTacticsFile& t, CDataWriter& w) {
            const auto bytes = t.Encode();
            return w.WriteBytes(bytes.data(), bytes.size());
        });
    // A file a byte short of its record is refused.
    if (!saved.empty()) {
        CTacticsFile t;
        fuzz::Check(!t.Decode(saved.data(), saved.size() - 1), "a file a byte short is refused");
    }
    return 0;
}
