#pragma once
#include <cstdio>
#include <vector>

#include "competitions/links.h"
#include "frame/date.h"
#include "match/match_record.h"

// Everything written to a temporary data writer so far.
inline std::vector<uint8_t> WrittenBytes(CDataWriter& w) { return w.Buffer(); }

// A record written by save into a fresh temporary writer.
template <class Save>
std::vector<uint8_t> Record(Save save) {
    CDataWriter w;
    if (!w.OpenMemory()) return {};
    if (!save(w)) return {};
    return WrittenBytes(w);
}

// A record's bytes laid out by hand, field after field, little-endian: the
// layout a record must have, built apart from the code that writes it, so
// that fields written in the wrong order show.
class Layout {
public:
    std::vector<uint8_t> bytes;

    Layout& Key(const char* key) {
        for (const char* p = key; *p; ++p) bytes.push_back(uint8_t(*p));
        bytes.push_back(0x1A);
        return *this;
    }
    Layout& U8(int v) {
        bytes.push_back(uint8_t(v));
        return *this;
    }
    Layout& U16(int v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
    Layout& I32(int32_t v) { return U16(int(uint32_t(v) & 0xFFFF)).U16(int(uint32_t(v) >> 16)); }
    // day, month, year.
    Layout& Date(const CDate& d) { return U8(d.day).U8(d.month).U16(d.year); }
    // The entries alone, no count.
    template <class List> Layout& Entries(const List& list) {
        for (const auto& x : list) U16(int(x));
        return *this;
    }
    // A u16 count and the entries.
    template <class List> Layout& List16(const List& list) { return U16(int(list.count)).Entries(list); }
    Layout& Match(const CMatch& m) {
        m.Encode(bytes);
        return *this;
    }
    template <class List> Layout& Matches(const List& list) {
        for (const CMatch& m : list) Match(m);
        return *this;
    }
};

// The first offset at which two records differ (their common length when
// one is the other's start), for a message that says where a field went wrong.
inline size_t FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return i;
}
