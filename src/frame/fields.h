#pragma once
// One field list per record, for reading and for writing.
//
// A record lists its file layout once, in file order, as a template over the
// visitor. The same list reads (CFieldReader, over a CDataReader) and writes
// (CFieldWriter, over a CDataWriter), so the two directions cannot drift:
//
//   struct CContract {
//       uint16_t club = 0;
//       float clubFee = 0;
//       uint32_t freeIfRelegated = 0;
//       CDate start;
//       CDynArray<COffer> offers;
//       template <class V, class Self> static void Fields(V& v, Self& c) {
//           v.U16(c.club);
//           v.F32(c.clubFee);
//           v.U8(c.freeIfRelegated);  // the stored width, whatever the member's type
//           v.Record(c.start);        // a nested record with its own Fields
//           v.ListU8(c.offers, [&](auto& o) { v.Record(o); });  // u8 count, then the items
//       }
//       int SaveToGame(CDataWriter& w) const { return WriteFields(w, *this); }
//       int LoadFromGame(CDataReader& r) { return ReadFields(r, *this); }
//   };
//
// Self is the record when reading and the const record when writing. Loops
// over members (`for (auto& x : c.table) v.U8(x);`), conditions on fields
// already visited and helpers taking (V&, Self&) work as written.
// V::kReading tells the directions apart where a layout needs it (sizing a
// list before its items are read, a check only a reader makes, a value
// converted on the way in).
//
// The fields: U8 I8 U16 I16 U32 I32 F32 (little-endian, any member type),
// Flag / StrictFlag (a byte 1 or 0; a reader takes any other byte as yes or
// as no), Bytes, Skip, Block (u16 length and plain bytes), Text1 / Text2 (the
// two scrambled text schemes, into a char array, a std::string or the
// record's CTextBlock), Key (a key and its 0x1A guard), Magic (a file's tag),
// Record (a nested record; extra arguments go to its Fields), ListU8 / ListU16
// / ListU32. Require(ok) and Need(bytes) refuse what a record cannot hold;
// MatchField (match/match_record.h) reads a match inside a record as
// CMatch::Load does, IdListField (competitions/idlist.h) a team or country
// list as its own Load does.
//
// A record whose list lives in a .cpp (or a class hierarchy's virtual one)
// declares the two overloads `static void Fields(CFieldReader&, R&)` and
// `static void Fields(CFieldWriter&, const R&)` (or virtual members taking
// the visitor) and defines both from one template in the .cpp. ReadWith and
// WriteWith run a list given as a lambda.
//
// Errors are sticky: the first field that cannot be read (the bytes ran out,
// a text does not fit, a wrong key, a failed Require) or written ends the
// record. Later fields keep their values and nothing more is read or
// written. ReadFields then answers 0 and puts the cursor back to where the
// record began; WriteFields answers 0 (WriteFieldsOrRewind also moves the
// writer back to where the record began). A record that must stay whole on
// failure reads into a copy first, or checks the bytes it needs up front.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "core/dynarray.h"
#include "frame/datafile.h"

// Texts of a record read into one block the record owns: each text is copied
// to block + used and used grows by its length + 1; a text that does not fit
// within size fails the record.
struct CTextBlock {
    char* block = nullptr;
    uint32_t size = 0;
    uint32_t used = 0;

    // Copies n bytes of text and a terminator to the block; false, writing
    // nothing, when they do not fit.
    bool Take(const char* text, size_t n, char*& out) {
        if (!Fits(n)) return false;
        char* dest = block + used;
        if (n) std::memcpy(dest, text, n);
        dest[n] = 0;
        out = dest;
        used += uint32_t(n + 1);
        return true;
    }
    bool Take(const std::string& text, char*& out) { return Take(text.data(), text.size(), out); }
    bool Fits(size_t n) const { return block && used <= size && uint64_t(used) + n + 1 <= size; }
};

class CFieldReader {
public:
    static constexpr bool kReading = true;

    explicit CFieldReader(CDataReader& reader) : r_(reader) {}

    bool Failed() const { return failed_; }
    void Fail() { failed_ = true; }
    // Fails the record unless ok.
    void Require(bool ok) {
        if (!ok) Refuse("a value out of its range");
    }
    // Fails the record and tells the reader why (the first reason stands).
    // Out of line, so that the fields' own paths stay small.
    [[gnu::cold, gnu::noinline]] void Refuse(const std::string& why) {
        if (failed_) return;
        failed_ = true;
        r_.Refuse(why);
    }
    [[gnu::cold, gnu::noinline]] void Refuse(const char* why) { Refuse(std::string(why)); }
    // Bytes left to read (0 once failed).
    size_t Remaining() const { return failed_ || !r_.IsOpen() ? 0 : r_.Remaining(); }
    // Fails unless at least n bytes are left: a count that promises more
    // items than the data can hold is refused before anything is sized.
    bool Need(uint64_t n) {
        if (Remaining() < n) EndsEarly();
        return !failed_;
    }

