/*
 * Converts the settings between a CConfig and their text form, and loads or saves that text
 * through the data reader and writer. ParseConfig drives one Scanner over the bytes: it reads a
 * key, then lets the matching branch read the value from where the key ended. The scanner's
 * position only moves forward, and text that no branch consumes is taken as the next key. Settings
 * without a usable value keep what the caller had in them.
 */
#include "frame/config.h"

#include <cstdio>

#include "frame/datafile.h"
#include "core/exception.h"
#include "platform/clock.h"
#include "platform/cpuinfo.h"

namespace {

constexpr size_t kMaxKey = 255;

// Only the key from the file is raised to upper case, so name must be given in capitals. The final
// length test keeps "MUSIC VOLUME" from matching "MUSIC".
bool SameKey(const std::string& key, const char* name) {
    size_t i = 0;
    for (; name[i]; ++i) {
        if (i >= key.size()) return false;
        unsigned char a = static_cast<unsigned char>(key[i]), b = static_cast<unsigned char>(name[i]);
        if (a >= 'a' && a <= 'z') a = static_cast<unsigned char>(a - 32);
        if (a != b) return false;
    }
    return i == key.size();
}

// Reads the bytes without a terminator, so each access to data is preceded by a test of pos
// against size.
class Scanner {
public:
    Scanner(const uint8_t* d, size_t n) : data(d), size(n) {}

    bool AtEnd() const { return pos >= size; }
    void SkipBlanks() {
        while (pos < size && data[pos] < '!') ++pos;
    }

    // ON/OFF: 'o' or 'O' first, then 'n'/'N' means on; anything else off.
    void ReadSwitch(bool& setting) {
        SkipBlanks();
        // Any other first character leaves the setting alone and is not consumed.
        if (pos >= size || (data[pos] != 'o' && data[pos] != 'O')) return;
        ++pos;
        bool on = pos < size && (data[pos] == 'n' || data[pos] == 'N');
        // Only two letters are taken. The last F of "OFF" stays behind, is read as a key without a
        // colon and dropped at the line end.
        if (pos < size) ++pos;
        setting = on;
    }

    // The next run of digits, with the one character behind it. Too many
    // digits saturate, so a huge number is simply out of range.
    bool ReadNumber(uint32_t& value) {
        while (pos < size && !(data[pos] >= '0' && data[pos] <= '9')) ++pos;
        if (pos >= size) return false;
        uint32_t v = 0;
        while (pos < size && data[pos] >= '0' && data[pos] <= '9') {
            uint32_t d = static_cast<uint32_t>(data[pos] - '0');
            // The test runs before the multiplication, so v cannot wrap: 4294967295 is still read
            // exactly, while 4294967296 and anything longer stay at UINT32_MAX.
            v = v > (UINT32_MAX - d) / 10 ? UINT32_MAX : v * 10 + d;
            ++pos;
        }
        // Takes the comma between two coordinates, or the CR after a last number.
        if (pos < size) ++pos;
        value = v;
        return true;
    }

    // Collects a key up to its ':'. False at the end of the data; an empty
    // key when the line ended first or the key was too long.
    bool ReadKey(std::string& key) {
        key.clear();
        while (pos < size) {
            uint8_t c = data[pos];
            if (c == ':') {
                ++pos;
                return true;
            }
            // A control character ends the line. It is left in place for SkipBlanks, while an
            // overlong key has already used up 255 characters, so the caller's loop moves on in
            // both cases.
            if (c < ' ' || key.size() >= kMaxKey) {
                key.clear();
                return true;   // dropped; scanning goes on from this character
            }
            key += static_cast<char>(c);
            ++pos;
        }
        return false;
    }

private:
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
};

}  // namespace

