// The match record, its statistics rows and the match options on data files.
#include <vector>

#include "frame/datafile.h"
#include "match/match_options.h"
#include "match/match_record.h"

namespace {

// A block of fixed size: 0, and nothing taken, unless all of it is there.
template <size_t N, class Decode>
int ReadBlock(CDataReader& reader, Decode decode) {
    if (!reader.IsOpen() || reader.Remaining() < N) return 0;
    uint8_t bytes[N];
    if (!reader.ReadBytes(bytes, sizeof bytes)) return 0;
    decode(bytes);
    return 1;
}

}  // namespace

void CMatch::Save(CDataWriter& writer) const {
    if (!writer.IsOpen()) throw -1;
    std::vector<uint8_t> bytes;
    Encode(bytes);
    if (!writer.WriteBytes(bytes.data(), bytes.size())) throw -1;
}

void CMatch::Load(CDataReader& reader) {
    if (!reader.IsOpen() || !reader.cursor) throw -1;
    const size_t used = Decode(reader.cursor, reader.Remaining());
    reader.Skip(uint32_t(used));
}

int CMatchPlayerStats::WriteCounters(CDataWriter& writer) const {
    if (!writer.IsOpen()) return 0;
    uint8_t bytes[kCounterBytes];
    EncodeCounters(bytes);
    return writer.WriteBytes(bytes, sizeof bytes) ? 1 : 0;
}

int CMatchPlayerStats::ReadCounters(CDataReader& reader) {
    return ReadBlock<kCounterBytes>(reader, [this](const uint8_t* bytes) { DecodeCounters(bytes); });
}
