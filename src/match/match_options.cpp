/*
 * Fills a manager's match options with defaults suited to the machine and converts them to and
 * from their saved form. A single field list, OptionFields, serves both reading and writing, so
 * the two directions cannot drift apart; Encode, Decode, Save and Load all go through it. The
 * machine is asked through two replaceable query functions shared by the whole program.
 */
#include "match/match_options.h"

#include "audio/sound_device.h"
#include "frame/fields.h"
#include "platform/cpuinfo.h"

namespace {

int DefaultCpuFamily() { return plat::ProcessorFamily(); }
int DefaultSound() { return IsSoundAvailable(); }

MatchOptionsQuery g_cpuFamilyQuery = DefaultCpuFamily;
MatchOptionsQuery g_soundQuery = DefaultSound;

// Enumerated fields with their inclusive upper bound, in saved order after the keys.
uint8_t Out(int32_t value, int32_t max, int32_t fallback) {
    // The test is made on the full 32-bit value, before narrowing: 257 cast to a byte would be 1
    // and look valid.
    return uint8_t(value >= 0 && value <= max ? value : fallback);
}

}  // namespace

void SetMatchOptionsMachine(MatchOptionsQuery cpuFamily, MatchOptionsQuery soundAvailable) {
    // A null puts the built-in query back, so the pointers can be called without a check.
    g_cpuFamilyQuery = cpuFamily ? cpuFamily : DefaultCpuFamily;
    g_soundQuery = soundAvailable ? soundAvailable : DefaultSound;
}

bool IsMatchSoundAvailable() { return g_soundQuery() != 0; }

CMatchOptions& CMatchOptions::SetDefaults() {
    return SetDefaults(g_cpuFamilyQuery(), g_soundQuery() != 0);
}

CMatchOptions& CMatchOptions::SetDefaults(int cpuFamily, bool soundAvailable) {
    *this = CMatchOptions{};
    const bool slow = cpuFamily < 5;
    showSky = animatedBoards = shadows = slow ? 0 : 1;
    pitchDetail = slow ? 3 : 0;
    stadiumDetail = slow ? 2 : 0;
    effectsSound = crowdSound = commentary = soundAvailable ? 1 : 0;
    return *this;
}

void CMatchOptions::GetSecondKeys(uint16_t* up, uint16_t* down, uint16_t* left, uint16_t* right,
                                  uint16_t* fifth, uint16_t* sixth) const {
    // A null pointer skips that key, so a caller can ask for some of the six.
    uint16_t* outs[6] = {up, down, left, right, fifth, sixth};
    for (int i = 0; i < 6; ++i)
        if (outs[i]) *outs[i] = player2Keys[i];
}

namespace {

template <class V, class Self>
void OptionFields(V& v, Self& o) {
    // A byte out of range leaves the field as it was: the caller sets the
    // defaults first. A value out of range is never set by our code; the
    // writer puts the default in its place so the form reads back as written.
    CMatchOptions d;
    // Only the writer needs the machine's defaults as replacements. When reading, the fallback
    // goes unused and the machine is not asked.
    if constexpr (!V::kReading) d.SetDefaults();
    auto ranged = [&v](auto& field, int32_t max, [[maybe_unused]] int32_t fallback) {
        if constexpr (V::kReading) {
            uint8_t b = 0;
            v.U8(b);
            // After a failed read b may still be its initial 0, which would pass the range test
            // and overwrite the field.
            if (!v.Failed() && b <= max) field = b;
        } else {
            v.U8(Out(field, max, fallback));
        }
    };
    // The order of these lines is the saved layout, and changing it makes existing records
    // unreadable. Four single bytes, twelve keys of two bytes and twelve more single bytes make 4
    // + 24 + 12 = 40, which must stay equal to kSavedBytes.
    ranged(o.mode, 5, d.mode);
    v.Flag(o.showPreMatch);
    ranged(o.player1Device, 2, d.player1Device);
    ranged(o.player2Device, 2, d.player2Device);
    for (auto& key : o.player1Keys) v.U16(key);
    for (auto& key : o.player2Keys) v.U16(key);
    ranged(o.displayMode, 5, d.displayMode);
    v.StrictFlag(o.showSky);
    v.StrictFlag(o.animatedBoards);
    v.StrictFlag(o.shadows);
    ranged(o.pitchDetail, 3, d.pitchDetail);
    ranged(o.stadiumDetail, 2, d.stadiumDetail);
    ranged(o.camera, 11, d.camera);
    ranged(o.autoCamera, 2, d.autoCamera);
    v.StrictFlag(o.effectsSound);
    v.StrictFlag(o.crowdSound);
    v.StrictFlag(o.commentary);
    ranged(o.matchLength, 3, d.matchLength);
}

}  // namespace

void CMatchOptions::Fields(CFieldReader& v, CMatchOptions& o) { OptionFields(v, o); }
void CMatchOptions::Fields(CFieldWriter& v, const CMatchOptions& o) { OptionFields(v, o); }

void CMatchOptions::Encode(uint8_t out[kSavedBytes]) const {
    const std::vector<uint8_t> bytes = FieldBytes(*this);
    // Copies a fixed 40 bytes, so the field list must never produce fewer.
    std::memcpy(out, bytes.data(), kSavedBytes);
}

void CMatchOptions::Decode(const uint8_t in[kSavedBytes]) { ReadFieldsFrom(in, kSavedBytes, *this); }

int CMatchOptions::Save(CDataWriter& writer) const { return WriteFieldsOrRewind(writer, *this); }

int CMatchOptions::Load(CDataReader& reader) {
    return reader.IsOpen() && reader.Remaining() >= kSavedBytes ? ReadFields(reader, *this) : 0;
}

int32_t CMatchOptions::HalfTicks(int32_t matchLength) {
    static const int32_t kTicks[4] = {7200, 14400, 21600, 36000};
    // A length outside 0 to 3 plays as length 1, 14400 ticks.
    return matchLength >= 0 && matchLength <= 3 ? kTicks[matchLength] : kTicks[1];
}
