#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "match/engine/match_view.h"

class CSoundEffect;
class CStreamedSound;
class CCommentary;

// One row of the match's sound-effect table: a file under "sfx\ambiente\"
// held in memory or streamed from disk, played once or looped. A row that
// names an earlier row (shareOf >= 0) plays that row's sound object.
struct CMatchSfx {
    const char* name = nullptr;
    int32_t shareOf = -1;
    uint8_t inMemory = 0;
    int32_t oneShot = 1;
    std::unique_ptr<CSoundEffect> effect;    // in memory
    std::unique_ptr<CStreamedSound> stream;  // streamed
    CMatchSfx* shared = nullptr;             // the row whose sound this one plays

    CMatchSfx();
    ~CMatchSfx();
    CMatchSfx(CMatchSfx&&) noexcept;
    CMatchSfx& operator=(CMatchSfx&&) noexcept;

    // Makes the sound object and loads its file as 8-bit mono at 11000 Hz
    // (three quarters of full volume in English); a file that does not load
    // leaves a silent object. Out of memory throws.
    void Load(CMatchSfx* rows);
    void Unload();
    void Play();
    void Stop();
    void SetVolume(int percent);
    bool HasSound() const;
    // The object that sounds: this row's or the shared one's.
    CMatchSfx& Owner() { return shared ? *shared : *this; }
};

// The match's sound-effect table, the 36 rows in their fixed order, and
// the commentary, as the viewer's sound side.
class CMatchSounds : public CMatchSoundOut {
public:
    static constexpr int kRows = 36;
    std::array<CMatchSfx, kRows> rows;
    CCommentary* commentary = nullptr;  // the match day's; none: no phrases

    CMatchSounds();
    // Every row's sound object made and loaded.
    void Load();
    void Unload();
    // The row of a name, -1 for none.
    static int RowOf(const char* name);
    static const char* NameOf(int row);

    void PlayEffect(const char* row) override;
    void StopEffect(const char* row) override;
    void SetEffectVolume(const char* row, int percent) override;
    void StopAllEffects() override;
    void Say(Phrase phrase, int a, int b, int c) override;
    bool VoiceBusy() override;
};
