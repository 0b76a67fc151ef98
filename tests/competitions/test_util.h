#pragma once
#include <cstdio>
#include <vector>

#include "competitions/links.h"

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
