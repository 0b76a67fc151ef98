/*
 * Plays module files from a track list, one at a time, under a single lock. Callers only choose a
 * track or drop the player; a pass run every second loads and starts the choice, and picks a
 * successor once a player has ended. A track number without a player therefore means "to be
 * started by the next pass", and -1 means nothing to play. The selection is saved even while the
 * jukebox is disabled, so that Enable can start it later.
 */
#include "audio/jukebox.h"

#include <cstdio>
#include <new>

#include "audio/modplayer.h"
#include "core/exception.h"
#include "frame/packagemanager.h"
#include "platform/rand.h"

CJukebox* g_jukebox = nullptr;

namespace {
// rand() * n / 32768: a fair pick among n.
int Pick(int n) { return int(int64_t(plat::Rand()) * n / 32768); }
}  // namespace

CJukebox::CJukebox() {
    CLockGuard guard(&lock);
    CAudioThread::Body b;
    b.pass = [this] { return ThreadPass(); };
    // The thread loads modules through its own package manager.
    b.onStart = [] { PackageThreadInit(); };
    // PackageThreadExit pairs with onStart, which runs on real threads only, so manual mode must
    // skip it.
    b.onEnd = [this] {
        {
            CLockGuard g(&lock);
            threadFinished = 1;
        }
        if (!AudioThreadsManual()) PackageThreadExit();
    };
    b.onFailure = [this] {
        CLockGuard g(&lock);
        DropPlayer();
    };
    b.periodMs = 1000;
    thread.Start(std::move(b));
}

// The lock is let go before Join: the last pass needs it to see stopRequest, and holding it here
// would leave both threads waiting.
CJukebox::~CJukebox() {
    {
        CLockGuard guard(&lock);
        DropPlayer();
        stopRequest = 1;
    }
    thread.Join();
    CLockGuard guard(&lock);
    DropPlayer();
    trackNames.Free();
    trackCategories.Free();
}

// The caller holds the lock. Clearing currentTrack matters as much as deleting the player, or the
// next pass would start the same track again.
void CJukebox::DropPlayer() {
    if (currentPlayer) {
        currentPlayer->Stop();
        delete currentPlayer;
        currentPlayer = nullptr;
    }
    currentTrack = -1;
}

// Names and categories are parallel arrays, so both must grow together. A name too long for the
// entry is cut off.
void CJukebox::AddTrack(const char* fileName, int category) {
    CLockGuard guard(&lock);
    CTrackName entry{};
    std::snprintf(entry.text, sizeof entry.text, "%s", fileName ? fileName : "");
    *trackNames.AddSlot() = entry;
    *trackCategories.AddSlot() = category;
}

int CJukebox::Enable(int flag) {
    CLockGuard guard(&lock);
    const int was = enabled;
    if (flag != was) {
        enabled = flag;
        // Switching off silences the music at once; switching on makes a fresh choice from the
        // saved selection rather than resuming the old track.
        if (!flag) DropPlayer();
        else if (selectionSaved)
            StartSelection(savedSelection[1], savedSelection[4], savedSelection[2], savedSelection[3],
                           savedSelection[0]);
    }
    return was;
}

int CJukebox::IsEnabled() {
    CLockGuard guard(&lock);
    return enabled;
}

void CJukebox::PlayCategory(int shuffleFlag, int category, int low, int high, int fifth) {
    CLockGuard guard(&lock);
    StartSelection(shuffleFlag, category, low, high, fifth);
}

// Runs with the lock already held by Enable or PlayCategory. With no tracks it returns before
// saving, so tracks must be added first for a selection to be remembered.
void CJukebox::StartSelection(int shuffleFlag, int category, int low, int high, int fifth) {
    DropPlayer();
    const int n = trackNames.count;
    if (n == 0) return;
    savedSelection[0] = fifth;
    savedSelection[1] = shuffleFlag;
    savedSelection[2] = low;
    savedSelection[3] = high;
    savedSelection[4] = category;
    selectionSaved = 1;
    fifthValue = fifth;
    shuffle = shuffleFlag;
    rangeLow = low;
    rangeHigh = high;
    if (!enabled) return;
    // Category 0 stands for the whole list; the first track is random even without shuffle.
    if (category == 0) {
        currentTrack = Pick(n);
        return;
    }
    int matching = 0;
    for (int i = 0; i < n; ++i) matching += trackCategories[i] == category;
    if (matching == 0) {
        // An empty player: the thread retires it and chooses by the range.
        currentPlayer = new (std::nothrow) CModPlayer();
        if (!currentPlayer) throw CGFXException("", CGFXException::kOutOfMemory);
        currentPlayer->Stop();
        return;
    }
    // Picks the k-th match: for categories 2, 5, 2, 2 and category 2, k = 1 gives track 2. seen
    // advances only on a match.
    const int k = Pick(matching);
    for (int i = 0, seen = 0; i < n; ++i)
        if (trackCategories[i] == category && seen++ == k) currentTrack = i;
}

bool CJukebox::ThreadPass() {
    CLockGuard guard(&lock);
    const bool stop = stopRequest != 0;
    const int n = trackNames.count;
    if (currentPlayer && !currentPlayer->IsPlaying()) {
        const int previous = currentTrack;
        currentPlayer->Stop();
        delete currentPlayer;
        currentPlayer = nullptr;
        // Low and high both 0 mean no range: without shuffle the list is played in order and
        // wraps, so after track 4 of five comes track 0.
        if (rangeLow == 0 && rangeHigh == 0) {
            if (n == 0) currentTrack = -1;
            else if (shuffle) currentTrack = Pick(n);
            else currentTrack = previous + 1 >= n ? 0 : previous + 1;
        } else {
            auto inRange = [&](int i) {
                const uint32_t c = uint32_t(trackCategories[i]);
                return uint32_t(rangeLow) <= c && c <= uint32_t(rangeHigh);
            };
            int m = 0;
            for (int i = 0; i < n; ++i) m += inRange(i);
            if (m == 0) {
                currentTrack = -1;
            } else {
                // Without shuffle the second match (or the only one) comes next.
                const int k = shuffle ? Pick(m) : (m > 1 ? 1 : 0);
                for (int i = 0, seen = 0; i < n; ++i)
                    if (inRange(i) && seen++ == k)
                        currentTrack = i;
            }
        }
    }
    // Runs in the same pass as the choice above, so a successor need not wait another period.
    if (!currentPlayer && currentTrack >= 0 && currentTrack < n && enabled && !stop) {
        currentPlayer = new (std::nothrow) CModPlayer();
        if (!currentPlayer) throw CGFXException("", CGFXException::kOutOfMemory);
        // A file that fails to load leaves the jukebox silent until a new selection is made; the
        // pass does not go on to another track.
        if (currentPlayer->LoadFile(trackNames[currentTrack].text) == CModPlayer::kLoaded) {
            // Clamped first, as the cast alone would turn 256 into 0.
            currentPlayer->SetVolume(uint8_t(musicVolume > 255 ? 255 : musicVolume));
            currentPlayer->Play(0);
        } else {
            delete currentPlayer;
            currentPlayer = nullptr;
            currentTrack = -1;
        }
    }
    return !stop;
}
