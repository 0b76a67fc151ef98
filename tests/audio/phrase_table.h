/*
 * Pairs calls on a CCommentary object with the file, number and mode values that belong to them,
 * so that a loop can make each call and compare the outcome with its row. A row carries its call
 * as a callable taking the object, which lets member functions and calls with an argument sit in
 * one array. Nothing here speaks a phrase by itself; the code that includes the table supplies the
 * object and does the checking.
 */
#pragma once
// Every single-take phrase: its take format and range, its sample, how it is
// spoken and its sequence.
#include <functional>

#include "audio/commentary.h"

using Mode = CCommentary::Mode;
// Short forms that keep each row on one line. They sit at global scope, so every file including
// this header gets the names too.
constexpr Mode kQ = Mode::kQueued, kSQ = Mode::kSilentQueued, kSI = Mode::kSilentInterrupting;

// A macro, not a constant, because the compiler joins only adjacent literals: UK
// "Bar\\E_bar%02u.wav" becomes the single string SFX\COMENT\UK\Bar\E_bar%02u.wav.
#define UK "SFX\\COMENT\\UK\\"

struct PhraseRow {
    const char* name;
    // Holds either a pointer to member, called on the object passed in, or a lambda where the
    // method needs an argument.
    std::function<void(CCommentary&)> say;
    // The padding differs by row: take 7 gives E_pos07.wav with %02u but E_pmf7.wav with %u.
    const char* format;
    // Ranges belong to the phrase, not the folder: Pma510 ends at 21 and Pma890 at 34. Nor do they
    // all start at 1, as Otb starts at 2 and Cpd330 at 10.
    int first, last;
    // Not a unique key: Spa and SpaFwd share 40, and both Pmc rows share 800.
    int32_t sample;
    Mode mode;
    // Either 30 or the row's own sample number. The mode does not decide which: Cpa680 has 680 and
    // Cpa690 has 30, both with kSI.
    int32_t sequence;
};

