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
    // Inline, as Mirror: every match day converts both sides' tactics from
    // the constant tactic space, whose divisions then cost no division.
    void Rescale(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        if (a == 0 || b == 0) return;  // no space to scale from
        for (int p = 0; p < 4; ++p) {
            const uint32_t x = static_cast<uint32_t>(v[2 * p]);
            const uint32_t y = static_cast<uint32_t>(v[2 * p + 1]);
            v[2 * p] = static_cast<int32_t>((c * x) / a);
            v[2 * p + 1] = static_cast<int32_t>((d * y) / b);
        }
    }
    // From tactic space a x b to pitch units for a pitch c long and d wide,
    // origin at the centre spot (see the match's use of 16.16 metres).
    void Mirror(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        // Defence and attack points stand in the middle of their grid cell.
        if (a > 15 && b > 9) {
            auto grow = [](int32_t& f, uint32_t by) { f = static_cast<int32_t>(static_cast<uint32_t>(f) + by); };
            if (v[kDefenceX] != 0) grow(v[kDefenceX], a / 30);
            grow(v[kDefenceY], b / 18);
            if (v[kAttackX] != 0) grow(v[kAttackX], a / 30);
            grow(v[kAttackY], b / 18);
        }
        Rescale(a, b, c, d);
        if (a == 0 || b == 0) return;
        auto u = [this](int i) { return static_cast<uint32_t>(v[i]); };
        auto set = [this](int i, uint32_t x) { v[i] = static_cast<int32_t>(x); };
        const uint32_t halfUnitX = c / (2 * a), halfUnitY = d / (2 * b);
        set(kZoneX, u(kZoneX) - c / 2);
        set(kZoneY, d / 2 - u(kZoneY));
        set(kZoneHeight, 0u - u(kZoneHeight));
        set(kDefenceX, u(kDefenceX) + halfUnitX - c / 2);
        set(kAttackX, u(kAttackX) + halfUnitX - c / 2);
        set(kDefenceY, d / 2 - halfUnitY - u(kDefenceY));
        set(kAttackY, d / 2 - halfUnitY - u(kAttackY));
    }
};
