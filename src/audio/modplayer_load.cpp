// S3M module loading: the header, channel settings, order list, instruments
// and packed patterns, checked so that playback stays inside the copy.
#include <cstring>
#include <new>

#include "audio/modplayer.h"
#include "audio/sound_device.h"
#include "core/exception.h"
#include "frame/datafile.h"

namespace {

constexpr uint32_t kHeaderBytes = 0x60;
constexpr uint32_t kInstrumentHeaderBytes = 0x4C;   // the fields read end at the sample name

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
int16_t I16(const uint8_t* p) { return int16_t(U16(p)); }
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// Walks 64 packed rows from `offset`; false when they run past the end.
bool PatternFits(const uint8_t* data, uint32_t size, uint32_t offset) {
    for (int r = 0; r < 64; ++r) {
        for (;;) {
            if (offset >= size) return false;
            const uint8_t what = data[offset++];
            if (what == 0) break;
            offset += (what & 0x20 ? 2 : 0) + (what & 0x40 ? 1 : 0) + (what & 0x80 ? 2 : 0);
        }
    }
    return true;
}

}  // namespace

void CModPlayer::FreeModule() {
    moduleData.reset();
    instruments.reset();
    patterns.reset();
    moduleSize = 0;
    orderList = nullptr;
    currentPattern = nullptr;
    for (CModChannel& c : channels) c.sampleData = nullptr;
}

int CModPlayer::ParseModule(const uint8_t* bytes, uint32_t size) {
    // The mixer reads the table, with or without a device.
    BuildMixVolumeTable();
    CLockGuard guard(&lock);
    FreeModule();
    loaded = 0;
    if (!bytes || size < kHeaderBytes) return kUnreadable;
    moduleData.reset(new (std::nothrow) uint8_t[size]);
    if (!moduleData) throw CGFXException("", CGFXException::kOutOfMemory);
    std::memcpy(moduleData.get(), bytes, size);
    moduleSize = size;
    const uint8_t* d = moduleData.get();

    const int orders = I16(d + 0x20), ins = I16(d + 0x22), pats = I16(d + 0x24);
    // Counts, and the pointer tables behind the orders, must fit the file.
    if (orders <= 0 || ins < 0 || ins > kMaxInstruments || pats <= 0 ||
        kHeaderBytes + uint32_t(orders) + 2u * uint32_t(ins) + 2u * uint32_t(pats) > size) {
        FreeModule();
        return kUnreadable;
    }
    orderCount = orders;
    instrumentCount = ins;
    patternCount = pats;
    headerGlobalVolume = d[0x30];
    initialSpeed = d[0x31];
    // A tempo of 0 would give no tick length.
    initialTempo = d[0x32] ? d[0x32] : 125;
    headerMasterVolume = d[0x33] & 0x7F;
    for (int i = 0; i < 32; ++i) {
        const uint8_t v = d[0x40 + i];
        channelSettings[i] = v == 255 ? CModChannelSetting{0, 255} : CModChannelSetting{v >> 7, v & 0x7F};
    }
    orderList = d + kHeaderBytes;

    instruments.reset(new (std::nothrow) CModInstrument[kMaxInstruments]);
    if (!instruments) throw CGFXException("", CGFXException::kOutOfMemory);
    const uint8_t* insPointers = d + kHeaderBytes + orders;
    for (int i = 0; i < ins; ++i) {
        const uint32_t at = 16u * U16(insPointers + 2 * i);
        if (at + kInstrumentHeaderBytes > size) {
            FreeModule();
            return kUnreadable;
        }
        const uint8_t* h = d + at;
        if (h[0] != 1) continue;   // no sample
        CModInstrument& m = instruments[i];
        std::memcpy(m.name, h + 0x30, 28);
        m.name[27] = 0;
        std::memcpy(m.fileName, h + 0x01, 12);
        m.fileName[12] = 0;
        m.c2spd = U32(h + 0x20);
        m.length = U32(h + 0x10);
        m.loopBegin = U32(h + 0x14);
        m.loopEnd = U32(h + 0x18);
        m.defaultVolume = h[0x1C];
        m.stereoFlag = h[0x1F] >> 1 & 1;
        m.sixteenBitFlag = h[0x1F] >> 2 & 1;
        // A loop the mixer could never leave is no loop.
        m.loopFlag = (h[0x1F] & 1) && m.loopBegin < m.loopEnd && m.loopEnd <= m.length ? 1 : 0;
        const uint64_t sampleAt = 16ull * ((uint32_t(h[0x0D]) << 16) + U16(h + 0x0E));
        if (sampleAt + m.length > size || m.length > 0x7FFFFFFFu) {
            FreeModule();
            return kUnreadable;
        }
        m.sampleData = d + sampleAt;
    }

    patterns.reset(new (std::nothrow) const uint8_t*[size_t(pats)]);
    if (!patterns) throw CGFXException("", CGFXException::kOutOfMemory);
    const uint8_t* patPointers = insPointers + 2 * ins;
    for (int j = 0; j < pats; ++j) {
        const uint32_t at = 16u * U16(patPointers + 2 * j);
        if (!PatternFits(d, size, at + 2)) {
            FreeModule();
            return kUnreadable;
        }
        patterns[j] = d + at;
    }

    // At most two trailing end markers leave the count; their bytes stay.
    for (int k = 0; k < 2; ++k)
        if (orderCount > 0 && orderList[orderCount - 1] == 255) --orderCount;
    // Every entry names a pattern or is a marker, and one at least is a pattern.
    bool anyPattern = false;
    for (int i = 0; i < orderCount; ++i) {
        const uint8_t o = orderList[i];
        if (o < 254 && o >= patternCount) {
            FreeModule();
            return kUnreadable;
        }
        anyPattern |= o < 254;
    }
    if (!anyPattern) {
        FreeModule();
        return kUnreadable;
    }
    return kLoaded;
}

int CModPlayer::LoadFromReader(CDataReader& reader) {
    CLockGuard guard(&lock);
    FreeModule();
    Stop();
    loaded = 0;
    if (!IsSoundAvailable()) return kNoSound;
    if (!reader.IsOpen()) return kUnreadable;
    const uint32_t n = reader.Remaining();
    const uint8_t* from = reader.cursor;
    reader.Skip(n);
    if (ParseModule(from, n) != kLoaded) return kUnreadable;
    if (!outputBuffer) {
        std::shared_ptr<plat::SoundDevice> device;
        if (GetDirectSound(&device) == 0 && device) {
            plat::SoundFormat f;
            f.rate = kRate;
            f.bits = 16;
            f.channels = 2;
            outputBuffer = device->CreateBuffer(f, kBufferBytes);
            if (outputBuffer) outputBuffer->SetFrequency(kRate);
        }
    }
    playing = 0;
    loaded = 1;
    stopRequest = 0;
    if (outputBuffer && StartThreads()) return kLoaded;
    return kNoSound;
}

int CModPlayer::LoadFile(const char* path) {
    if (!path || !*path) return kEmptyPath;
    CDataReader reader;
    try {
        if (!reader.Open(path, CDataReader::kRead)) return kUnreadable;
    } catch (const CGFXException& e) {
        if (e.code == CGFXException::kOutOfMemory) throw;
        return kUnreadable;   // a damaged package on the way
    }
    return LoadFromReader(reader);
}
