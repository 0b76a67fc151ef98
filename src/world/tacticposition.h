#pragma once
#include <cstdint>

#include "frame/fields.h"

// One line-up place of a tactic: zone origin and extent, defence point and
// attack point, in the 318 x 198 tactic space.
struct CTacticPosition {
    int32_t v[8] = {};

    enum { kZoneX, kZoneY, kZoneWidth, kZoneHeight, kDefenceX, kDefenceY, kAttackX, kAttackY };
    static constexpr uint32_t kSpaceLength = 318;
    static constexpr uint32_t kSpaceWidth = 198;

    // 8 u16 values; Read answers 0 (cursor untouched) when fewer than 16 bytes remain.
    int Read(CDataReader& reader) {
        return reader.IsOpen() && reader.Remaining() >= 16 ? ReadFields(reader, *this) : 0;
    }
    int Write(CDataWriter& writer) const { return WriteFields(writer, *this); }
    template <class V, class Self> static void Fields(V& v, Self& p) {
        for (auto& x : p.v) v.U16(x);
    }

    // Each point (x, y) becomes (c x x / a, d x y / b), unsigned 32-bit.
    void Rescale(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    // From tactic space a x b to pitch units for a pitch c long and d wide,
    // origin at the centre spot (see the match's use of 16.16 metres).
    void Mirror(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
};
