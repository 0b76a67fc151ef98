#pragma once
#include <cstdint>

#include "competitions/links.h"
#include "core/dynarray.h"

// A growable list of 16-bit club or country ids. Record: u16 count, then the
// ids as u16 in list order.
class CIdList : public CDynArray<int16_t> {
public:
    int Contains(int id) const;
    void AddUnique(int id);
    void Remove(int id);   // every occurrence
    // Drops the element at index (which must lie within the list).
    void RemoveAt(int index);
    int Save(CDataWriter& w) const;
    // The ids are added with AddUnique; a record whose ids do not add up to
    // its count (duplicates) or that ends early puts the cursor back and
    // answers 0, keeping the ids read so far.
    int Load(CDataReader& r);

    void AddEuropeanCountries();
    void AddCountryGroup1();
    void AddCountryGroup2();
    void AddCountryGroup3();
};

// A list of club ids with an optional filter (null everywhere in the game).
class CTeamList : public CIdList {
public:
    using Filter = int (*)(int club);
    Filter filter = nullptr;

    void Add(int club);
    int Load(CDataReader& r);
    // Kind 0 any club, 1 clubs of the fixed European table, 2 the others.
    int IsEligible(int club, int kind, const CIdList* exclusion) const;
    void AddTeamsOfCountries(const CIdList& countries, int kind, const CIdList* exclusion);
    void AddOneTeamPerCountry(const CIdList& countries, int kind, const CIdList* exclusion);
    void AddTeamsFromRandomCountries(const CIdList& countries, int n, int kind, const CIdList* exclusion);
    CTeamRecord* GetTeam(int index) const;
};

// A list inside another record's field list, read and written as the list's
// own Load and Save do.
template <class V, class L> void IdListField(V& v, L& list) {
    if (v.Failed()) return;
    if constexpr (V::kReading) v.Require(list.Load(v.Reader()) != 0);
    else v.Require(list.Save(v.Writer()) != 0);
}

int IsFixedEuropeanTeam(int club);
extern const int16_t g_fixedEuropeanTeams[119];
