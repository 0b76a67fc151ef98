#pragma once
// The music and the spoken commentary as the match day drives them: the
// game's jukebox when there is one, else a silent one that keeps a volume
// setting and a module that "plays" without a sound, so the match day
// handles the music the same either way. Tests install their own.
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
    virtual CLock& Lock() = 0;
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
    // Starts a selection of music; (1, 0, 0, 0, 1) is the menus' music.
    virtual void PlayCategory(int shuffle, int category, int low, int high, int fifth) = 0;
    // The match's spoken commentary; null when it cannot be made.
    virtual std::unique_ptr<CMatchCommentary> NewCommentary() = 0;
};

// The jukebox of a game without sound.
class CSilentJukebox : public CMatchMusic {
public:
    CLock lock;
    int volume = 100;
    bool module = false;
    int moduleVolume = 100;
    int categoriesStarted = 0;

    CLock& Lock() override { return lock; }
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

// The jukebox the match day uses: an installed one, else the game's jukebox
// (g_jukebox), else the silent one; null while it is set aside during a
// screened match.
CMatchMusic* GetMatchMusic();
// Installs another (null: back to the game's or the silent one).
void SetMatchMusic(CMatchMusic* music);
// Sets the jukebox aside (GetMatchMusic and g_jukebox give null) and back.
CMatchMusic* SetMatchMusicAside();
void PutMatchMusicBack();
// Waits, a bounded time, for the current fade to end.
void WaitForMusicFade(CMatchMusic& music);
// The silent jukebox back to its first state, none installed, none aside.
void ResetMatchMusic();
