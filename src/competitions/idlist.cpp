/*
 * Keeps growable lists of 16-bit ids and fills club lists from country lists. The country helpers
 * put country ids into a CIdList. The CTeamList builders walk such a list, ask complink for the
 * clubs of each country and test a candidate with IsEligible before it goes through Add. Because
 * that test also looks at the list being filled, what counts as eligible shrinks as clubs go in.
 * Two of the builders draw with plat::RandBelow, so their results depend on the random generator.
 */
#include "competitions/idlist.h"

#include "platform/rand.h"

// The clubs the European cups count as established European sides: the
// first season's entrants filed as such clubs, the sides the draws of
// foreign clubs prefer in every country group and two of country 54.
const int16_t g_fixedEuropeanTeams[119] = {
    401, 406, 407, 408, 412, 415, 1151, 1152, 1153, 1154, 1502, 1504, 851, 221, 19, 514,
    803, 606, 1005, 1302, 755, 856, 1202, 955, 1357, 1453, 751, 1351, 1303, 1452, 951, 1,
    1203, 802, 502, 205, 602, 854, 202, 4, 505, 804, 601, 1603, 1851, 1952, 1554, 902,
    4000, 2151, 1707, 4025, 2502, 1902, 2103, 4050, 1505, 1401, 4075, 2553, 2005, 4100, 1251, 2203,
    1053, 4125, 2054, 1751, 1802, 1102, 2253, 1651, 213, 204, 220, 203, 501, 508, 510, 507,
    417, 411, 810, 801, 805, 603, 609, 604, 2, 12, 17, 5, 1004, 1051, 1258, 1407,
    1652, 1705, 2503, 1551, 1903, 2059, 2152, 1853, 1601, 1602, 752, 852, 952, 1201, 1301, 1352,
    1451, 1001, 1003, 1752, 701, 703, 0};

// Scans up to the 0 that ends the table, so 0 itself is never found and new entries have to go
// before that terminator.
int IsFixedEuropeanTeam(int club) {
    for (const int16_t* p = g_fixedEuropeanTeams; *p; ++p)
        if (*p == int16_t(club)) return 1;
    return 0;
}

// Both sides are compared as unsigned 16-bit values, so an id above 32767 still matches its stored
// negative form: 40000 is held as -25536 and becomes 40000 again here.
int CIdList::Contains(int id) const {
    for (int32_t i = 0; i < count; ++i)
        if (uint16_t(data[i]) == uint16_t(id)) return 1;
    return 0;
}

void CIdList::AddUnique(int id) {
    if (!Contains(id)) *AddSlot() = int16_t(id);
}

void CIdList::Remove(int id) {
    for (int32_t i = 0; i < count;) {
        // The index moves on only past an id that stays. After a removal the next id has slid into
        // place i and must be tested too: removing 30 from {30, 30, 2} takes two passes at i = 0.
        if (uint16_t(data[i]) != uint16_t(id)) { ++i; continue; }
        for (int32_t j = i + 1; j < count; ++j) data[j - 1] = data[j];
        SetSize(count - 1);
    }
}

void CIdList::RemoveAt(int index) {
    if (index < 0 || index >= count) return;
    for (int32_t j = index + 1; j < count; ++j) data[j - 1] = data[j];
    SetSize(count - 1);
}

int CIdList::Save(CDataWriter& w) const {
    return WriteWithOrRewind(w, [this](CFieldWriter& v) {
        v.U16(count);
        for (int16_t id : *this) v.U16(id);
    });
}

template <class AddFn>
static int LoadIds(CDataReader& r, CIdList& list, AddFn add) {
    if (!r.IsOpen() || !r.data) return 0;
    // The old ids go before anything is read, so a record that fails later does not bring them
    // back.
    list.Free();
    return ReadWith(r, [&](CFieldReader& v) {
        uint16_t n = 0;
        v.U16(n);
        for (int i = 0; i < n && !v.Failed(); ++i) {
            uint16_t id = 0;
            v.U16(id);
            if (!v.Failed()) add(int16_t(id));
        }
        // Any id that add refuses leaves the list shorter than n and fails the record. For
        // CTeamList that covers ids its filter turns down as well as duplicates: a count of 3 with
        // one id refused ends at 2.
        v.Require(list.count == n);
    });
}

int CIdList::Load(CDataReader& r) {
    return LoadIds(r, *this, [this](int16_t id) { AddUnique(id); });
}

void CIdList::AddEuropeanCountries() {
    for (int c = 1; c < complink::CountryCount(); ++c)
        if (complink::IsEuropeanCountry(c)) AddUnique(c);
}

