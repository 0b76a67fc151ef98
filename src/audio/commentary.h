#pragma once
#include <cstdint>

#include "audio/voice.h"
#include "core/dynarray.h"
#include "frame/match_random.h"

// The spoken match commentary: a voice that says recorded phrases ("takes",
// WAV files numbered within a folder per kind of phrase under
// "SFX\COMENT\UK\"). The match-day driver makes one per shown match; the
// competitions prepare the welcome, the match calls one phrase per event.
//
// Every phrase draws its takes from the match generator and puts its seed
// back before it returns, so the commentary never changes a match or its
// replay. Phrases run on the main thread and do nothing while enabled is 0.
class CCommentary : public CVoice {
public:
    int enabled = 1;
    // The division's playing flag, copied in with the league's welcome.
    int leagueMatch = 0;
    // Set once the welcome (sequence 10) has been started for this match.
    int welcomePlayed = 0;

    CCommentary();
    ~CCommentary() override;

    // Cuts what is being said first when interrupt is set.
    void Speak(int32_t sequence, int interrupt);
    // Drops the queued sound; what the output already holds is still heard.
    void StopSpeech();

    // Prepares sequence 10 with the home and away takes; nothing at a
    // neutral ground or when a take is missing.
    void SayWelcome(uint16_t homeTeam, uint16_t awayTeam, uint16_t venueTeam);
    // Plays sequence 10 once per match: the match-day driver and the first
    // kick-off both call it, and whichever comes first speaks.
    int PlayWelcome();
    void SayPlayerName(int playerId);

    // One take of a folder at random.
    void SaySpa();
    void SaySpaFwd() { SaySpa(); }
    void SayOfs();
    void SayGla160();
    void SayGla170();
    void SayGla180();
    void SayPos190();
    void SayPos200();
    void SayGla210();
    void SayGla220();
    void SayBar();
    void SayGla240();
    void SayGla250();
    void SayGle();
    void SayFug();
    void SayCpd330();
    void SayHde370();
    void SayHde390();
    void SaySpd();
    void SayOtb();
    void SayOtbFwd() { SayOtb(); }
    void SayOtd450();
    void SayOtd460();
    void SayCpc470();
    void SayCpc480();
    void SayCpc490();
    void SayPma510();
    void SayPmb();
    void SayCpa660();
    void SayCpa670();
    void SayCpa680();
    void SayCpa690();
    void SayFpa();
    void SayCpa710();
    void SaySpc720();
    void SaySpb();
    void SayCpd740();
    void SayCpd760();
    void SayCpd770();
    void SayPmd790();
    void SayPmd830();
    void SayPmd840();
    void SayPmf870();
    void SayPmf880();
    void SayPma890();
    void SaySpc950();

    // Fouls at a free kick; cardKind 0 none, 1 yellow, 2 second yellow, 3 red.
    void SayFu70(bool inRange, int cardKind);
    void SayFu100(bool inRange, int cardKind);
    void SayFu130(bool inRange, int cardKind);
    // Scores are goal counts of the home and away sides.
    void SayScore(unsigned homeGoals, unsigned awayGoals);
    void SayMinute(int minute, unsigned homeGoals, unsigned awayGoals);
    void SayLat(unsigned homeGoals, unsigned awayGoals);
    void SayEnd(unsigned homeGoals, unsigned awayGoals);
    void SayPmc(bool high);

    // How a phrase's list of samples is spoken.
    enum class Mode {
        kQueued,               // after what is being said
        kSilentQueued,         // the same, only when nothing is being said
        kSilentInterrupting,   // only when silent, cutting off what is left
    };
    void SpeakList(CSampleIdList list, int32_t sequence, Mode mode);

private:
    // The take as the phrase's sample; false when the voice refuses it.
    bool SetTake(const char* path, int32_t sample);
    void SayTake(const char* format, int first, int last, int32_t sample, Mode mode, int32_t sequence);
    void SayFoul(int32_t s, bool inRange, int cardKind);
};

// Puts the match generator's seed back however a phrase ends.
struct CMatchSeedGuard {
    uint32_t seed = GetMatchRandomSeed();
    CMatchSeedGuard() = default;
    CMatchSeedGuard(const CMatchSeedGuard&) = delete;
    CMatchSeedGuard& operator=(const CMatchSeedGuard&) = delete;
    ~CMatchSeedGuard() { SetMatchRandomSeed(seed); }
};

// first..last from the match generator.
int RandomInRange(int first, int last);

// The take lists of the player names: numbers of the files found under
// "SFX\COMENT\UK\Jug" (JUGnnnnn.WAV) and "SFX\COMENT\UK\JugPorte"
// (PORnnnnn.WAV), scanned once by the first commentary of the run.
extern CDynArray<int32_t> g_jugTakeList;
extern CDynArray<int32_t> g_porTakeList;
void LoadCommentaryLists();
void FreeCommentaryLists();
bool CommentaryListsLoaded();
// Appends the numbers of the files in root\sub\folder\ (loose, then in the
// package that covers it) whose names fit the pattern: its text around one
// "%0Nd" (exactly N digits) or "%d" (no leading zero), matched without
// regard to case.
void ScanCommentaryFiles(CDynArray<int32_t>& list, const char* root, const char* sub, const char* folder,
                         const char* pattern);
bool IsInCommentaryList(const CDynArray<int32_t>& list, int number);
// The number a file name carries under the pattern, or -1.
int MatchTakeName(const char* pattern, const char* name);