void ParseConfig(const uint8_t* data, size_t size, CConfig& c) {
    if (!data) return;
    Scanner s(data, size);
    std::string key;
    for (;;) {
        s.SkipBlanks();
        if (s.AtEnd()) return;
        if (!s.ReadKey(key)) return;
        // Covers dropped lines and a colon with nothing before it.
        if (key.empty()) continue;
        if (SameKey(key, "MUSIC")) {
            s.ReadSwitch(c.musicOn);
        } else if (SameKey(key, "SOUND")) {
            s.ReadSwitch(c.soundOn);
        } else if (SameKey(key, "TRANSITIONS")) {
            s.ReadSwitch(c.transitionsOn);
        } else if (SameKey(key, "FULL SCREEN")) {
            s.ReadSwitch(c.fullScreen);
        } else if (SameKey(key, "MUSIC VOLUME")) {
            uint32_t v;
            // The range is tested on the full 32-bit value, before the cast narrows it.
            if (s.ReadNumber(v) && v <= 100) c.musicVolume = static_cast<uint16_t>(v);
        } else if (SameKey(key, "SOUND VOLUME")) {
            uint32_t v;
            // Cast first, 300 would become 44 and pass as a valid volume.
            if (s.ReadNumber(v) && v <= 100) c.effectsVolume = static_cast<uint8_t>(v);
        } else if (SameKey(key, "SCREEN POSITION")) {
            uint32_t x, y;
            // Both coordinates must be good or neither is stored, so the window never gets half a
            // position.
            if (s.ReadNumber(x) && s.ReadNumber(y) && x < 2000 && y < 2000) {
                c.windowX = static_cast<int32_t>(x);
                c.windowY = static_cast<int32_t>(y);
            }
        }
    }
}

// The key names and the ON/OFF words must stay in step with ParseConfig, which would silently pass
// over a renamed key.
std::string FormatConfig(const CConfig& c) {
    auto onOff = [](bool b) { return b ? "ON" : "OFF"; };
    char buf[512];
    std::string out;
    std::snprintf(buf, sizeof buf, "MUSIC: %s\r\n", onOff(c.musicOn));
    out += buf;
    std::snprintf(buf, sizeof buf, "MUSIC VOLUME: %u\r\n", static_cast<unsigned>(c.musicVolume));
    out += buf;
    std::snprintf(buf, sizeof buf, "SOUND: %s\r\n", onOff(c.soundOn));
    out += buf;
    std::snprintf(buf, sizeof buf, "SOUND VOLUME: %u\r\n", static_cast<unsigned>(c.effectsVolume));
    out += buf;
    std::snprintf(buf, sizeof buf, "TRANSITIONS: %s\r\n", onOff(c.transitionsOn));
    out += buf;
    std::snprintf(buf, sizeof buf, "FULL SCREEN: %s\r\n", onOff(c.fullScreen));
    out += buf;
    // A negative coordinate prints as a huge number, -1 as 4294967295, and ParseConfig then
    // refuses the whole position.
    std::snprintf(buf, sizeof buf, "SCREEN POSITION: %u, %u\r\n", static_cast<uint32_t>(c.windowX),
                  static_cast<uint32_t>(c.windowY));
    out += buf;
    return out;
}

void ApplyMissingConfigDefaults(CConfig& c, int family, int model) {
    c.fullScreen = true;
    // Family 4 with model 7 loses transitions and music; family 4 with model 8 keeps what the
    // caller had set, as do the volumes and the window position in all cases.
    if (family < 4 || (family == 4 && model < 8)) {
        c.transitionsOn = false;
        c.musicOn = false;
    }
}

bool LoadConfigFile(CConfig& c) {
    bool read = false;
    // Declared outside the try block because its data is still parsed after it.
    CDataReader reader;
    try {
        // An empty file yields no data, so it counts as missing.
        read = reader.Open(kConfigFileName, CDataReader::kRead) && reader.Loaded() > 0;
    } catch (const CGFXException&) {
        read = false;   // a damaged package on the way: the defaults serve
    }
    if (!read) {
        // The settings have not been touched at this point, as parsing starts only after a
        // successful load.
        ApplyMissingConfigDefaults(c, plat::ProcessorFamily(), plat::ProcessorModel());
        return false;
    }
    ParseConfig(reader.data, reader.Loaded(), c);
    return true;
}

bool SaveConfigFile(const CConfig& c) {
    CDataWriter writer;
    // The name is passed as an argument and not as the format itself.
    if (!writer.OpenF("%s", kConfigFileName)) return false;
    std::string text = FormatConfig(c);
    writer.WriteBytes(text.data(), text.size());
    // The result of Close decides the answer, so success is known only once the file is closed.
    return writer.Close();
}
