// Tactics files are swapped between players: any bytes must be refused or
// read within the record's fields, and an accepted file must encode back.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "world/tacticsfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CTacticsFile record;
    std::strcpy(record.fileName, "TACTIC.000");
    if (!record.Decode(data, size)) return 0;
    if (std::strlen(record.name) > CTacticsFile::kNameChars) __builtin_trap();
    if (std::strlen(record.player) > CTacticsFile::kPlayerChars) __builtin_trap();
    const auto again = record.Encode();
    CTacticsFile second;
    if (!second.Decode(again.data(), again.size())) __builtin_trap();
    if (std::memcmp(second.positions, record.positions, sizeof record.positions) != 0) __builtin_trap();
    return 0;
}
