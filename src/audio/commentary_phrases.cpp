// The commentary's phrases, one per kind of match event. Every take format is
// used as written: "%u" and "%02u" name different files.
#include <cstdio>

#include "audio/commentary.h"

namespace {

using Mode = CCommentary::Mode;
// The modes as the phrases below pass them: kQ waits its turn, while kSQ and kSI drop the phrase
// if something is being said.
constexpr Mode kQ = Mode::kQueued;
constexpr Mode kSQ = Mode::kSilentQueued;
constexpr Mode kSI = Mode::kSilentInterrupting;

// Phrases in the queued modes append to this sequence and are heard in order. A kSI phrase that
// names it replaces its whole list instead.
constexpr int32_t kQueue = 30;   // the commentary's common queue

// A macro, because only string literals can be joined at compile time: each format below is this
// folder and its own tail in one literal.
#define COMENT "SFX\\COMENT\\UK\\"
// "%02u" pads to two digits, so take 3 is "E_Spa03.wav".
constexpr const char* kSpa = COMENT "Spa\\E_Spa%02u.wav";
constexpr const char* kOfs = COMENT "Ofs\\E_ofs%02u.wav";
constexpr const char* kGla = COMENT "Gla\\E_gla%02u.wav";
constexpr const char* kPos = COMENT "Pos\\E_pos%02u.wav";
constexpr const char* kBar = COMENT "Bar\\E_bar%02u.wav";
constexpr const char* kGle = COMENT "Gle\\E_gle%02u.wav";
constexpr const char* kFug = COMENT "Fug\\E_fug%02u.wav";
constexpr const char* kCpd = COMENT "Cpd\\E_cpd%02u.wav";
constexpr const char* kHde = COMENT "Hde\\E_hde%02u.wav";
constexpr const char* kSpd = COMENT "Spd\\E_spd%02u.wav";
constexpr const char* kOtb = COMENT "Otb\\E_otb%02u.wav";
constexpr const char* kOtd = COMENT "Otd\\E_otd%02u.wav";
constexpr const char* kCpc = COMENT "Cpc\\E_cpc%02u.wav";
constexpr const char* kPmaUpper = COMENT "Pma\\E_Pma%02u.wav";
constexpr const char* kPmb = COMENT "Pmb\\E_Pmb%02u.wav";
constexpr const char* kCpa = COMENT "Cpa\\E_cpa%02u.wav";
constexpr const char* kFpa = COMENT "Fpa\\E_fpa%02u.wav";
constexpr const char* kSpc = COMENT "Spc\\E_spc%02u.wav";
constexpr const char* kSpb = COMENT "Spb\\E_spb%02u.wav";
// No padding here: take 3 is "E_Pmd3.wav", whereas kPmd below makes it "E_pmd03.wav". Changing the
// conversion would change which files are asked for.
constexpr const char* kPmdUpper = COMENT "Pmd\\E_Pmd%u.wav";
constexpr const char* kPmdShort = COMENT "Pmd\\E_pmd%u.wav";
constexpr const char* kPmd = COMENT "Pmd\\E_pmd%02u.wav";
constexpr const char* kPmf = COMENT "Pmf\\E_pmf%u.wav";
constexpr const char* kPma = COMENT "Pma\\E_pma%02u.wav";
constexpr const char* kPmc = COMENT "Pmc\\E_pmc%02u.wav";
constexpr const char* kFua = COMENT "Fua\\E_Fua%02u.wav";
constexpr const char* kFub = COMENT "Fub\\E_Fub%02u.wav";
// A finished name with no conversion in it, so SayFoul prints it through "%s" rather than using it
// as a format.
constexpr const char* kFub01 = COMENT "Fub\\E_Fub01.wav";
constexpr const char* kFuc = COMENT "Fuc\\E_Fuc%02u.wav";
constexpr const char* kFue = COMENT "Fue\\E_fue%02u.wav";
constexpr const char* kFuf = COMENT "Fuf\\E_fuf%02u.wav";
// One digit for each side, home first: 2-1 is "E_sco21.wav". ScoreHasTake must be asked before a
// score format is used, as larger scores have no take.
constexpr const char* kSco = COMENT "Sco\\E_sco%u%u.wav";
constexpr const char* kScoLetter = COMENT "Sco\\E_sco%u%u%c.wav";
// The letter is fixed here, unlike in the other score formats, where it is drawn.
constexpr const char* kHlfLetter = COMENT "Hlf\\E_hlf%u%ua.wav";
constexpr const char* kHlf = COMENT "Hlf\\E_hlf%u%u.wav";
constexpr const char* kLat = COMENT "Lat\\E_lat%u%u%c.wav";
// Takes 1 to 9 are used after a win and 10 to 13 after a draw; see SayEnd.
constexpr const char* kEnd = COMENT "End\\E_end%02u.wav";
constexpr const char* kFll = COMENT "Fll\\E_fll%u%u%c.wav";
#undef COMENT

// The score takes exist up to 7 goals for the home side and 5 for the away side.
bool ScoreHasTake(unsigned home, unsigned away) { return home <= 7 && away <= 5; }

// 'a' to 'd'.
char Letter() { return char('a' + RandomInRange(1, 4) - 1); }

}  // namespace

