/*
 * Converts a tactic position from tactic space to pitch units. Mirror moves the defence and attack
 * points within their cells, scales everything through Rescale, then shifts the origin to the
 * centre and turns y round.
 */
#include "world/tacticposition.h"




void CTacticPosition::Rescale(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    if (a == 0 || b == 0) return;  // no space to scale from
    for (int p = 0; p < 4; ++p) {
        const uint32_t x = static_cast<uint32_t>(v[2 * p]);
        const uint32_t y = static_cast<uint32_t>(v[2 * p + 1]);
        v[2 * p] = static_cast<int32_t>((c * x) / a);
        v[2 * p + 1] = static_cast<int32_t>((d * y) / b);
    }
}

void CTacticPosition::Mirror(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // Defence and attack points stand in the middle of their grid cell.
    if (a > 15 && b > 9) {
        auto grow = [](int32_t& f, uint32_t by) { f = static_cast<int32_t>(static_cast<uint32_t>(f) + by); };
        // An x of 0 stays 0, while y always moves.
        if (v[kDefenceX] != 0) grow(v[kDefenceX], a / 30);
        grow(v[kDefenceY], b / 18);
        if (v[kAttackX] != 0) grow(v[kAttackX], a / 30);
        grow(v[kAttackY], b / 18);
    }
    // Scaling comes before centring, because centred values can be negative and the unsigned
    // division would spoil them.
    Rescale(a, b, c, d);
    // Rescale returns silently on zero, so the divisions below need their own check.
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
