// The data reader's typed reads and texts over arbitrary bytes: the first
// bytes choose the reads, the rest is the file.
#include <cstddef>
#include <cstdint>

#include "frame/datafile.h"

// Runs a short script of reader calls over the rest of the input and traps if the cursor ever
// passes the loaded length. One reader serves the whole run, so its state carries from call to
// call and round to round.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    size_t ops = data[0] % 32;
    if (size < 1 + ops) return 0;
    const uint8_t* script = data + 1;
    CDataReader r;
    r.OpenMemory(data + 1 + ops, size - 1 - ops);
    char text[64];
    volatile uint32_t sink = 0;
    for (int round = 0; round < 4; ++round) {
        for (size_t i = 0; i < ops; ++i) {
            uint8_t op = script[i];
            // The low four bits pick the call, the high four its argument: 0xF7 gives ReadString1
            // a size of 1 + 15 * 4 = 61, within text's 64.
            switch (op & 15) {
            case 0: sink = sink + r.U8(); break;
            case 1: sink = sink + static_cast<uint32_t>(r.I8()); break;
            case 2: sink = sink + r.U16(); break;
            case 3: sink = sink + static_cast<uint32_t>(r.I16()); break;
            case 4: sink = sink + r.U32(); break;
            case 5: sink = sink + static_cast<uint32_t>(r.I32()); break;
            // Only tests for NaN, since converting an out-of-range float to an integer is
            // undefined.
            case 6: { float f = r.F32(); sink = sink + (f == f ? 1u : 0u); break; }
            case 7: sink = sink + r.ReadString1(text, 1 + (op >> 4) * 4); break;
            case 8: sink = sink + r.ReadString2(text, 1 + (op >> 4) * 4); break;
            case 9: sink = sink + r.ReadString1(text); break;
            case 10: { uint8_t b[16]; r.ReadBytes(b, op >> 4); break; }
            case 11: r.Skip(op >> 4); break;
            case 12: r.Seek(op >> 4); break;
            case 13: r.ClearError(); break;
            default: sink = sink + r.Remaining(); break;
            }
            // Resting exactly at the end is allowed.
            if (r.Position() > r.Loaded()) __builtin_trap();
        }
    }
    return 0;
}