// The format must hold exactly one unsigned conversion, filled with a number drawn from
// first..last. The tests come before the draw and the load, so a phrase that would be dropped does
// no work and leaves its sample alone. The guard restores the seed on each way out, also when the
// take is refused and nothing is said.
void CCommentary::SayTake(const char* format, int first, int last, int32_t sample, Mode mode, int32_t sequence) {
    if (!enabled) return;
    if (mode != Mode::kQueued && IsBusy()) return;
    CMatchSeedGuard seed;
    char path[96];
    std::snprintf(path, sizeof path, format, unsigned(RandomInRange(first, last)));
    if (SetTake(path, sample)) SpeakList(SampleIds({sample}), sequence, mode);
}

// Reads as takes 1 to 12, registered as sample 40, queued on sequence 30. The phrases below follow
// the same order of arguments.
void CCommentary::SaySpa() { SayTake(kSpa, 1, 12, 40, kQ, kQueue); }
void CCommentary::SayOfs() { SayTake(kOfs, 1, 28, 60, kQ, kQueue); }
// The Gla phrases draw from the same 60 files but register under different sample ids, so several
// can wait in the queue, each with its own take.
void CCommentary::SayGla160() { SayTake(kGla, 1, 60, 160, kQ, kQueue); }
void CCommentary::SayGla170() { SayTake(kGla, 1, 60, 170, kQ, kQueue); }
// The one Gla phrase that is dropped rather than queued while something is being said.
void CCommentary::SayGla180() { SayTake(kGla, 1, 60, 180, kSQ, kQueue); }
void CCommentary::SayPos190() { SayTake(kPos, 1, 8, 190, kQ, kQueue); }
void CCommentary::SayPos200() { SayTake(kPos, 1, 8, 200, kQ, kQueue); }
void CCommentary::SayGla210() { SayTake(kGla, 1, 60, 210, kQ, kQueue); }
void CCommentary::SayGla220() { SayTake(kGla, 1, 60, 220, kQ, kQueue); }
void CCommentary::SayBar() { SayTake(kBar, 1, 8, 230, kQ, kQueue); }
void CCommentary::SayGla240() { SayTake(kGla, 1, 60, 240, kQ, kQueue); }
void CCommentary::SayGla250() { SayTake(kGla, 1, 60, 250, kQ, kQueue); }
void CCommentary::SayGle() { SayTake(kGle, 1, 21, 260, kQ, kQueue); }
void CCommentary::SayFug() { SayTake(kFug, 1, 19, 320, kQ, 320); }
// Only takes 10 to 18 of this folder are used, here and in the three other Cpd phrases. A draw of
// 16384 gives 10 + 16384 * 9 / 32768 = 14, so "E_cpd14.wav".
void CCommentary::SayCpd330() { SayTake(kCpd, 10, 18, 330, kSI, kQueue); }
void CCommentary::SayHde370() { SayTake(kHde, 1, 10, 370, kSI, 370); }
void CCommentary::SayHde390() { SayTake(kHde, 1, 10, 390, kSI, 390); }
void CCommentary::SaySpd() { SayTake(kSpd, 1, 45, 400, kSQ, kQueue); }
// Starts at take 2, so take 1 is not asked for.
void CCommentary::SayOtb() { SayTake(kOtb, 2, 14, 420, kSI, 420); }
void CCommentary::SayOtd450() { SayTake(kOtd, 1, 26, 450, kSI, 450); }
void CCommentary::SayOtd460() { SayTake(kOtd, 1, 26, 460, kSI, 460); }
void CCommentary::SayCpc470() { SayTake(kCpc, 1, 31, 470, kSI, 470); }
void CCommentary::SayCpc480() { SayTake(kCpc, 1, 31, 480, kSI, 480); }
void CCommentary::SayCpc490() { SayTake(kCpc, 1, 31, 490, kSI, 490); }
void CCommentary::SayPma510() { SayTake(kPmaUpper, 1, 21, 510, kQ, kQueue); }
void CCommentary::SayPmb() { SayTake(kPmb, 1, 28, 520, kSQ, kQueue); }
void CCommentary::SayCpa660() { SayTake(kCpa, 1, 14, 660, kSI, 660); }
void CCommentary::SayCpa670() { SayTake(kCpa, 1, 14, 670, kSI, 670); }
void CCommentary::SayCpa680() { SayTake(kCpa, 1, 14, 680, kSI, 680); }
// Unlike the three Cpa phrases above, this one speaks on the common queue, so it replaces the list
// of sequence 30 instead of having a sequence of its own.
void CCommentary::SayCpa690() { SayTake(kCpa, 1, 14, 690, kSI, kQueue); }
void CCommentary::SayFpa() { SayTake(kFpa, 1, 13, 700, kSI, kQueue); }
void CCommentary::SayCpa710() { SayTake(kCpa, 1, 14, 710, kSI, kQueue); }
void CCommentary::SaySpc720() { SayTake(kSpc, 1, 13, 720, kQ, 720); }
void CCommentary::SaySpb() { SayTake(kSpb, 1, 21, 730, kQ, kQueue); }
void CCommentary::SayCpd740() { SayTake(kCpd, 10, 18, 740, kSI, kQueue); }
void CCommentary::SayCpd760() { SayTake(kCpd, 10, 18, 760, kSI, kQueue); }
void CCommentary::SayCpd770() { SayTake(kCpd, 10, 18, 770, kSI, kQueue); }
// The three Pmd phrases draw the same numbers but spell the files differently: take 5 is
// "E_Pmd5.wav" here, "E_pmd5.wav" in SayPmd830 and "E_pmd05.wav" in SayPmd840.
void CCommentary::SayPmd790() { SayTake(kPmdUpper, 1, 30, 790, kSQ, kQueue); }
void CCommentary::SayPmd830() { SayTake(kPmdShort, 1, 30, 830, kSQ, kQueue); }
void CCommentary::SayPmd840() { SayTake(kPmd, 1, 30, 840, kQ, kQueue); }
void CCommentary::SayPmf870() { SayTake(kPmf, 1, 19, 870, kSQ, kQueue); }
void CCommentary::SayPmf880() { SayTake(kPmf, 1, 19, 880, kQ, kQueue); }
void CCommentary::SayPma890() { SayTake(kPma, 1, 34, 890, kQ, kQueue); }
void CCommentary::SaySpc950() { SayTake(kSpc, 1, 13, 950, kSQ, kQueue); }