// The std::function members are built at run time, so another file's static initialiser must not
// rely on the table being ready. SayPmc takes two rows because its flag changes both folder and
// range.
inline const PhraseRow kPhraseRows[] = {
    {"Spa", &CCommentary::SaySpa, UK "Spa\\E_Spa%02u.wav", 1, 12, 40, kQ, 30},
    {"SpaFwd", &CCommentary::SaySpaFwd, UK "Spa\\E_Spa%02u.wav", 1, 12, 40, kQ, 30},
    {"Ofs", &CCommentary::SayOfs, UK "Ofs\\E_ofs%02u.wav", 1, 28, 60, kQ, 30},
    {"Gla160", &CCommentary::SayGla160, UK "Gla\\E_gla%02u.wav", 1, 60, 160, kQ, 30},
    {"Gla170", &CCommentary::SayGla170, UK "Gla\\E_gla%02u.wav", 1, 60, 170, kQ, 30},
    {"Gla180", &CCommentary::SayGla180, UK "Gla\\E_gla%02u.wav", 1, 60, 180, kSQ, 30},
    {"Pos190", &CCommentary::SayPos190, UK "Pos\\E_pos%02u.wav", 1, 8, 190, kQ, 30},
    {"Pos200", &CCommentary::SayPos200, UK "Pos\\E_pos%02u.wav", 1, 8, 200, kQ, 30},
    {"Gla210", &CCommentary::SayGla210, UK "Gla\\E_gla%02u.wav", 1, 60, 210, kQ, 30},
    {"Gla220", &CCommentary::SayGla220, UK "Gla\\E_gla%02u.wav", 1, 60, 220, kQ, 30},
    {"Bar", &CCommentary::SayBar, UK "Bar\\E_bar%02u.wav", 1, 8, 230, kQ, 30},
    {"Gla240", &CCommentary::SayGla240, UK "Gla\\E_gla%02u.wav", 1, 60, 240, kQ, 30},
    {"Gla250", &CCommentary::SayGla250, UK "Gla\\E_gla%02u.wav", 1, 60, 250, kQ, 30},
    {"Gle", &CCommentary::SayGle, UK "Gle\\E_gle%02u.wav", 1, 21, 260, kQ, 30},
    {"Fug", &CCommentary::SayFug, UK "Fug\\E_fug%02u.wav", 1, 19, 320, kQ, 320},
    {"Cpd330", &CCommentary::SayCpd330, UK "Cpd\\E_cpd%02u.wav", 10, 18, 330, kSI, 30},
    {"Hde370", &CCommentary::SayHde370, UK "Hde\\E_hde%02u.wav", 1, 10, 370, kSI, 370},
    {"Hde390", &CCommentary::SayHde390, UK "Hde\\E_hde%02u.wav", 1, 10, 390, kSI, 390},
    {"Spd", &CCommentary::SaySpd, UK "Spd\\E_spd%02u.wav", 1, 45, 400, kSQ, 30},
    {"Otb", &CCommentary::SayOtb, UK "Otb\\E_otb%02u.wav", 2, 14, 420, kSI, 420},
    {"OtbFwd", &CCommentary::SayOtbFwd, UK "Otb\\E_otb%02u.wav", 2, 14, 420, kSI, 420},
    {"Otd450", &CCommentary::SayOtd450, UK "Otd\\E_otd%02u.wav", 1, 26, 450, kSI, 450},
    {"Otd460", &CCommentary::SayOtd460, UK "Otd\\E_otd%02u.wav", 1, 26, 460, kSI, 460},
    {"Cpc470", &CCommentary::SayCpc470, UK "Cpc\\E_cpc%02u.wav", 1, 31, 470, kSI, 470},
    {"Cpc480", &CCommentary::SayCpc480, UK "Cpc\\E_cpc%02u.wav", 1, 31, 480, kSI, 480},
    {"Cpc490", &CCommentary::SayCpc490, UK "Cpc\\E_cpc%02u.wav", 1, 31, 490, kSI, 490},
    {"Pma510", &CCommentary::SayPma510, UK "Pma\\E_Pma%02u.wav", 1, 21, 510, kQ, 30},
    {"Pmb", &CCommentary::SayPmb, UK "Pmb\\E_Pmb%02u.wav", 1, 28, 520, kSQ, 30},
    {"Cpa660", &CCommentary::SayCpa660, UK "Cpa\\E_cpa%02u.wav", 1, 14, 660, kSI, 660},
    {"Cpa670", &CCommentary::SayCpa670, UK "Cpa\\E_cpa%02u.wav", 1, 14, 670, kSI, 670},
    {"Cpa680", &CCommentary::SayCpa680, UK "Cpa\\E_cpa%02u.wav", 1, 14, 680, kSI, 680},
    {"Cpa690", &CCommentary::SayCpa690, UK "Cpa\\E_cpa%02u.wav", 1, 14, 690, kSI, 30},
    {"Fpa", &CCommentary::SayFpa, UK "Fpa\\E_fpa%02u.wav", 1, 13, 700, kSI, 30},
    {"Cpa710", &CCommentary::SayCpa710, UK "Cpa\\E_cpa%02u.wav", 1, 14, 710, kSI, 30},
    {"Spc720", &CCommentary::SaySpc720, UK "Spc\\E_spc%02u.wav", 1, 13, 720, kQ, 720},
    {"Spb", &CCommentary::SaySpb, UK "Spb\\E_spb%02u.wav", 1, 21, 730, kQ, 30},
    {"Cpd740", &CCommentary::SayCpd740, UK "Cpd\\E_cpd%02u.wav", 10, 18, 740, kSI, 30},
    {"Cpd760", &CCommentary::SayCpd760, UK "Cpd\\E_cpd%02u.wav", 10, 18, 760, kSI, 30},
    {"Cpd770", &CCommentary::SayCpd770, UK "Cpd\\E_cpd%02u.wav", 10, 18, 770, kSI, 30},
    {"Pmd790", &CCommentary::SayPmd790, UK "Pmd\\E_Pmd%u.wav", 1, 30, 790, kSQ, 30},
    {"Pmd830", &CCommentary::SayPmd830, UK "Pmd\\E_pmd%u.wav", 1, 30, 830, kSQ, 30},
    {"Pmd840", &CCommentary::SayPmd840, UK "Pmd\\E_pmd%02u.wav", 1, 30, 840, kQ, 30},
    {"Pmf870", &CCommentary::SayPmf870, UK "Pmf\\E_pmf%u.wav", 1, 19, 870, kSQ, 30},
    {"Pmf880", &CCommentary::SayPmf880, UK "Pmf\\E_pmf%u.wav", 1, 19, 880, kQ, 30},
    {"Pma890", &CCommentary::SayPma890, UK "Pma\\E_pma%02u.wav", 1, 34, 890, kQ, 30},
    {"Spc950", &CCommentary::SaySpc950, UK "Spc\\E_spc%02u.wav", 1, 13, 950, kSQ, 30},
    {"Pmc high", [](CCommentary& c) { c.SayPmc(true); }, UK "Pmc\\E_pmc%02u.wav", 1, 41, 800, kQ, 30},
    {"Pmc low", [](CCommentary& c) { c.SayPmc(false); }, UK "Pmd\\E_pmd%02u.wav", 1, 30, 800, kQ, 30},
};