void CIdList::AddCountryGroup1() {
    static const int ids[] = {36, 24, 2, 27, 47, 30, 22, 55};
    for (int c : ids) AddUnique(c);
    // Takes out every 30, including one that stood in the list before this call, so the list never
    // holds 30 afterwards.
    if (Contains(30)) Remove(30);
}
void CIdList::AddCountryGroup2() {
    static const int ids[] = {26, 5, 50, 12, 18, 53, 44, 48};
    for (int c : ids) AddUnique(c);
}
void CIdList::AddCountryGroup3() {
    static const int ids[] = {54, 46, 19, 49, 17, 56, 15, 35, 29, 62, 20, 112, 21, 23, 7, 33, 11,
                              39, 37, 42, 32, 45, 58, 90, 40, 31, 114, 38, 34, 6,  77, 9,  75, 1};
    for (int c : ids) AddUnique(c);
}

// A duplicate or a club the filter turns down is dropped without any signal; callers that need to
// know must compare count.
void CTeamList::Add(int club) {
    if (Contains(club)) return;
    if (filter && !filter(club)) return;
    *AddSlot() = int16_t(club);
}

// Goes through Add, so the filter applies to loaded ids too, which the base class's Load does not
// do.
int CTeamList::Load(CDataReader& r) {
    return LoadIds(r, *this, [this](int16_t id) { Add(id); });
}

// Kinds 1 and 2 split the clubs between them, and an unknown kind refuses every club, so a builder
// given one adds nothing.
int CTeamList::IsEligible(int club, int kind, const CIdList* exclusion) const {
    if (Contains(club)) return 0;
    if (filter && !filter(club)) return 0;
    if (exclusion && exclusion->Contains(club)) return 0;
    switch (kind) {
        case 0: return 1;
        case 1: return IsFixedEuropeanTeam(club);
        case 2: return !IsFixedEuropeanTeam(club);
        default: return 0;
    }
}

void CTeamList::AddTeamsOfCountries(const CIdList& countries, int kind, const CIdList* exclusion) {
    for (int32_t i = 0; i < countries.count; ++i) {
        int c = countries.data[i];
        int n = complink::CountTeamsOfCountry(c);
        for (int k = 0; k < n; ++k) {
            int club = complink::GetTeamOfCountry(c, k);
            if (IsEligible(club, kind, exclusion)) Add(club);
        }
    }
}

// Tells the random builders whether a draw from this country can succeed at all, before they start
// a loop that ends only on success.
static int HasEligible(const CTeamList& list, int country, int kind, const CIdList* exclusion) {
    int n = complink::CountTeamsOfCountry(country);
    for (int k = 0; k < n; ++k)
        if (list.IsEligible(complink::GetTeamOfCountry(country, k), kind, exclusion)) return 1;
    return 0;
}

// A country listed twice gives two different clubs if it has them, since the first one is no
// longer eligible on the second pass.
void CTeamList::AddOneTeamPerCountry(const CIdList& countries, int kind, const CIdList* exclusion) {
    for (int32_t i = 0; i < countries.count; ++i) {
        int c = countries.data[i];
        // Without this test a country with no eligible club would keep the draw loop below running
        // forever.
        if (!HasEligible(*this, c, kind, exclusion)) continue;
        int n = complink::CountTeamsOfCountry(c);
        for (;;) {
            int club = complink::GetTeamOfCountry(c, plat::RandBelow(n));
            if (IsEligible(club, kind, exclusion)) { Add(club); break; }
        }
    }
}

void CTeamList::AddTeamsFromRandomCountries(const CIdList& countries, int n, int kind, const CIdList* exclusion) {
    // Countries are counted once each, so a list naming one twice cannot
    // promise a club it will never give.
    CIdList seen;
    int usable = 0;
    for (int32_t i = 0; i < countries.count; ++i) {
        if (seen.Contains(countries.data[i])) continue;
        seen.AddUnique(countries.data[i]);
        usable += HasEligible(*this, countries.data[i], kind, exclusion);
    }
    // All or nothing: with too few usable countries the list stays as it was. Five entries with
    // one repeat and one country without eligible clubs make usable 3, so n = 4 adds none and n =
    // 3 draws from all three. It also ensures that the loop below can finish and never draws from
    // an empty country list.
    if (usable < n) return;
    CIdList used;
    while (n > 0) {
        int c = countries.data[plat::RandBelow(countries.count)];
        if (used.Contains(c)) continue;
        int clubs = complink::CountTeamsOfCountry(c);
        if (clubs <= 0) continue;
        int club = complink::GetTeamOfCountry(c, plat::RandBelow(clubs));
        // A refused club sends the draw back to the choice of country, not to another club of the
        // same one. Neither n nor used changes until a club is really added.
        if (!IsEligible(club, kind, exclusion)) continue;
        Add(club);
        used.AddUnique(c);
        --n;
    }
}

CTeamRecord* CTeamList::GetTeam(int index) const {
    if (index < 0 || index >= count) return nullptr;
    return complink::GetTeamRecord(data[index]);
}
