// Saved-game records of the club economy from any bytes: the staff market,
// a staff member, the stadium, a week of the books and the insurance byte.
// Whatever reads saves, reads back into a fresh record the same, and reads
// over a loaded record without keeping it (names end at their first zero
// byte, so the saved form may be shorter than the input).
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/exception.h"
#include "frame/datafile.h"
#include "fuzz_support.h"
#include "world/insurance.h"
#include "world/stadium.h"
#include "world/staff.h"
#include "world/staffmarket.h"

namespace {

// The records kept in the saved game.
template <class R>
std::vector<uint8_t> GameRecord(const uint8_t* data, size_t size) {
    return fuzz::CheckRecord(
        data, size, [] { return std::make_unique<R>(); },
        [](R& r, CDataReader& in) { return r.LoadFromGame(in) != 0; },
        [](R& r, CDataWriter& out) { return r.SaveToGame(out) != 0; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t which = data[0] % 5;
    ++data;
    --size;
    try {
        switch (which) {
            case 0: GameRecord<CStaffMarket>(data, size); break;
            case 1: GameRecord<CStaff>(data, size); break;
            case 2: {
                if (GameRecord<CStadium>(data, size).empty()) break;
                // Any loaded ground answers its queries without faults.
                CStadium s;
                CDataReader r;
                r.OpenMemory(data, size);
                s.LoadFromGame(r);
                (void)s.GetPitchStage();
                (void)s.GetShopFactor();
                (void)s.GetCafeFactor();
                for (uint32_t k = 0; k < 4; ++k) (void)s.GetWorksWeeklyCost(k);
                break;
            }
            case 3: {
                const std::vector<uint8_t> saved = fuzz::CheckRecord(
                    data, size, [] { return std::make_unique<CFinanceWeek>(); },
                    [](CFinanceWeek& f, CDataReader& r) { return f.Load(r) != 0; },
                    [](CFinanceWeek& f, CDataWriter& w) { return f.Save(w) != 0; });
                if (saved.empty()) break;
                CFinanceWeek f;
                CDataReader r;
                r.OpenMemory(saved.data(), saved.size());
                f.Load(r);
                (void)f.GetIncomeTotal();
                (void)f.GetExpensesTotal();
                break;
            }
            case 4: {
                // One byte: it reads when there is one, and writes back as read.
                fuzz::CheckRecord(
                    data, size, [] { return std::make_unique<CInsurancePolicy>(); },
                    [](CInsurancePolicy& p, CDataReader& r) {
                        const size_t before = r.Remaining();
                        p.Read(r);
                        return r.Remaining() < before;
                    },
                    [](CInsurancePolicy& p, CDataWriter& w) {
                        p.Write(w);
                        return true;
                    });
                CInsurancePolicy p;
                if (size) p.group = data[0];
                (void)p.GetCoverPercent();
                (void)p.GetCompensation();
                (void)CalcInsurancePremium(p.group, size ? static_cast<float>(data[0]) * 1e6f : 0.0f);
                break;
            }
        }
    } catch (const CGFXException&) {
        // Out of memory for a declared count is a clean refusal.
    }
    return 0;
}
