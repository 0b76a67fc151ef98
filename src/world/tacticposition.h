#pragma once
#include <cstdint>

class CDataReader;
class CDataWriter;

// One line-up place of a tactic: four (x, y) points on the tactic grid.
struct CTacticPosition {
    int32_t v[8] = {};

    // 8 u16 values; Read answers 0 (cursor untouched) when fewer than 16 bytes remain.
    int Read(CDataReader& reader);
    int Write(CDataWriter& writer) const;
};
