#pragma once
// The cups' state records are each written as one field list, read and
// written by the same template over a reader or a writer:
//
//   template <class V, class Self> static void Fields(V& v, Self& cup);
//
// Self is the cup when reading and the const cup when writing; V::kReading
// tells the two apart where a layout needs it (sizing the rounds before
// their matches are read). The first field that cannot be read or written
// ends the record: ReadCupRecord then puts the cursor back to where the
// record began and WriteCupRecord the writer, and both answer 0.
#include <cstdint>
#include <cstring>

#include "competitions/idlist.h"
#include "competitions/links.h"
#include "frame/date.h"

class CCupFieldReader {
public:
    static constexpr bool kReading = true;
    explicit CCupFieldReader(CDataReader& r) : r_(r) {}

    bool Failed() const { return failed_; }
    void Fail() { failed_ = true; }
    void Require(bool ok) {
        if (!ok) failed_ = true;
    }

    void Key(const char* key) {
        const size_t k = std::strlen(key);
        if (!Need(k + 1)) return;
        if (std::memcmp(r_.cursor, key, k) != 0 || r_.cursor[k] != 0x1A) {
            failed_ = true;
            return;
        }
        r_.cursor += k + 1;
    }
    template <class T> void U8(T& x) { Get<uint8_t>(x); }
    template <class T> void U16(T& x) { Get<uint16_t>(x); }
    template <class T> void I16(T& x) { Get<int16_t>(x); }
    template <class T> void I32(T& x) { Get<int32_t>(x); }
    void Date(CDate& d) {
        if (!Need(4)) return;
        d.day = int8_t(r_.cursor[0]);
        d.month = int8_t(r_.cursor[1]);
        d.year = int16_t(uint16_t(r_.cursor[2] | (r_.cursor[3] << 8)));
        r_.cursor += 4;
    }
    void Match(CMatch& m) {
        if (!failed_) Require(complink::LoadMatch(r_, m));
    }
    // The list's own reader: a u16 count and u16 ids, each added once.
    void Ids(CTeamList& list) {
        if (!failed_) Require(list.Load(r_) != 0);
    }
    void Ids(CIdList& list) {
        if (!failed_) Require(list.Load(r_) != 0);
    }

    CDataReader& Reader() { return r_; }

private:
    bool Need(size_t n) {
        if (failed_ || !r_.IsOpen() || !r_.data || r_.cursor < r_.data || r_.Remaining() < n) failed_ = true;
        return !failed_;
    }
    template <class S, class T> void Get(T& x) {
        if (!Need(sizeof(S))) return;
        x = static_cast<T>(CDataReader::FromLE<S>(r_.cursor));
        r_.cursor += sizeof(S);
    }
    CDataReader& r_;
    bool failed_ = false;
};

class CCupFieldWriter {
public:
    static constexpr bool kReading = false;
    explicit CCupFieldWriter(CDataWriter& w) : w_(w) {}

    bool Failed() const { return failed_; }
    void Fail() { failed_ = true; }
    void Require(bool ok) {
        if (!ok) failed_ = true;
    }

    void Key(const char* key) {
        Put(key, std::strlen(key));
        const uint8_t guard = 0x1A;
        Put(&guard, 1);
    }
    template <class T> void U8(const T& x) { Set<uint8_t>(x); }
    template <class T> void U16(const T& x) { Set<uint16_t>(x); }
    template <class T> void I16(const T& x) { Set<int16_t>(x); }
    template <class T> void I32(const T& x) { Set<int32_t>(x); }
    void Date(const CDate& d) {
        const uint8_t b[4] = {uint8_t(d.day), uint8_t(d.month), uint8_t(uint16_t(d.year)),
                              uint8_t(uint16_t(d.year) >> 8)};
        Put(b, 4);
    }
    void Match(const CMatch& m) {
        if (!failed_) Require(complink::SaveMatch(w_, m));
    }
    void Ids(const CIdList& list) {
        if (!failed_) Require(list.Save(w_) != 0);
    }

    CDataWriter& Writer() { return w_; }

private:
    void Put(const void* p, size_t n) {
        if (failed_) return;
        if (!w_.IsOpen() || !w_.WriteBytes(p, n)) failed_ = true;
    }
    template <class S, class T> void Set(const T& x) {
        uint8_t b[sizeof(S)];
        CDataWriter::ToLE(static_cast<S>(x), b);
        Put(b, sizeof b);
    }
    CDataWriter& w_;
    bool failed_ = false;
};

// 1 when the whole record was read; else 0 with the cursor where it began.
template <class R> int ReadCupRecord(CDataReader& r, R& record) {
    if (!r.IsOpen() || !r.data) return 0;
    uint8_t* const start = r.cursor;
    CCupFieldReader v(r);
    R::Fields(v, record);
    if (v.Failed()) {
        r.cursor = start;
        return 0;
    }
    return 1;
}

// 1 when the whole record was written; else 0 with the writer back where it began.
template <class R> int WriteCupRecord(CDataWriter& w, const R& record) {
    if (!w.IsOpen()) return 0;
    const long start = w.Tell();
    CCupFieldWriter v(w);
    R::Fields(v, record);
    if (v.Failed()) {
        if (start >= 0) w.Seek(start);
        return 0;
    }
    return 1;
}
