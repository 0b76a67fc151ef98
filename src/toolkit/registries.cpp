// The font, cursor and sound-effect registries and the settings that act on
// them (the current cursor, the effects volume).
#include "toolkit/registries.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "audio/sound_device.h"
#include "platform/display.h"
#include "platform/files.h"
#include "toolkit/arrayutil.h"
#include "toolkit/cursorfile.h"
#include "toolkit/displaywnd.h"
#include "toolkit/gamefiles.h"

CDynArray<CFontEntry> g_fontRegistry;
CDynArray<CCursorEntry> g_cursorRegistry;
CDynArray<CSoundEffectEntry> g_soundEffectRegistry;
uint8_t g_soundVolume = 100;
uint8_t g_effectsVolumeApplied = 100;

namespace {

// Upper case as the system's character tables have it for CP1252.
char Upper(char ch) {
    // Through unsigned char, since a signed char would make the accented letters negative and miss
    // the ranges below. Example: 0xF1 becomes 0xD1. 0xF7 lies among the lower-case letters but is
    // the division sign, so it stays.
    unsigned c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') c -= 32;
    else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c -= 32;
    else if (c == 0x9A || c == 0x9C || c == 0x9E) c -= 16;
    else if (c == 0xFF) c = 0x9F;
    return char(c);
}

// n must be at least 1, or n - 1 wraps. Names are cut to n - 1 characters; registered names and
// looked-up names both come through here with 32, so a long name is cut alike on both sides and
// still matches.
void UpperCopy(char* out, size_t n, const char* in, size_t len) {
    len = std::min(len, n - 1);
    for (size_t i = 0; i < len; ++i) out[i] = Upper(in[i]);
    out[len] = 0;
}

// What a caller asks for: "Micro8", "pasa8", "sonidos\pasa8", "Wait.cur".
void LookupName(const char* name, char out[32]) {
    if (!name) name = "";
    if (const char* slash = std::strrchr(name, '\\')) name = slash + 1;
    size_t len = std::strlen(name);
    // An ending of up to four characters, dot included, is dropped: "Wait.cur" has length 8 and
    // its dot at 4, leaving "WAIT". A dot further from the end stays part of the name.
    if (const char* dot = std::strrchr(name, '.'); dot && len - size_t(dot - name) <= 4) len = size_t(dot - name);
    UpperCopy(out, 32, name, len);
}

// Index of the first entry whose name is not below the key.
template <class T>
int LowerBound(const CDynArray<T>& a, const char* key) {
    // Needs the array sorted in strcmp order. The result is a.count when every name is below the
    // key, so callers check it before reading. With equal names it gives the first, so an
    // insertion there puts the newcomer in front of its duplicates.
    int lo = 0, hi = a.count;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (std::strcmp(a.data[mid].name, key) < 0) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

// Gives -1 for a name that is not registered. The name is normalised by LookupName here, so
// callers pass it as they have it.
template <class T>
int Find(const CDynArray<T>& a, const char* name) {
    char key[32];
    LookupName(name, key);
    const int i = LowerBound(a, key);
    return (i < a.count && std::strcmp(a.data[i].name, key) == 0) ? i : -1;
}

// The folder's files, those named with a leading '.' left out when asked.
std::vector<plat::FindData> Scan(const char* pattern, bool skipDotNames) {
    std::vector<plat::FindData> found;
    for (plat::FindData& f : plat::FindFiles(pattern)) {
        if (f.isDirectory || (skipDotNames && !f.name.empty() && f.name[0] == '.')) continue;
        found.push_back(std::move(f));
    }
    return found;
}

void LoadCursor(CCursorEntry& e) {
    // Set before anything can fail, so a missing or damaged file is tried once and not again at
    // each lookup; the handle then stays null.
    e.loadTried = true;
    plat::DisplayBackend* display = plat::GetDisplay();
    std::vector<uint8_t> bytes;
    plat::CursorImage image;
    if (!display || !tk::ReadGameFile(e.path, bytes) || !tk::DecodeCursorFile(bytes.data(), bytes.size(), image))
        return;
    // release() hands the cursor over to the entry, and FreeFontsAndCursors deletes it.
    e.handle = display->MakeCursor(image).release();
}

}  // namespace

// The cut goes by length and not by the dot. Names of four characters or fewer return false and
// leave out untouched.
bool RegistryName(const char* fileName, char out[32]) {
    const size_t len = fileName ? std::strlen(fileName) : 0;
    if (len <= 4) return false;
    UpperCopy(out, 32, fileName, len - 4);
    return true;
}

void RegisterFontsAndCursors() {
    // Empties both registries first, so a repeated call does not add everything twice.
    FreeFontsAndCursors();
    for (const plat::FindData& f : Scan("WinFonts\\*.fnt", false)) {
        CFontEntry entry{};
        if (!RegistryName(f.name.c_str(), entry.name)) continue;
        const std::string path = "WinFonts\\" + f.name;
        try {
            entry.LoadFnt(path.c_str());
        } catch (...) {
            // The entry is not in the registry yet, so FreeFontsAndCursors could not reach its
            // bits; they are freed here before the error goes on. Fonts inserted earlier stay
            // registered.
            entry.FreeBits();
            throw;
        }
        ArrayInsertAt(g_fontRegistry, LowerBound(g_fontRegistry, entry.name), entry);
    }
    // A blank entry: its null handle is what makes the display show the arrow, and its empty name
    // sorts before all others, so the binary search still holds over the whole array.
    CCursorEntry arrow{};
    ArrayInsertAt(g_cursorRegistry, 0, arrow);
    for (const plat::FindData& f : Scan("Cursores\\*.*", true)) {
        CCursorEntry entry{};
        if (!RegistryName(f.name.c_str(), entry.name) || !entry.name[0]) continue;
        const std::string path = "Cursores\\" + f.name;
        // The entry starts zeroed and the last byte is never written, so the path stays terminated
        // even when cut.
        std::strncpy(entry.path, path.c_str(), sizeof entry.path - 1);
        // The arrow keeps its place in front whatever the names.
        ArrayInsertAt(g_cursorRegistry, std::max(1, LowerBound(g_cursorRegistry, entry.name)), entry);
    }
}

void FreeFontsAndCursors() {
    for (CFontEntry& f : g_fontRegistry) f.FreeBits();
    g_fontRegistry.Free();
    if (plat::DisplayBackend* d = plat::GetDisplay()) {
        // The display must let go of a cursor before it is deleted below, or it would keep a
        // pointer to freed memory.
        for (const CCursorEntry& c : g_cursorRegistry)
            if (c.handle && d->CurrentCursor() == c.handle) d->SetCursor(nullptr);
    }
    for (CCursorEntry& c : g_cursorRegistry) delete c.handle;
    g_cursorRegistry.Free();
}

void RegisterSoundEffects() {
    // The device stays open: a new one would start opening all over again.
    g_soundEffectRegistry.Free();
    InitDirectSound(g_displayWnd);
    // Names are collected and sorted first, so the registry is sized once and each effect is
    // loaded in its final slot instead of being shifted by later insertions.
    std::vector<std::pair<std::string, std::string>> named;  // registry name, path
    for (const plat::FindData& f : Scan("Sonidos\\*.*", true)) {
        char name[32];
        if (!RegistryName(f.name.c_str(), name)) continue;
        named.emplace_back(name, "Sonidos\\" + f.name);
    }
    // std::string compares bytes as unsigned, as strcmp does, so LowerBound can search the result.
    // Equal names keep their scan order and Find returns the first of them.
    std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    g_soundEffectRegistry.SetSize(int32_t(named.size()));
    for (size_t i = 0; i < named.size(); ++i) {
        CSoundEffectEntry& e = g_soundEffectRegistry.data[i];
        std::strncpy(e.name, named[i].first.c_str(), sizeof e.name - 1);
        // An effect that cannot be loaded stays silent; its entry remains.
        e.effect.LoadFile(named[i].second.c_str(), 11000, 8, 0);
    }
    // Newly loaded effects have not been given the current setting yet.
    SetAllEffectsVolume(g_soundVolume);
}

void FreeSoundEffects() {
    // The effects go before the device is shut down.
    g_soundEffectRegistry.Free();
    ShutdownDirectSound();
}

CFontEntry* FindFont(const char* name) {
    if (g_fontRegistry.count == 0) return nullptr;
    const int i = Find(g_fontRegistry, name);
    return &g_fontRegistry.data[i < 0 ? 0 : i];
}

CCursorEntry* FindCursor(const char* name) {
    if (g_cursorRegistry.count == 0) return nullptr;
    char key[32];
    LookupName(name, key);
    if (!key[0]) return &g_cursorRegistry.data[0];
    const int i = Find(g_cursorRegistry, name);
    // Covers both an unknown name (-1) and the arrow itself (0), which has no file to load.
    if (i <= 0) return &g_cursorRegistry.data[0];
    CCursorEntry& e = g_cursorRegistry.data[i];
    if (!e.handle && !e.loadTried) LoadCursor(e);
    return &e;
}

// The pointer leads into the registry's own storage, so it is good only until the effects are
// registered or freed again.
CSoundEffect* FindSoundEffect(const char* name) {
    const int i = Find(g_soundEffectRegistry, name);
    return i < 0 ? nullptr : &g_soundEffectRegistry.data[i].effect;
}

void ShowCursorEntry(CCursorEntry* entry) {
    // A cursor that could not be loaded has a null handle too and so shows as the arrow.
    if (plat::DisplayBackend* d = plat::GetDisplay()) d->SetCursor(entry ? entry->handle : nullptr);
}

void SetNamedCursor(const char* name) { ShowCursorEntry(FindCursor(name)); }

void SetEffectsVolume(uint8_t percent) {
    g_soundVolume = percent;
    SetAllEffectsVolume(percent);
}

// Applies a volume without changing the stored setting, so g_soundVolume still holds the level to
// return to.
void SetAllEffectsVolume(uint8_t percent) {
    g_effectsVolumeApplied = percent;
    for (CSoundEffectEntry& e : g_soundEffectRegistry) e.effect.SetVolume(percent);
}