    template <class T> void U8(T& x) { Get<uint8_t>(x); }
    template <class T> void I8(T& x) { Get<int8_t>(x); }
    template <class T> void U16(T& x) { Get<uint16_t>(x); }
    template <class T> void I16(T& x) { Get<int16_t>(x); }
    template <class T> void U32(T& x) { Get<uint32_t>(x); }
    template <class T> void I32(T& x) { Get<int32_t>(x); }
    template <class T> void F32(T& x) { Get<float>(x); }
    // A byte 1 for yes and 0 for no. Flag reads any other value as yes,
    // StrictFlag as no.
    template <class T> void Flag(T& x) {
        uint8_t b = 0;
        if (Take(b)) x = static_cast<T>(b != 0 ? 1 : 0);
    }
    template <class T> void StrictFlag(T& x) {
        uint8_t b = 0;
        if (Take(b)) x = static_cast<T>(b == 1 ? 1 : 0);
    }

    void Bytes(void* out, size_t n) {
        if (failed_) return;
        if (!Need(n)) return;
        r_.ReadBytes(out, n);
    }
    // n bytes passed over.
    void Skip(size_t n) {
        if (Need(n)) r_.Skip(static_cast<uint32_t>(n));
    }
    // A u16 length and that many plain bytes.
    void Block(std::string& out) {
        uint16_t n = 0;
        if (!Peek(n) || !Need(2 + size_t(n))) return;
        out.assign(reinterpret_cast<const char*>(r_.cursor + 2), n);
        r_.Skip(2u + n);
    }

    // The bytes of a tag (a file's magic), which must be there.
    void Magic(const char* tag) {
        const size_t k = std::strlen(tag);
        if (!Need(k)) return;
        if (std::memcmp(r_.cursor, tag, k) != 0) {
            Refuse(std::string("the tag ") + tag + " is missing");
            return;
        }
        r_.Skip(static_cast<uint32_t>(k));
    }
    // A key and its 0x1A guard.
    void Key(const char* key) {
        const size_t k = std::strlen(key);
        if (!Need(k + 1)) return;
        if (std::memcmp(r_.cursor, key, k) != 0 || r_.cursor[k] != 0x1A) {
            Refuse(std::string("the key ") + key + " is missing");
            return;
        }
        r_.Skip(static_cast<uint32_t>(k + 1));
    }

    // Scrambled texts (u16 length, then the bytes) of the first and second
    // scheme, into a bounded buffer (a text that does not fit fails the
    // record), a string or the record's text block.
    template <size_t N> void Text1(char (&out)[N]) { Text(out, N, 1); }
    template <size_t N> void Text2(char (&out)[N]) { Text(out, N, 2); }
    void Text1(std::string& out) { Text(out, 1); }
    void Text2(std::string& out) { Text(out, 2); }
    void Text1(char*& out, CTextBlock* block) { Text(out, block, 1); }
    void Text2(char*& out, CTextBlock* block) { Text(out, block, 2); }

    // A nested record.
    template <class R> void Record(R& record) {
        if (!failed_) R::Fields(*this, record);
    }
    template <class R, class... A> void Record(R& record, A&&... args) {
        if (!failed_) R::Fields(*this, record, static_cast<A&&>(args)...);
    }

    // A count of the given width, then that many items, each visited by
    // item(element). The list is sized to the count first; leastItemBytes
    // refuses a count the data cannot hold before anything is sized.
    template <class T, class Item> void ListU8(CDynArray<T>& list, Item item, size_t leastItemBytes = 0) {
        List<uint8_t>(list, item, leastItemBytes);
    }
    template <class T, class Item> void ListU16(CDynArray<T>& list, Item item, size_t leastItemBytes = 0) {
        List<uint16_t>(list, item, leastItemBytes);
    }
    template <class T, class Item> void ListU32(CDynArray<T>& list, Item item, size_t leastItemBytes = 0) {
        List<uint32_t>(list, item, leastItemBytes);
    }

