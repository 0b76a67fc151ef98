#pragma once
// The music and the spoken commentary as the match day drives them. The
// audio's jukebox and commentary plug in with SetMatchMusic; until they do,
// a silent jukebox answers: it keeps a volume setting and a module that
// "plays" without a sound, so the match day's handling of the music is the
// same either way.
#include <memory>

#include "frame/lock.h"

class CCommentary;

// The spoken commentary of one match.
class CMatchCommentary {
public:
    virtual ~CMatchCommentary() = default;
    // The voice the competitions queue their welcome phrase on (may be null).
    virtual CCommentary* Voice() = 0;
    virtual void SetEnabled(bool on) = 0;
    // Speaks stored sequence n; false when it cannot.
    virtual bool PlaySequence(int n, bool exclusive) = 0;
};

class CMatchMusic {
public:
    virtual ~CMatchMusic() = default;
    // Every access from the match day holds it, as the jukebox's threads do.
    CLock lock;
    // The jukebox's volume setting, percent.
    virtual int GetVolume() = 0;
    virtual void SetVolume(int percent) = 0;
    // The current module: fades, its volume at once, whether it plays, and
    // discarding it (stopped and deleted; no current track).
    virtual bool HasModule() = 0;
    virtual void FadeModule(int percent, int milliseconds) = 0;
    virtual bool IsFadeDone() = 0;
    virtual void SetModuleVolume(int percent) = 0;
    virtual bool IsModulePlaying() = 0;
    virtual void DiscardModule() = 0;
    // Starts a category of music; (1, 0, 0, 0, 1) is the menus' music.
    virtual void PlayCategory(int category, int a, int b, int c, int d) = 0;
    // The match's spoken commentary; null when it cannot be made.
    virtual std::unique_ptr<CMatchCommentary> NewCommentary() = 0;
};

// The silent jukebox of a game without sound.
class CSilentJukebox : public CMatchMusic {
public:
    int volume = 100;
    bool module = false;
    int moduleVolume = 100;
    int categoriesStarted = 0;

    int GetVolume() override { return volume; }
    void SetVolume(int percent) override { volume = percent; }
    bool HasModule() override { return module; }
    void FadeModule(int percent, int) override { moduleVolume = percent; }
    bool IsFadeDone() override { return true; }
    void SetModuleVolume(int percent) override { moduleVolume = percent; }
    bool IsModulePlaying() override { return module; }
    void DiscardModule() override { module = false; }
    void PlayCategory(int, int, int, int, int) override {
        module = true;
        moduleVolume = volume;
        ++categoriesStarted;
    }
    std::unique_ptr<CMatchCommentary> NewCommentary() override;
};

// The jukebox the match day uses: null while it is set aside during a
// screened match. By default the silent one.
CMatchMusic* GetMatchMusic();
// Installs another (null: the silent one again).
void SetMatchMusic(CMatchMusic* music);
// Sets the jukebox aside (GetMatchMusic gives null) and back.
CMatchMusic* SetMatchMusicAside();
void PutMatchMusicBack(CMatchMusic* music);
// Waits, a bounded time, for the current fade to end.
void WaitForMusicFade(CMatchMusic& music);
// The silent jukebox back to its first state, none installed, none aside.
void ResetMatchMusic();