// s is the base of a block of ids: the foul take is sample s, a yellow card s + 10, a red one s +
// 20, and the sequence is s too. SayFu100 out of range with a yellow card thus says samples 100
// and 110 on sequence 100. The bases 70, 100 and 130 are far enough apart that the blocks do not
// overlap.
void CCommentary::SayFoul(int32_t s, bool inRange, int cardKind) {
    if (!enabled || IsBusy()) return;
    CMatchSeedGuard seed;
    CSampleIdList ids;
    char path[96];
    // Range is decided first: in range, base 70 has one fixed take and the others draw from Fub.
    // Only out of range does base 130 differ, with Fuc in place of Fua.
    if (s == 70 && inRange)
        std::snprintf(path, sizeof path, "%s", kFub01);
    else if (inRange)
        std::snprintf(path, sizeof path, kFub, unsigned(RandomInRange(1, 25)));
    else if (s == 130)
        std::snprintf(path, sizeof path, kFuc, unsigned(RandomInRange(1, 30)));
    else
        std::snprintf(path, sizeof path, kFua, unsigned(RandomInRange(1, 17)));
    if (SetTake(path, s)) *ids.AddSlot() = s;
    // 0 means no card take; a real id is at least 80 here, so the two cannot be confused.
    int32_t card = 0;
    if (cardKind == 1 || cardKind == 2) {
        std::snprintf(path, sizeof path, kFue, unsigned(RandomInRange(1, 13)));
        card = s + 10;
    } else if (cardKind == 3 || cardKind == 4) {
        // Kind 4 is spoken as a red card, like 3.
        std::snprintf(path, sizeof path, kFuf, unsigned(RandomInRange(1, 23)));
        card = s + 20;
    }
    // The two takes stand alone: if the foul's take was refused, the card is still spoken.
    if (card && SetTake(path, card)) *ids.AddSlot() = card;
    SpeakList(std::move(ids), s, kQ);
}