    CDataReader& Reader() { return r_; }

private:
    template <class S, class T> void Get(T& x) {
        S v{};
        if (Take(v)) x = static_cast<T>(v);
    }
    template <class S> bool Take(S& v) {
        if (failed_) return false;
        if (!r_.IsOpen() || r_.Remaining() < sizeof(S)) {
            EndsEarly();
            return false;
        }
        return r_.Read(v);
    }
    template <class S> bool Peek(S& v) {
        if (failed_) return false;
        if (!r_.IsOpen() || r_.Remaining() < sizeof(S)) {
            EndsEarly();
            return false;
        }
        v = CDataReader::FromLE<S>(r_.cursor);
        return true;
    }
    [[gnu::cold, gnu::noinline]] void EndsEarly() { Refuse("the data ends early"); }
    void Text(char* out, size_t capacity, int scheme) {
        if (failed_) return;
        const bool tooLong = r_.Remaining() >= 2 && size_t(CDataReader::FromLE<uint16_t>(r_.cursor)) + 1 > capacity;
        const int n = scheme == 1 ? r_.ReadString1(out, capacity) : r_.ReadString2(out, capacity);
        if (n == 0) Refuse(tooLong ? "a text longer than its field" : "the data ends early");
    }
    void Text(std::string& out, int scheme) {
        uint16_t n = 0;
        if (!Peek(n) || !Need(2 + size_t(n))) return;
        // Names and the like fit the stack; a long text takes the heap.
        char small[256];
        std::vector<char> large(n < sizeof small ? 0 : size_t(n) + 1);
        char* text = large.empty() ? small : large.data();
        Text(text, size_t(n) + 1, scheme);
        if (!failed_) out.assign(text, n);
    }
    void Text(char*& out, CTextBlock* b, int scheme) {
        uint16_t n = 0;
        if (!Peek(n)) return;
        if (!b || !b->Fits(n)) return Refuse("a text longer than its block");
        if (!Need(2 + size_t(n))) return;
        char* dest = b->block + b->used;
        Text(dest, b->size - b->used, scheme);
        if (failed_) return;
        out = dest;
        b->used += n + 1u;
    }
    template <class C, class T, class Item> void List(CDynArray<T>& list, Item& item, size_t least) {
        C n{};
        if (!Take(n)) return;
        if (least && !Need(uint64_t(n) * least)) return;
        list.InitItems(int32_t(n));
        for (int32_t i = 0; i < list.count && !failed_; ++i) item(list.data[i]);
    }

    CDataReader& r_;
    bool failed_ = false;
};

class CFieldWriter {
public:
    static constexpr bool kReading = false;

    explicit CFieldWriter(CDataWriter& writer) : w_(writer) {}

    bool Failed() const { return failed_; }
    void Fail() { failed_ = true; }
    void Require(bool ok) {
        if (!ok) failed_ = true;
    }
    // Bytes of text written (each text's length + 1), for records that report them.
    uint32_t TextBytes() const { return textBytes_; }

    template <class T> void U8(const T& x) { Put(static_cast<uint8_t>(x)); }
    template <class T> void I8(const T& x) { Put(static_cast<int8_t>(x)); }
    template <class T> void U16(const T& x) { Put(static_cast<uint16_t>(x)); }
    template <class T> void I16(const T& x) { Put(static_cast<int16_t>(x)); }
    template <class T> void U32(const T& x) { Put(static_cast<uint32_t>(x)); }
    template <class T> void I32(const T& x) { Put(static_cast<int32_t>(x)); }
    template <class T> void F32(const T& x) { Put(static_cast<float>(x)); }
    template <class T> void Flag(const T& x) { Put(static_cast<uint8_t>(x ? 1 : 0)); }
    template <class T> void StrictFlag(const T& x) { Flag(x); }

    void Bytes(const void* bytes, size_t n) {
        if (failed_) return;
        if (!w_.IsOpen() || !w_.WriteBytes(bytes, n)) failed_ = true;
    }
    // n zero bytes.
    void Skip(size_t n) {
        static const uint8_t zeros[64] = {};
        while (n && !failed_) {
            const size_t k = n < sizeof zeros ? n : sizeof zeros;
            Bytes(zeros, k);
            n -= k;
        }
    }
    // Blocks longer than 65535 bytes are cut.
    void Block(const std::string& bytes) {
        const size_t n = bytes.size() > 0xFFFF ? 0xFFFF : bytes.size();
        Put(static_cast<uint16_t>(n));
        Bytes(bytes.data(), n);
    }

    void Magic(const char* tag) { Bytes(tag, std::strlen(tag)); }
    void Key(const char* key) {
        Bytes(key, std::strlen(key));
        Put(uint8_t(0x1A));
    }

    // A null text is written as an empty one; texts longer than 65535 bytes are cut.
    void Text1(const char* text) { Text(text, 1); }
    void Text2(const char* text) { Text(text, 2); }
    void Text1(const std::string& text) { Text(text.c_str(), 1); }
    void Text2(const std::string& text) { Text(text.c_str(), 2); }
    void Text1(const char* text, const CTextBlock*) { Text(text, 1); }
    void Text2(const char* text, const CTextBlock*) { Text(text, 2); }

