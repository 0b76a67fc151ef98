#include "match/match_music.h"

#include <chrono>
#include <thread>

#include <new>

#include "audio/audio_thread.h"
#include "audio/commentary.h"
#include "audio/jukebox.h"
#include "audio/modplayer.h"

namespace {
class CSilentCommentary : public CMatchCommentary {
public:
    CCommentary* Voice() override { return nullptr; }
    void SetEnabled(bool) override {}
    bool PlaySequence(int, bool) override { return false; }
};

// The spoken commentary of a match shown in a game with its jukebox.
class CSpokenCommentary : public CMatchCommentary {
public:
    CCommentary commentary;

    CCommentary* Voice() override { return &commentary; }
    void SetEnabled(bool on) override { commentary.enabled = on ? 1 : 0; }
    bool PlaySequence(int n, bool) override {
        // The welcome is said once a match: here or at the first kick-off,
        // whichever comes first.
        if (n == 10) return commentary.PlayWelcome() != 0;
        return commentary.PlaySequence(n, 0) != 0;
    }
};

// The game's jukebox as the match day sees it, with the spoken commentary.
class CJukeboxMusic : public CMatchMusic {
public:
    CJukebox* jukebox = nullptr;

    CLock& Lock() override { return jukebox->lock; }
    int GetVolume() override { return jukebox->musicVolume; }
    void SetVolume(int percent) override { jukebox->musicVolume = uint16_t(percent < 0 ? 0 : percent > 100 ? 100 : percent); }
    bool HasModule() override { return jukebox->currentPlayer != nullptr; }
    void FadeModule(int percent, int milliseconds) override {
        if (jukebox->currentPlayer) jukebox->currentPlayer->FadeVolume(Percent(percent), milliseconds);
    }
    bool IsFadeDone() override { return !jukebox->currentPlayer || jukebox->currentPlayer->IsFadeDone(); }
    void SetModuleVolume(int percent) override {
        if (jukebox->currentPlayer) jukebox->currentPlayer->SetVolume(Percent(percent));
    }
    bool IsModulePlaying() override { return jukebox->currentPlayer && jukebox->currentPlayer->IsPlaying(); }
    void DiscardModule() override { jukebox->DropPlayer(); }
    void PlayCategory(int shuffle, int category, int low, int high, int fifth) override {
        jukebox->PlayCategory(shuffle, category, low, high, fifth);
    }
    // Null when it cannot be made (the match day reports it).
    std::unique_ptr<CMatchCommentary> NewCommentary() override {
        return std::unique_ptr<CMatchCommentary>(new (std::nothrow) CSpokenCommentary());
    }

private:
    static uint8_t Percent(int p) { return uint8_t(p < 0 ? 0 : p > 100 ? 100 : p); }
};

CSilentJukebox& Silent() {
    static CSilentJukebox jukebox;
    return jukebox;
}
CJukeboxMusic& GameJukebox() {
    static CJukeboxMusic music;
    return music;
}
CMatchMusic* g_installed = nullptr;
bool g_aside = false;
CJukebox* g_jukeboxAside = nullptr;
}  // namespace

std::unique_ptr<CMatchCommentary> CSilentJukebox::NewCommentary() { return std::make_unique<CSilentCommentary>(); }

CMatchMusic* GetMatchMusic() {
    if (g_aside) return nullptr;
    if (g_installed) return g_installed;
    if (g_jukebox) {
        GameJukebox().jukebox = g_jukebox;
        return &GameJukebox();
    }
    return &Silent();
}

void SetMatchMusic(CMatchMusic* music) {
    g_installed = music;
    g_aside = false;
}

CMatchMusic* SetMatchMusicAside() {
    CMatchMusic* music = GetMatchMusic();
    g_aside = true;
    // Nothing else plays music while the match's screens run.
    g_jukeboxAside = g_jukebox;
    g_jukebox = nullptr;
    return music;
}

void PutMatchMusicBack() {
    if (!g_aside) return;
    g_aside = false;
    if (g_jukeboxAside) g_jukebox = g_jukeboxAside;
    g_jukeboxAside = nullptr;
}

void WaitForMusicFade(CMatchMusic& music) {
    // A fade that never reports its end must not hold the match up.
    for (int waited = 0; waited < 5000; waited += 10) {
        {
            CLockGuard guard(&music.Lock());
            if (music.IsFadeDone()) return;
        }
        if (AudioThreadsManual()) AdvanceAudioClock(10);
        else std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void ResetMatchMusic() {
    PutMatchMusicBack();
    CSilentJukebox& s = Silent();
    s.volume = 100;
    s.module = false;
    s.moduleVolume = 100;
    s.categoriesStarted = 0;
    g_installed = nullptr;
}
