// The match's sound-effect table and the viewer's sound side over the sound
// device and the match day's commentary.
#include "match/engine/match_sounds.h"

#include <cstring>
#include <string>

#include "audio/commentary.h"
#include "audio/sound_device.h"
#include "audio/sound_effect.h"
#include "core/exception.h"
#include "toolkit/buttons.h"

namespace {

// Turns effect names and phrase codes from the match into calls on sound objects and on the
// commentary. A constant table gives each of the 36 rows its file name, its kind of storage and
// whether it loops; the constructor copies it into the rows, and Load then makes the sound
// objects. Calls to play, stop or set a volume look the name up and act on the object that the row
// owns or borrows, so an unknown name or a row not yet loaded does nothing. Phrases bypass the
// table and go straight to the commentary object, if there is one.
struct RowInfo {
    const char* name;
    // Nonzero makes Load build a CSoundEffect, zero a CStreamedSound; a row never gets both.
    uint8_t inMemory;
    // Zero makes Play loop the sound, as for ALIENTO, FONDO and FONDOA.
    int32_t oneShot;
};

// Rows 0 and 31 are loaded but nothing in the match plays them.
constexpr RowInfo kTable[CMatchSounds::kRows] = {
    {"ALIENTO", 0, 0},  {"AMARIL", 0, 1},   {"BALONAZO", 1, 1}, {"BOCINA1", 1, 1},  {"BOCINA2", 1, 1},
    {"BOTE", 1, 1},     {"CABEZA", 1, 1},   {"LEDA", 1, 1},     {"CHUT1", 1, 1},    {"DERRIBOL", 0, 1},
    {"ENTRADA", 0, 1},  {"EXCLAMA1", 1, 1}, {"EXCLAMA2", 1, 1}, {"EXCLAMA3", 1, 1}, {"EXCLAMA4", 1, 1},
    {"EXCLAMA5", 1, 1}, {"FONDO", 1, 0},    {"FONDOA", 1, 0},   {"GOL", 0, 1},      {"GOLV", 0, 1},
    {"GOL1", 0, 1},     {"HDP", 0, 1},      {"HUUUY", 0, 1},    {"OELOOP2", 0, 1},  {"OELOOP3", 0, 1},
    {"OE1", 0, 1},      {"OE2", 0, 1},      {"OE3", 0, 1},      {"OE4", 0, 1},      {"OE5", 0, 1},
    {"POSTE", 1, 1},    {"PROTESTV", 0, 1}, {"ROJAL", 0, 1},    {"SILBATO", 1, 1},  {"SILBATOF", 1, 1},
    {"VALLA", 1, 1},
};

constexpr uint32_t kRate = 11000;

// English plays every row at three quarters of the volume asked for.
uint8_t LanguageVolume(int percent) {
    // Clamped before the cast to a byte, since 300 would otherwise wrap to 44. In English 100
    // becomes 75 and 50 becomes 37, the fraction being dropped.
    const int p = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    return g_languageIndex == 1 ? uint8_t(uint8_t(p) * 24 / 32) : uint8_t(p);
}

}  // namespace

// These special members are defined here because the header only forward-declares the two sound
// classes, and unique_ptr needs the complete type to delete its object.
CMatchSfx::CMatchSfx() = default;
CMatchSfx::~CMatchSfx() { Unload(); }
CMatchSfx::CMatchSfx(CMatchSfx&&) noexcept = default;
CMatchSfx& CMatchSfx::operator=(CMatchSfx&&) noexcept = default;

// Starts with Unload, so loading a second time replaces the old objects instead of stacking new
// ones on them.
void CMatchSfx::Load(CMatchSfx* table) {
    Unload();
    // A sharing row makes no object of its own. It keeps a pointer into the table, so the table
    // must stay in place for as long as the row is used.
    if (shareOf >= 0) {
        shared = &table[shareOf];
        inMemory = shared->inMemory;
        return;
    }
    // Without a sound device every row stays silent: no objects, no voices.
    if (!IsSoundAvailable()) return;
    // The row name is appended as it stands, with no extension: GOL gives sfx\ambiente\GOL.
    const std::string path = std::string("sfx\\ambiente\\") + name;
    if (inMemory) {
        effect = std::make_unique<CSoundEffect>();
        effect->LoadFile(path.c_str(), kRate, 8, 0);
    } else {
        stream = std::make_unique<CStreamedSound>();
        stream->Create();
        stream->Load(path.c_str(), kRate, 8, 0);
    }
    // SetVolume applies the English scaling, so 100 arrives as 75. In other languages no volume is
    // set here.
    if (g_languageIndex == 1) SetVolume(100);
}