    template <class R> void Record(const R& record) {
        if (!failed_) R::Fields(*this, record);
    }
    template <class R, class... A> void Record(const R& record, A&&... args) {
        if (!failed_) R::Fields(*this, record, static_cast<A&&>(args)...);
    }

    // The count (at most the width's largest value: the rest would not read
    // back), then the items.
    template <class T, class Item> void ListU8(const CDynArray<T>& list, Item item, size_t = 0) {
        List<uint8_t>(list, item);
    }
    template <class T, class Item> void ListU16(const CDynArray<T>& list, Item item, size_t = 0) {
        List<uint16_t>(list, item);
    }
    template <class T, class Item> void ListU32(const CDynArray<T>& list, Item item, size_t = 0) {
        List<uint32_t>(list, item);
    }

    CDataWriter& Writer() { return w_; }

private:
    template <class S> void Put(S v) {
        if (failed_) return;
        if (!w_.IsOpen() || !w_.Write(v)) failed_ = true;
    }
    void Text(const char* text, int scheme) {
        if (failed_) return;
        if (!w_.IsOpen()) {
            failed_ = true;
            return;
        }
        const int n = scheme == 1 ? w_.WriteString1(text) : w_.WriteString2(text);
        if (n == 0) failed_ = true;
        else textBytes_ += static_cast<uint32_t>(n);
    }
    template <class C, class T, class Item> void List(const CDynArray<T>& list, Item& item) {
        const int32_t most = int32_t(C(~C(0)) > 0x7fffffff ? 0x7fffffff : C(~C(0)));
        const int32_t n = list.count > most ? most : list.count;
        Put(static_cast<C>(n));
        for (int32_t i = 0; i < n && !failed_; ++i) item(list.data[i]);
    }

    CDataWriter& w_;
    bool failed_ = false;
    uint32_t textBytes_ = 0;
};

// Reads a record with its field list; extra arguments go to R::Fields. 1 when
// every field was read; 0 otherwise, with the cursor back at the record's start.
template <class R, class... A>
int ReadFields(CDataReader& reader, R& record, A&&... args) {
    if (!reader.IsOpen() || !reader.data) return 0;
    uint8_t* const start = reader.cursor;
    CFieldReader v(reader);
    R::Fields(v, record, static_cast<A&&>(args)...);
    if (!v.Failed()) return 1;
    reader.cursor = start;
    return 0;
}

// The same with a field list of the caller's: fields(visitor).
template <class F>
int ReadWith(CDataReader& reader, F fields) {
    if (!reader.IsOpen() || !reader.data) return 0;
    uint8_t* const start = reader.cursor;
    CFieldReader v(reader);
    fields(v);
    if (!v.Failed()) return 1;
    reader.cursor = start;
    return 0;
}
template <class F>
int WriteWith(CDataWriter& writer, F fields) {
    if (!writer.IsOpen()) return 0;
    CFieldWriter v(writer);
    fields(v);
    return v.Failed() ? 0 : 1;
}

template <class F>
int WriteWithOrRewind(CDataWriter& writer, F fields) {
    if (!writer.IsOpen()) return 0;
    const long start = writer.Tell();
    if (WriteWith(writer, fields)) return 1;
    if (start >= 0) writer.Seek(start);
    return 0;
}

// Writes a record with its field list; 1 when every field was written.
template <class R, class... A>
int WriteFields(CDataWriter& writer, const R& record, A&&... args) {
    if (!writer.IsOpen()) return 0;
    CFieldWriter v(writer);
    R::Fields(v, record, static_cast<A&&>(args)...);
    return v.Failed() ? 0 : 1;
}

// The same, and a record that fails leaves the writer where it began.
template <class R, class... A>
int WriteFieldsOrRewind(CDataWriter& writer, const R& record, A&&... args) {
    if (!writer.IsOpen()) return 0;
    const long start = writer.Tell();
    if (WriteFields(writer, record, static_cast<A&&>(args)...)) return 1;
    if (start >= 0) writer.Seek(start);
    return 0;
}

// A record's bytes in memory, and a record read from bytes in memory.
template <class R, class... A>
std::vector<uint8_t> FieldBytes(const R& record, A&&... args) {
    CDataWriter w;
    w.OpenMemory();
    WriteFields(w, record, static_cast<A&&>(args)...);
    return w.TakeBuffer();
}
template <class R, class... A>
int ReadFieldsFrom(const void* bytes, size_t size, R& record, A&&... args) {
    CDataReader r;
    if (!r.OpenView(bytes, size)) return 0;
    return ReadFields(r, record, static_cast<A&&>(args)...);
}
