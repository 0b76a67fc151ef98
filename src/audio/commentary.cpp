// The commentary object, the random choice of takes, the player-name take
// lists, the welcome and the player names.
#include "audio/commentary.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/exception.h"
#include "frame/datafile.h"
#include "frame/match_random.h"
#include "frame/package.h"
#include "frame/packagemanager.h"
#include "platform/files.h"

CDynArray<int32_t> g_jugTakeList;
CDynArray<int32_t> g_porTakeList;

namespace {

// Guards both take lists and the loaded flag, so a second caller waits until a running scan is
// done.
CLock g_takeListLock;
int g_takeListsLoaded = 0;

constexpr int32_t kWelcomeSequence = 10;
constexpr int32_t kSequenceCount = 2202;

// Null or empty stays empty, so an absent part adds no stray separator to the joined path.
std::string WithSlash(const char* part) {
    std::string s = part ? part : "";
    if (!s.empty() && s.back() != '\\' && s.back() != '/') s += '\\';
    return s;
}

// The file part of a path.
const char* FileName(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/') name = p + 1;
    return name;
}

}  // namespace

// Scales one draw onto first..last, both ends included: for 1 to 4 a draw of 16384 gives 1 + 16384
// * 4 / 32768 = 3. From 32768 numbers up, n is counted in blocks of 256 instead.
int RandomInRange(int first, int last) {
    const int64_t n = int64_t(last) - first + 1;
    if (n < 0x8000) return first + int(int64_t(MatchRandom()) * n / 32768);
    return first + int(int64_t(MatchRandom()) * (n / 256) / 128);
}

// ---------------------------------------------------------------- take lists

int MatchTakeName(const char* pattern, const char* name) {
    if (!pattern || !name) return -1;
    // Splits the pattern into prefix, number and suffix, and the name must match all three to its
    // end. Under "JUG%05d.WAV", "jug00123.wav" gives 123, while "JUG123.WAV" (too few digits) and
    // "JUG00123.WAV.BAK" (text left over) give -1.
    const char* conv = std::strchr(pattern, '%');
    if (!conv) return -1;
    const char* p = conv + 1;
    const bool zeros = *p == '0';
    if (zeros) ++p;
    int width = 0;
    while (*p >= '0' && *p <= '9') width = width * 10 + (*p++ - '0');
    // Only the names the pattern writes: padded with zeros to the width, or
    // with no padding at all.
    if ((*p != 'd' && *p != 'u') || (width && !zeros)) return -1;
    const char* suffix = p + 1;
    const size_t prefixLength = size_t(conv - pattern);
    for (size_t i = 0; i < prefixLength; ++i)
        if (!name[i] || std::toupper((unsigned char)name[i]) != std::toupper((unsigned char)pattern[i])) return -1;
    const char* d = name + prefixLength;
    int digits = 0;
    int64_t value = 0;
    while (d[digits] >= '0' && d[digits] <= '9') {
        value = value * 10 + (d[digits] - '0');
        // Tested at each digit, so a long run of digits cannot overflow value, and the cast to int
        // at the end loses nothing.
        if (value > INT32_MAX) return -1;
        ++digits;
    }
    // A width demands exactly that many digits. Without one a leading zero is refused, so "%d"
    // takes "0" and "7" but not "07".
    if (digits == 0 || (width && digits != width) || (!width && digits > 1 && d[0] == '0')) return -1;
    const char* rest = d + digits;
    for (; *suffix; ++suffix, ++rest)
        if (!*rest || std::toupper((unsigned char)*rest) != std::toupper((unsigned char)*suffix)) return -1;
    return *rest ? -1 : int(value);
}

// A number found both loose and in the package is added twice, which does not matter to
// IsInCommentaryList, as it only asks whether the number is there.
void ScanCommentaryFiles(CDynArray<int32_t>& list, const char* root, const char* sub, const char* folder,
                         const char* pattern) {
    const std::string dir = WithSlash(root) + WithSlash(sub) + WithSlash(folder);
    const std::string diskPattern = dir + "*.*";
    try {
        for (const plat::FindData& f : plat::FindFiles(diskPattern.c_str())) {
            if (f.isDirectory) continue;
            const int n = MatchTakeName(pattern, f.name.c_str());
            if (n >= 0) *list.AddSlot() = n;
        }
    } catch (const CGFXException& e) {
        // A failed disk search is not fatal, as the package may still hold the takes; only running
        // out of memory is passed on.
        if (e.code == CGFXException::kOutOfMemory) throw;
    }
    try {
        char inner[128] = {};
        CPackageFile* pkg = GetPackageManager()->OpenPackageFor(diskPattern.c_str(), false, inner, sizeof inner);
        if (!pkg) return;
        CPackageFind find;
        for (bool more = pkg->FindFirst(inner, &find); more; more = pkg->FindNext(&find)) {
            if (find.isDirectory) continue;
            const int n = MatchTakeName(pattern, FileName(find.path));
            if (n >= 0) *list.AddSlot() = n;
        }
    } catch (const CGFXException& e) {
        // A damaged package leaves what the disk gave.
        if (e.code == CGFXException::kOutOfMemory) throw;
    }
}

void LoadCommentaryLists() {
    CLockGuard guard(&g_takeListLock);
    if (g_takeListsLoaded) return;
    ScanCommentaryFiles(g_jugTakeList, "SFX\\", "COMENT\\", "UK\\Jug", "JUG%05d.WAV");
    ScanCommentaryFiles(g_porTakeList, "SFX\\", "COMENT\\", "UK\\JugPorte", "POR%05d.WAV");
    // Set last, after both scans and still under the lock. Later calls return early until
    // FreeCommentaryLists clears it, and then the next load scans again.
    g_takeListsLoaded = 1;
}