void CCommentary::SayFu70(bool inRange, int cardKind) { SayFoul(70, inRange, cardKind); }
void CCommentary::SayFu100(bool inRange, int cardKind) { SayFoul(100, inRange, cardKind); }
void CCommentary::SayFu130(bool inRange, int cardKind) { SayFoul(130, inRange, cardKind); }

// There is no busy test, so the score is announced after whatever is being said.
void CCommentary::SayScore(unsigned home, unsigned away) {
    if (!enabled) return;
    CMatchSeedGuard seed;
    CSampleIdList ids;
    if (ScoreHasTake(home, away)) {
        char path[96];
        // Five equally likely forms: 0 is the plain file, 1 to 4 add a letter. At 2-1 a draw of 3
        // gives 'a' + 2, so "E_sco21c.wav".
        const int v = RandomInRange(0, 4);
        if (v == 0) std::snprintf(path, sizeof path, kSco, home, away);
        else std::snprintf(path, sizeof path, kScoLetter, home, away, char('a' + v - 1));
        if (SetTake(path, 270)) *ids.AddSlot() = 270;
    }
    SpeakList(std::move(ids), kQueue, kQ);
}

// Speaks only at minutes 15, 30, 45, 60 and 75; other minutes pass in silence.
void CCommentary::SayMinute(int minute, unsigned home, unsigned away) {
    if (!enabled) return;
    CMatchSeedGuard seed;
    if (minute == 45) {
        if (IsBusy()) return;
        CSampleIdList ids;
        if (ScoreHasTake(home, away)) {
            // These three scores choose evenly between two files, such as "E_hlf55a.wav" and
            // "E_hlf55.wav". The others use the plain name without a draw.
            const bool twoForms = (home == 0 && away == 0) || (home == 5 && away == 5) || (home == 7 && away == 0);
            char path[96];
            if (twoForms && RandomInRange(0, 1) == 0) std::snprintf(path, sizeof path, kHlfLetter, home, away);
            else std::snprintf(path, sizeof path, kHlf, home, away);
            if (SetTake(path, 780)) *ids.AddSlot() = 780;
        }
        SpeakList(std::move(ids), 780, kSI);
    } else if (minute == 15 || minute == 30 || minute == 60 || minute == 75) {
        // SayLat has its own seed guard; nesting is harmless, since both saved the same seed.
        SayLat(home, away);
    }
}

// This format needs a letter each time: 1-0 with 'b' is "E_lat10b.wav".
void CCommentary::SayLat(unsigned home, unsigned away) {
    if (!enabled || IsBusy()) return;
    CMatchSeedGuard seed;
    CSampleIdList ids;
    if (ScoreHasTake(home, away)) {
        char path[96];
        std::snprintf(path, sizeof path, kLat, home, away, Letter());
        if (SetTake(path, 785)) *ids.AddSlot() = 785;
    }
    SpeakList(std::move(ids), 785, kSI);
}

void CCommentary::SayEnd(unsigned home, unsigned away) {
    if (!enabled || IsBusy()) return;
    CMatchSeedGuard seed;
    CSampleIdList ids;
    char path[96];
    if (home == away) {
        // A draw is closed by one take, either a general one or one naming the score. Above 5-5
        // there is no score take, so the general one is forced.
        const bool endTake = RandomInRange(0, 1) == 1 || home > 5;
        if (endTake) std::snprintf(path, sizeof path, kEnd, unsigned(RandomInRange(10, 13)));
        else std::snprintf(path, sizeof path, kFll, home, away, char(RandomInRange(97, 100)));
        if (SetTake(path, 1000)) *ids.AddSlot() = 1000;
    } else {
        std::snprintf(path, sizeof path, kEnd, unsigned(RandomInRange(1, 9)));
        if (SetTake(path, 1000)) *ids.AddSlot() = 1000;
        // A win gets a general take first and then the score: 2-1 may be "E_end04.wav" followed by
        // "E_fll21c.wav". At 8-0 only the first is said.
        if (ScoreHasTake(home, away)) {
            // 97 to 100 are the character codes of 'a' to 'd'.
            std::snprintf(path, sizeof path, kFll, home, away, char(RandomInRange(97, 100)));
            if (SetTake(path, 1001)) *ids.AddSlot() = 1001;
        }
    }
    SpeakList(std::move(ids), 20, kSI);
}

// Both branches register sample 800 on the common queue, and only the folder differs. The low one
// shares its files with SayPmd840.
void CCommentary::SayPmc(bool high) {
    if (high) SayTake(kPmc, 1, 41, 800, kQ, kQueue);
    else SayTake(kPmd, 1, 30, 800, kQ, kQueue);
}
