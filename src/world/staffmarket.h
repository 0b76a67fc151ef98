#pragma once
#include <cstddef>
#include <cstdint>

#include "core/dynarray.h"
#include "frame/fields.h"
#include "world/staff.h"

// The people a human club can hire, a short list for each staff category,
// drawn afresh every week.
class CStaffMarket {
public:
    CDynArray<CStaff*> lists[kStaffCategories];  // candidates, owned

    CStaffMarket() = default;
    ~CStaffMarket() { Clear(); }
    CStaffMarket(const CStaffMarket&) = delete;
    CStaffMarket& operator=(const CStaffMarket&) = delete;

    // Human managers + 2 candidates per category; now and then one named
    // specialist among them.
    void Regenerate(uint32_t humanManagers);
    void Clear();

    uint32_t GetCount(uint32_t category) const;
    CStaff* GetCandidate(uint32_t category, uint32_t n) const;
    // Hands a candidate over (to a club's staff table); his place in the
    // list is taken by an empty record.
    CStaff* TakeCandidate(uint32_t category, uint32_t n);

    int SaveToGame(CDataWriter& writer) const;
    // 1 when every list was read; 0 when the block is cut short (the lists
    // read so far are kept).
    int LoadFromGame(CDataReader& reader);

    // For each category a u32 count, then the candidates.
    template <class V, class Self> static void Fields(V& v, Self& m) {
        for (uint32_t c = 0; c < kStaffCategories && !v.Failed(); ++c) {
            uint32_t n = static_cast<uint32_t>(m.lists[c].count);
            v.U32(n);
            if constexpr (V::kReading) {
                // Every candidate takes at least 5 bytes: a count beyond what is
                // left is a damaged block, not a reason to allocate.
                if (v.Failed() || n > v.Remaining() / 5) {
                    v.Fail();
                    return;
                }
                m.Resize(c, n);
            }
            for (uint32_t i = 0; i < n && !v.Failed(); ++i) {
                if constexpr (V::kReading) {
                    // A candidate cut short stays the empty record he was.
                    CStaff read;
                    v.Record(read);
                    if (!v.Failed()) *m.lists[c].data[i] = std::move(read);
                } else {
                    v.Record(*m.lists[c].data[i]);
                }
            }
        }
    }

private:
    void Resize(uint32_t category, uint32_t n);
};

// The built-in specialists: 2 psychologists, 25 physiotherapists,
// 22 assistant managers, 18 scouts and 1 groundsman. Each keeps one name
// from the person-name lists, the same every time he is offered.
struct CNamedStaff {
    uint8_t category;
    uint8_t percent;  // level x 10
};
constexpr uint32_t kNamedStaffCount = 68;
const CNamedStaff& GetNamedStaff(uint32_t i);
// "F. Surname" of specialist i from the paired name lists; empty without lists.
char* GetNamedStaffName(uint32_t i, char* buffer, size_t length);

extern CStaffMarket g_staffMarket;