// Release and Destroy run before the pointers are reset, so each object shuts down its sound
// before it is deleted. A sharing row just forgets its pointer and leaves the owner's object
// alone.
void CMatchSfx::Unload() {
    shared = nullptr;
    if (effect) effect->Release();
    effect.reset();
    if (stream) stream->Destroy();
    stream.reset();
}

// An object alone is not enough: the effect must have a buffer or the stream a voice, which tells
// a sounding row from a silent one.
bool CMatchSfx::HasSound() const {
    const CMatchSfx& o = shared ? *shared : *this;
    return (o.effect && o.effect->buffer) || (o.stream && o.stream->voice);
}

void CMatchSfx::Play() {
    CMatchSfx& o = Owner();
    // The loop flag comes from this row, not from the owner, so two rows can share one sound and
    // still differ in looping.
    const int loop = oneShot ? 0 : 1;
    if (o.effect && o.effect->buffer) {
        // From the beginning, every time.
        o.effect->buffer->SetPlayCursor(0);
        o.effect->Play(loop);
    } else if (o.stream) {
        // Reached for streamed rows; an in-memory row without a buffer has no stream either and
        // stays silent.
        o.stream->Play(loop, 0);
    }
}

// Acts on the owner's object, so stopping one row also silences the rows that share its sound.
void CMatchSfx::Stop() {
    CMatchSfx& o = Owner();
    if (o.effect) o.effect->Stop();
    if (o.stream && o.stream->voice) o.stream->voice->Stop();
}

void CMatchSfx::SetVolume(int percent) {
    CMatchSfx& o = Owner();
    const uint8_t v = LanguageVolume(percent);
    if (o.effect) o.effect->SetVolume(v);
    if (o.stream) o.stream->SetVolume(v);
}

// shareOf keeps its default of -1 here, so a row owns its sound unless something sets shareOf
// before Load.
CMatchSounds::CMatchSounds() {
    for (int i = 0; i < kRows; ++i) {
        rows[size_t(i)].name = kTable[i].name;
        rows[size_t(i)].inMemory = kTable[i].inMemory;
        rows[size_t(i)].oneShot = kTable[i].oneShot;
    }
}

void CMatchSounds::Load() {
    for (CMatchSfx& r : rows) r.Load(rows.data());
}

void CMatchSounds::Unload() {
    for (CMatchSfx& r : rows) r.Unload();
}

// Compares whole names with case, so GOL finds row 18 and GOL1 row 20. The search runs over the
// constant table, whose indexes match those of rows.
int CMatchSounds::RowOf(const char* name) {
    if (!name) return -1;
    for (int i = 0; i < kRows; ++i)
        if (std::strcmp(kTable[i].name, name) == 0) return i;
    return -1;
}

const char* CMatchSounds::NameOf(int row) { return row >= 0 && row < kRows ? kTable[row].name : nullptr; }

void CMatchSounds::PlayEffect(const char* row) {
    const int i = RowOf(row);
    if (i >= 0) rows[size_t(i)].Play();
}

void CMatchSounds::StopEffect(const char* row) {
    const int i = RowOf(row);
    if (i >= 0) rows[size_t(i)].Stop();
}

// The percentage is clamped and scaled further down, in LanguageVolume, so callers pass the plain
// 0 to 100 value in any language.
void CMatchSounds::SetEffectVolume(const char* row, int percent) {
    const int i = RowOf(row);
    if (i >= 0) rows[size_t(i)].SetVolume(percent);
}

void CMatchSounds::StopAllEffects() {
    for (CMatchSfx& r : rows) r.Stop();
}

// Without a commentary object the answer is false, so a caller waiting for the voice is not held
// up.
bool CMatchSounds::VoiceBusy() { return commentary && commentary->IsBusy(); }

