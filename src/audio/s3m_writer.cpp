/*
 * Packs an S3MSong into the bytes of a module file, and builds such a song from a player's loaded
 * tables. WriteS3M appends to one growing vector in file order: header, orders, two pointer
 * tables, instrument headers, patterns, sample data. Pointers and lengths not yet known are left
 * as zeros and filled in once their target is placed. Pointers count 16-byte paragraphs, so their
 * targets start on 16-byte boundaries. DecodePattern undoes the row packing that WriteS3M does,
 * and SongFromPlayer uses it for the player's patterns.
 */
#include "audio/s3m_writer.h"

#include <cstring>

#include "audio/modplayer.h"

// Channel 3 gets 3, channel 4 gets 8 and channel 7 gets 11; from channel 8 on the value is 255.
S3MSong::S3MSong() {
    // Four left and four right channels, the rest unused.
    for (int i = 0; i < 32; ++i) channels[i] = i < 8 ? uint8_t(i < 4 ? i : 8 + (i - 4)) : 255;
}

namespace {
// Overwrites in place, low byte first, so the vector must already reach at + 1. The upper half of
// x is dropped: 0x1320 is stored as 20 13.
void Put16(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    v[at] = uint8_t(x);
    v[at + 1] = uint8_t(x >> 8);
}
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = uint8_t(x >> (8 * i));
}
// Pads with zeros up to the next multiple of 16: size 0x61 becomes 0x70, while 0x70 stays.
void Align16(std::vector<uint8_t>& v) { v.resize((v.size() + 15) & ~size_t(15), 0); }
// Longer text is cut at max and no terminator is written; shorter text ends in the zeros the
// vector was grown with.
void PutText(std::vector<uint8_t>& v, size_t at, const std::string& s, size_t max) {
    std::memcpy(v.data() + at, s.data(), s.size() < max ? s.size() : max);
}
}  // namespace

std::vector<uint8_t> WriteS3M(const S3MSong& song) {
    std::vector<uint8_t> v(0x60, 0);
    PutText(v, 0, song.title, 27);
    v[0x1C] = 0x1A;
    v[0x1D] = 16;
    const size_t orders = song.orders.size(), ins = song.instruments.size(), pats = song.patterns.size();
    Put16(v, 0x20, uint32_t(orders));
    Put16(v, 0x22, uint32_t(ins));
    Put16(v, 0x24, uint32_t(pats));
    Put16(v, 0x28, 0x1320);
    Put16(v, 0x2A, 2);   // unsigned samples
    std::memcpy(v.data() + 0x2C, "SCRM", 4);
    v[0x30] = song.globalVolume;
    v[0x31] = song.speed;
    v[0x32] = song.tempo;
    v[0x33] = song.masterVolume;
    v[0x35] = 0;   // no panning table
    std::memcpy(v.data() + 0x40, song.channels, 32);
    v.insert(v.end(), song.orders.begin(), song.orders.end());
    const size_t insPtrAt = v.size();
    // Both tables are reserved now and filled in below, as no header or pattern has its place yet.
    v.resize(v.size() + 2 * ins + 2 * pats, 0);
    const size_t patPtrAt = insPtrAt + 2 * ins;
    Align16(v);
    std::vector<size_t> headerAt(ins);
    for (size_t i = 0; i < ins; ++i) {
        // A paragraph number must fit 16 bits, so a header can start no later than byte 0xFFFF *
        // 16 = 1048560. Past that the song can't be written and the answer is an empty vector.
        if (v.size() / 16 > 0xFFFF) return {};
        headerAt[i] = v.size();
        Put16(v, insPtrAt + 2 * i, uint32_t(v.size() / 16));
        // 0x50 is five paragraphs, so the next header is aligned without padding.
        v.resize(v.size() + 0x50, 0);
        const S3MSample& s = song.instruments[i];
        const size_t h = headerAt[i];
        v[h] = s.type;
        PutText(v, h + 1, s.fileName, 12);
        // The other types keep just their type byte and names; the zeros stand for the rest.
        if (s.type == 1) {
            Put32(v, h + 0x10, uint32_t(s.data.size()));
            Put32(v, h + 0x14, s.loopBegin);
            Put32(v, h + 0x18, s.loopEnd);
            v[h + 0x1C] = s.volume;
            v[h + 0x1F] = s.flags;
            Put32(v, h + 0x20, s.c2spd);
            std::memcpy(v.data() + h + 0x4C, "SCRS", 4);
        }
        PutText(v, h + 0x30, s.name, 27);
    }
    for (size_t j = 0; j < pats; ++j) {
        Align16(v);
        if (v.size() / 16 > 0xFFFF) return {};
        Put16(v, patPtrAt + 2 * j, uint32_t(v.size() / 16));
        const size_t start = v.size();
        // Two bytes held back for the packed length, which counts them too: a pattern of 64 empty
        // rows is 66 long.
        v.resize(v.size() + 2, 0);
        for (const auto& row : song.patterns[j].rows) {
            for (const S3MEvent& e : row) {
                // The low five bits are the channel, the top three say which bytes follow. Channel
                // 3 with a note and an effect gives 3 | 0x20 | 0x80 = 0xA3, then four more bytes.
                uint8_t what = uint8_t(e.channel & 31);
                if (e.hasNote) what |= 0x20;
                if (e.hasVolume) what |= 0x40;
                if (e.hasEffect) what |= 0x80;
                v.push_back(what);
                if (e.hasNote) {
                    v.push_back(e.note);
                    v.push_back(e.instrument);
                }
                if (e.hasVolume) v.push_back(e.volume);
                if (e.hasEffect) {
                    v.push_back(e.effect);
                    v.push_back(e.parameter);
                }
            }
            v.push_back(0);
        }
        Put16(v, start, uint32_t(v.size() - start));
    }
    // Sample data goes last, so its bulk doesn't push headers and patterns out of 16-bit reach.
    for (size_t i = 0; i < ins; ++i) {
        const S3MSample& s = song.instruments[i];
        if (s.type != 1) continue;
        Align16(v);
        const uint32_t para = uint32_t(v.size() / 16);
        // The sample's paragraph has 24 bits, the high byte stored ahead of the low word: 0x012345
        // is written as 01 45 23.
        v[headerAt[i] + 0x0D] = uint8_t(para >> 16);
        Put16(v, headerAt[i] + 0x0E, para & 0xFFFF);
        v.insert(v.end(), s.data.begin(), s.data.end());
    }
    Align16(v);
    // Headers and patterns are reached by 16-bit paragraph numbers.
    if (v.size() > (size_t(1) << 28)) return {};
    return v;
}

