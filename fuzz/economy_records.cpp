// Saved-game records of the club economy from any bytes: the staff market,
// a staff member, the stadium, a week of the books and the insurance byte.
// Whatever reads must write back in a form that reads back to itself (names
// end at their first zero byte, so the first form may be shorter).
#include <cstdint>
#include <cstring>
#include <vector>

#include "frame/datafile.h"
#include "core/exception.h"
#include "world/insurance.h"
#include "world/stadium.h"
#include "world/staff.h"
#include "world/staffmarket.h"

namespace {

template <class Save>
std::vector<uint8_t> Saved(Save save) {
    CDataWriter w;
    if (!w.OpenMemory() || !save(w)) __builtin_trap();
    return w.Buffer();
}

template <class Load, class Save>
void RoundTrip(const uint8_t* data, size_t size, Load load, Save save) {
    CDataReader r;
    if (!r.OpenMemory(data, size)) return;
    if (!load(r)) return;
    if (r.Position() > size) __builtin_trap();
    const std::vector<uint8_t> first = Saved(save);
    CDataReader again;
    if (!again.OpenMemory(first.data(), first.size()) || !load(again) || again.Remaining() != 0) __builtin_trap();
    if (Saved(save) != first) __builtin_trap();
}

// The records kept in the saved game.
template <class Record>
void GameRoundTrip(const uint8_t* data, size_t size, Record& record) {
    RoundTrip(data, size, [&](CDataReader& r) { return record.LoadFromGame(r); },
              [&](CDataWriter& w) { return record.SaveToGame(w); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t which = data[0] % 5;
    ++data;
    --size;
    try {
        switch (which) {
            case 0: {
                CStaffMarket market;
                GameRoundTrip(data, size, market);
                break;
            }
            case 1: {
                CStaff s;
                GameRoundTrip(data, size, s);
                break;
            }
            case 2: {
                CStadium s;
                GameRoundTrip(data, size, s);
                // Any loaded ground answers its queries without faults.
                (void)s.GetPitchStage();
                (void)s.GetShopFactor();
                (void)s.GetCafeFactor();
                for (uint32_t k = 0; k < 4; ++k) (void)s.GetWorksWeeklyCost(k);
                break;
            }
            case 3: {
                CFinanceWeek f;
                RoundTrip(data, size, [&](CDataReader& r) { return f.Load(r); },
                          [&](CDataWriter& w) { return f.Save(w); });
                (void)f.GetIncomeTotal();
                (void)f.GetExpensesTotal();
                break;
            }
            case 4: {
                CDataReader r;
                if (!r.OpenMemory(data, size)) break;
                CInsurancePolicy p;
                p.Read(r);
                (void)p.GetCoverPercent();
                (void)p.GetCompensation();
                (void)CalcInsurancePremium(p.group, size ? static_cast<float>(data[0]) * 1e6f : 0.0f);
                break;
            }
        }
    } catch (const CGFXException&) {
    }
    return 0;
}
