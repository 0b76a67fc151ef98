/*
 * Loads country names and the first-name and surname lists from string-list files, hands out flag
 * pictures by country id, and makes up random people. A list file is read whole, its texts are
 * packed into one block, and the rest of the code reaches them by index through an array of
 * pointers. The country table reads its names up front but loads a country's two flags together
 * when either is first asked for, and keeps them until it is cleared. The name generator loads its
 * lists on the first draw and remembers the last index drawn from each, and the formatters shorten
 * a name until it fits the caller's buffer.
 */
#include "world/countries.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstring>

#include "frame/datafile.h"
#include "core/exception.h"
#include "frame/format.h"
#include "core/memory.h"
#include "toolkit/surface.h"
#include "world/pictures.h"
#include "platform/rand.h"

CCountryTable g_countries;
CNameGen g_nameGen;

namespace {
// Serves as the extension of the three list files, which open as PAISES.30, NOMBRES.30 and
// APELLIDO.30.
constexpr uint32_t kLanguageFiles = 30;
}  // namespace

// The total counts a terminating zero for each text, as the block in CStringList::Load needs it:
// "Ana" and "Luis" make 4 + 5 = 9.
CStringListFile CStringListFile::Of(const std::vector<std::string>& texts) {
    CStringListFile f;
    f.texts = texts;
    f.count = uint32_t(texts.size());
    for (const std::string& t : texts) f.total += uint32_t(t.size() + 1);
    return f;
}

int WriteStringListFile(CDataWriter& writer, const CStringListFile& file) { return WriteFields(writer, file); }

// The old list goes first, so a load that fails leaves the list empty rather than keeping the
// previous texts.
int CStringList::Load(const char* path) {
    Clear();
    CDataReader r;
    if (!r.Open(path, CDataReader::kRead)) return 1;
    CStringListFile file;
    if (!ReadFields(r, file) || std::memcmp(file.magic, "VKRQ", 4) != 0) return 2;
    texts = static_cast<char**>(MemAllocFun(size_t(file.count) * sizeof(char*)));
    // The extra byte keeps the request above zero when the file holds no texts.
    block_ = static_cast<char*>(MemAllocFun(size_t(file.total) + 1));
    // The texts must not pass the declared total.
    CTextBlock block{block_, file.total + 1, 0};
    for (uint32_t i = 0; i < file.count; ++i) {
        if (!block.Take(file.texts[i], texts[i])) {
            Clear();
            return 2;
        }
        // The count follows the texts already stored, so Get cannot reach a pointer that has not
        // been filled yet.
        count = i + 1;
    }
    return 0;
}

// Nulling the pointers lets this run again, from Load or the destructor, without freeing twice.
// Texts handed out by Get die with the block.
void CStringList::Clear() {
    MemFreeFun(block_);
    MemFreeFun(texts);
    block_ = nullptr;
    texts = nullptr;
    count = 0;
}

// ---------------------------------------------------------------------------

void CCountryTable::Load() {
    Clear();
    char path[32];
    std::snprintf(path, sizeof path, "DBDAT\\PAISES.%u", kLanguageFiles);
    // The result is not checked: without the file there are no names and both flag tables start
    // empty, yet flags can still be asked for, because LoadFlags grows the tables.
    names.Load(path);
    largeFlags.InitItems(static_cast<int32_t>(names.count));
    smallFlags.InitItems(static_cast<int32_t>(names.count));
    for (int32_t i = 0; i < largeFlags.count; ++i) largeFlags.data[i] = CSurfaceRef{};
    for (int32_t i = 0; i < smallFlags.count; ++i) smallFlags.data[i] = CSurfaceRef{};
}

// An id outside the list reads as country 0, and an empty list gives an empty text instead of
// null.
const char* CCountryTable::GetName(int32_t id) const {
    if (names.count == 0) return "";
    if (id < 0 || static_cast<uint32_t>(id) >= names.count) id = 0;
    return names.texts[id];
}

void CCountryTable::Clear() {
    names.Clear();
    for (CDynArray<CSurfaceRef>* table : {&largeFlags, &smallFlags}) {
        for (int32_t i = 0; i < table->count; ++i) {
            CSurfaceRef& ref = table->data[i];
            // Surfaces marked as not owned are only forgotten. Pointers obtained from GetFlag or
            // GetSmallFlag to owned ones are invalid from here on.
            if (ref.owned) delete ref.surface;
            ref.surface = nullptr;
        }
    }
    largeFlags.Free();
    smallFlags.Free();
}

