/*
 * Fills and keeps the lists of people for hire, one list for each staff category. Regenerate sizes
 * every list through Resize, overwrites the records in place with new random people, and sometimes
 * puts a built-in specialist over one of them. The lists own their records until TakeCandidate
 * passes one to the caller and puts an empty one in its place. Loading uses the same Resize, so
 * each slot has a record before it is read into.
 */
#include "world/staffmarket.h"

#include <algorithm>
#include <new>

#include "frame/datafile.h"
#include "core/exception.h"
#include "frame/format.h"
#include "world/countries.h"
#include "platform/rand.h"

CStaffMarket g_staffMarket;

namespace {

// Levels of the specialists, in their draw order.
const CNamedStaff kNamed[kNamedStaffCount] = {
    // psychologists
    {kStaffPsychologist, 100}, {kStaffPsychologist, 100},
    // physiotherapists
    {kStaffPhysio, 90}, {kStaffPhysio, 80}, {kStaffPhysio, 100}, {kStaffPhysio, 85}, {kStaffPhysio, 90},
    {kStaffPhysio, 80}, {kStaffPhysio, 95}, {kStaffPhysio, 85}, {kStaffPhysio, 90}, {kStaffPhysio, 100},
    {kStaffPhysio, 80}, {kStaffPhysio, 90}, {kStaffPhysio, 85}, {kStaffPhysio, 95}, {kStaffPhysio, 80},
    {kStaffPhysio, 90}, {kStaffPhysio, 100}, {kStaffPhysio, 85}, {kStaffPhysio, 80}, {kStaffPhysio, 90},
    {kStaffPhysio, 95}, {kStaffPhysio, 85}, {kStaffPhysio, 80}, {kStaffPhysio, 90}, {kStaffPhysio, 100},
    // assistant managers
    {kStaffAssistant, 90}, {kStaffAssistant, 100}, {kStaffAssistant, 85}, {kStaffAssistant, 80},
    {kStaffAssistant, 95}, {kStaffAssistant, 90}, {kStaffAssistant, 80}, {kStaffAssistant, 100},
    {kStaffAssistant, 85}, {kStaffAssistant, 90}, {kStaffAssistant, 80}, {kStaffAssistant, 95},
    {kStaffAssistant, 90}, {kStaffAssistant, 85}, {kStaffAssistant, 80}, {kStaffAssistant, 100},
    {kStaffAssistant, 90}, {kStaffAssistant, 85}, {kStaffAssistant, 80}, {kStaffAssistant, 95},
    {kStaffAssistant, 90}, {kStaffAssistant, 100},
    // scouts
    {kStaffScout, 70}, {kStaffScout, 80}, {kStaffScout, 90}, {kStaffScout, 100}, {kStaffScout, 75},
    {kStaffScout, 85}, {kStaffScout, 95}, {kStaffScout, 70}, {kStaffScout, 80}, {kStaffScout, 90},
    {kStaffScout, 100}, {kStaffScout, 75}, {kStaffScout, 85}, {kStaffScout, 95}, {kStaffScout, 70},
    {kStaffScout, 80}, {kStaffScout, 90}, {kStaffScout, 100},
    // groundsman
    {kStaffGroundsman, 100},
};

CStaff* NewEmpty() { return new CStaff; }

}  // namespace

const CNamedStaff& GetNamedStaff(uint32_t i) { return kNamed[i < kNamedStaffCount ? i : 0]; }

char* GetNamedStaffName(uint32_t i, char* buffer, size_t length) {
    // The name lists are loaded on first need. If either is still empty afterwards, the name is
    // formatted from empty strings.
    if (g_nameGen.firstNames.count == 0 || g_nameGen.surnames.count == 0) g_nameGen.Load();
    const uint32_t n = std::min(g_nameGen.firstNames.count, g_nameGen.surnames.count);
    if (n == 0) return FormatShortName("", "", buffer, length);
    // Spread over the lists so that each specialist has a pair of his own
    // whenever the lists hold enough names.
    const uint32_t step = std::max<uint32_t>(1, n / kNamedStaffCount);
    // With 200 names the step is 2 and specialist 67 gets pair 134. With only 50 the step is 1 and
    // specialist 50 wraps round to pair 0, which specialist 0 also has.
    const uint32_t k = (i % kNamedStaffCount) * step % n;
    return FormatShortName(g_nameGen.firstNames.Get(k), g_nameGen.surnames.Get(k), buffer, length);
}

