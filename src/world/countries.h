#pragma once
#include <cstddef>
#include <cstdint>

#include <string>
#include <vector>

#include "core/dynarray.h"
#include "frame/fields.h"

class CSurface;

// A string-list file as stored: "VKRQ", the bytes its texts need (each
// text + 1), the count, then the first-scheme texts.
struct CStringListFile {
    char magic[5] = "VKRQ";
    uint32_t total = 0;
    uint32_t count = 0;
    std::vector<std::string> texts;

    // The file of these texts, its total and count made from them.
    static CStringListFile Of(const std::vector<std::string>& texts);
    template <class V, class Self> static void Fields(V& v, Self& f) {
        v.Bytes(f.magic, 4);
        v.U32(f.total);
        v.U32(f.count);
        if constexpr (V::kReading) {
            // Every text takes at least its two length bytes: a larger count or
            // total cannot be backed by the file and is refused before anything
            // is allocated.
            v.Require(f.count <= v.Remaining() / 2 && f.total <= v.Remaining() + f.count);
            f.texts.resize(v.Failed() ? 0 : f.count);
        }
        for (auto& t : f.texts) v.Text1(t);
    }
};
int WriteStringListFile(CDataWriter& writer, const CStringListFile& file);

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