namespace {
// The remainder keeps the number at four digits, so id 12 reads ba960012.bmp. If neither that
// picture nor country 0's loads, the surface is released.
void LoadFlagPicture(CSurface& surface, const char* folder, int32_t id) {
    char path[48];
    std::snprintf(path, sizeof path, "DBDAT\\%s\\ba96%04u.bmp", folder, unsigned(id) % 10000u);
    if (LoadWorldPicture(surface, path)) return;
    std::snprintf(path, sizeof path, "DBDAT\\%s\\ba960000.bmp", folder);
    if (!LoadWorldPicture(surface, path)) surface.Release();
}

void GrowFlagTable(CDynArray<CSurfaceRef>& table, int32_t n) {
    const int32_t old = table.count;
    if (n <= old) return;
    table.SetSize(n);
    // Only the added entries are reset; the ones before them hold surfaces already in use.
    for (int32_t i = old; i < n; ++i) table.data[i] = CSurfaceRef{};
}
}  // namespace

void CCountryTable::LoadFlags(int32_t id) {
    // An id past the name list is allowed and extends both tables to id + 1 entries. Negative ids
    // must be stopped by the caller, as both getters do.
    if (id >= largeFlags.count || id >= smallFlags.count) {
        GrowFlagTable(largeFlags, id + 1);
        GrowFlagTable(smallFlags, id + 1);
    }
    // The references are taken after the tables have grown, since growing may move their storage.
    CSurfaceRef& large = largeFlags.data[id];
    CSurfaceRef& small = smallFlags.data[id];
    if (!large.surface) {
        large = {NewWorldSurface(), 1};
        if (!small.surface) small = {NewWorldSurface(), 1};
    }
    if (!small.surface) small = {NewWorldSurface(), 1};
    // The large flag's pixels stand for both sizes: once it has them, neither picture is read
    // again.
    if (!large.surface->HasPixels()) {
        LoadFlagPicture(*small.surface, "MINIBAND", id);
        LoadFlagPicture(*large.surface, "BANDERAS", id);
    }
}

CSurface* CCountryTable::GetFlag(int32_t id) {
    // INT32_MAX is refused because LoadFlags computes id + 1, which would overflow.
    if (id < 0 || id == INT32_MAX) return nullptr;
    LoadFlags(id);
    return largeFlags.data[id].surface;
}

CSurface* CCountryTable::GetSmallFlag(int32_t id) {
    if (id < 0 || id == INT32_MAX) return nullptr;
    LoadFlags(id);
    return smallFlags.data[id].surface;
}

// ---------------------------------------------------------------------------

namespace {
// EU members and the countries of European football, by country id.
constexpr int32_t kEuCountries[] = {2, 5, 12, 18, 19, 22, 23, 24, 26, 27, 30, 31, 32, 36, 38, 45, 47, 53};
// Each id of the EU list is repeated here. The two lists are independent, so a new EU member has
// to be entered in both.
constexpr int32_t kEuropeanCountries[] = {1,  2,  5,  6,  7,  9,  11, 12, 15, 17, 18, 19, 20, 21, 22,
                                          23, 24, 26, 27, 29, 30, 31, 32, 33, 34, 36, 37, 38, 39, 40,
                                          44, 45, 47, 48, 49, 50, 51, 53, 54, 55, 56, 58, 75, 112, 114};
}  // namespace

namespace {
// The lists as flags by id: every line-up and squad check asks them.
constexpr int32_t kFlaggedIds = 128;
// Evaluated at compile time, so an id of 128 or more in a list stops the build instead of writing
// past the flags. The highest one now is 114.
template <size_t N> constexpr std::array<bool, kFlaggedIds> FlagsOf(const int32_t (&ids)[N]) {
    std::array<bool, kFlaggedIds> flags{};
    for (int32_t id : ids) flags[size_t(id)] = true;
    return flags;
}
constexpr std::array<bool, kFlaggedIds> kEuFlags = FlagsOf(kEuCountries);
constexpr std::array<bool, kFlaggedIds> kEuropeanFlags = FlagsOf(kEuropeanCountries);
}  // namespace

int IsEuCountry(int32_t id) { return id >= 0 && id < kFlaggedIds && kEuFlags[size_t(id)]; }

int IsEuropeanCountry(int32_t id) { return id >= 0 && id < kFlaggedIds && kEuropeanFlags[size_t(id)]; }

// ---------------------------------------------------------------------------

void CNameGen::Load() {
    char path[32];
    std::snprintf(path, sizeof path, "DBDAT\\NOMBRES.%u", kLanguageFiles);
    // Surnames are read only once the first names are in, so a failed first list leaves the
    // surnames as they were.
    if (firstNames.Load(path) != 0) return;
    std::snprintf(path, sizeof path, "DBDAT\\APELLIDO.%u", kLanguageFiles);
    surnames.Load(path);
}