void FreeCommentaryLists() {
    CLockGuard guard(&g_takeListLock);
    if (!g_takeListsLoaded) return;
    g_jugTakeList.Free();
    g_porTakeList.Free();
    g_takeListsLoaded = 0;
}

bool CommentaryListsLoaded() {
    CLockGuard guard(&g_takeListLock);
    return g_takeListsLoaded != 0;
}

bool IsInCommentaryList(const CDynArray<int32_t>& list, int number) {
    CLockGuard guard(&g_takeListLock);
    for (int32_t n : list)
        if (n == number) return true;
    return false;
}

// ---------------------------------------------------------------- the object

CCommentary::CCommentary() {
    LoadCommentaryLists();
    enabled = 1;
    // Every phrase's sequence, empty; the tables are empty yet, so they are
    // made in one go rather than one SetSequence each.
    if (EnsureOutput()) {
        CLockGuard tables(&tableLock);
        // Index and id are the same number, 0 to 2201.
        sequences.SetSize(kSequenceCount);
        for (int32_t id = 0; id < kSequenceCount; ++id) {
            CVoiceSequence& q = sequences[id];
            q.id = id;
            q.ids.Free();
            q.loop = q.active = 0;
            q.current = -1;
        }
    }
}

CCommentary::~CCommentary() = default;

void CCommentary::StopSpeech() {
    CLockGuard v(&voiceLock);
    stopRequested = 1;
    stream.Flush();
}

void CCommentary::Speak(int32_t sequence, int interrupt) {
    // Switched off, it does not even cut what is being said.
    if (!enabled) return;
    if (interrupt) StopSpeech();
    PlaySequence(sequence, 0);
}

// The phrases register their takes through this one call, so all share the same SetSample
// settings. On false the callers leave the sample id out of their list.
bool CCommentary::SetTake(const char* path, int32_t sample) { return SetSample(path, sample, 11000, 8, 0, 1) != 0; }

// The silent modes give up while the voice is busy. kSilentInterrupting then replaces the
// sequence's whole list and starts it with a cut; the other two append, and start the sequence
// only when none is active, so that a running one is not restarted.
void CCommentary::SpeakList(CSampleIdList list, int32_t sequence, Mode mode) {
    if (!enabled) return;
    if (mode != Mode::kQueued && IsBusy()) return;
    if (mode == Mode::kSilentInterrupting) {
        if (SetSequence(std::move(list), sequence, 0, 1)) Speak(sequence, 1);
        return;
    }
    if (AppendToSequence(std::move(list), sequence) && !IsSequenceActive()) Speak(sequence, 0);
}

// Only prepares the sequence; PlayWelcome speaks it later. The guard undoes the draw made for the
// home take.
void CCommentary::SayWelcome(uint16_t home, uint16_t away, uint16_t venue) {
    if (!enabled || venue != home) return;
    CMatchSeedGuard seed;
    char homeTake[64], awayTake[64];
    // These homes have four takes each, with the draw put before the number: home 305 with draw 2
    // gives "Bvl20305.wav", while home 42 gives "Bvl0042.wav".
    if (home >= 301 && home <= 320)
        std::snprintf(homeTake, sizeof homeTake, "SFX\\COMENT\\UK\\BienVe\\Bvl%u%04u.wav", unsigned(RandomInRange(1, 4)),
                      unsigned(home));
    else
        std::snprintf(homeTake, sizeof homeTake, "SFX\\COMENT\\UK\\BienVe\\Bvl%04u.wav", unsigned(home));
    std::snprintf(awayTake, sizeof awayTake, "SFX\\COMENT\\UK\\BienVe\\Bvv%04u.wav", unsigned(away));
    // Both files are opened before either is registered, so a missing one leaves the samples and
    // sequence 10 untouched.
    for (const char* take : {homeTake, awayTake}) {
        CDataReader r;
        if (!r.OpenF("%s", take)) return;
        r.Close();
    }
    CSampleIdList ids;
    if (!SetTake(homeTake, 2001)) return;
    *ids.AddSlot() = 2001;
    if (!SetTake(awayTake, 2002)) return;
    *ids.AddSlot() = 2002;
    SetSequence(std::move(ids), kWelcomeSequence, 0, 1);
}

int CCommentary::PlayWelcome() {
    if (welcomePlayed || !enabled) return 0;
    // Set before playing, so a welcome that fails to start is not tried again. A call made while
    // disabled leaves it clear, and a later one can still speak.
    welcomePlayed = 1;
    return PlaySequence(kWelcomeSequence, 0);
}

// A number in both lists gets its JUG take, and one in neither is passed over in silence. The busy
// test comes first, so the shared sample 290 is not set anew while the voice is speaking.
void CCommentary::SayPlayerName(int playerId) {
    if (!enabled || IsBusy()) return;
    char path[64];
    if (IsInCommentaryList(g_jugTakeList, playerId))
        std::snprintf(path, sizeof path, "SFX\\COMENT\\UK\\Jug\\JUG%05d.WAV", playerId);
    else if (IsInCommentaryList(g_porTakeList, playerId))
        std::snprintf(path, sizeof path, "SFX\\COMENT\\UK\\JugPorte\\POR%05d.WAV", playerId);
    else
        return;
    if (SetTake(path, 290) && SetSequence(SampleIds({290}), 290, 0, 1)) Speak(290, 1);
}