void CStaffMarket::Resize(uint32_t c, uint32_t n) {
    CDynArray<CStaff*>& list = lists[c];
    for (int32_t i = static_cast<int32_t>(n); i < list.count; ++i) delete list.data[i];
    const int32_t old = list.count;
    if (static_cast<int32_t>(n) < old) {
        list.SetSize(static_cast<int32_t>(n));
        return;
    }
    list.SetSize(static_cast<int32_t>(n));
    // All new slots become null before the first allocation. Should one throw, Clear meets only
    // records or nulls, and deleting null does nothing.
    for (int32_t i = old; i < list.count; ++i) list.data[i] = nullptr;
    for (int32_t i = old; i < list.count; ++i) list.data[i] = NewEmpty();
}

void CStaffMarket::Regenerate(uint32_t humanManagers) {
    // One human manager gives three candidates in each category.
    const uint32_t n = humanManagers + 2;
    for (uint32_t c = 0; c < kStaffCategories; ++c) {
        Resize(c, n);
        for (uint32_t i = 0; i < n; ++i) {
            CStaff* s = lists[c].data[i];
            const uint32_t level = 2 + RandomBelow(9);
            char name[256];
            g_nameGen.RandomShortName(name, sizeof name);
            // Goes before Set, which draws the wage for the category it finds.
            s->category = static_cast<uint8_t>(c);
            s->Set(name, level);
        }
    }

    // In about one call in ten a specialist appears. The bounds on r follow the group sizes 2, 25,
    // 22, 18 and 1 in kNamed, so each of the 68 is equally likely; a change to the table must be
    // carried over to these numbers.
    if (RandomBelow(100) < 10) {
        const uint32_t r = RandomBelow(68);
        uint32_t pick;
        if (r <= 1) pick = RandomBelow(100) < 50 ? 0 : 1;
        else if (r <= 26) pick = 2 + RandomBelow(25);
        else if (r <= 48) pick = 27 + RandomBelow(22);
        else if (r <= 66) pick = 49 + RandomBelow(18);
        else pick = 67;
        const CNamedStaff& named = kNamed[pick];
        char name[256];
        GetNamedStaffName(pick, name, sizeof name);
        // The specialist replaces the first random candidate of his category, so the list keeps
        // its length. Slot 0 exists because each list was just given at least two records.
        CStaff* s = lists[named.category].data[0];
        s->category = named.category;
        // The division drops the remainder: 85 becomes level 8 and 100 becomes level 10.
        s->Set(name, named.percent / 10u);
    }
}

void CStaffMarket::Clear() {
    for (auto& list : lists) {
        for (int32_t i = 0; i < list.count; ++i) delete list.data[i];
        list.Free();
    }
}

uint32_t CStaffMarket::GetCount(uint32_t c) const {
    return c < kStaffCategories ? static_cast<uint32_t>(lists[c].count) : 0;
}

CStaff* CStaffMarket::GetCandidate(uint32_t c, uint32_t n) const {
    // GetCount answers 0 for an unknown category, so this one comparison covers both arguments.
    return n < GetCount(c) ? lists[c].data[n] : nullptr;
}

CStaff* CStaffMarket::TakeCandidate(uint32_t c, uint32_t n) {
    if (n >= GetCount(c)) return nullptr;
    CStaff* s = lists[c].data[n];
    // The list keeps its length, so the other candidates keep their indices. The caller now owns
    // the returned record and has to delete it.
    lists[c].data[n] = NewEmpty();
    return s;
}

int CStaffMarket::SaveToGame(CDataWriter& w) const { return WriteFields(w, *this); }

int CStaffMarket::LoadFromGame(CDataReader& r) {
    // The old candidates go before anything is checked, so even a reader that is not open leaves
    // the market empty.
    Clear();
    if (!r.IsOpen()) return 0;
    CFieldReader v(r);
    Fields(v, *this);
    return v.Failed() ? 0 : 1;
}