// Takes no length: reading ends after the 64th zero byte, so the pattern must hold its 64 row
// ends. Fields an event doesn't carry keep the defaults of S3MEvent.
S3MPattern DecodePattern(const uint8_t* p) {
    S3MPattern out;
    size_t at = 2;
    for (auto& row : out.rows) {
        for (;;) {
            const uint8_t what = p[at++];
            if (what == 0) break;
            S3MEvent e;
            e.channel = what & 31;
            if (what & 0x20) {
                e.hasNote = true;
                e.note = p[at++];
                e.instrument = p[at++];
            }
            if (what & 0x40) {
                e.hasVolume = true;
                e.volume = p[at++];
            }
            if (what & 0x80) {
                e.hasEffect = true;
                e.effect = p[at++];
                e.parameter = p[at++];
            }
            row.push_back(e);
        }
    }
    return out;
}

S3MSong SongFromPlayer(const CModPlayer& player) {
    S3MSong s;
    s.globalVolume = uint8_t(player.headerGlobalVolume);
    s.speed = uint8_t(player.initialSpeed);
    s.tempo = uint8_t(player.initialTempo);
    s.masterVolume = uint8_t(player.headerMasterVolume | 0x80);
    for (int i = 0; i < 32; ++i) {
        const CModChannelSetting& c = player.channelSettings[i];
        // 255 is kept whole as the unused mark. Otherwise the disabled flag becomes the top bit,
        // so a disabled channel of type 3 gives 0x83.
        s.channels[i] = c.type == 255 ? 255 : uint8_t(c.disabled << 7 | (c.type & 0x7F));
    }
    if (player.orderList) s.orders.assign(player.orderList, player.orderList + player.orderCount);
    s.orders.push_back(255);
    s.orders.push_back(255);
    for (int i = 0; i < player.instrumentCount; ++i) {
        const CModInstrument& m = player.instruments[i];
        S3MSample out;
        out.name = m.name;
        out.fileName = m.fileName;
        // An instrument without data still takes a place in the list, so the instrument numbers in
        // the patterns keep their meaning.
        if (!m.sampleData) {
            out.type = 0;
            out.name.clear();
            out.fileName.clear();
        } else {
            out.c2spd = m.c2spd;
            out.loopBegin = m.loopBegin;
            out.loopEnd = m.loopEnd;
            out.volume = uint8_t(m.defaultVolume);
            // One bit for each flag, so a looped 16-bit sample gives 1 | 4 = 5.
            out.flags = uint8_t(m.loopFlag | m.stereoFlag << 1 | m.sixteenBitFlag << 2);
            out.data.assign(m.sampleData, m.sampleData + m.length);
        }
        s.instruments.push_back(std::move(out));
    }
    for (int j = 0; j < player.patternCount; ++j) s.patterns.push_back(DecodePattern(player.patterns[j]));
    return s;
}