void CNameGen::Clear() {
    // An index of -1 becomes a huge unsigned number in Get, which then answers null: nothing has
    // been drawn yet.
    lastFirstName = lastSurname = -1;
    firstNames.Clear();
    surnames.Clear();
}

namespace {
// A random index other than the last one. A list of one name can only repeat
// it, and an empty list has nothing to give: neither loops.
int32_t DrawOther(const CStringList& list, int32_t last) {
    const int32_t n = static_cast<int32_t>(list.count);
    if (n <= 0) return -1;
    if (n == 1) return 0;
    int32_t i;
    // Draws again until the index changes: with three names and 1 drawn last, the result is 0 or
    // 2. A last index of -1 excludes nothing.
    do i = plat::RandBelow(n);
    while (i == last);
    return i;
}
}  // namespace

// Null comes back when the list is still empty after loading; the formatters take that as an empty
// text.
const char* CNameGen::RandomFirstName() {
    if (firstNames.count == 0) Load();
    lastFirstName = DrawOther(firstNames, lastFirstName);
    return firstNames.Get(static_cast<uint32_t>(lastFirstName));
}

const char* CNameGen::RandomSurname() {
    if (surnames.count == 0) Load();
    lastSurname = DrawOther(surnames, lastSurname);
    return surnames.Get(static_cast<uint32_t>(lastSurname));
}

const char* CNameGen::LastFirstName() const { return firstNames.Get(static_cast<uint32_t>(lastFirstName)); }
const char* CNameGen::LastSurname() const { return surnames.Get(static_cast<uint32_t>(lastSurname)); }

char* CNameGen::RandomFullName(char* buffer, size_t length) {
    // The surname is drawn first because its draw may reload both lists, which would free a first
    // name already in hand.
    const char* surname = RandomSurname();
    const char* first = RandomFirstName();
    return FormatFullName(first, surname, buffer, length);
}

char* CNameGen::RandomShortName(char* buffer, size_t length) {
    const char* surname = RandomSurname();
    const char* first = RandomFirstName();
    return FormatShortName(first, surname, buffer, length);
}

char* CNameGen::RandomPairedFullName(char* buffer, size_t length) {
    const char* first = RandomFirstName();
    // Using the first name's index for the surname keeps the pair together. If the surname list is
    // shorter, the surname comes out null and is formatted as empty.
    lastSurname = lastFirstName;
    return FormatFullName(first, LastSurname(), buffer, length);
}

char* CNameGen::RandomPairedShortName(char* buffer, size_t length) {
    const char* first = RandomFirstName();
    lastSurname = lastFirstName;
    return FormatShortName(first, LastSurname(), buffer, length);
}

char* CNameGen::LastShortName(char* buffer, size_t length) const {
    return FormatShortName(LastFirstName(), LastSurname(), buffer, length);
}

namespace {
void CopyOut(const char* text, char* buffer, size_t length) {
    std::strncpy(buffer, text, length);
    // strncpy writes no terminator when the text fills the buffer, so the last byte is set by
    // hand. The length must be at least 1, which both formatters check first.
    buffer[length - 1] = 0;
}
}  // namespace

// Tries the full name, then the initial, then the surname alone, cut if need be. "Carlos
// Fernandez" needs a length of 17; from 13 to 16 it becomes "C. Fernandez", and at 8 only
// "Fernand" is left.
char* FormatFullName(const char* first, const char* surname, char* buffer, size_t length) {
    if (length == 0) return buffer;
    if (!first) first = "";
    if (!surname) surname = "";
    const size_t lf = std::strlen(first), ls = std::strlen(surname);
    char text[600];
    if (lf + ls + 1 < length && lf + ls + 2 <= sizeof text)
        std::snprintf(text, sizeof text, "%s %s", first, surname);
    else if (first[0] && ls + 3 < length && ls + 4 <= sizeof text)
        std::snprintf(text, sizeof text, "%c. %s", first[0], surname);
    else {
        CopyOut(surname, buffer, length);
        return buffer;
    }
    CopyOut(text, buffer, length);
    return buffer;
}

char* FormatShortName(const char* first, const char* surname, char* buffer, size_t length) {
    if (length == 0) return buffer;
    if (!first) first = "";
    if (!surname) surname = "";
    const size_t ls = std::strlen(surname);
    char text[600];
    // The surname stands alone when there is no first name or no room for the initial, the dot,
    // the space and the terminator.
    if (first[0] && ls + 3 < length && ls + 4 <= sizeof text) {
        std::snprintf(text, sizeof text, "%c. %s", first[0], surname);
        CopyOut(text, buffer, length);
    } else {
        CopyOut(surname, buffer, length);
    }
    return buffer;
}
