#include "match/match_music.h"

#include <chrono>
#include <thread>

namespace {
class CSilentCommentary : public CMatchCommentary {
public:
    CCommentary* Voice() override { return nullptr; }
    void SetEnabled(bool) override {}
    bool PlaySequence(int, bool) override { return false; }
};

CSilentJukebox& Silent() {
    static CSilentJukebox jukebox;
    return jukebox;
}
CMatchMusic* g_installed = nullptr;
bool g_aside = false;
}  // namespace

std::unique_ptr<CMatchCommentary> CSilentJukebox::NewCommentary() { return std::make_unique<CSilentCommentary>(); }

CMatchMusic* GetMatchMusic() {
    if (g_aside) return nullptr;
    return g_installed ? g_installed : &Silent();
}

void SetMatchMusic(CMatchMusic* music) {
    g_installed = music;
    g_aside = false;
}

CMatchMusic* SetMatchMusicAside() {
    CMatchMusic* music = GetMatchMusic();
    g_aside = true;
    return music;
}

void PutMatchMusicBack(CMatchMusic*) { g_aside = false; }

void WaitForMusicFade(CMatchMusic& music) {
    // A fade that never reports its end must not hold the match up.
    for (int waited = 0; waited < 5000; waited += 10) {
        {
            CLockGuard guard(&music.lock);
            if (music.IsFadeDone()) return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void ResetMatchMusic() {
    CSilentJukebox& s = Silent();
    s.volume = 100;
    s.module = false;
    s.moduleVolume = 100;
    s.categoriesStarted = 0;
    g_installed = nullptr;
    g_aside = false;
}
