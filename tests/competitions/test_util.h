#pragma once
#include <cstdio>
#include <vector>

#include "competitions/links.h"

// Everything written to a temporary data writer so far.
inline std::vector<uint8_t> WrittenBytes(CDataWriter& w) {
    std::fflush(w.stream);
    long end = std::ftell(w.stream);
    std::vector<uint8_t> out(static_cast<size_t>(end));
    std::fseek(w.stream, 0, SEEK_SET);
    size_t got = std::fread(out.data(), 1, out.size(), w.stream);
    out.resize(got);
    std::fseek(w.stream, end, SEEK_SET);
    return out;
}

// A record written by save into a fresh temporary writer.
template <class Save>
std::vector<uint8_t> Record(Save save) {
    CDataWriter w;
    if (!w.Open(nullptr, CDataWriter::kTemporary | CDataWriter::kWrite)) return {};
    if (!save(w)) return {};
    return WrittenBytes(w);
}
