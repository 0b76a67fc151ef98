#pragma once
#include <cstddef>
#include <cstdint>

#include "core/dynarray.h"

class CSurface;

// A list of texts read from a string-list file ("VKRQ", total size, count,
// then first-scheme texts). The first entry also owns the one text block.
class CStringList {
public:
    char** texts = nullptr;
    uint32_t count = 0;

    CStringList() = default;
    ~CStringList() { Clear(); }
    CStringList(const CStringList&) = delete;
    CStringList& operator=(const CStringList&) = delete;

    // 0 loaded; 1 the file cannot be read; 2 not a valid list (wrong magic,
    // texts running past the data or past the declared total size).
    int Load(const char* path);
    void Clear();
    const char* Get(uint32_t i) const { return i < count ? texts[i] : nullptr; }

private:
    char* block_ = nullptr;
};

struct CSurfaceRef {
    CSurface* surface = nullptr;
    uint32_t owned = 1;
};

// Country names by id, and their flags on demand.
class CCountryTable {
public:
    CDynArray<CSurfaceRef> largeFlags;
    CDynArray<CSurfaceRef> smallFlags;
    CStringList names;

    ~CCountryTable() { Clear(); }

    void Load();
    void Clear();
    const char* GetName(int32_t id) const;
    uint32_t GetCount() const { return names.count; }
    // The flags of a country, loaded on first use ("DBDAT\\BANDERAS\\ba96%04u.bmp"
    // and "DBDAT\\MINIBAND\\ba96%04u.bmp", country 0's pictures when missing).
    // Null for a negative id; the table keeps the surfaces.
    CSurface* GetFlag(int32_t id);
    CSurface* GetSmallFlag(int32_t id);

private:
    void LoadFlags(int32_t id);
};

int IsEuCountry(int32_t id);
int IsEuropeanCountry(int32_t id);

// Random names for staff, new managers and regenerated players. The two lists
// are read as pairs: surname i belongs with first name i.
class CNameGen {
public:
    CStringList firstNames;
    CStringList surnames;
    int32_t lastFirstName = -1;
    int32_t lastSurname = -1;

    void Load();
    void Clear();
    const char* RandomFirstName();
    const char* RandomSurname();
    const char* LastFirstName() const;
    const char* LastSurname() const;
    char* RandomFullName(char* buffer, size_t length);
    char* RandomShortName(char* buffer, size_t length);
    char* RandomPairedFullName(char* buffer, size_t length);
    char* RandomPairedShortName(char* buffer, size_t length);
    char* LastShortName(char* buffer, size_t length) const;
};

char* FormatFullName(const char* first, const char* surname, char* buffer, size_t length);
char* FormatShortName(const char* first, const char* surname, char* buffer, size_t length);

extern CCountryTable g_countries;
extern CNameGen g_nameGen;