void CMatchSounds::Say(Phrase p, int a, int b, int c) {
    CCommentary* k = commentary;
    if (!k) return;
    // Negative numbers become 0 before the unsigned conversion, which would otherwise turn -1 into
    // a huge count. Cases that take a signed number pass a or b unchanged.
    const unsigned ua = unsigned(a < 0 ? 0 : a), ub = unsigned(b < 0 ? 0 : b), uc = unsigned(c < 0 ? 0 : c);
    // There is no default case: a phrase that is not listed says nothing. What a, b and c mean
    // depends on the phrase, and most cases ignore them.
    switch (p) {
        case Phrase::Pmf870: k->SayPmf870(); break;
        case Phrase::Pmf880: k->SayPmf880(); break;
        case Phrase::Spb: k->SaySpb(); break;
        case Phrase::Pmc: k->SayPmc(a != 0); break;
        case Phrase::Pmd830: k->SayPmd830(); break;
        case Phrase::Pmd840: k->SayPmd840(); break;
        case Phrase::Pmd790: k->SayPmd790(); break;
        case Phrase::Cpd760: k->SayCpd760(); break;
        case Phrase::PlayerName: k->SayPlayerName(a); break;
        case Phrase::Welcome: k->PlayWelcome(); break;
        case Phrase::Minute: k->SayMinute(a, ub, uc); break;
        case Phrase::End: k->SayEnd(ua, ub); break;
        case Phrase::Score: k->SayScore(ua, ub); break;
        case Phrase::Lat: k->SayLat(ua, ub); break;
        case Phrase::Fug: k->SayFug(); break;
        case Phrase::Spc720: k->SaySpc720(); break;
        case Phrase::Spc950: k->SaySpc950(); break;
        case Phrase::SpaFwd: k->SaySpaFwd(); break;
        case Phrase::Ofs: k->SayOfs(); break;
        case Phrase::Fu70: k->SayFu70(a != 0, b); break;
        case Phrase::Fu100: k->SayFu100(a != 0, b); break;
        case Phrase::Fu130: k->SayFu130(a != 0, b); break;
        case Phrase::Gla160: k->SayGla160(); break;
        case Phrase::Gla170: k->SayGla170(); break;
        case Phrase::Gla180: k->SayGla180(); break;
        case Phrase::Gle: k->SayGle(); break;
        case Phrase::Bar: k->SayBar(); break;
        case Phrase::Gla210: k->SayGla210(); break;
        case Phrase::Gla220: k->SayGla220(); break;
        case Phrase::Pos190: k->SayPos190(); break;
        case Phrase::Pos200: k->SayPos200(); break;
        case Phrase::Gla240: k->SayGla240(); break;
        case Phrase::Gla250: k->SayGla250(); break;
        case Phrase::Spd: k->SaySpd(); break;
        case Phrase::Otb: k->SayOtb(); break;
        case Phrase::OtbFwd: k->SayOtbFwd(); break;
        case Phrase::Otd450: k->SayOtd450(); break;
        case Phrase::Otd460: k->SayOtd460(); break;
        case Phrase::Cpa690: k->SayCpa690(); break;
        case Phrase::Fpa: k->SayFpa(); break;
        case Phrase::Cpc470: k->SayCpc470(); break;
        case Phrase::Cpc480: k->SayCpc480(); break;
        case Phrase::Cpc490: k->SayCpc490(); break;
        case Phrase::Cpa660: k->SayCpa660(); break;
        case Phrase::Cpa670: k->SayCpa670(); break;
        case Phrase::Cpa680: k->SayCpa680(); break;
        case Phrase::Cpa710: k->SayCpa710(); break;
        case Phrase::Cpd740: k->SayCpd740(); break;
        case Phrase::Cpd770: k->SayCpd770(); break;
        case Phrase::Cpd330: k->SayCpd330(); break;
        case Phrase::Hde370: k->SayHde370(); break;
        case Phrase::Hde390: k->SayHde390(); break;
        case Phrase::Pma510: k->SayPma510(); break;
        case Phrase::Pma890: k->SayPma890(); break;
        case Phrase::Pmb: k->SayPmb(); break;
    }
}

// The names are indexed by the enum's value, so the list must keep the order of Phrase. A value
// past the end, or a negative one that turns huge as size_t, gives "?".
const char* PhraseName(Phrase p) {
    static const char* const kNames[] = {
        "Pmf870", "Pmf880", "Spb",    "Pmc",    "Pmd830", "Pmd840", "Pmd790", "Cpd760", "PlayerName", "Welcome",
        "Minute", "End",    "Score",  "Lat",    "Fug",    "Spc720", "Spc950", "SpaFwd", "Ofs",        "Fu70",
        "Fu100",  "Fu130",  "Gla160", "Gla170", "Gla180", "Gle",    "Bar",    "Gla210", "Gla220",     "Pos190",
        "Pos200", "Gla240", "Gla250", "Spd",    "Otb",    "OtbFwd", "Otd450", "Otd460",
        "Cpa690", "Fpa",    "Cpc470", "Cpc480", "Cpc490", "Cpa660", "Cpa670", "Cpa680", "Cpa710", "Cpd740",
        "Cpd770", "Cpd330", "Hde370", "Hde390", "Pma510", "Pma890", "Pmb"};
    const size_t i = size_t(p);
    return i < sizeof kNames / sizeof kNames[0] ? kNames[i] : "?";
}
